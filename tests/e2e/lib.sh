# Shared by the end-to-end scenarios: they start the real viewer on a virtual X display of their
# own and drive it with xdotool as a user would. Sourced by each scenario; KTV is the viewer (see
# CMakeLists.txt).
set -euo pipefail

work=$(mktemp -d)
cleanup() {
  if [ -n "${viewer_pid:-}" ]; then kill "$viewer_pid" 2>/dev/null || true; fi
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
export KTV_SETTINGS_FILE="$work/config/settings.ini"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export ASAN_OPTIONS=detect_leaks=0
unset QT_QPA_PLATFORM

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts the scenario's virtual display and points DISPLAY at it. Xvfb picks a free display number
# itself and writes it to the given descriptor once it accepts connections, so scenarios started
# at the same moment never race for a number; the display must then answer a client before the
# scenario goes on. A server that ends or does not answer is replaced, a few times over.
# -noreset: by default the server resets when its last client leaves (the answering xdotool, a
# closed viewer) and refuses the connections that come meanwhile; a viewer started then could not
# open the display and would end at once (Qt aborts), as could an xdotool call.
start_display() {
  local attempt number
  for attempt in 1 2 3 4 5; do
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
      >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    number=""
    for _ in $(seq 100); do
      number=$(tr -dc 0-9 <"$work/display")
      [ -n "$number" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -n "$number" ]; then
      for _ in $(seq 50); do
        if DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1; then
          export DISPLAY=":$number"
          return 0
        fi
        sleep 0.1
      done
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    echo "virtual display not answering (attempt $attempt):" >&2
    cat "$work/xvfb.log" >&2
  done
  fail "no virtual display"
}

# Starts the viewer with the given arguments in the background.
start_viewer() {
  "$KTV" "$@" >"$work/viewer.log" 2>&1 &
  viewer_pid=$!
}

# Waits (up to 30 s) for a window whose name matches $1 and prints its id.
wait_window() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    if ! kill -0 "$viewer_pid" 2>/dev/null; then
      cat "$work/viewer.log" >&2
      wait "$viewer_pid" && status=0 || status=$?
      fail "viewer ended (status $status) before '$1'"
    fi
    sleep 0.1
  done
  cat "$work/viewer.log" >&2
  fail "no window named '$1'"
}

# Waits (up to 30 s) for the viewer to end and checks its exit status.
wait_exit() {
  for _ in $(seq 300); do
    if ! kill -0 "$viewer_pid" 2>/dev/null; then
      wait "$viewer_pid" || fail "viewer exited with $?"
      return 0
    fi
    sleep 0.1
  done
  fail "viewer still running"
}

# Keys to a window: with no window manager, focus it first.
send_keys() {
  local id=$1
  shift
  xdotool windowfocus --sync "$id"
  xdotool key --delay 50 "$@"
}

# Runs "$@" every tenth of a second until it succeeds, for up to 30 s; fails with the message $1
# when it never does. The scenarios wait for what they expect to see, never for a fixed time.
eventually() {
  local message=$1
  shift
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.1
  done
  fail "$message"
}

# Waits for the main window (named $1, a pattern): the splash window goes by the program's name
# too while start-up runs. Prints its id.
wait_main_window() {
  local id
  wait_window "$1" >/dev/null
  for _ in $(seq 300); do
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null || true); do
      if ! xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q SPLASH; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  fail "no main window named '$1'"
}

# Waits (up to 30 s) until no visible window is named $1 (a pattern).
wait_window_gone() {
  eventually "the window '$1' stays" no_window "$1"
}
no_window() {
  [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)" ]
}

# Waits (up to 30 s) for the file $1 to exist.
wait_file() {
  eventually "no file $1" test -e "$1"
}

# The picture of window $1 (an id, or root for the whole screen) as the file $2.
shoot() {
  import -window "$1" "$2"
}

# How many pixels two pictures differ in; every one of them when their sizes differ.
pixels_differ() {
  local n
  n=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  n=${n%% *}
  if [[ "$n" =~ ^[0-9]+$ ]]; then echo "$n"; else identify -format "%[fx:w*h]" "$2"; fi
}

# Waits until window $1 shows the same picture in two shots in a row (whatever it was drawing
# is on the screen) and leaves that picture in $2.
wait_still() {
  local previous="$work/still.png"
  shoot "$1" "$previous"
  for _ in $(seq 150); do
    sleep 0.1
    shoot "$1" "$2"
    [ "$(pixels_differ "$previous" "$2")" = 0 ] && return 0
    cp "$2" "$previous"
  done
  fail "window $1 keeps changing"
}

# Waits until the picture of window $1 differs from the picture $2 in more than $4 pixels (by
# default any), then until it is still; leaves that picture in $3.
wait_change() {
  local least=${4:-0}
  for _ in $(seq 150); do
    shoot "$1" "$3"
    if [ "$(pixels_differ "$2" "$3")" -gt "$least" ]; then
      wait_still "$1" "$3"
      return 0
    fi
    sleep 0.1
  done
  fail "window $1 does not change"
}

# Where the pictures $1 and $2 (of one window) differ across most of their width: prints the
# middle row of that band, counted from the window's top. The band of a list entry that a key
# selected, whatever the font and the controls above the list.
changed_band_middle() {
  local height
  height=$(identify -format "%h" "$1")
  convert "$1" "$2" -compose difference -composite -colorspace gray -threshold 0 \
    -scale "1x${height}!" -depth 8 gray:- | od -An -tu1 -v -w1 |
    awk '$1 > 127 { rows[n++] = NR - 1 } END { if (n == 0) exit 1; print rows[int(n / 2)] }'
}

# Selects the first name in the named-track list window $1, as a user would: a click into the
# list (its middle lies in the list, whatever the controls above and below it) and Home. Prints
# where the name shows on the screen, "X Y", for the mouse to find it.
select_first_listed_name() {
  local WINDOW X Y WIDTH HEIGHT SCREEN row
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  wait_still "$1" "$work/list-before.png"
  xdotool click 1
  send_keys "$1" Home
  wait_change "$1" "$work/list-before.png" "$work/list-after.png"
  row=$(changed_band_middle "$work/list-before.png" "$work/list-after.png") ||
    fail "no name of the list was selected"
  echo "$((X + WIDTH / 2)) $((Y + row))"
}

start_display
