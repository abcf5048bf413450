# Shared by the end-to-end scenarios: they start the real viewer on a virtual X display and drive
# it with xdotool as a user would. Sourced by each scenario; KTV is the viewer, run under
# xvfb-run by CTest (see CMakeLists.txt).
set -euo pipefail

work=$(mktemp -d)
trap 'if [ -n "${viewer_pid:-}" ]; then kill "$viewer_pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
export KTV_SETTINGS_FILE="$work/config/settings.ini"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export ASAN_OPTIONS=detect_leaks=0
unset QT_QPA_PLATFORM

fail() {
  echo "FAIL: $*" >&2
  exit 1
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
