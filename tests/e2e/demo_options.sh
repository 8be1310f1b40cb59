#!/usr/bin/env bash
# The demo's side panel, Look&Feel menu and editors with the window system's own input, in a real X
# server: every tab is selected; a card width typed into the side panel and the spin buttons change
# the width of the cards, letters and minus signs change nothing; Cell Auto Height changes their
# height; every kind and Native Style are chosen from the menu; the style sheet button opens the
# editor on the "User Defined" tab only; "Male" and a country are picked by
# mouse from the drop-downs of the first card and reach Persons.DB; a name typed into a cell reaches
# Persons.DB although Alt+X quits before anything else posts it. The demo's trace (MZ_TRACE) tells
# the script where things are and what changed.
# Usage: demo_options.sh <demo executable> <artifacts folder> (the tables in <build>/Data).
set -euo pipefail

DEMO=$(realpath "$1")
ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
ARTIFACTS=$(realpath "$ARTIFACTS")
E2E_NAME=demo_options
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"

prepare_demo_data
sql() { sqlite3 "$WORK/Data/Persons.DB" "$1"; }

# Clicks rectangle "L T R B" (screen coordinates) at its middle, or at $2 pixels from its left edge.
click_rect() {
  read -r L T R B <<<"$1"
  local x=$(((L + R) / 2))
  [ -n "${2:-}" ] && x=$((L + $2))
  xdotool mousemove --sync "$x" $(((T + B) / 2)) click 1
}
shot() { sleep 0.3; import -window root "$ARTIFACTS/demo_options_$1.png"; }
# Width of rectangle "L T R B", and its height.
width_of() { read -r L T R B <<<"$1"; echo $((R - L)); }
height_of() { read -r L T R B <<<"$1"; echo $((B - T)); }

start_xvfb

start_demo 15
wait_for_line '^\[mz\] demo layout cvMolvane cardwidth 300 ' 10 0
LAYOUT=$(last_line '^\[mz\] demo layout ' 0)
for NAME in tab0 tab1 tab2 tab3 card0 card1 firstname0 gender0 country0 cardwidthedit borderwidthedit autoheight; do
  [ -n "$(rect_of "$NAME" "$LAYOUT")" ] || fail "the layout line lacks $NAME: $LAYOUT"
done
CARDWIDTH=$(rect_of cardwidthedit "$LAYOUT")
BORDERWIDTH=$(rect_of borderwidthedit "$LAYOUT")
[ "$(width_of "$(rect_of card0 "$LAYOUT")")" = 300 ] || fail "the first card is not 300 wide: $LAYOUT"

# 1. Every tab, and back to the first.
I=0
for CAPTION in Slate 'High Contrast' 'User Defined' Molvane; do
  I=$(((I + 1) % 4))
  N=$(lines)
  click_rect "$(rect_of "tab$I" "$LAYOUT")"
  wait_for_line "^\[mz\] demo tab $CAPTION cardwidth 300\$" 5 "$N"
done

# 2. A typed card width: the old digits go with Backspace, each typed digit changes the cards (a
# width below the least one gives the least one); letters and minus signs change nothing.
N=$(lines)
click_rect "$CARDWIDTH" 10
xdotool key End BackSpace BackSpace BackSpace
xdotool type --delay 50 250
wait_for_line '^\[mz\] demo options cardwidth 250 ' 5 "$N"
wait_for_line '^\[mz\] demo layout cvMolvane cardwidth 250 ' 5 "$N"
[ "$(width_of "$(rect_of card0 "$(last_line '^\[mz\] demo layout ' "$N")")")" = 250 ] || fail "the cards are not 250 wide"
N=$(lines)
xdotool type --delay 50 'a-x+'
xdotool key minus KP_Subtract
expect_no_line '^\[mz\] demo options ' "$N"
shot typed

