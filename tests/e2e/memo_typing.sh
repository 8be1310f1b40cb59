#!/usr/bin/env bash
# Typing into a memo cell of the demo with the window system's own input, in a real X server: the
# BIOGRAPHY row of a card takes several lines (Enter starts a new line), the text shows while it is
# typed, and moving to another card stores it in the persons' table file. Keeps screenshots.
# Usage: memo_typing.sh <demo executable> <artifacts folder> (the tables in <build>/Data).
set -euo pipefail

DEMO=$(realpath "$1")
ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
E2E_NAME=memo_typing
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"

prepare_demo_data
DB=$WORK/Data/Persons.DB

last_layout() { tail -n +"$(($1 + 1))" "$WORK/app.log" | grep '^\[mz\] demo layout ' | tail -n1; }
shot() { sleep 0.3; import -window root "$ARTIFACTS/memo_typing_$1.png"; }
# The biographies that hold the marker $1, as "ID|text" with line feeds written as "\n".
stored_with() {
  sqlite3 "$DB" "SELECT ID || '|' || replace(BIOGRAPHY, char(10), '\\n') FROM Persons WHERE BIOGRAPHY LIKE '%$1%'"
}

start_xvfb

start_demo 15
wait_for_line '^\[mz\] demo layout cvMolvane cardwidth 300 ' 10 0
LAYOUT=$(last_layout 0)
CARD0=$(rect_of card0 "$LAYOUT")
CARD1=$(rect_of card1 "$LAYOUT")
[ -n "$CARD0" ] && [ -n "$CARD1" ] || fail "the layout line lacks cards: $LAYOUT"

# 1. Focus the second card's FIRSTNAME row, then go down to BIOGRAPHY (the last row but one or the
# last, by the view's row order).
N=$(lines)
read -r L T R B <<<"$CARD1"
xdotool mousemove --sync $((L + 200)) $((T + 38)) click 1
wait_for_line '^\[mz\] demo focus cvMolvane record 1 row FIRSTNAME$' 5 "$N"
for _ in $(seq 10); do
  tail -n +"$((N + 1))" "$WORK/app.log" | grep -q '^\[mz\] demo focus cvMolvane record 1 row BIOGRAPHY$' && break
  xdotool key Down
  sleep 0.2
done
wait_for_line '^\[mz\] demo focus cvMolvane record 1 row BIOGRAPHY$' 5 "$N"
BEFORE=$(sqlite3 "$DB" "SELECT count(*) FROM Persons WHERE BIOGRAPHY LIKE '%Quokka%'")
[ "$BEFORE" = 0 ] || fail "the marker is in the table before typing"

# 2. Three lines typed over the biography; Enter makes the new lines. Nothing is stored yet.
xdotool type --delay 40 'Quokka one'
xdotool key Return
xdotool type --delay 40 'Quokka two'
xdotool key Return
xdotool type --delay 40 'Quokka three'
shot typed
[ -z "$(stored_with Quokka)" ] || fail "stored before the card was left: $(stored_with Quokka)"
grep -E 'Exception|error' "$WORK/app.log" && fail "an error while typing"

# 3. A click on the first card moves the focus to another person: the record is posted.
N=$(lines)
read -r L T R B <<<"$CARD0"
xdotool mousemove --sync $((L + 200)) $((T + 38)) click 1
wait_for_line '^\[mz\] demo focus cvMolvane record 0 ' 5 "$N"
for _ in $(seq 100); do [ -n "$(stored_with Quokka)" ] && break; sleep 0.05; done
STORED=$(stored_with Quokka)
echo "stored: $STORED"
[ -n "$STORED" ] || fail "the typed lines did not reach Persons.DB"
[ "$(wc -l <<<"$STORED")" = 1 ] || fail "more than one person changed: $STORED"
[ "${STORED#*|}" = 'Quokka one\nQuokka two\nQuokka three' ] || fail "the stored biography is '${STORED#*|}'"
shot stored

pass_closing "$MAIN"
