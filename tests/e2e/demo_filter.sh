#!/usr/bin/env bash
# Filtering the demo's cards with the window system's own input, in a real X server: the country
# row's filter button drops its list down, a country typed into it (the keys go from the cards to
# the open list) leaves only the persons born there, "(All)" brings every card back; "(Custom...)"
# on the first name joins two typed conditions with Or; the date of birth row's dialog is cancelled
# with Escape. In a second start a country is chosen, and the filter box's "Customize..." button
# opens the filter builder: the country is cleared, Or set at the root and a nested group built,
# saved through the file dialog, cleared, opened again and applied; a row's "(Custom...)" over that
# filter, which the two-condition dialog cannot show, opens the builder too; the box's recent
# filters, dropped down, take Escape, Down and Enter typed in the cards. The cards are counted
# by the demo's trace and compared with Persons.DB. Saves demo_filter_*.png in the artifacts folder:
# look at them.
# Usage: demo_filter.sh <demo executable> <artifacts folder> (the tables in <build>/Data).
set -euo pipefail

DEMO=$(realpath "$1")
ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
ARTIFACTS=$(realpath "$ARTIFACTS")
E2E_NAME=demo_filter
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"

prepare_demo_data
sql() { sqlite3 "$WORK/Data/Persons.DB" "$1"; }
click_rect() {
  read -r L T R B <<<"$1"
  xdotool mousemove --sync $(((L + R) / 2)) $(((T + B) / 2)) click 1
}
shot() { sleep 0.4; import -window root "$ARTIFACTS/demo_filter_$1.png"; }
# The card count of the last layout line after line $1.
cards_after() { last_line '^\[mz\] demo layout cvMolvane ' "$1" | grep -oE ' cards [0-9]+ ' | cut -d' ' -f3; }
# Waits for a layout with $1 cards after line $2.
wait_cards() { wait_for_line "^\[mz\] demo layout cvMolvane .* cards $1 filter" 5 "$2"; }
# Opens the filter list of the first card's row $1 (firstname, dateofbirth, country) and waits for it.
drop_filter() {
  local n layout
  n=$(lines)
  layout=$(last_line '^\[mz\] demo layout cvMolvane ' 0)
  # The first card's record number is part of the name.
  click_rect "$(grep -oE " ${1}filter[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+" <<<"$layout" | head -n1 | cut -d' ' -f3-)"
  wait_for_line '^\[mz\] popup ' 5 "$n"
  sleep 0.3
}
# Waits for the form named $1 to be shown after line $2 and sets WINDOW to its window.
wait_window() {
  wait_for_line "^\[mz\] shown $1 " 5 "$2"
  WINDOW=$(timeout 10 xdotool search --sync --onlyvisible --name "$3" | head -n1) || fail "no window '$3'"
  xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
  sleep 0.3
}

start_xvfb

# --- 1. The country list: a country typed into it, then "(All)". ---
start_demo 15
wait_for_line '^\[mz\] demo layout cvMolvane cardwidth 300 ' 10 0
LAYOUT=$(last_line '^\[mz\] demo layout cvMolvane ' 0)
ALL=$(sql "SELECT COUNT(*) FROM Persons")
[ "$(cards_after 0)" = "$ALL" ] || fail "not every person has a card: $LAYOUT"
for NAME in firstnamefilter0 dateofbirthfilter0 countryfilter0; do
  [ -n "$(rect_of "$NAME" "$LAYOUT")" ] || fail "the layout line lacks $NAME: $LAYOUT"
done

drop_filter country
shot dropdown
N=$(lines)
xdotool type --delay 80 fin
xdotool key Return
FINLAND=$(sql "SELECT COUNT(*) FROM Persons WHERE BIRTHCOUNTRY = 246")
wait_cards "$FINLAND" "$N"
last_line '^\[mz\] demo layout cvMolvane ' "$N" | grep -q 'filter .*Finland' || fail "no Finland in the filter"
shot finland

drop_filter country
N=$(lines)
# Recent values come first: the entry is found by its text.
xdotool type --delay 80 '(a'
xdotool key Return
wait_cards "$ALL" "$N"

# --- 2. "(Custom...)" on the first name: two conditions joined by Or. ---
drop_filter firstname
N=$(lines)
xdotool type --delay 80 '(c'
xdotool key Return
wait_window fmFilterDialog "$N" '^Custom Filter$'
shot custom_text
# Focus on the first operator ("like"); Tab to its value, type it; Tab twice to "OR", Space checks
# it; Tab to the second operator and drop its list down: Down picks "equals" and Enter closes only
# the list; Tab to the value; Enter there is OK.
xdotool key Tab
xdotool type --delay 50 'A%'
xdotool key Tab Tab space Tab alt+Down
sleep 0.3
xdotool key Down Return Tab
xdotool type --delay 50 Oskar
shot custom_text_filled
N=$(lines)
xdotool key Return
EXPECTED=$(sql "SELECT COUNT(*) FROM Persons WHERE FIRSTNAME LIKE 'A%' OR FIRSTNAME = 'Oskar'")
wait_cards "$EXPECTED" "$N"
shot custom_text_applied

# The date of birth row's dialog: its own operators; Escape cancels and the cards stay.
drop_filter dateofbirth
N=$(lines)
xdotool type --delay 80 '(c'
xdotool key Return
wait_window fmFilterDialog "$N" '^Custom Filter$'
# Its operators dropped down: the first Escape closes only the list, the second the dialog.
xdotool key alt+Down
shot custom_date
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --name '^Custom Filter$' >/dev/null || fail "Escape on the open list closed the dialog"
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --name '^Custom Filter$' >/dev/null && fail "Escape did not close the dialog"
[ "$(cards_after 0)" = "$EXPECTED" ] || fail "cancelling changed the cards"
last_line '^\[mz\] demo layout cvMolvane ' 0 | grep -qF "filter ((FIRSTNAME LIKE A%) OR (FIRSTNAME = Oskar))" ||
  fail "unexpected filter: $(last_line '^\[mz\] demo layout cvMolvane ' 0 | grep -o ' filter .*')"
xdotool windowfocus --sync "$MAIN"
xdotool key alt+x
wait "$APP_PID" 2>/dev/null || true
APP_PID=

# --- 3. The filter builder from the filter box, then from a row over a filter too complex for the
# custom dialog. ---
start_demo 15
wait_for_line '^\[mz\] demo layout cvMolvane cardwidth 300 ' 10 0
drop_filter country
N=$(lines)
xdotool type --delay 80 fin
xdotool key Return
wait_cards "$FINLAND" "$N"
LAYOUT=$(last_line '^\[mz\] demo layout cvMolvane ' "$N")
CUSTOMIZE=$(rect_of filtercustomize "$LAYOUT")
[ -n "$CUSTOMIZE" ] || fail "the filter box offers no Customize... button: $LAYOUT"
N=$(lines)
click_rect "$CUSTOMIZE"
wait_window fmFilterControlDialog "$N" '^Filter builder'
BUILDER=$WINDOW
shot builder_country
# Keys of the filter control: Enter on a part opens its menu or list; a list takes Home, Down and
# Enter; a value takes the typed text and Enter; Left and Right move between the parts of a row,
# Insert adds a condition to the focused row's group. Items in the view's order: FullName, ID,
# FIRSTNAME, SECONDNAME, ...; operators in their order: equals first.
step() { xdotool key "$@"; sleep 0.3; }
value() { step Return; xdotool type --delay 50 "$1"; step Return; }
step Return a                            # root menu: Clear All
step Right Return Down Return Left       # the root's junction: OR
shot builder_empty
step Return c                            # root menu: Add Condition (its item focused)
step Return; step Down Down Return       # FIRSTNAME (the operator focused)
step Return; step Home Return            # equals (the value focused)
value Oskar
step Left Left Left Return g             # the condition's menu: Add Group, with a first condition
step Return; step Down Down Return       # FIRSTNAME, like
step Right; value 'A%'
step Insert                              # a second condition in the group
step Return; step Down Down Down Return  # SECONDNAME, like
step Right; value 'Q%'
shot builder_nested
# Apply keeps the dialog open.
EXPECTED=$(sql "SELECT COUNT(*) FROM Persons WHERE FIRSTNAME = 'Oskar' OR (FIRSTNAME LIKE 'A%' AND SECONDNAME LIKE 'Q%')")
N=$(lines)
xdotool key alt+a
wait_cards "$EXPECTED" "$N"

# Save As... through the file dialog, into the scratch folder.
FILE=$WORK/nested.flt
xdotool key alt+s
timeout 10 xdotool search --sync --onlyvisible --name '^Save the active filter to file$' >/dev/null ||
  fail "no save dialog"
sleep 0.5
xdotool type --delay 30 "$FILE"
xdotool key Return
for _ in $(seq 50); do [ -s "$FILE" ] && break; sleep 0.1; done
[ -s "$FILE" ] || fail "the filter was not saved"
sleep 0.5
[ "$(xdotool getwindowname "$BUILDER")" = "Filter builder - [$FILE]" ] ||
  fail "the builder's title is '$(xdotool getwindowname "$BUILDER")'"
# Without a window manager the focus does not come back by itself.
xdotool windowfocus --sync "$BUILDER"
sleep 0.3

# Clear All from the root's menu; Apply shows every card again. Then Open... the file.
step Up Up Up Up Left Left Left Left Return
shot builder_menu
step a
shot builder_cleared
N=$(lines)
xdotool key alt+a
wait_cards "$ALL" "$N"
xdotool key alt+o
timeout 10 xdotool search --sync --onlyvisible --name '^Open an existing filter$' >/dev/null || fail "no open dialog"
sleep 0.5
xdotool type --delay 30 "$FILE"
xdotool key Return
sleep 0.8
xdotool windowfocus --sync "$BUILDER"
sleep 0.3
shot builder_reopened

# OK (Tab leaves the filter control for Open..., Save As..., then OK) applies it.
N=$(lines)
step Tab Tab Tab Return
wait_cards "$EXPECTED" "$N"
last_line '^\[mz\] demo layout cvMolvane ' "$N" |
  grep -qF "filter (FIRSTNAME = Oskar) OR ((FIRSTNAME LIKE A%) AND (SECONDNAME LIKE Q%))" ||
  fail "unexpected filter: $(last_line '^\[mz\] demo layout cvMolvane ' "$N" | grep -o ' filter .*')"
shot builder_applied

# An Or over two items: "(Custom...)" on the first name opens the builder; Cancel keeps the cards.
drop_filter firstname
N=$(lines)
xdotool type --delay 80 '(c'
xdotool key Return
wait_window fmFilterControlDialog "$N" '^Filter builder'
xdotool search --onlyvisible --name '^Custom Filter$' >/dev/null && fail "the two-condition dialog opened"
shot builder_from_row
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --name '^Filter builder' >/dev/null && fail "Escape did not close the builder"
[ "$(cards_after 0)" = "$EXPECTED" ] || fail "cancelling the builder changed the cards"
xdotool windowfocus --sync "$MAIN"

# The box's recent filters take the keys typed in the cards while open: Escape closes them, then
# Down and Enter choose the country filter, the only one left.
open_recent() {
  local n rect
  n=$(lines)
  rect=$(rect_of filterdropdown "$(last_line '^\[mz\] demo layout cvMolvane ' 0)")
  [ -n "$rect" ] || fail "no recent filters offered: $(last_line '^\[mz\] demo layout cvMolvane ' 0)"
  click_rect "$rect"
  wait_for_line '^\[mz\] popup RecentFiltersPopup ' 5 "$n"
  sleep 0.3
}
open_recent
shot recent_dropped
N=$(lines)
xdotool key Escape
sleep 0.5
[ "$(cards_after 0)" = "$EXPECTED" ] || fail "Escape on the recent filters changed the cards"
open_recent
N=$(lines)
xdotool key Down Return
wait_cards "$FINLAND" "$N"
last_line '^\[mz\] demo layout cvMolvane ' "$N" | grep -q 'filter (BIRTHCOUNTRY = Finland)$' ||
  fail "unexpected filter: $(last_line '^\[mz\] demo layout cvMolvane ' "$N" | grep -o ' filter .*')"
shot recent_chosen
pass_closing "$MAIN"
