#!/usr/bin/env bash
# Ctrl+O, a path typed into the open dialog and Enter: the map of that file is shown.
source "$(dirname "$0")/lib.sh"
example="$1"
start_viewer
wait_window "^Tarvo Track Viewer$" >/dev/null
# The splash window goes by the program's name too while start-up runs: wait for it to go.
sleep 1
id=$(wait_window "^Tarvo Track Viewer$")
send_keys "$id" ctrl+o
dialog=$(wait_window "Wybierz plik scenerii")
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$example"
xdotool key Return
wait_window "przyklad.scn - Tarvo Track Viewer" >/dev/null
# Something other than the green background is drawn in the map area.
sleep 0.5
import -window "$id" "$work/shot.png"
colours=$(convert "$work/shot.png" -crop 300x200+50+120 +repage -unique-colors txt:- | wc -l)
[ "$colours" -gt 3 ] || fail "the map area shows $colours colours"
send_keys "$id" F10
wait_exit
echo "open_dialog: passed"
