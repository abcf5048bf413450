#!/usr/bin/env bash
# With "Przeładowuj po zmianie plików" on, a track added to an included file by another program
# shows on the map without any input. An included file deleted leaves the map and comes back
# with the file; the scenery file deleted is reported once, and its return (with a new track)
# shows too.
source "$(dirname "$0")/lib.sh"

# The map's middle part of a picture of the window (the status bar's load time left out).
map_of() {
  convert "$1" -gravity center -crop 70%x60%+0+0 +repage "$2"
}

# Whether the map of window $1 differs from the map in $2 by more than 100 pixels.
map_differs() {
  shoot "$1" "$work/now.png"
  map_of "$work/now.png" "$work/now-map.png"
  [ "$(pixels_differ "$2" "$work/now-map.png")" -gt 100 ]
}
map_same() {
  ! map_differs "$@"
}

example_dir=$(dirname "$1")
cp -r "$example_dir" "$work/scenery"
mkdir -p "$work/config"
printf '[KTV]\nReloadOnChange=1\n' >"$KTV_SETTINGS_FILE"
start_viewer /o "$work/scenery/przyklad.scn"
id=$(wait_window "przyklad.scn - Tarvo Track Viewer")
wait_still "$id" "$work/before.png"
# A long track across the scenery, written the way an editor saves: a new file renamed over the
# old one.
cp "$work/scenery/otoczenie.scn" "$work/scenery/otoczenie.new"
printf '\r\nnode -1 0 nowy track normal 100 1.435 0.25 20 25 0 flat vis\r\nrail.bmp 4 grass.bmp 0.2 0.5 1.1\r\n300 0 -100 0\r\n0 0 0\r\n0 0 0\r\n-300 0 -100 0\r\n0\r\nendtrack\r\n' \
  >>"$work/scenery/otoczenie.new"
mv "$work/scenery/otoczenie.new" "$work/scenery/otoczenie.scn"
map_changed() {
  shoot "$id" "$work/after.png"
  [ "$(pixels_differ "$work/before.png" "$work/after.png")" -gt 100 ]
}
eventually "the map did not change after the file did" map_changed

# An included file deleted: its tracks leave the map; written again, they are back.
wait_still "$id" "$work/full.png"
map_of "$work/full.png" "$work/full-map.png"
mv "$work/scenery/tory/stacja.scn" "$work/stacja.kept"
eventually "the map kept a deleted file's tracks" map_differs "$id" "$work/full-map.png"
cp "$work/stacja.kept" "$work/scenery/tory/stacja.scn"
eventually "the tracks of a file written again did not come back" \
  map_same "$id" "$work/full-map.png"

# The scenery file deleted: reported once in a box; the map stays. Written again with one more
# track (at its start: nodes after the scenery's FirstInit are not read), it is loaded.
mv "$work/scenery/przyklad.scn" "$work/przyklad.kept"
box=$(wait_window "^Error$")
# A second box would follow the first within the reload's quiet time (half a second): wait past
# it before counting.
sleep 1
[ "$(xdotool search --onlyvisible --name "^Error$" | wc -l)" = 1 ] || fail "more than one box"
send_keys "$box" Return
wait_window_gone "^Error$"
map_differs "$id" "$work/full-map.png" && fail "the map changed while the file was gone"
{
  printf 'node -1 0 wrocil track normal 100 1.435 0.25 20 25 0 flat vis\r\nrail.bmp 4 grass.bmp 0.2 0.5 1.1\r\n-300 0 100 0\r\n0 0 0\r\n0 0 0\r\n300 0 100 0\r\n0\r\nendtrack\r\n'
  cat "$work/przyklad.kept"
} >"$work/scenery/przyklad.scn"
eventually "the scenery file written again was not loaded" map_differs "$id" "$work/full-map.png"
xdotool search --onlyvisible --name "^Error$" >/dev/null && fail "a box was left open"

send_keys "$id" F10
wait_exit
grep -q '^ReloadOnChange=1' "$KTV_SETTINGS_FILE" || fail "the option was not kept"
echo "reload_on_change: passed"
