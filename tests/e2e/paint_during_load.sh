#!/usr/bin/env bash
# A scenery given on the command line takes a while to read; the tool windows shown at start are
# painted before the reading holds the event loop up: meanwhile the minimap window shows its own
# picture, not what covered it a moment before (the splash window).
source "$(dirname "$0")/lib.sh"
# Some 40 MB of trees: slow to read, nothing to draw.
mkdir -p "$work/scenery"
seq 0 649999 | awk '{ printf "node -1 0 drzewo%d model %d 0 %d 0 drzewa/sosna.t3d none\n", $1, $1 % 1000, int($1 / 1000) }' \
  >"$work/scenery/las.scn"
# The minimap is placed where the splash window stands (the middle of the screen), the main
# window away from both.
mkdir -p "$work/config"
printf '[KTV\\Bounds]\nMFX1=0\nMFY1=0\nMFX2=420\nMFY2=300\nMMX1=560\nMMY1=440\nMMX2=165\nMMY2=140\n' \
  >"$KTV_SETTINGS_FILE"
printf '\n[KTV\\MiniMap]\nShow=1\n' >>"$KTV_SETTINGS_FILE"
start_viewer "$work/scenery/las.scn"
mini=$(wait_window "^Miniaturka")
shown=$(date +%s%N)
reading() { ! xdotool search --name "las.scn - Tarvo Track Viewer" >/dev/null 2>&1; }
# Looked at until the load ends (the caption then names the file), leaving its first paint a
# moment to come; without it the window would show pieces of the splash all through the reading.
looks=0
while reading; do
  import -window "$mini" "$work/mini.png" 2>/dev/null || continue
  reading || break  # the look may have come after the end
  [ $(($(date +%s%N) - shown)) -ge 300000000 ] || continue
  looks=$((looks + 1))
  colours=$(convert "$work/mini.png" -unique-colors txt:- | tail -n +2 | wc -l)
  [ "$colours" -le 2 ] || fail "the minimap shows $colours colours during the load"
done
if [ "$looks" -eq 0 ]; then
  echo "paint_during_load: the load ended before the minimap could be looked at" >&2
  exit 77
fi
send_keys "$(wait_window 'las.scn - Tarvo Track Viewer')" F10
wait_exit
echo "paint_during_load: passed ($looks looks)"
