#!/usr/bin/env bash
# The style sheet editor driven as a user would, in a real X server: on the "User Defined" tab the
# edit button opens the editor; a list entry is selected, its colour "..." button opens the platform's
# colour dialog, a colour typed into its HTML field is confirmed, and OK in the editor repaints the
# cards in that colour. A second colour followed by Cancel, and a third one (on two entries selected
# with Ctrl+click) followed by the window's close request, change nothing on screen. The demo's
# trace (MZ_TRACE) tells where the tabs, cards and the editor's entries and buttons are; the pixels
# come from grabs of the real window. Keeps demo_stylesheet_*.png (look at them).
# Usage: demo_stylesheet.sh <demo executable> <artifacts folder> (the tables in <build>/Data).
set -euo pipefail

DEMO=$(realpath "$1")
ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
ARTIFACTS=$(realpath "$ARTIFACTS")
E2E_NAME=demo_stylesheet
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"

prepare_demo_data

# Clicks the middle of rectangle "L T R B" (screen coordinates); further arguments go to xdotool's
# click (a modifier: --clearmodifiers is not wanted there).
click_rect() {
  read -r L T R B <<<"$1"
  [ -n "$B" ] || fail "no rectangle to click"
  xdotool mousemove --sync $(((L + R) / 2)) $(((T + B) / 2)) click 1
}
# Grabs the whole screen into $1 with the pointer parked over the side panel's empty part, so that
# no hot-tracked element of the cards differs between two grabs.
grab() {
  xdotool mousemove --sync 5 1000
  sleep 0.5
  import -window root "$1"
}
# The colour "RRGGBB" of pixel ($2, $3) in the image $1.
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
expect_pixel() {  # image x y RRGGBB what
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$5: pixel ($2, $3) is #$got, not #$4"
}
# Fails unless the region "L T R B" is the same in the images $1 and $2.
expect_same_region() {
  read -r L T R B <<<"$3"
  local geometry=$((R - L))x$((B - T))+$L+$T diff
  convert "$1" -crop "$geometry" +repage "$WORK/region1.png"
  convert "$2" -crop "$geometry" +repage "$WORK/region2.png"
  diff=$(compare -metric AE "$WORK/region1.png" "$WORK/region2.png" null: 2>&1 || true)
  [ "$diff" = 0 ] || fail "$4: $diff pixels of $3 changed"
}

# Opens the editor with the edit button and waits for its layout line (sets EDITOR and EDITOR_WIN).
open_editor() {
  local n
  n=$(lines)
  click_rect "$(rect_of editbutton "$LAYOUT")"
  wait_for_line '^\[mz\] shown frmmzStyleSheetEditor ' 5 "$n"
  wait_for_line '^\[mz\] demo editor ' 5 "$n"
  EDITOR=$(last_line '^\[mz\] demo editor ' "$n")
  EDITOR_WIN=$(timeout 5 xdotool search --sync --onlyvisible --name '^StyleSheet Editor$' | head -n1) ||
    fail "the editor's window not found"
  # Samples of the preview: the first card's "Text" row caption (right of the caption's text) and
  # the view's background at the preview's bottom right.
  read -r L T R B <<<"$(rect_of pnlPreviewClient "$EDITOR")"
  [ -n "$B" ] || fail "the editor's line lacks the preview: $EDITOR"
  PREVIEW_ROWCAPTION_X=$((L + 55)) PREVIEW_ROWCAPTION_Y=$((T + 33))
  PREVIEW_BACKGROUND_X=$((R - 10)) PREVIEW_BACKGROUND_Y=$((B - 10))
}
# Presses the colour "..." button and confirms colour #$1 typed into the dialog's HTML field (Alt+H
# reaches it), with Return for the dialog's default button, OK.
pick_colour() {
  click_rect "$(rect_of btnColor1 "$EDITOR")"
  local dialog
  dialog=$(timeout 5 xdotool search --sync --onlyvisible --name '^Select Color$' | head -n1) ||
    fail "the colour dialog did not open"
  xdotool windowfocus --sync "$dialog"
  sleep 0.3
  xdotool key alt+h ctrl+a
  xdotool type --delay 30 "#$1"
  sleep 0.3
  import -window root "$ARTIFACTS/demo_stylesheet_colour_$1.png"
  xdotool key Return
  for _ in $(seq 50); do xdotool search --onlyvisible --name '^Select Color$' >/dev/null || return 0; sleep 0.1; done
  fail "the colour dialog did not close"
}
# Sends the editor's window the window manager's close request, as its title bar's close button
# does (the X server here runs no window manager to draw one).
close_window() {
  python3 - "$1" <<'EOF'
import ctypes
import sys

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
window = int(sys.argv[1])
event = XEvent()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
EOF
}

