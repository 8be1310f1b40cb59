#!/usr/bin/env bash
# Stand-alone editors with the window system's own input, in a real X server (tools/editor_probe):
# text typed into a spin edit reaches its value when the editor is left, the Up key steps it, a
# letter is refused; Space and a click toggle a check box; a click on the lookup combo box's button
# drops the countries down and a click on a row chooses that row's country; the image combo box's
# list chooses the other gender. Every change must reach the probe. Keeps screenshots with the
# drop-downs open.
# Usage: editor_probe.sh <demo executable> <artifacts folder> (the probe is built beside it in
# <build>/tools, the tables in <build>/Data).
set -euo pipefail

ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
E2E_NAME=editor_probe
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"
prepare_probe editor_probe

# The last line matching $1 after line $2.
last_line() { tail -n +"$(($2 + 1))" "$WORK/app.log" | grep -E -- "$1" | tail -n1; }

# Clicks the middle of the window rectangle L T R B.
click_in_window() { xdotool mousemove --window "$WIN" $((($1 + $3) / 2)) $((($2 + $4) / 2)) click 1; }

start_xvfb

QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/xdg" QT_ACCESSIBILITY=0 "$PROBE" "$WORK/data" >"$WORK/app.log" 2>&1 &
APP_PID=$!

wait_for_line '^ready ' 15 0
WIN=$(timeout 15 xdotool search --sync --onlyvisible --name '^Editor Probe$' | head -n1) || fail "window not found"
xdotool windowfocus --sync "$WIN"
read -r _ _ SL ST SR SB _ CL CT CR CB _ _ _ _ _ _ KL KT KR KB _ _ _ _ _ _ GL GT GR GB < <(grep '^ready ' "$WORK/app.log")
echo "spin $SL,$ST-$SR,$SB; check $CL,$CT-$CR,$CB; country button $KL,$KT-$KR,$KB; gender button $GL,$GT-$GR,$GB"
sleep 0.3  # let the first paint settle before the pointer moves in

# 1. The spin edit: a typed number is the value once Tab leaves the editor; Up steps it at once.
N=$(lines)
xdotool mousemove --window "$WIN" $((SL + 10)) $(((ST + SB) / 2)) click 1
xdotool key ctrl+a
xdotool type --delay 30 345
expect_no_line '^spin ' "$N"
xdotool key Tab
wait_for_line '^spin 345$' 5 "$N"
N=$(lines)
xdotool mousemove --window "$WIN" $((SL + 10)) $(((ST + SB) / 2)) click 1
xdotool key Up
wait_for_line '^spin 346$' 5 "$N"
# A letter typed between digits is refused: only the digits reach the value.
N=$(lines)
xdotool key ctrl+a
xdotool type --delay 30 4q2
xdotool key Tab
wait_for_line '^spin ' 5 "$N"
[ "$(last_line '^spin ' "$N")" = "spin 42" ] || fail "the letter should be refused, got '$(last_line '^spin ' "$N")'"

# 2. The check box (Tab brought the focus there): Space unchecks it, a click checks it again.
N=$(lines)
xdotool key space
wait_for_line '^check 0$' 5 "$N"
N=$(lines)
xdotool mousemove --window "$WIN" $((CL + 6)) $(((CT + CB) / 2)) click 1
wait_for_line '^check 1$' 5 "$N"

# 3. The countries drop down from a click on the button; a click on a row in view (the third, or
# the next one when that is the current country) chooses that row's country, looked up by its
# acronym in the table file.
N=$(lines)
click_in_window "$KL" "$KT" "$KR" "$KB"
wait_for_line '^popup country ' 5 "$N"
read -r -a POPUP <<<"$(last_line '^popup country ' "$N")"
ROW=2
while [ $((2 + ROW * 5 + 4)) -lt "${#POPUP[@]}" ] && [ "${POPUP[$((2 + ROW * 5))]}" = DEU ]; do ROW=$((ROW + 1)); done
I=$((2 + ROW * 5))
[ $((I + 4)) -lt "${#POPUP[@]}" ] || fail "too few countries in view: ${POPUP[*]}"
ACRONYM=${POPUP[$I]}
read -r ID NAME < <(sqlite3 -separator ' ' "$WORK/data/Countries.DB" "SELECT ID, NAME FROM Countries WHERE ACRONYM = '$ACRONYM'")
[ -n "$ID" ] || fail "no country $ACRONYM in the table"
sleep 0.3
import -window root "$ARTIFACTS/editor_probe_countries.png"
N=$(lines)
xdotool mousemove $(((POPUP[I + 1] + POPUP[I + 3]) / 2)) $(((POPUP[I + 2] + POPUP[I + 4]) / 2)) click 1
wait_for_line "^country $ID $NAME\$" 5 "$N"
echo "chose $ACRONYM: country $ID $NAME"

# 4. The genders drop down from a click on the button; a click on "Male" chooses it.
N=$(lines)
click_in_window "$GL" "$GT" "$GR" "$GB"
wait_for_line '^popup gender 0 .* 1 ' 5 "$N"
read -r _ _ _ _ _ _ _ MALE MX1 MY1 MX2 MY2 <<<"$(last_line '^popup gender ' "$N")"
[ "$MALE" = 1 ] || fail "the second item should be Male"
sleep 0.3
import -window root "$ARTIFACTS/editor_probe_genders.png"
N=$(lines)
xdotool mousemove $(((MX1 + MX2) / 2)) $(((MY1 + MY2) / 2)) click 1
wait_for_line '^gender 1 Male$' 5 "$N"

sleep 0.3
import -window root "$ARTIFACTS/editor_probe.png"
pass_closing "$WIN"
