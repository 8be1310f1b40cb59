#!/usr/bin/env bash
# The demo as a user meets it, in a real X server: wait for the main window, open "About this demo"
# through the menu with the keyboard, check that the about box appears beside the main window (moved
# back inside the screen, the main window moved left by the same amount), keep a screenshot, and quit
# with Alt+X. Usage: demo_about.sh <demo executable> <artifacts folder>
set -euo pipefail

DEMO=$(realpath "$1")
ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
E2E_NAME=demo_about
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"

# Waits (at most $2 seconds) for a line matching $1 in the application's trace.
wait_for_trace() {
  local deadline=$((SECONDS + $2))
  until grep -q -- "$1" "$WORK/app.log" 2>/dev/null; do
    kill -0 "$APP_PID" 2>/dev/null || fail "the demo ended while waiting for '$1'"
    [ $SECONDS -lt $deadline ] || fail "no '$1' within $2 s"
    sleep 0.1
  done
}

geometry() {  # prints "X Y WIDTH HEIGHT" of window $1
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

start_xvfb

# From the executable's folder, where "About.txt" lies beside it.
cd "$(dirname "$DEMO")"
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/xdg" QT_ACCESSIBILITY=0 MZ_TRACE=1 "$DEMO" >"$WORK/app.log" 2>&1 &
APP_PID=$!

wait_for_trace "shown StylesCardViewDemoMainForm" 15
MAIN=$(timeout 15 xdotool search --sync --onlyvisible --name '^Kelvora StylesCardView Demo$' | head -n1) ||
  fail "main window not found"
read -r MX MY MW MH < <(geometry "$MAIN")
echo "main window at $MX,$MY size ${MW}x$MH"
[ "$MW" = 824 ] && [ "$MH" = 630 ] || fail "main window is ${MW}x$MH, not 824x630"

xdotool windowfocus --sync "$MAIN"
xdotool key --clearmodifiers alt+a
wait_for_trace "shown formAboutDemo" 10
ABOUT=$(timeout 10 xdotool search --sync --onlyvisible --name '^About this demo$' | head -n1) ||
  fail "about box not found"
sleep 0.3  # let the window system settle both moves
read -r MX MY MW MH < <(geometry "$MAIN")
read -r AX AY AW AH < <(geometry "$ABOUT")
echo "after opening: main at $MX,$MY ${MW}x$MH; about box at $AX,$AY ${AW}x$AH"
import -window root "$ARTIFACTS/demo_about.png"

# Centred, the main window ends at 228 + 824 = 1052; a 284 wide box would reach 1336, 56 pixels past
# the screen's right edge: both move 56 pixels left.
[ "$AX" = $((MX + MW)) ] || fail "about box left $AX is not the main window's right edge $((MX + MW))"
[ $((AX + AW)) -le 1280 ] || fail "about box reaches past the screen ($((AX + AW)))"
[ "$AY" = "$MY" ] && [ "$AH" = "$MH" ] || fail "about box top/height $AY/$AH differ from the main window's $MY/$MH"
[ "$MX" = 172 ] && [ "$AX" = 996 ] || fail "expected main at 172 and box at 996, got $MX and $AX"

xdotool windowfocus --sync "$MAIN"
xdotool key --clearmodifiers alt+x
for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "Alt+X did not end the demo"
wait "$APP_PID" || fail "the demo exited with status $?"
APP_PID=
echo "PASS"
