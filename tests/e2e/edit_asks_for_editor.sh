#!/usr/bin/env bash
# "/e FILE" with no program for editor 1: the viewer asks for one, starts it on FILE, keeps it as
# editor 1 and ends.
source "$(dirname "$0")/lib.sh"
mkdir -p "$work/config"
cat >"$work/editor" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" > "$work/editor.part" && mv "$work/editor.part" "$work/editor.txt"
SCRIPT
chmod +x "$work/editor"
printf '[KTV\\Editors]\nName0=Zapis\nExe0=%s\nParam0=-n %%f\n' "$work/missing" >"$KTV_SETTINGS_FILE"
start_viewer /e "$work/td.scn"
dialog=$(wait_window "Wybierz edytor tekstowy...")
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$work/editor"
xdotool key Return
wait_exit
wait_file "$work/editor.txt"
printf '%s\n%s\n' "-n" "$work/td.scn" | cmp -s - "$work/editor.txt" ||
  fail "editor got: $(cat "$work/editor.txt" 2>/dev/null || echo nothing)"
grep -q "^Exe0=$work/editor$" "$KTV_SETTINGS_FILE" || fail "the chosen editor was not kept"
echo "edit_asks_for_editor: passed"
