#!/usr/bin/env bash
# With "Przeładowuj po zmianie plików" on, a track added to an included file by another program
# shows on the map without any input.
source "$(dirname "$0")/lib.sh"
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
send_keys "$id" F10
wait_exit
grep -q '^ReloadOnChange=1' "$KTV_SETTINGS_FILE" || fail "the option was not kept"
echo "reload_on_change: passed"
