#!/usr/bin/env bash
# The base control's scrolling with the window system's own input, in a real X server: a control
# with content larger than its window (tools/scroll_probe) is scrolled by dragging the vertical
# thumb, clicking an arrow and the track, turning the wheel, middle-button panning and the
# horizontal arrow; every step must reach the content with the right scroll code and position, and
# the painted content must follow. Keeps a screenshot.
# Usage: control_scrolling.sh <demo executable> <artifacts folder> (the probe is built beside it in
# <build>/tools).
set -euo pipefail

ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
PROBE=$(realpath "$(dirname "$ARTIFACTS")/tools/scroll_probe")
E2E_NAME=control_scrolling
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"

[ -x "$PROBE" ] || fail "no probe at $PROBE"

# The last vertical (v) or horizontal (h) position the content reported.
position() { grep "^scroll $1 " "$WORK/app.log" | tail -n1 | awk '{print $4}'; }

start_xvfb

QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/xdg" QT_ACCESSIBILITY=0 "$PROBE" >"$WORK/app.log" 2>&1 &
APP_PID=$!

wait_for_line '^ready ' 15 0
WIN=$(timeout 15 xdotool search --sync --onlyvisible --name '^Scroll Probe$' | head -n1) || fail "window not found"
xdotool windowfocus --sync "$WIN"
read -r _ _ CL CT CR CB _ HL HT HR HB _ VL VT VR VB < <(grep '^ready ' "$WORK/app.log")
echo "client $CL,$CT-$CR,$CB hbar $HL,$HT-$HR,$HB vbar $VL,$VT-$VR,$VB"
[ $((VR - VL)) -gt 0 ] && [ $((HB - HT)) -gt 0 ] || fail "both bars should show for 2000 x 1500 pixels in 400 x 300"
VX=$(((VL + VR) / 2))
ARROW=$((VR - VL))  # the arrow buttons are as long as the bar is thick

sleep 0.3  # let the first paint settle before the pointer moves in

# 1. Drag the thumb (at the top of the track) 40 pixels down: tracking (5) positions, then the
# final thumb position (4) and the end of the scroll (8).
N=$(lines)
xdotool mousemove --window "$WIN" "$VX" $((VT + ARROW + 4)) mousedown 1
sleep 0.1
for dy in 10 20 30 40; do xdotool mousemove --window "$WIN" "$VX" $((VT + ARROW + 4 + dy)); sleep 0.05; done
xdotool mouseup 1
wait_for_line '^scroll v 8 ' 5 "$N"
tail -n +"$((N + 1))" "$WORK/app.log" | grep -q '^scroll v 5 ' || fail "no thumb-track scrolls while dragging"
THUMB=$(tail -n +"$((N + 1))" "$WORK/app.log" | grep '^scroll v 4 ' | tail -n1 | awk '{print $4}')
[ -n "$THUMB" ] && [ "$THUMB" -gt 100 ] || fail "dragging the thumb 40 px scrolled only to '$THUMB'"
echo "thumb drag: $THUMB"

# 2. The down arrow: one line (code 1) of 10 pixels.
N=$(lines)
xdotool mousemove --window "$WIN" "$VX" $((VB - 3)) click 1
wait_for_line "^scroll v 1 $((THUMB + 10))\$" 5 "$N"

# 3. The track just above the down arrow (below the thumb): one page (code 3) of the client height.
N=$(lines)
BEFORE=$(position v)
xdotool mousemove --window "$WIN" "$VX" $((VB - ARROW - 3)) click 1
wait_for_line "^scroll v 3 $((BEFORE + CB - CT))\$" 5 "$N"

# 4. One wheel notch down over the content: the system's line count (3) of line steps.
N=$(lines)
BEFORE=$(position v)
xdotool mousemove --window "$WIN" $(((CL + CR) / 2)) $(((CT + CB) / 2)) click 5
wait_for_line "^scroll v 1 $((BEFORE + 30))\$" 5 "$N"
[ "$(tail -n +"$((N + 1))" "$WORK/app.log" | grep -c '^scroll v 1 ')" = 3 ] || fail "one notch should scroll 3 lines"

# 5. Middle-button panning: press in the middle, move 100 pixels down, let it scroll, end with a
# left click. The content keeps moving down in line steps meanwhile.
N=$(lines)
BEFORE=$(position v)
xdotool mousemove --window "$WIN" $(((CL + CR) / 2)) $(((CT + CB) / 2)) mousedown 2
sleep 0.2
xdotool mouseup 2  # a release inside the neutral zone keeps panning
xdotool mousemove --window "$WIN" $(((CL + CR) / 2)) $(((CT + CB) / 2 + 100))
sleep 1
xdotool click 1
sleep 0.2
STEPS=$(tail -n +"$((N + 1))" "$WORK/app.log" | grep -c '^scroll v 1 ' || true)
[ "$STEPS" -ge 10 ] || fail "panning 100 px down for a second made only $STEPS steps"
AFTER=$(position v)
[ "$AFTER" -gt "$BEFORE" ] || fail "panning did not scroll down ($BEFORE -> $AFTER)"
sleep 0.5
N2=$(lines)
sleep 0.5
[ "$(lines)" = "$N2" ] || fail "panning went on after the click"
echo "panning: $STEPS steps, $BEFORE -> $AFTER"

# 6. The right arrow of the horizontal bar.
N=$(lines)
xdotool mousemove --window "$WIN" $((HR - 3)) $(((HT + HB) / 2)) click 1
wait_for_line '^scroll h 1 10$' 5 "$N"

sleep 0.3
xdotool mousemove --window "$WIN" 0 0
import -window root "$ARTIFACTS/control_scrolling.png"

# The painted content follows: the pixel at the client's top-left corner belongs to the 50-pixel
# cell at content (10, TOP) + (1, 1); even cells are light blue, odd ones white.
TOP=$(position v)
eval "$(xdotool getwindowgeometry --shell "$WIN")"
COL=$(((10 + 1) / 50)); ROW=$(((TOP + 1) / 50))
PIXEL=$(convert "$ARTIFACTS/control_scrolling.png" -format "%[pixel:p{$((X + CL + 1)),$((Y + CT + 1))}]" info:)
if [ $(((COL + ROW) % 2)) = 1 ]; then WANT='(white|srgb\(255,255,255\))'; else WANT='srgb\(160,192,224\)'; fi
echo "$PIXEL" | grep -Eq "$WANT" || fail "content pixel is $PIXEL, expected $WANT for cell ($COL, $ROW)"

pass_closing "$WIN"
