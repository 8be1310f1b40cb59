#!/usr/bin/env bash
# Walking the focus through a card by keys and hovering over a separator with the window system's
# own input, in a real X server: a card view over a copy of the persons table (tools/card_keys_probe)
# in a window so short that each card is taller than the view. A click focuses the first card's
# first row; Down walks through its rows, and each focused row is shown whole: the card's rows
# scroll. Down past the card's last row goes on into the next card. The pointer over the first
# separator shows the sizing cursor, over a card the default one. The probe prints the focus and the
# cursor the platform shows. Keeps screenshots.
# Usage: card_keys.sh <demo executable> <artifacts folder> (the probe is built beside it in
# <build>/tools, the tables in <build>/Data).
set -euo pipefail

ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
E2E_NAME=card_keys
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"
prepare_probe card_keys_probe

CR_DEFAULT=0
CR_SIZE_WE=-9
ROWS=9

start_xvfb

QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/xdg" QT_ACCESSIBILITY=0 "$PROBE" "$WORK/data" >"$WORK/app.log" 2>&1 &
APP_PID=$!

wait_for_line '^ready ' 15 0
WIN=$(timeout 15 xdotool search --sync --onlyvisible --name '^Card Keys Probe$' | head -n1) || fail "window not found"
xdotool windowfocus --sync "$WIN"
read -r _ _ CL CT CR CB _ SL ST SR SB < <(grep '^ready ' "$WORK/app.log")
echo "card $CL,$CT-$CR,$CB; separator $SL,$ST-$SR,$SB"
sleep 0.3

# 1. A click on the first card's first row focuses it, at the top of the card (the probe may have
# printed that state already: the view starts on the first row).
xdotool mousemove --window "$WIN" $(((CL + CR) / 2)) $((CT + 8)) click 1
wait_for_line '^focus 0 FIRSTNAME top 0 cardtop 0 visible 1$' 5 0
sleep 0.3

# 2. Down through every row of the card: each focused row is shown whole, so the rows scroll.
for _ in $(seq 2 "$ROWS"); do
  N=$(lines)
  xdotool key Down
  wait_for_line '^focus 0 ' 5 "$N"
  LINE=$(tail -n +"$((N + 1))" "$WORK/app.log" | grep '^focus ' | tail -n1)
  echo "$LINE"
  [[ "$LINE" == *" visible 1" ]] || fail "the focused row is not shown whole: $LINE"
done
CARDTOP=$(sed -E 's/.* cardtop ([0-9-]+) .*/\1/' <<<"$LINE")
[ "$CARDTOP" -gt 0 ] || fail "the card's rows did not scroll: $LINE"
sleep 0.3
import -window root "$ARTIFACTS/card_keys_last_row.png"

# 3. Down past the last row goes on to the next card's first row, shown whole.
N=$(lines)
xdotool key Down
wait_for_line '^focus 1 FIRSTNAME top [0-9]+ cardtop 0 visible 1$' 5 "$N"

# 4. The pointer over the separator shows the sizing cursor; over a card the default again.
N=$(lines)
xdotool mousemove --window "$WIN" $(((SL + SR) / 2)) $(((ST + SB) / 2))
wait_for_line "^cursor $CR_SIZE_WE\$" 5 "$N"
sleep 0.3
import -window root "$ARTIFACTS/card_keys_separator.png"
N=$(lines)
xdotool mousemove --window "$WIN" $(((CL + CR) / 2)) $(((CT + CB) / 2))
wait_for_line "^cursor $CR_DEFAULT\$" 5 "$N"

pass_closing "$WIN"
