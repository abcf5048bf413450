#!/usr/bin/env bash
# "/e FILE" opens FILE in editor 1 (the path as one argument, blanks and all) and ends the viewer,
# which writes its settings.
source "$(dirname "$0")/lib.sh"
mkdir -p "$work/config"
cat >"$work/editor.sh" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" > "$work/editor.part" && mv "$work/editor.part" "$work/editor.txt"
SCRIPT
chmod +x "$work/editor.sh"
printf '[KTV\\Editors]\nName0=Zapis\nExe0=%s\nParam0=%%f\n' "$work/editor.sh" >"$KTV_SETTINGS_FILE"
scenery="$work/moja sceneria Łódź.scn"
start_viewer /e "$scenery"
wait_exit
wait_file "$work/editor.txt"
# The template "%f" is one argument, so the path with its blanks reaches the editor whole.
printf '%s\n' "$scenery" | cmp -s - "$work/editor.txt" ||
  fail "editor got: $(cat "$work/editor.txt" 2>/dev/null || echo nothing)"
grep -q '^MFX1=' "$KTV_SETTINGS_FILE" || fail "settings not written at close"
echo "edit_from_command_line: passed"