start_xvfb

start_demo 15
wait_for_line '^\[mz\] demo layout cvMolvane ' 10 0
LAYOUT=$(last_line '^\[mz\] demo layout ' 0)
N=$(lines)
click_rect "$(rect_of tab3 "$LAYOUT")"
wait_for_line '^\[mz\] demo tab User Defined ' 5 "$N"
# A tab change lays nothing out anew, so the trace has no places of this view's cards yet: one step
# up and one down of the card width spin buttons (right edge, top and bottom half) report them.
read -r L T R B <<<"$(rect_of cardwidthedit "$LAYOUT")"
xdotool mousemove --sync $((R - 5)) $((T + 4)) click 1
wait_for_line '^\[mz\] demo layout cvUserDefined cardwidth 301 ' 5 "$N"
N=$(lines)
xdotool mousemove --sync $((R - 5)) $((B - 4)) click 1
wait_for_line '^\[mz\] demo layout cvUserDefined cardwidth 300 ' 5 "$N"
LAYOUT=$(last_line '^\[mz\] demo layout cvUserDefined ' "$N")
read -r CL CT _ CB <<<"$(rect_of card0 "$LAYOUT")"
read -r DL DT DR DB <<<"$(rect_of card1 "$LAYOUT")"
read -r FL FT _ FB <<<"$(rect_of firstname0 "$LAYOUT")"
{ [ -n "$CB" ] && [ -n "$DB" ] && [ -n "$FB" ]; } || fail "the layout line lacks the first cards or a first name: $LAYOUT"
CARDS="$CL $CT $((DR + 1)) $((CB > DB ? CB + 1 : DB + 1))"
# Samples in the second card, which does not hold the focus (the focused one is drawn in the
# Inactive style while the side panel has the keyboard): its caption row (right of the name), its
# FIRSTNAME row's caption (just left of the value, at the first card's offset), and the view's
# background just above the first card.
CAPTION_X=$((DR - 8)) CAPTION_Y=$((DT + 6))
ROWCAPTION_X=$((DL + FL - CL - 3)) ROWCAPTION_Y=$((FT + 1))
BACKGROUND_X=$((CL + 20)) BACKGROUND_Y=$((CT - 3))
grab "$WORK/start.png"
cp "$WORK/start.png" "$ARTIFACTS/demo_stylesheet_start.png"
# The "User Defined" sheet's caption row is grey, its row captions orange, its background silver.
expect_pixel "$WORK/start.png" $CAPTION_X $CAPTION_Y 808080 "the caption row at start"
expect_pixel "$WORK/start.png" $ROWCAPTION_X $ROWCAPTION_Y FF8000 "the row caption at start"
expect_pixel "$WORK/start.png" $BACKGROUND_X $BACKGROUND_Y C0C0C0 "the background at start"

# 1. CaptionRow gets #20B040; OK repaints the cards' caption rows in it.
open_editor
for NAME in Background CaptionRow CardBorder Content ContentEven ContentOdd RowCaption btnColor1 btnOK bntCancel; do
  [ -n "$(rect_of "$NAME" "$EDITOR")" ] || fail "the editor's line lacks $NAME: $EDITOR"
