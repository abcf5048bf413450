#!/usr/bin/env bash
# Every window carries exactly its own caption, with nothing added after it by the toolkit: the
# main window, a message box, the legend, the minimap, the named-track list and the track
# properties, the simulator and editors windows, the save dialog, the picture size window and
# the general error box (a picture that cannot be written).
source "$(dirname "$0")/lib.sh"
example="$1"
mkdir -p "$work/config"
printf '[KTV]\nOwnerMode=1\n\n[KTV\\TrackList]\nShow=1\n' >"$KTV_SETTINGS_FILE"

# Waits for a window named $1 (a pattern) and checks that its name is exactly $2 (by default $1);
# prints its id.
titled() {
  local id name
  id=$(wait_window "^$1\$")
  name=$(xdotool getwindowname "$id")
  [ "$name" = "${2:-$1}" ] || fail "window named '$name', not '${2:-$1}'"
  echo "$id"
}

start_viewer /o "$example"
# A trainset of the example stands on a track that is not there: the author mode says so.
box=$(titled "Warning")
send_keys "$box" Escape
id=$(titled ".*przyklad.scn - Tarvo Track Viewer" "$example - Tarvo Track Viewer")
titled "Legenda" >/dev/null
titled "Miniaturka" >/dev/null
list=$(titled "Lista nazwanych torów")
# A name of the list, then the list's properties button, "Okno właściwości", two steps back
# from the list in its window's focus order.
select_first_listed_name "$list" >/dev/null
send_keys "$list" shift+Tab shift+Tab space
titled "Właściwości toru" >/dev/null

send_keys "$id" F9
sim=$(titled "Wybierz skład")
send_keys "$sim" Escape
send_keys "$id" ctrl+alt+e
editors=$(titled "Edytuj źródła...")
send_keys "$editors" Escape

# A picture in a folder that does not exist cannot be written: the general error box says so,
# titled with the program's name.
send_keys "$id" ctrl+s
dialog=$(titled "Zapisz mapę jako...")
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$work/brak/mapa.png"
xdotool key Return
size=$(titled "Podaj rozmiar obrazu")
send_keys "$size" Return
error=$(titled "Tarvo Track Viewer")
send_keys "$error" Return

# Nothing anywhere has a name with the toolkit's separator in it.
others=$(xdotool search --name "—" 2>/dev/null || true)
[ -z "$others" ] || fail "windows named with ' — ': $(for w in $others; do xdotool getwindowname "$w"; done)"
send_keys "$id" F10
wait_exit
echo "window_titles: passed"
