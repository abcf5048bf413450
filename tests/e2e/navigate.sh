#!/usr/bin/env bash
# The wheel with Ctrl zooms in; a hand drag moves the map with the pointer: the part of the map
# that was under the pointer is found again where the pointer let go. (The example is tall and
# narrow: while the view is wider than the scenery a sideways move is taken back, so the drag goes
# down.)
source "$(dirname "$0")/lib.sh"
example="$1"
start_viewer /o "$example"
id=$(wait_window "przyklad.scn - Tarvo Track Viewer")
xdotool windowsize --sync "$id" 700 600
# The legend and the minimap stay on top beside the window, where the larger window now reaches:
# they go, so that the pictures taken of the map show only the map.
send_keys "$id" ctrl+l ctrl+m
wait_window_gone "^Legenda$"
wait_window_gone "^Miniaturka$"
eval "$(xdotool getwindowgeometry --shell "$id")"  # X Y WIDTH HEIGHT
cx=$((X + WIDTH / 2)); cy=$((Y + HEIGHT / 2))
xdotool mousemove --sync "$cx" "$cy"
wait_still "$id" "$work/whole.png"
xdotool keydown ctrl click 4 keyup ctrl   # zoom in around the centre
wait_change "$id" "$work/whole.png" "$work/zoomed.png"
send_keys "$id" ctrl+1                    # the hand: its button shows pressed
wait_change "$id" "$work/zoomed.png" "$work/before.png"
# The zoom may have put the pointer elsewhere: the drag starts at the centre.
drag=60
xdotool mousemove --sync "$cx" "$cy" mousedown 1
for step in 1 2 3 4; do xdotool mousemove --sync "$cx" $((cy + drag * step / 4)); done
xdotool mouseup 1
wait_change "$id" "$work/before.png" "$work/after.png"
# A piece of the map around the centre (half the window each way, clear of the tool bars above
# and the scale bar and status bar below), before, must be what lies $drag lower after.
w=$((WIDTH / 2)); h=$((HEIGHT / 2)); x0=$((WIDTH / 4)); y0=$((HEIGHT / 6))
convert "$work/before.png" -crop ${w}x${h}+${x0}+${y0} +repage "$work/a.png"
convert "$work/after.png" -crop ${w}x${h}+${x0}+$((y0 + drag)) +repage "$work/b.png"
convert "$work/after.png" -crop ${w}x${h}+${x0}+${y0} +repage "$work/c.png"
moved=$(pixels_differ "$work/a.png" "$work/b.png")
unmoved=$(pixels_differ "$work/a.png" "$work/c.png")
[ "$unmoved" -gt 30 ] || fail "the map did not move ($unmoved pixels differ in place)"
[ $((moved * 4)) -lt "$unmoved" ] ||
  fail "the map did not follow the hand ($moved pixels differ where it should be, $unmoved in place)"
send_keys "$id" F10
wait_exit
echo "navigate: passed"
