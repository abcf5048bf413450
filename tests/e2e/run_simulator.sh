#!/usr/bin/env bash
# F9 on a loaded scenery: "Wybierz skład" lists its trainsets; choosing "ghostview" and Enter
# starts the simulator in its own folder with the default parameters. SHOTS (optional) is a
# folder that receives pictures of the window.
source "$(dirname "$0")/lib.sh"
example="$1"
mkdir -p "$work/config" "$work/sim"
cat >"$work/sim/ra07" <<SCRIPT
#!/bin/sh
{ pwd; for a in "\$@"; do echo "\$a"; done; } > "$work/sim.part" && mv "$work/sim.part" "$work/sim.txt"
SCRIPT
chmod +x "$work/sim/ra07"
printf '[KTV]\nSimFile=%s\n' "$work/sim/ra07" >"$KTV_SETTINGS_FILE"
start_viewer "$example"
id=$(wait_window "przyklad.scn - Tarvo Track Viewer")
send_keys "$id" F9
sim=$(wait_window "^Wybierz skład$")
xdotool windowfocus --sync "$sim"
# The first row, "ghostview", has the focus but is not chosen until Space selects it; Enter
# presses the default button "&Uruchom".
xdotool key --delay 100 Home space Return
wait_file "$work/sim.txt"
printf '%s\n-s\n%s\n-v\nghostview\n' "$work/sim" "przyklad.scn" | cmp -s - "$work/sim.txt" ||
  fail "simulator got: $(cat "$work/sim.txt" 2>/dev/null || echo nothing)"
if [ -n "${SHOTS:-}" ]; then
  xdotool key --delay 100 Down Down Right Down
  wait_still root "$SHOTS/run_simulator.png"
fi
xdotool key Escape
send_keys "$id" ctrl+alt+e
editors=$(wait_window "^Edytuj źródła...$")
[ -n "${SHOTS:-}" ] && wait_still root "$SHOTS/edit_source.png"
xdotool windowfocus --sync "$editors"
xdotool key Escape
send_keys "$id" F10
wait_exit
grep -q "^SimFile=$work/sim/ra07$" "$KTV_SETTINGS_FILE" || fail "simulator file not written"
echo "run_simulator: passed"
