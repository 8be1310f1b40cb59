#!/usr/bin/env bash
# Moving and hiding a card's rows with the window system's own input, in a real X server: a card
# view over a copy of the persons table (tools/card_probe) with RowMoving and RowHiding on. Dragging
# the first row's caption below the third row moves it there; dragging a row out of every card hides
# it. The probe prints the new row order. Keeps a screenshot.
# Usage: card_probe.sh <demo executable> <artifacts folder> (the probe is built beside it in
# <build>/tools, the tables in <build>/Data).
set -euo pipefail

ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
E2E_NAME=card_probe
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"
prepare_probe card_probe

# Presses at window point ($1, $2), moves in steps to ($3, $4) and releases there.
drag() {
  local x=$1 y=$2 tx=$3 ty=$4
  xdotool mousemove --window "$WIN" "$x" "$y" mousedown 1
  for STEP in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$WIN" $((x + (tx - x) * STEP / 8)) $((y + (ty - y) * STEP / 8))
    sleep 0.05
  done
  sleep 0.2
  import -window root "$WORK/dragging.png"
  xdotool mouseup 1
}

start_xvfb

QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/xdg" QT_ACCESSIBILITY=0 "$PROBE" "$WORK/data" >"$WORK/app.log" 2>&1 &
APP_PID=$!

wait_for_line '^ready ' 15 0
WIN=$(timeout 15 xdotool search --sync --onlyvisible --name '^Card Probe$' | head -n1) || fail "window not found"
xdotool windowfocus --sync "$WIN"
read -r _ _ CL CT CR CB _ R0L R0T R0R R0B _ _ _ _ _ _ R2L R2T R2R R2B _ _ _ _ _ _ OX OY < <(grep '^ready ' "$WORK/app.log")
echo "card $CL,$CT-$CR,$CB; row 0 caption $R0L,$R0T-$R0R,$R0B; row 2 caption $R2L,$R2T-$R2R,$R2B; outside $OX,$OY"
[ "$OX" -ge 0 ] || fail "the probe found no point outside the cards"
sleep 0.3

# 1. The first row's caption dragged onto the lower half of the third row: it goes after that row.
N=$(lines)
drag $((R0L + 10)) $(((R0T + R0B) / 2)) $((R2L + 10)) $((R2B - 2))
wait_for_line '^order SECONDNAME GENDER FIRSTNAME BIRTHCOUNTRY$' 5 "$N"
cp "$WORK/dragging.png" "$ARTIFACTS/card_probe_dragging.png"

# 2. The (new) first row dragged out of every card is hidden.
N=$(lines)
drag $((R0L + 10)) $(((R0T + R0B) / 2)) "$OX" "$OY"
wait_for_line '^order SECONDNAME- GENDER FIRSTNAME BIRTHCOUNTRY$' 5 "$N"
sleep 0.3
import -window root "$ARTIFACTS/card_probe.png"

pass_closing "$WIN"