# 3. The spin buttons (right edge of the editor, up in the top half): one step up, one down.
read -r L T R B <<<"$CARDWIDTH"
N=$(lines)
xdotool mousemove --sync $((R - 5)) $((T + 4)) click 1
wait_for_line '^\[mz\] demo layout cvMolvane cardwidth 251 ' 5 "$N"
N=$(lines)
xdotool mousemove --sync $((R - 5)) $((B - 4)) click 1
wait_for_line '^\[mz\] demo layout cvMolvane cardwidth 250 ' 5 "$N"
read -r L T R B <<<"$BORDERWIDTH"
N=$(lines)
xdotool mousemove --sync $((R - 5)) $((T + 4)) click 1
wait_for_line '^\[mz\] demo options cardwidth 250 borderwidth 3 ' 5 "$N"

# The other tabs keep their own width; the first shows its own again.
N=$(lines)
click_rect "$(rect_of tab1 "$LAYOUT")"
wait_for_line '^\[mz\] demo tab Slate cardwidth 300$' 5 "$N"
N=$(lines)
click_rect "$(rect_of tab0 "$LAYOUT")"
wait_for_line '^\[mz\] demo tab Molvane cardwidth 250$' 5 "$N"
shot spun

# 4. Cell Auto Height off: the first card gets shorter (its biography takes one row); on again.
TALL=$(height_of "$(rect_of card0 "$(last_line '^\[mz\] demo layout cvMolvane ' 0)")")
N=$(lines)
click_rect "$(rect_of autoheight "$LAYOUT")" 6
wait_for_line '^\[mz\] demo options cardwidth 250 borderwidth 3 autoheight 0$' 5 "$N"
wait_for_line '^\[mz\] demo layout cvMolvane ' 5 "$N"
SHORT=$(height_of "$(rect_of card0 "$(last_line '^\[mz\] demo layout cvMolvane ' "$N")")")
[ "$SHORT" -lt "$TALL" ] || fail "the card should be shorter without Cell Auto Height ($SHORT vs $TALL)"
shot autoheight
N=$(lines)
click_rect "$(rect_of autoheight "$LAYOUT")" 6
wait_for_line '^\[mz\] demo options cardwidth 250 borderwidth 3 autoheight 1$' 5 "$N"

# 5. The Look&Feel menu: a click on "Options" (it has no accelerator; window coordinates include the
# menu bar), then the keys of Look&Feel, Kind and the kind; Native Style twice.
options_menu() {
  xdotool mousemove --window "$MAIN" 60 8 click 1
  sleep 0.5
  xdotool key --delay 200 "$@"
}
for KIND in f:Flat s:Standard o:Office11 u:UltraFlat; do
  N=$(lines)
  options_menu l Right "${KIND%%:*}"
  wait_for_line "^\[mz\] demo lookandfeel ${KIND#*:} native 1\$" 5 "$N"
done
N=$(lines)
options_menu l n
wait_for_line '^\[mz\] demo lookandfeel UltraFlat native 0$' 5 "$N"
N=$(lines)
options_menu l n
wait_for_line '^\[mz\] demo lookandfeel UltraFlat native 1$' 5 "$N"

# 6. "Edit User Defined StyleSheet..." does nothing on another tab; on "User Defined" it opens the
# style sheet editor, which Escape closes.
N=$(lines)
click_rect "$(rect_of editbutton "$LAYOUT")"
expect_no_line '^\[mz\] shown frmmzStyleSheetEditor ' "$N"
click_rect "$(rect_of tab3 "$LAYOUT")"
wait_for_line '^\[mz\] demo tab User Defined ' 5 "$N"
N=$(lines)
click_rect "$(rect_of editbutton "$LAYOUT")"
wait_for_line '^\[mz\] shown frmmzStyleSheetEditor ' 5 "$N"
sleep 0.3
import -window root "$ARTIFACTS/demo_options_stylesheet_editor.png"
xdotool key Escape
wait_for_line '^\[mz\] hidden frmmzStyleSheetEditor$' 5 "$N"
N=$(lines)
click_rect "$(rect_of tab0 "$LAYOUT")"
wait_for_line '^\[mz\] demo tab Molvane ' 5 "$N"

