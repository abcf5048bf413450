#!/usr/bin/env bash
# "/o FILE" shows the file in the caption; F10 closes the viewer and its settings hold the window
# bounds and the file among the recent ones.
source "$(dirname "$0")/lib.sh"
example="$1"
start_viewer /o "$example"
id=$(wait_window "przyklad.scn - Tarvo Track Viewer")
send_keys "$id" F10
wait_exit
grep -q '^MFX1=' "$KTV_SETTINGS_FILE" || fail "no window bounds in the settings"
grep -q "^Item1File=$example\$" "$KTV_SETTINGS_FILE" || fail "the file is not the first recent one"
echo "open_and_close: passed"
