#!/usr/bin/env bash
# The filter box of the demo's card view with the window system's own input, in a real X server: a
# country chosen in the first card's country filter dropdown shows the box and fewer cards; the
# activate button switches the filter off (all cards back, the box stays) and on again; after a
# second country, the first one is picked from the recent-filters dropdown; the close button clears
# the filter and the box goes. Then the box is photographed in every look-and-feel kind, with and
# without Native Style (filter_box_*.png in the artifacts folder: look at them). The demo's trace
# (MZ_TRACE) tells the script where things are and how many records the filter lets through.
# Usage: filter_box.sh <demo executable> <artifacts folder> (the tables in <build>/Data).
set -euo pipefail

DEMO=$(realpath "$1")
ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
ARTIFACTS=$(realpath "$ARTIFACTS")
E2E_NAME=filter_box
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"

prepare_demo_data
TOTAL=$(sqlite3 "$WORK/Data/Persons.DB" 'select count(*) from Persons')

click_at() { xdotool mousemove --sync "$1" "$2" click 1; }
click_rect() {
  read -r L T R B <<<"$1"
  click_at $(((L + R) / 2)) $(((T + B) / 2))
}
shot() { sleep 0.4; import -window "$MAIN" "$ARTIFACTS/filter_box_$1.png"; }
number_of() { grep -oE " $1 [0-9]+" <<<"$2" | head -n1 | cut -d' ' -f3; }
# Sets RECT to the rectangle named $1 in the layout line $2; fails when it has none.
need_rect() {
  RECT=$(rect_of "$1" "$2" || true)
  [ -n "$RECT" ] || fail "the layout line lacks $1: $2"
}
# Waits for a layout of the first view whose filter lets $1 records through (a regular expression)
# with the filter active ($2: 0 or 1) after line $3; sets LAYOUT.
wait_for_filter() {
  wait_for_line "^\[mz\] demo layout cvMolvane .* filtered $1 filteractive $2( |\$)" 5 "$3"
  LAYOUT=$(last_line '^\[mz\] demo layout cvMolvane ' "$3")
}
# Opens the first card's country filter dropdown and chooses entry $1 (0-based). The list shows 15
# rows at most, and the persons' countries give more entries than that.
choose_country_entry() {
  local n
  n=$(lines)
  need_rect "countryfilter[0-9]+" "$LAYOUT"
  click_rect "$RECT"
  wait_for_line '^\[mz\] popup ' 5 "$n"
  # The window is placed after it is shown: give the server a moment.
  sleep 0.5
  read -r _ _ PL PT PW PH <<<"$(last_line '^\[mz\] popup ' "$n")"
  local row=$((PH / 15))
  click_at $((PL + PW / 2)) $((PT + row * $1 + row / 2))
}
options_menu() {
  xdotool mousemove --window "$MAIN" 60 8 click 1
  sleep 0.5
  xdotool key --delay 200 "$@"
}

start_xvfb
start_demo 15
wait_for_line "^\[mz\] demo layout cvMolvane .* filtered $TOTAL filteractive 0" 10 0
LAYOUT=$(last_line '^\[mz\] demo layout cvMolvane ' 0)
[ -z "$(rect_of filterbox "$LAYOUT")" ] || fail "a filter box without a filter: $LAYOUT"

# 1. A country from the dropdown: (All), (Custom...), (Blanks), (NonBlanks), then the countries.
N=$(lines)
choose_country_entry 4
wait_for_filter '[0-9]+' 1 "$N"
FIRST=$(number_of filtered "$LAYOUT")
[ "$FIRST" -lt "$TOTAL" ] || fail "the filter let every record through: $LAYOUT"
for NAME in filterbox filtertext filterclose filteractivate filtercustomize; do need_rect "$NAME" "$LAYOUT"; done
[ -z "$(rect_of filterdropdown "$LAYOUT")" ] || fail "the current filter offered as a recent one: $LAYOUT"
shot filtered

# 2. Activate off: every card back, the box and its buttons stay; and on again.
N=$(lines)
need_rect filteractivate "$LAYOUT"
click_rect "$RECT"
wait_for_filter "$TOTAL" 0 "$N"
need_rect filterclose "$LAYOUT"
shot inactive
N=$(lines)
need_rect filteractivate "$LAYOUT"
click_rect "$RECT"
wait_for_filter "$FIRST" 1 "$N"

# 3. A second country (the chosen one now leads the list as a recent value, then a separator), then
# the first filter again from the recent filters, which offer it (the drop-down button appears only
# while a recent filter differs from the current one).
N=$(lines)
choose_country_entry 7
wait_for_filter '[0-9]+' 1 "$N"
need_rect filtertext "$LAYOUT"
SECOND_TEXT=$RECT
need_rect filterdropdown "$LAYOUT"
DROPDOWN=$RECT
# Hot text: the mouse over it underlines it.
read -r L T R B <<<"$SECOND_TEXT"
xdotool mousemove --sync $((L + 20)) $(((T + B) / 2))
shot hot_text
N=$(lines)
click_rect "$DROPDOWN"
wait_for_line '^\[mz\] popup RecentFiltersPopup ' 5 "$N"
read -r _ _ _ PL PT PW PH <<<"$(last_line '^\[mz\] popup RecentFiltersPopup ' "$N")"
read -r L T R B <<<"$SECOND_TEXT"
[ "$PL" = "$L" ] || fail "the recent filters start at $PL, the box's text at $L"
sleep 0.5
import -window root "$ARTIFACTS/filter_box_recent_dropped.png"
N=$(lines)
click_at $((PL + PW / 2)) $((PT + PH / 2))
wait_for_filter "$FIRST" 1 "$N"

# 4. The close button clears the filter; the box goes.
N=$(lines)
need_rect filterclose "$LAYOUT"
click_rect "$RECT"
wait_for_line "^\[mz\] demo layout cvMolvane .* filtered $TOTAL filteractive" 5 "$N"
LAYOUT=$(last_line '^\[mz\] demo layout cvMolvane ' "$N")
[ -z "$(rect_of filterbox "$LAYOUT")" ] || fail "the box stayed after the filter was cleared: $LAYOUT"

# 5. The box in every kind, with Native Style (as the demo starts) and without. The two recent
# values and their separator now come first.
N=$(lines)
choose_country_entry 7
wait_for_filter '[0-9]+' 1 "$N"
NATIVE=1
for ROUND in 1 2; do
  for KIND in f:Flat s:Standard u:UltraFlat o:Office11; do
    N=$(lines)
    options_menu l Right "${KIND%%:*}"
    wait_for_line "^\[mz\] demo lookandfeel ${KIND#*:} native $NATIVE\$" 5 "$N"
    shot "${KIND#*:}_native$NATIVE"
  done
  N=$(lines)
  options_menu l n
  NATIVE=$((1 - NATIVE))
  wait_for_line "^\[mz\] demo lookandfeel Office11 native $NATIVE\$" 5 "$N"
done
pass_closing "$MAIN"