# 7. The first person (a woman from Norway) becomes a man: a click focuses the gender cell, a second
# opens its editor, a click on its button drops the list down and a click on the second item picks
# "Male". The country the same way, picking a row in the middle of the list.
# The cards are narrower now: where the cells are comes from the last layout.
LAYOUT=$(last_line '^\[mz\] demo layout cvMolvane ' 0)
ID=$(sql "SELECT ID FROM Persons ORDER BY ID LIMIT 1")
[ "$(sql "SELECT GENDER, BIRTHCOUNTRY FROM Persons WHERE ID = $ID")" = "0|578" ] || fail "unexpected first person"
drop_down() {
  local rect=$1 n
  read -r L T R B <<<"$rect"
  n=$(lines)
  xdotool mousemove --sync $(((L + R) / 2)) $(((T + B) / 2)) click 1
  sleep 0.8
  xdotool click 1
  sleep 0.8
  xdotool mousemove --sync $((R - 8)) $(((T + B) / 2)) click 1
  wait_for_line '^\[mz\] popup ' 5 "$n"
  # "popup NAME L T W H" (the name may be empty): the window's place and size.
  read -r PL PT PW PH < <(last_line '^\[mz\] popup ' "$n" | awk '{ print $(NF - 3), $(NF - 2), $(NF - 1), $NF }')
}
drop_down "$(rect_of gender0 "$LAYOUT")"
shot gender
xdotool mousemove --sync $((PL + PW / 2)) $((PT + PH * 3 / 4)) click 1
sleep 0.8
drop_down "$(rect_of country0 "$LAYOUT")"
shot country
xdotool mousemove --sync $((PL + PW / 2)) $((PT + PH / 2)) click 1
# Apart from the next click by more than the double-click time.
sleep 0.8
# Leaving the card posts the record: a click on a value near the top of the next card (away from the
# row captions and their filter buttons).
N=$(lines)
read -r L T R B <<<"$(rect_of card1 "$LAYOUT")"
xdotool mousemove --sync $((R - 30)) $((T + 30)) click 1
wait_for_line "^\[mz\] demo posted ID $ID GENDER True BIRTHCOUNTRY " 5 "$N"
COUNTRY=$(last_line '^\[mz\] demo posted ' "$N" | grep -oE 'BIRTHCOUNTRY [0-9]+' | cut -d' ' -f2)
[ "$COUNTRY" != 578 ] || fail "the country did not change"
[ "$(sql "SELECT GENDER, BIRTHCOUNTRY FROM Persons WHERE ID = $ID")" = "1|$COUNTRY" ] ||
  fail "Persons.DB holds $(sql "SELECT GENDER, BIRTHCOUNTRY FROM Persons WHERE ID = $ID") for person $ID"
[ -n "$(sqlite3 "$WORK/Data/Countries.DB" "SELECT NAME FROM Countries WHERE ID = $COUNTRY")" ] ||
  fail "no country $COUNTRY"
shot picked

# 8. A name typed into the first person's first name and not posted (the editor is still open)
# reaches Persons.DB when Alt+X quits.
N=$(lines)
click_rect "$(rect_of firstname0 "$LAYOUT")"
wait_for_line '^\[mz\] demo focus cvMolvane record 0 row FIRSTNAME$' 5 "$N"
xdotool type --delay 50 Zed
sleep 0.3
shot typing
N=$(lines)
xdotool key alt+x
wait_for_line "^\[mz\] demo posted ID $ID .* FIRSTNAME Zed\$" 5 "$N"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
[ "$(sql "SELECT FIRSTNAME FROM Persons WHERE ID = $ID")" = Zed ] ||
  fail "Persons.DB holds '$(sql "SELECT FIRSTNAME FROM Persons WHERE ID = $ID")' for person $ID"
echo "PASS"
