#!/usr/bin/env bash
# In the author mode, with the named-track list shown: a double click on a name moves the map to
# that track and paints it white, and the list's properties button opens the track properties
# window. The list stays shown in the settings.
source "$(dirname "$0")/lib.sh"
example="$1"
mkdir -p "$work/config"
printf '[KTV]\nOwnerMode=1\n\n[KTV\\TrackList]\nShow=1\n' >"$KTV_SETTINGS_FILE"
start_viewer /o "$example"
# A trainset of the example stands on a track that is not there: it is not assigned by hand.
question=$(wait_window "^Warning")
send_keys "$question" Escape
id=$(wait_window "przyklad.scn - Tarvo Track Viewer")
list=$(wait_window "^Lista nazwanych torów")
sleep 1
import -window "$id" "$work/before.png"
# The names start below the list's tool bar and search field.
eval "$(xdotool getwindowgeometry --shell "$list")"  # X Y WIDTH HEIGHT
xdotool mousemove --sync $((X + 60)) $((Y + 60)) click --repeat 2 --delay 100 1
sleep 1.5
import -window "$id" "$work/after.png"
white() {
  convert "$1" -fill black +opaque white -format "%[fx:round(mean*w*h)]" info:
}
before=$(white "$work/before.png")
after=$(white "$work/after.png")
[ "$after" -gt $((before + 200)) ] ||
  fail "no track painted white on the map ($before white pixels before, $after after)"
# The third button of the list's tool bar: "Okno właściwości".
xdotool mousemove --sync $((X + 73)) $((Y + 14)) click 1
wait_window "^Właściwości toru" >/dev/null
send_keys "$id" F10
wait_exit
grep -q '^Show=1$' "$KTV_SETTINGS_FILE" || fail "the list is not kept shown in the settings"
echo "named_tracks: passed"
