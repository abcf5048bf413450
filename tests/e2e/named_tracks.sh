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
wait_still "$id" "$work/before.png"
read -r x y < <(select_first_listed_name "$list")
xdotool mousemove --sync "$x" "$y" click --repeat 2 --delay 100 1
white() {
  convert "$1" -fill black +opaque white -format "%[fx:round(mean*w*h)]" info:
}
before=$(white "$work/before.png")
painted_white() {
  shoot "$id" "$work/after.png"
  [ "$(white "$work/after.png")" -gt $((before + 200)) ]
}
eventually "no track painted white on the map ($before white pixels before)" painted_white
# The list's properties button, "Okno właściwości", two steps back from the list in its window's
# focus order (the search field between them).
send_keys "$list" shift+Tab shift+Tab space
wait_window "^Właściwości toru" >/dev/null
send_keys "$id" F10
wait_exit
grep -q '^Show=1$' "$KTV_SETTINGS_FILE" || fail "the list is not kept shown in the settings"
echo "named_tracks: passed"
