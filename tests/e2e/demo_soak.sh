#!/usr/bin/env bash
# Random input on the real demo window: a few hundred clicks, drags, wheel turns and keys across the
# tabs and cards, from a fixed seed, then a clean Alt+X. Fails on any sanitizer report, on a crash or
# hang, or when the demo does not end normally. In the sanitizer build this is what finds lifetime
# faults that no scripted test thought of. The seed and the count can be changed for a longer soak:
#   MZ_SOAK_SEED=7 MZ_SOAK_ACTIONS=3000 tests/e2e/demo_soak.sh <demo> <artifacts>
# Usage: demo_soak.sh <demo executable> <artifacts folder> (the tables in <build>/Data).
set -euo pipefail

DEMO=$(realpath "$1")
ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
E2E_NAME=demo_soak
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"

SEED=${MZ_SOAK_SEED:-20270104}
ACTIONS=${MZ_SOAK_ACTIONS:-300}
prepare_demo_data

start_xvfb
# Leak checking runs at a normal exit; the sanitizers stop the program at their first report.
start_demo 30 ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
eval "$(xdotool getwindowgeometry --shell "$MAIN")"  # X Y WIDTH HEIGHT of the main window

# Points below the menu bar and the banner, where the side panel, the tabs and the cards are.
RANDOM=$SEED
px() { echo $((X + 4 + RANDOM % (WIDTH - 8))); }
py() { echo $((Y + 70 + RANDOM % (HEIGHT - 100))); }
KEYS=(Left Right Up Down Home End Prior Next Tab shift+Tab ctrl+Home ctrl+End Escape Return F2 space
  BackSpace Delete a b q z 1 2 0 minus shift+Down shift+Right ctrl+c ctrl+a Insert)

# Windows of the demo's own besides the main one (an error box, a dropped-down list, a dialog): with
# no window manager the keys do not reach them by themselves, so they are closed with Escape as a
# user would, and the main window gets the keyboard back.
dismiss_others() {
  local w
  for w in $(xdotool search --pid "$APP_PID" --onlyvisible --name '' 2>/dev/null); do
    [ "$w" = "$MAIN" ] && continue
    xdotool windowfocus --sync "$w" key --clearmodifiers Escape 2>/dev/null || true
  done
  xdotool windowfocus --sync "$MAIN" 2>/dev/null || true
}

# Puts the keyboard back on the focused card without leaving its record: a click on the caption
# cell of the card that the demo's trace last named as focused (when it is on screen), so that
# Escape reaches the grid and cancels an edit that cannot be posted.
focus_edited_card() {
  local record layout rect
  record=$(grep -oE '^\[mz\] demo focus cvMolvane record [0-9]+' "$WORK/app.log" | tail -n1 | awk '{print $6}' || true)
  layout=$(grep '^\[mz\] demo layout cvMolvane ' "$WORK/app.log" | tail -n1 || true)
  [ -n "$record" ] || return 0
  rect=$(grep -oE " card$record -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+" <<<"$layout" | head -n1 | cut -d' ' -f3- || true)
  [ -n "$rect" ] || return 0
  read -r L T _ _ <<<"$rect" || true
  xdotool mousemove --sync $((L + 8)) $((T + 6)) click 1
}

for ((i = 0; i < ACTIONS; i++)); do
  kill -0 "$APP_PID" 2>/dev/null || fail "the demo ended during action $i"
  ((i % 10 == 9)) && dismiss_others
  kind=$((RANDOM % 100))
  if ((kind < 45)); then
    xdotool mousemove "$(px)" "$(py)" click 1
  elif ((kind < 55)); then
    xdotool mousemove "$(px)" "$(py)" mousedown 1 mousemove "$(px)" "$(py)" mouseup 1
  elif ((kind < 65)); then
    xdotool mousemove "$(px)" "$(py)" click $((4 + RANDOM % 2))
  elif ((kind < 70)); then
    xdotool mousemove "$(px)" "$(py)" click --repeat 2 1
  else
    xdotool key --clearmodifiers "${KEYS[RANDOM % ${#KEYS[@]}]}"
  fi
  sleep 0.02
done
import -window root "$ARTIFACTS/demo_soak_end.png" 2>/dev/null || true

# Quit as a user does: close what is open, then Alt+X on the main window; an edit that cannot be
# posted shows an error box first, which Escape closes, and the edit is cancelled.
for attempt in 1 2 3 4 5; do
  kill -0 "$APP_PID" 2>/dev/null || break
  dismiss_others
  # The first tab, so that the trace names its cards; then Escape on the focused card cancels an
  # edit that cannot be posted, as a user would do after the error box.
  xdotool key --clearmodifiers Escape Escape ctrl+Home
  TL=
  read -r TL TT TR TB <<<"$(grep '^\[mz\] demo layout ' "$WORK/app.log" | tail -n1 | grep -oE ' tab0 [0-9]+ [0-9]+ [0-9]+ [0-9]+' | cut -d' ' -f3- || true)" || true
  [ -n "${TL:-}" ] && xdotool mousemove --sync $(((TL + TR) / 2)) $(((TT + TB) / 2)) click 1
  sleep 0.2
  dismiss_others
  focus_edited_card
  sleep 0.2
  dismiss_others
  xdotool key --clearmodifiers Escape Escape
  sleep 0.2
  dismiss_others
  xdotool key --clearmodifiers alt+x
  for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
done
if kill -0 "$APP_PID" 2>/dev/null; then fail "the demo did not end on Alt+X"; fi
set +e
wait "$APP_PID"
STATUS=$?
set -e
APP_PID=
if grep -Eq 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Undefined|Leak)' "$WORK/app.log"; then
  fail "a sanitizer report (seed $SEED)"
fi
[ "$STATUS" -eq 0 ] || fail "the demo ended with status $STATUS (seed $SEED)"
echo "PASS ($ACTIONS actions, seed $SEED)"
