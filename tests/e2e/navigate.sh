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
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$id")"  # X Y WIDTH HEIGHT
cx=$((X + WIDTH / 2)); cy=$((Y + HEIGHT / 2))
xdotool mousemove --sync "$cx" "$cy"
xdotool keydown ctrl click 4 keyup ctrl   # zoom in around the centre
sleep 1
send_keys "$id" ctrl+1                    # the hand
sleep 0.5
import -window "$id" "$work/before.png"
xdotool mousemove --sync "$cx" "$cy" mousedown 1
sleep 0.3
for step in 1 2 3 4; do xdotool mousemove --sync "$cx" $((cy + 15 * step)); sleep 0.2; done
xdotool mouseup 1
sleep 1.5
import -window "$id" "$work/after.png"
# A piece of the map around the centre, before, must be what lies 60 lower after.
w=300; h=160; x0=$((WIDTH / 2 - 150)); y0=$((HEIGHT / 2 - 140))
convert "$work/before.png" -crop ${w}x${h}+${x0}+${y0} +repage "$work/a.png"
convert "$work/after.png" -crop ${w}x${h}+${x0}+$((y0 + 60)) +repage "$work/b.png"
convert "$work/after.png" -crop ${w}x${h}+${x0}+${y0} +repage "$work/c.png"
moved=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
unmoved=$(compare -metric AE "$work/a.png" "$work/c.png" null: 2>&1 || true)
moved=${moved%% *}; unmoved=${unmoved%% *}
[ "$unmoved" -gt 30 ] || fail "the map did not move ($unmoved pixels differ in place)"
[ $((moved * 4)) -lt "$unmoved" ] ||
  fail "the map did not follow the hand ($moved pixels differ where it should be, $unmoved in place)"
send_keys "$id" F10
wait_exit
echo "navigate: passed"
