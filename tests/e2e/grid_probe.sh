#!/usr/bin/env bash
# The grid's tabs and focus with the window system's own input, in a real X server: a grid with two
# tabs of record views over a copy of the persons table (tools/grid_probe) is switched by clicking
# the tabs and by Alt+letter, clicks and the arrow keys move the focused record and cell, and a name
# typed into a cell reaches the table file; every step must reach the grid. Keeps a screenshot.
# Usage: grid_probe.sh <demo executable> <artifacts folder> (the probe is built beside it in
# <build>/tools, the tables in <build>/Data).
set -euo pipefail

ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
E2E_NAME=grid_probe
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"
prepare_probe grid_probe

start_xvfb

QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/xdg" QT_ACCESSIBILITY=0 "$PROBE" "$WORK/data" >"$WORK/app.log" 2>&1 &
APP_PID=$!

wait_for_line '^ready ' 15 0
WIN=$(timeout 15 xdotool search --sync --onlyvisible --name '^Grid Probe$' | head -n1) || fail "window not found"
xdotool windowfocus --sync "$WIN"
read -r _ _ T0L T0T T0R T0B _ T1L T1T T1R T1B _ SL ST SR SB _ ROW _ ITEM < <(grep '^ready ' "$WORK/app.log")
echo "tabs $T0L,$T0T-$T0R,$T0B and $T1L,$T1T-$T1R,$T1B; site $SL,$ST-$SR,$SB; row $ROW, cell $ITEM"
[ "$T1L" -ge "$T0R" ] && [ "$ST" -ge "$T0B" ] || fail "the tabs should lie side by side above the view"
grep -q '^focus 1 record 0 item ID$' "$WORK/app.log" || fail "the first view should start on record 0, cell ID"
sleep 0.3  # let the first paint settle before the pointer moves in

# 1. Click the second tab, then the first.
N=$(lines)
xdotool mousemove --window "$WIN" $(((T1L + T1R) / 2)) $(((T1T + T1B) / 2)) click 1
wait_for_line '^tab Persons 2$' 5 "$N"
N=$(lines)
xdotool mousemove --window "$WIN" $(((T0L + T0R) / 2)) $(((T0T + T0B) / 2)) click 1
wait_for_line '^tab Persons$' 5 "$N"

# 2. Alt+2 and Alt+P switch the tabs from the keyboard; Alt+X names no tab.
N=$(lines)
xdotool key --clearmodifiers alt+2
wait_for_line '^tab Persons 2$' 5 "$N"
N=$(lines)
xdotool key --clearmodifiers alt+x
expect_no_line '^tab ' "$N"
xdotool key --clearmodifiers alt+p
wait_for_line '^tab Persons$' 5 "$N"

# 3. The arrows move the focus in the active view: two records down, one cell right, one record up.
# Both views show the same table, so the other view follows the record but keeps its own cell.
N=$(lines)
xdotool mousemove --window "$WIN" $((SR - 5)) $((SB - 5))  # the pointer out of the way
xdotool key Down
wait_for_line '^focus 1 record 1 item ID$' 5 "$N"
xdotool key Down Right
wait_for_line '^focus 1 record 2 item FIRSTNAME$' 5 "$N"
xdotool key Up
wait_for_line '^focus 1 record 1 item FIRSTNAME$' 5 "$N"
wait_for_line '^focus 2 record 1 item ' 5 "$N"

# 4. A click focuses the record and the cell under the pointer: the fifth person's DATEOFBIRTH (a
# text cell: a first click only focuses it, where a check box cell would toggle at once).
N=$(lines)
xdotool mousemove --window "$WIN" $((SL + 4 * ITEM + ITEM / 2)) $((ST + 4 * ROW + ROW / 2)) click 1
wait_for_line '^focus 1 record 4 item DATEOFBIRTH$' 5 "$N"
xdotool key Up  # the fourth person, same cell
wait_for_line '^focus 1 record 3 item DATEOFBIRTH$' 5 "$N"
xdotool key Up Up Left Left Left
wait_for_line '^focus 1 record 1 item FIRSTNAME$' 5 "$N"

sleep 0.3
import -window root "$WORK/focus.png"

# The focused cell (record 1, FIRSTNAME) is painted apart from the same cell of the next record;
# sampled near the cells' right ends, clear of the text.
eval "$(xdotool getwindowgeometry --shell "$WIN")"
CELL_X=$((X + SL + 2 * ITEM - 5))
CELL_Y=$((Y + ST + ROW + ROW / 2))
FOCUSED=$(convert "$WORK/focus.png" -format "%[pixel:p{$CELL_X,$CELL_Y}]" info:)
PLAIN=$(convert "$WORK/focus.png" -format "%[pixel:p{$CELL_X,$((CELL_Y + ROW))}]" info:)
[ "$FOCUSED" != "$PLAIN" ] || fail "the focused cell looks like the others ($FOCUSED)"
echo "focused cell $FOCUSED, the one below $PLAIN"

# 5. In-place editing: click the FIRSTNAME cell of the fourth person, type a name, press Enter and
# go down a record; the name is posted to that person in the table file, and to nobody else.
ID=$(sqlite3 "$WORK/data/Persons.DB" "SELECT ID FROM Persons ORDER BY ID LIMIT 1 OFFSET 3")
N=$(lines)
xdotool mousemove --window "$WIN" $((SL + ITEM + ITEM / 2)) $((ST + 3 * ROW + ROW / 2)) click 1
wait_for_line '^focus 1 record 3 item FIRSTNAME$' 5 "$N"
xdotool type --delay 30 Zed
xdotool key Return Down
wait_for_line "^posted $ID Zed " 5 "$N"
[ "$(sqlite3 "$WORK/data/Persons.DB" "SELECT ID FROM Persons WHERE FIRSTNAME = 'Zed'")" = "$ID" ] ||
  fail "the name should be in person $ID only"
echo "person $ID renamed in the table file"

# A click on another record while the editor is open posts the edit and focuses the clicked cell.
ID5=$(sqlite3 "$WORK/data/Persons.DB" "SELECT ID FROM Persons ORDER BY ID LIMIT 1 OFFSET 5")
N=$(lines)
xdotool mousemove --window "$WIN" $((SL + 2 * ITEM + ITEM / 2)) $((ST + 5 * ROW + ROW / 2)) click 1
wait_for_line '^focus 1 record 5 item SECONDNAME$' 5 "$N"
xdotool type --delay 30 Quux
N=$(lines)
xdotool mousemove --window "$WIN" $((SL + ITEM + ITEM / 2)) $((ST + 7 * ROW + ROW / 2)) click 1
wait_for_line "^posted $ID5 .* Quux$" 5 "$N"
wait_for_line '^focus 1 record 7 item FIRSTNAME$' 5 "$N"
[ "$(sqlite3 "$WORK/data/Persons.DB" "SELECT ID FROM Persons WHERE SECONDNAME = 'Quux'")" = "$ID5" ] ||
  fail "the second name should be in person $ID5 only"
echo "a click on another record posted person $ID5 and focused the clicked cell"

sleep 0.3
import -window root "$ARTIFACTS/grid_probe.png"
pass_closing "$WIN"
