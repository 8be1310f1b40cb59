#!/usr/bin/env bash
# The demo as a user sees it, in a real X server, with the desktop's fonts (the demo's own font
# configuration, not the tests' pinned one): every tab in every look-and-feel kind, with and without
# Native Style, the gender and country cells dropped down, and the persons whose names are in Greek,
# Cyrillic, Arabic and Chinese script. Saves the pictures as demo_looks_*.png in the artifacts folder
# (look at them: the script checks only that each state was reached) and checks that the demo's font
# configuration keeps the classic family names and finds a font for Chinese text.
# Usage: demo_looks.sh <demo executable> <artifacts folder> (the tables in <build>/Data).
set -euo pipefail

DEMO=$(realpath "$1")
ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
ARTIFACTS=$(realpath "$ARTIFACTS")
E2E_NAME=demo_looks
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"

CONFIG=$(dirname "$DEMO")/fonts/desktop.conf
[ -f "$CONFIG" ] || fail "no font configuration at $CONFIG"
family() { FONTCONFIG_FILE=$CONFIG fc-match -f '%{family[0]}' "$1"; }
[ "$(family 'MS Sans Serif')" = "Liberation Sans" ] || fail "MS Sans Serif gives $(family 'MS Sans Serif')"
[ "$(family 'Tahoma')" = "Liberation Sans" ] || fail "Tahoma gives $(family 'Tahoma')"
# A Chinese character in the classic family: a fallback font that has it (scripts/install-deps.sh).
CJK=$(family 'MS Sans Serif:charset=4e2d')
[ "$CJK" != "Liberation Sans" ] || fail "no font for Chinese text: install fonts-wqy-microhei"
echo "Chinese text in $CJK"

prepare_demo_data

click_rect() {
  read -r L T R B <<<"$1"
  xdotool mousemove --sync $(((L + R) / 2)) $(((T + B) / 2)) click 1
}
shot() { sleep 0.4; import -window "$MAIN" "$ARTIFACTS/demo_looks_$1.png"; }
options_menu() {
  xdotool mousemove --window "$MAIN" 60 8 click 1
  sleep 0.5
  xdotool key --delay 200 "$@"
}

start_xvfb

start_demo 15 -u FONTCONFIG_FILE
wait_for_line '^\[mz\] demo layout cvMolvane ' 10 0
LAYOUT=$(last_line '^\[mz\] demo layout ' 0)

# 1. Every tab in every kind, with Native Style (as the demo starts) and without.
CAPTIONS=(Molvane Slate 'High Contrast' 'User Defined')
NATIVE=1
for ROUND in 1 2; do
  for KIND in f:Flat s:Standard u:UltraFlat o:Office11; do
    N=$(lines)
    options_menu l Right "${KIND%%:*}"
    wait_for_line "^\[mz\] demo lookandfeel ${KIND#*:} native $NATIVE\$" 5 "$N"
    for I in 1 2 3 0; do
      N=$(lines)
      click_rect "$(rect_of "tab$I" "$LAYOUT")"
      wait_for_line "^\[mz\] demo tab ${CAPTIONS[$I]} " 5 "$N"
      shot "${KIND#*:}_native${NATIVE}_tab$I"
    done
  done
  N=$(lines)
  options_menu l n
  NATIVE=$((1 - NATIVE))
  wait_for_line "^\[mz\] demo lookandfeel Office11 native $NATIVE\$" 5 "$N"
done

# 2. The first person's gender and country dropped down (a click focuses the cell, a second opens
# the editor, a click on its button drops it down).
LAYOUT=$(last_line '^\[mz\] demo layout cvMolvane ' 0)
for CELL in gender0 country0; do
  read -r L T R B <<<"$(rect_of "$CELL" "$LAYOUT")"
  [ -n "$B" ] || fail "no $CELL in $LAYOUT"
  N=$(lines)
  xdotool mousemove --sync $(((L + R) / 2)) $(((T + B) / 2)) click 1
  sleep 0.8
  xdotool click 1
  sleep 0.8
  xdotool mousemove --sync $((R - 8)) $(((T + B) / 2)) click 1
  wait_for_line '^\[mz\] popup ' 5 "$N"
  sleep 0.4
  import -window root "$ARTIFACTS/demo_looks_${CELL%0}_dropped.png"
  xdotool key Escape
  sleep 0.3
done

# 3. The last persons, whose names are in other scripts: Ctrl+End goes to the last card.
N=$(lines)
xdotool key Escape ctrl+End
wait_for_line '^\[mz\] demo top cvMolvane [1-9][0-9]*$' 5 "$N"
shot scripts
xdotool key ctrl+Home
pass_closing "$MAIN"