done
grab "$WORK/editor.png"
expect_pixel "$WORK/editor.png" "$PREVIEW_ROWCAPTION_X" "$PREVIEW_ROWCAPTION_Y" FF8000 "the preview's row caption"
expect_pixel "$WORK/editor.png" "$PREVIEW_BACKGROUND_X" "$PREVIEW_BACKGROUND_Y" C0C0C0 "the preview's background"
click_rect "$(rect_of CaptionRow "$EDITOR")"
pick_colour 20B040
sleep 0.3
import -window "$EDITOR_WIN" "$ARTIFACTS/demo_stylesheet_editor_picked.png"
N=$(lines)
click_rect "$(rect_of btnOK "$EDITOR")"
wait_for_line '^\[mz\] demo stylesheet confirmed$' 5 "$N"
grab "$WORK/confirmed.png"
cp "$WORK/confirmed.png" "$ARTIFACTS/demo_stylesheet_confirmed.png"
expect_pixel "$WORK/confirmed.png" $CAPTION_X $CAPTION_Y 20B040 "the caption row after OK"
expect_pixel "$WORK/confirmed.png" $ROWCAPTION_X $ROWCAPTION_Y FF8000 "the row caption after OK"
expect_pixel "$WORK/confirmed.png" $BACKGROUND_X $BACKGROUND_Y C0C0C0 "the background after OK"

# 2. RowCaption gets #C02080, then Cancel: the cards stay as they were.
open_editor
click_rect "$(rect_of RowCaption "$EDITOR")"
pick_colour C02080
grab "$WORK/editor.png"
expect_pixel "$WORK/editor.png" "$PREVIEW_ROWCAPTION_X" "$PREVIEW_ROWCAPTION_Y" C02080 "the preview's row caption before Cancel"
N=$(lines)
click_rect "$(rect_of bntCancel "$EDITOR")"
wait_for_line '^\[mz\] demo stylesheet cancelled$' 5 "$N"
grab "$WORK/cancelled.png"
expect_pixel "$WORK/cancelled.png" $ROWCAPTION_X $ROWCAPTION_Y FF8000 "the row caption after Cancel"
expect_same_region "$WORK/confirmed.png" "$WORK/cancelled.png" "$CARDS" "Cancel"

# 3. Background and Content (Ctrl+click) get #6040E0, then the window is closed: nothing changes.
open_editor
click_rect "$(rect_of Background "$EDITOR")"
read -r L T R B <<<"$(rect_of Content "$EDITOR")"
xdotool mousemove --sync $(((L + R) / 2)) $(((T + B) / 2)) keydown ctrl click 1 keyup ctrl
sleep 0.4
import -window "$EDITOR_WIN" "$ARTIFACTS/demo_stylesheet_editor.png"
pick_colour 6040E0
grab "$WORK/editor.png"
expect_pixel "$WORK/editor.png" "$PREVIEW_BACKGROUND_X" "$PREVIEW_BACKGROUND_Y" 6040E0 "the preview's background before closing"
N=$(lines)
close_window "$EDITOR_WIN"
wait_for_line '^\[mz\] demo stylesheet cancelled$' 5 "$N"
grab "$WORK/closed.png"
expect_pixel "$WORK/closed.png" $BACKGROUND_X $BACKGROUND_Y C0C0C0 "the background after closing"
expect_same_region "$WORK/confirmed.png" "$WORK/closed.png" "$CARDS" "closing the editor"
# The window as a whole too (the background around the cards, the side panel).
expect_same_region "$WORK/confirmed.png" "$WORK/closed.png" \
  "$(xdotool getwindowgeometry --shell "$MAIN" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END {print x, y, x+w, y+h}')" \
  "closing the editor (main window)"

pass_closing "$MAIN"
