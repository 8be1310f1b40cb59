#!/usr/bin/env bash
# A screen reader's view of the demo, through the desktop's accessibility bus (AT-SPI) as a real
# client reads it: the four page tabs, the cards of the visible tab by name, the rows of the focused
# card with their values; Right and Down with real input move the reader's focus; a click on another
# tab shows that tab selected and its cards. Runs on a private D-Bus session with its own
# accessibility bus, so it needs no desktop.
# Usage: a11y_tree.sh <demo executable> <artifacts folder> (the tables in <build>/Data).
set -euo pipefail
if [ -z "${MZ_A11Y_SESSION:-}" ]; then
  export MZ_A11Y_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi

DEMO=$(realpath "$1")
ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
E2E_NAME=a11y_tree
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"
READ="/usr/bin/python3 $(realpath "$(dirname "$0")")/lib/a11y_read.py"

prepare_demo_data

start_xvfb
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/atspi.log" 2>&1 &
BUS_PID=$!
trap 'kill $BUS_PID 2>/dev/null || true; cleanup' EXIT
sleep 0.5
start_demo 30 QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Reads with the client until the answer matches (the tree follows the window a moment later).
read_until() {
  local what=$1 pattern=$2 out
  for _ in $(seq 30); do
    out=$($READ "$what" 2>&1 || true)
    grep -Eq -- "$pattern" <<<"$out" && { echo "$out"; return 0; }
    sleep 0.2
  done
  echo "$out"
  fail "the reader's '$what' never matched '$pattern'"
}

TABS=$(read_until tabs '^tab User Defined ')
echo "$TABS"
[ "$(grep -c '^tab ' <<<"$TABS")" -eq 4 ] || fail "not four page tabs"
grep -q '^tab Molvane selected ' <<<"$TABS" || fail "Molvane is not the selected tab"
for name in Slate 'High Contrast' 'User Defined'; do grep -q "^tab $name " <<<"$TABS" || fail "no tab $name"; done

CARDS=$(read_until cards '^card Helga Brandvold \(1\)$')
echo "$CARDS" | head -n 5
[ "$(grep -c '^card ' <<<"$CARDS")" -lt 40 ] || fail "more cards than fit on the screen"

FOCUS=$(read_until focus '^focus Helga Brandvold \(1\)\|')
echo "$FOCUS"
ROWS=$(read_until rows '^row BIRTHCOUNTRY\|.+')
echo "$ROWS"
grep -q '^row FIRSTNAME|Helga$' <<<"$ROWS" || fail "the FIRSTNAME row does not read Helga"

# Real keys: Right moves to the next card, Down to the next row of it.
xdotool key --clearmodifiers Right
FOCUS=$(read_until focus '^focus Tobias Wendlinger \(2\)\|')
echo "after Right: $FOCUS"
ROW_BEFORE=$(cut -d'|' -f2 <<<"$FOCUS")
xdotool key --clearmodifiers Down
FOCUS=$(read_until focus "^focus Tobias Wendlinger \\(2\\)\\|[^|]+\\|")
echo "after Down: $FOCUS"
[ "$(cut -d'|' -f2 <<<"$FOCUS")" != "$ROW_BEFORE" ] || fail "Down did not move the reader's focus to another row"

# A click on the Slate tab, where the reader says it is.
read -r X Y W H <<<"$(grep '^tab Slate ' <<<"$TABS" | awk '{print $(NF-3), $(NF-2), $(NF-1), $NF}')"
xdotool mousemove --sync $((X + W / 2)) $((Y + H / 2)) click 1
TABS=$(read_until tabs '^tab Slate selected ')
CARDS=$(read_until cards '^card Helga Brandvold \(1\)$')
import -window root "$ARTIFACTS/a11y_tree_slate.png" 2>/dev/null || true
pass_closing "$MAIN"
