#!/usr/bin/env bash
# The card view over a generated persons table (tools/bigcards, grid mode) with the window system's
# own keys, in a real X server: the tool writes a table of 20,000 persons, its window comes up, 50
# PageDown keys, End and Home are sent, and the painted frames (traced with MZ_TRACE) show the top
# record moving on; Home is followed by a painted frame. Prints the time from the last key to the last painted frame
# (for the record, not asserted). File > Exit (Alt+X) must end the process with exit code 0. Keeps screenshots.
# Usage: bigcards.sh <demo executable> <artifacts folder> (the tool is built in <build>/tools).
set -euo pipefail

ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
E2E_NAME=bigcards
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"
TOOL=$(realpath "$(dirname "$ARTIFACTS")")/tools/bigcards
[ -x "$TOOL" ] || fail "no tool at $TOOL"
COUNT=20000

start_xvfb

# The table folder one level down, so that no settings file beside it can send the tool to a server.
mkdir -p "$WORK/tables"
MZ_TRACE=1 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/xdg" QT_ACCESSIBILITY=0 \
  "$TOOL" "$WORK/tables/data" --count "$COUNT" --report >"$WORK/app.log" 2>&1 &
APP_PID=$!

wait_for_line "^bigcards records $COUNT first-window" 60 0
wait_for_line 'bigcards frame top 0 ' 10 0
grep -E '^bigcards (generated|records)' "$WORK/app.log"
WIN=$(timeout 15 xdotool search --sync --onlyvisible --name '^Kelvora Big Cards - ' | head -n1) || fail "window not found"
xdotool windowfocus --sync "$WIN"
sleep 0.3

# Frame lines after line $1: the top record indexes, one a line.
tops_after() { tail -n +"$(($1 + 1))" "$WORK/app.log" | sed -n 's/.*bigcards frame top \([0-9-]*\) at .*/\1/p'; }

N=$(lines)
for _ in $(seq 50); do
  xdotool key --clearmodifiers Next
  sleep 0.02
done
xdotool key --clearmodifiers End
sleep 0.5
import -window root "$ARTIFACTS/bigcards_end.png"
MOVED=$(tops_after "$N" | sort -n | tail -n1)
[ -n "$MOVED" ] && [ "$MOVED" -gt 0 ] || fail "PageDown and End did not move the top record"

M=$(lines)
xdotool key --clearmodifiers Home
LAST_KEY=$(date +%s.%N)
wait_for_line 'bigcards frame top ' 5 "$M"
sleep 0.5
LAST_FRAME=$(tail -n +"$((N + 1))" "$WORK/app.log" | sed -n 's/.*bigcards frame top [0-9-]* at \([0-9.]*\).*/\1/p' | tail -n1)
echo "top record after PageDown/End: $MOVED, after Home: $(tops_after "$M" | tail -n1)"
echo "frames painted for the keys: $(tops_after "$N" | wc -l)"
python3 -c "
d = ($LAST_FRAME - $LAST_KEY) * 1000
print(f'last key to last painted frame: {d:.1f} ms' if d >= 0 else
      f'last key to last painted frame: none after it (painting had caught up {-d:.1f} ms before the last key)')"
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
