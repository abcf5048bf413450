#!/usr/bin/env bash
# Ctrl+O, a path typed into the open dialog and Enter: the map of that file is shown.
source "$(dirname "$0")/lib.sh"
example="$1"
start_viewer
id=$(wait_main_window "^Tarvo Track Viewer$")
send_keys "$id" ctrl+o
dialog=$(wait_window "Wybierz plik scenerii")
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$example"
xdotool key Return
wait_window "przyklad.scn - Tarvo Track Viewer" >/dev/null
# Something other than the green background is drawn in the map area.
map_drawn() {
  shoot "$id" "$work/shot.png"
  [ "$(convert "$work/shot.png" -crop 300x200+50+120 +repage -unique-colors txt:- | wc -l)" -gt 3 ]
}
eventually "the map area shows no more than three colours" map_drawn
send_keys "$id" F10
wait_exit
echo "open_dialog: passed"
