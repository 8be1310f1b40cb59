#!/usr/bin/env bash
# The card view over a generated table of a million persons (tools/bigcards, grid mode: the view
# holds a window of 64 records) with the window system's own keys, in a real X server: 50 PageDown
# keys, Shift+End and Shift+Home are sent (a cell has the focus, so End and Home alone stay in the
# card), and the painted frames (traced with MZ_TRACE: the top card's place in
# the table and the focused card's caption) show that PageDown went past the first window, End
# reached the last person and Home the first. Prints the time from the last key of each step to the
# last frame it painted (for the record, not asserted). File > Exit (Alt+X) must end the process
# with exit code 0. Keeps screenshots. The table is written on the first run (a few seconds) and kept
# in MZ_BIGCARDS_E2E_DIR when that is set.
# Usage: bigcards.sh <demo executable> <artifacts folder> (the tool is built in <build>/tools).
set -euo pipefail

ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
E2E_NAME=bigcards
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"
TOOL=$(realpath "$(dirname "$ARTIFACTS")")/tools/bigcards
[ -x "$TOOL" ] || fail "no tool at $TOOL"
COUNT=1000000
WINDOW=64

start_xvfb

# The table folder one level down, so that no settings file beside it can send the tool to a server.
TABLES=${MZ_BIGCARDS_E2E_DIR:-$WORK/tables}
mkdir -p "$TABLES"
MZ_TRACE=1 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/xdg" QT_ACCESSIBILITY=0 \
  "$TOOL" "$TABLES/data" --count "$COUNT" --report >"$WORK/app.log" 2>&1 &
APP_PID=$!

wait_for_line "^bigcards records $COUNT first-window" 100 0
wait_for_line 'bigcards frame top 0 ' 10 0
grep -E '^bigcards (generated|records)' "$WORK/app.log"
WIN=$(timeout 15 xdotool search --sync --onlyvisible --name '^Kelvora Big Cards - ' | head -n1) || fail "window not found"
xdotool windowfocus --sync "$WIN"
sleep 0.3

# The frame lines after line $1.
frames_after() { tail -n +"$(($1 + 1))" "$WORK/app.log" | grep -E 'bigcards frame top -?[0-9]+ at ' || true; }
# Waits until the frames after line $1 stop coming (none new for 0.5 s; at most 30 s).
settle() {
  local n=-1 m deadline=$((SECONDS + 30))
  while m=$(frames_after "$1" | wc -l); [ "$m" -ne "$n" ]; do
    n=$m
    [ $SECONDS -lt $deadline ] || fail "the frames did not stop coming"
    sleep 0.5
  done
}
# The last frame after line $1: its top, its time and the focused card's caption.
last_top() { frames_after "$1" | tail -n1 | sed -n 's/.*bigcards frame top \(-\?[0-9]*\) at .*/\1/p'; }
last_time() { frames_after "$1" | tail -n1 | sed -n 's/.* at \([0-9.]*\): .*/\1/p'; }
last_caption() { frames_after "$1" | tail -n1 | sed -n 's/.* at [0-9.]*: //p'; }
# The focused person's ID, from the caption "FIRST SECOND (ID)".
last_id() { last_caption "$1" | sed -n 's/.*(\([0-9]*\))$/\1/p'; }
# Prints the time from the key sent at $2 (taken just before xdotool runs, so it includes xdotool's
# own start) to the last frame after line $1.
report_delay() {
  python3 -c "
d = ($(last_time "$1") - $2) * 1000
print(f'$3: last key to last painted frame {d:.1f} ms' if d >= 0 else
      f'$3: no frame after the last key (painting had caught up {-d:.1f} ms before it)')"
}

N=$(lines)
for _ in $(seq 50); do
  LAST_KEY=$(date +%s.%N)
  xdotool key --clearmodifiers Next
  sleep 0.02
done
settle "$N"
TOP=$(last_top "$N")
ID=$(last_id "$N")
echo "after 50 PageDown: top card $TOP, focused \"$(last_caption "$N")\", $(frames_after "$N" | wc -l) frames"
report_delay "$N" "$LAST_KEY" "50 PageDown"
[ -n "$TOP" ] && [ "$TOP" -ge "$WINDOW" ] || fail "PageDown did not take the top card past the first window ($TOP)"
[ -n "$ID" ] && [ "$ID" -gt "$WINDOW" ] || fail "PageDown did not take the focus past the first window ($ID)"
import -window root "$ARTIFACTS/bigcards_pagedown.png"

M=$(lines)
# A cell of the card has the focus (cell selection, as in the demo): End and Home alone go to the
# card's last and first cell, with Shift to the last and first record.
LAST_KEY=$(date +%s.%N)
xdotool key --clearmodifiers shift+End
wait_for_line 'bigcards frame top ' 10 "$M"
settle "$M"
echo "after Shift+End: top card $(last_top "$M"), focused \"$(last_caption "$M")\""
report_delay "$M" "$LAST_KEY" "Shift+End"
[ "$(last_id "$M")" = "$COUNT" ] || fail "End did not focus the last person"
[ "$(last_top "$M")" -gt $((COUNT - WINDOW)) ] || fail "End did not show the last cards"
import -window root "$ARTIFACTS/bigcards_end.png"

M=$(lines)
LAST_KEY=$(date +%s.%N)
xdotool key --clearmodifiers shift+Home
wait_for_line 'bigcards frame top ' 10 "$M"
settle "$M"
echo "after Shift+Home: top card $(last_top "$M"), focused \"$(last_caption "$M")\""
report_delay "$M" "$LAST_KEY" "Shift+Home"
[ "$(last_id "$M")" = "1" ] || fail "Home did not focus the first person"
[ "$(last_top "$M")" = "0" ] || fail "Home did not show the first cards"
import -window root "$ARTIFACTS/bigcards.png"

# Closing the window ends the program by itself, cleanly.
xdotool windowfocus --sync "$WIN"
xdotool key --clearmodifiers alt+x
for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.05; done
kill -0 "$APP_PID" 2>/dev/null && fail "the tool did not end after Alt+X"
RC=0
wait "$APP_PID" || RC=$?
APP_PID=
[ "$RC" -eq 0 ] || fail "the tool ended with exit code $RC"
echo "PASS"
