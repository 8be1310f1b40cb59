#!/usr/bin/env bash
# The demo's cards with the window system's own input, in a real X server: a click focuses a card,
# the arrows move the focus, clicking the tabs switches the card views, the wheel scrolls the cards
# and dragging a separator changes the card width. The demo's trace (MZ_TRACE) tells the script where
# tabs, cards and separators are on the screen and what changed. Keeps screenshots.
# Usage: demo_cards.sh <demo executable> <artifacts folder> (the tables in <build>/Data).
set -euo pipefail

DEMO=$(realpath "$1")
ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
E2E_NAME=demo_cards
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"

prepare_demo_data

# The last layout line of the demo's trace after line $1.
last_layout() { tail -n +"$(($1 + 1))" "$WORK/app.log" | grep '^\[mz\] demo layout ' | tail -n1; }
# Clicks the middle of rectangle "L T R B" in screen coordinates.
click_rect() {
  read -r L T R B <<<"$1"
  xdotool mousemove --sync $(((L + R) / 2)) $(((T + B) / 2)) click 1
}
shot() { sleep 0.3; import -window root "$ARTIFACTS/demo_cards_$1.png"; }

start_xvfb

start_demo 15
# The last layout before the window was shown gives its screen places.
wait_for_line '^\[mz\] demo layout cvMolvane cardwidth 300 ' 10 0
LAYOUT=$(last_layout 0)
echo "$LAYOUT"
CARD0=$(rect_of card0 "$LAYOUT")
CARD1=$(rect_of card1 "$LAYOUT")
SEP0=$(rect_of sep0 "$LAYOUT")
TAB1=$(rect_of tab1 "$LAYOUT")
TAB0=$(rect_of tab0 "$LAYOUT")
[ -n "$CARD0" ] && [ -n "$CARD1" ] && [ -n "$SEP0" ] && [ -n "$TAB1" ] || fail "the layout line lacks cards, a separator or tabs"
grep -q '^\[mz\] demo tab ' "$WORK/app.log" && fail "a tab-changed event at start"
shot start

# 1. A click on the value of the second card's third row (FIRSTNAME) focuses that person and row.
N=$(lines)
read -r L T R B <<<"$CARD1"
xdotool mousemove --sync $((L + 200)) $((T + 38)) click 1
wait_for_line '^\[mz\] demo focus cvMolvane record 1 row FIRSTNAME$' 5 "$N"

# 2. The arrows: Down moves to the next row of the card, Left to the card in the column before.
N=$(lines)
xdotool key Down
wait_for_line '^\[mz\] demo focus cvMolvane record 1 row SECONDNAME$' 5 "$N"
xdotool key Left
wait_for_line '^\[mz\] demo focus cvMolvane record 0 row ' 5 "$N"
shot arrows

# 3. Clicking the "Slate" tab selects it, then "Molvane" again.
N=$(lines)
click_rect "$TAB1"
wait_for_line '^\[mz\] demo tab Slate cardwidth 300$' 5 "$N"
shot slate
N=$(lines)
click_rect "$TAB0"
wait_for_line '^\[mz\] demo tab Molvane cardwidth 300$' 5 "$N"

# 4. The wheel over the cards scrolls them (toward the user: on; away: back to the first person).
N=$(lines)
read -r L T R B <<<"$CARD0"
xdotool mousemove --sync $(((L + R) / 2)) $(((T + B) / 2))
xdotool click 5
wait_for_line '^\[mz\] demo top cvMolvane [1-9][0-9]*$' 5 "$N"
shot wheel
N=$(lines)
xdotool click 4
wait_for_line '^\[mz\] demo top cvMolvane 0$' 5 "$N"

# 5. Dragging the first separator 60 pixels to the right makes the cards 60 pixels wider.
N=$(lines)
read -r L T R B <<<"$SEP0"
X=$(((L + R) / 2))
Y=$(((T + B) / 2))
xdotool mousemove --sync "$X" "$Y" mousedown 1
for STEP in 10 20 30 40 50 60; do xdotool mousemove --sync $((X + STEP)) "$Y"; sleep 0.05; done
xdotool mouseup 1
wait_for_line '^\[mz\] demo layout cvMolvane cardwidth 360 ' 5 "$N"
shot sized

# 6. The other tabs keep their own card width.
N=$(lines)
click_rect "$TAB1"
wait_for_line '^\[mz\] demo tab Slate cardwidth 300$' 5 "$N"
N=$(lines)
click_rect "$TAB0"
wait_for_line '^\[mz\] demo tab Molvane cardwidth 360$' 5 "$N"

pass_closing "$MAIN"
