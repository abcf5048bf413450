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

start_display
