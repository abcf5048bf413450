#!/usr/bin/env bash
# Ctrl+S, a file name typed into the save dialog and Enter, then Enter in the size window: an
# 800 x 600 picture of the map is written. With the dialog's first filter, "Bitmapa (*.bmp)",
# a name ending in ".png" is written as PNG, and a name without extension gets ".bmp".
source "$(dirname "$0")/lib.sh"
example="$1"
start_viewer /o "$example"
id=$(wait_window "przyklad.scn - Tarvo Track Viewer")

# Saves the map under the name $1 and waits for the file $2.
save_as() {
  send_keys "$id" ctrl+s
  local dialog size
  dialog=$(wait_window "^Zapisz mapę jako...$")
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 20 "$1"
  xdotool key Return
  size=$(wait_window "^Podaj rozmiar obrazu$")
  send_keys "$size" Return
  eventually "no picture written as $2" test -f "$2"
}

save_as "$work/mapa.png" "$work/mapa.png"
geometry=$(identify -format "%m %wx%h" "$work/mapa.png")
[ "$geometry" = "PNG 800x600" ] || fail "mapa.png is $geometry"

save_as "$work/Mapa" "$work/Mapa.bmp"
geometry=$(identify -format "%m %wx%h" "$work/Mapa.bmp" | sed "s/^BMP3 /BMP /")
[ "$geometry" = "BMP 800x600" ] || fail "Mapa.bmp is $geometry"
[ ! -e "$work/Mapa" ] || fail "a picture without extension was written"

send_keys "$id" F10
wait_exit
echo "save_picture: passed"
