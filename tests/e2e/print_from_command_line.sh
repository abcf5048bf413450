#!/usr/bin/env bash
# "/p FILE": the viewer loads FILE, offers the print dialog, and once it is accepted with Enter
# prints the map through the printer the dialog offers first and ends. That is the cups-pdf queue
# that scripts/test sets up and names in KTV_PRINT_QUEUE, made the viewer's default through
# CUPS's LPDEST (the machine's default printer is left alone). The PDF the queue writes shows the
# map.
source "$(dirname "$0")/lib.sh"
example="$1"
[ -n "${KTV_PRINT_QUEUE:-}" ] || { echo "print_from_command_line: no CUPS queue, skipped"; exit 77; }
export LPDEST="$KTV_PRINT_QUEUE"
out="$HOME/PDF"
mkdir -p "$out"
touch "$work/started"
start_viewer /p "$example"
dialog=$(wait_window "^(Drukowanie|Print)")
send_keys "$dialog" Return
wait_exit
# cups-pdf writes the file in place while the job runs: wait for the queue to be empty.
pdf=""
for _ in $(seq 600); do
  pdf=$(find "$out" -name '*.pdf' -newer "$work/started" -size +0 | head -1)
  [ -n "$pdf" ] && [ -z "$(lpstat -o "$KTV_PRINT_QUEUE" 2>/dev/null)" ] && break
  sleep 0.1
done
[ -n "$pdf" ] || fail "no PDF from the queue in $out"
pdftoppm -r 40 -png -singlefile "$pdf" "$work/page" 2>/dev/null
rm -f "$pdf"
# A white page with the map on it: many colours, and the river's blue among them.
colours=$(convert "$work/page.png" -unique-colors txt:- | wc -l)
[ "$colours" -gt 10 ] || fail "the printed page shows $colours colours"
convert "$work/page.png" -fuzz 25% -fill black +opaque "rgb(0,0,255)" -fill white -opaque "rgb(0,0,255)" \
  -format "%[fx:mean*w*h]" info: >"$work/blue"
[ "$(cut -d. -f1 "$work/blue")" -gt 5 ] || fail "no river on the printed page"
echo "print_from_command_line: passed"
