#!/usr/bin/env bash
# Ctrl+S, a file name typed into the save dialog and Enter, then Enter in the size window: an
# 800 x 600 BMP picture of the map is written.
source "$(dirname "$0")/lib.sh"
example="$1"
start_viewer /o "$example"
id=$(wait_window "przyklad.scn - Tarvo Track Viewer")
send_keys "$id" ctrl+s
dialog=$(wait_window "Zapisz mapę jako...")
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$work/mapa.bmp"
xdotool key Return
size=$(wait_window "Podaj rozmiar obrazu")
send_keys "$size" Return
for _ in $(seq 100); do [ -f "$work/mapa.bmp" ] && break; sleep 0.1; done
[ -f "$work/mapa.bmp" ] || fail "no picture written"
geometry=$(identify -format "%m %wx%h" "$work/mapa.bmp" | sed "s/^BMP3 /BMP /")
[ "$geometry" = "BMP 800x600" ] || fail "the picture is $geometry"
send_keys "$id" F10
wait_exit
echo "save_picture: passed"
