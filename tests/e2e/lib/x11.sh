# Shared by the end-to-end scripts: a scratch folder, a private Xvfb, failure reports with a
# screenshot, waiting for the application's output lines, and clean-up of whatever was started.
# Set E2E_NAME before sourcing; start the application with its output in "$WORK/app.log" and its
# process id in APP_PID.
WORK=$(mktemp -d)
XVFB_PID=
APP_PID=

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  import -window root "$ARTIFACTS/$E2E_NAME-failure.png" 2>/dev/null || true
  echo "--- application output ---"
  cat "$WORK/app.log" 2>/dev/null || true
  exit 1
}

# Starts Xvfb on a free display and exports DISPLAY; also prepares the runtime folder Qt wants.
start_xvfb() {
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset 5>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
  [ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(head -n1 "$WORK/display")"
  mkdir -p "$WORK/xdg" && chmod 700 "$WORK/xdg"
}

# The number of lines the application has written so far.
lines() { wc -l <"$WORK/app.log"; }

# Waits (at most $2 seconds) for a line matching the regular expression $1 after line $3.
wait_for_line() {
  local deadline=$((SECONDS + $2))
  until tail -n +"$(($3 + 1))" "$WORK/app.log" | grep -Eq -- "$1"; do
    kill -0 "$APP_PID" 2>/dev/null || fail "the application ended while waiting for '$1'"
    [ $SECONDS -lt $deadline ] || fail "no '$1' within $2 s"
    sleep 0.05
  done
}

# Fails when a line matching $1 appeared after line $2 (give the input a moment to arrive first).
expect_no_line() {
  sleep 0.3
  if tail -n +"$(($2 + 1))" "$WORK/app.log" | grep -Eq -- "$1"; then fail "unexpected '$1'"; fi
}

# Closes the application's window $1 as the user would (Alt+F4), makes sure it ended, and reports
# the pass.
pass_closing() {
  xdotool windowfocus --sync "$1"
  xdotool key --clearmodifiers alt+F4 || true
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=
  echo "PASS"
}

# For a probe tool built beside the tables: checks that tools/$1 and the tables exist under the
# build folder (the parent of $ARTIFACTS), sets PROBE, and copies the tables to "$WORK/data" (the
# probe may write to them: it gets a copy, never the build's).
prepare_probe() {
  local build
  build=$(realpath "$(dirname "$ARTIFACTS")")
  PROBE=$build/tools/$1
  [ -x "$PROBE" ] || fail "no probe at $PROBE"
  [ -f "$build/Data/Persons.DB" ] || fail "no tables in $build/Data"
  mkdir -p "$WORK/data"
  cp "$build/Data/Persons.DB" "$build/Data/Countries.DB" "$WORK/data/"
}

# For the demo: checks the tables built beside it (the build folder, two levels above the executable
# $DEMO) and copies them to "$WORK/Data": the demo opens "../../Data" from "$WORK/demo/bin" and may
# write to them, so it gets a copy, never the build's. Sets BUILD.
prepare_demo_data() {
  BUILD=$(realpath "$(dirname "$DEMO")/../..")
  [ -f "$BUILD/Data/Persons.DB" ] || fail "no tables in $BUILD/Data"
  mkdir -p "$WORK/Data" "$WORK/demo/bin"
  cp "$BUILD/Data/Persons.DB" "$BUILD/Data/Countries.DB" "$WORK/Data/"
}

# Starts the demo in "$WORK/demo/bin" with its trace on, waits (at most $1 seconds) until its main
# window is shown, and gives that window the keyboard; sets APP_PID and MAIN. Further arguments are
# NAME=VALUE settings of the demo's environment, after the defaults (so they can replace them), or
# "-u NAME" to remove one.
start_demo() {
  local wait=$1
  shift
  local unset=() settings=()
  while [ $# -gt 0 ]; do
    if [ "$1" = -u ]; then
      unset+=(-u "$2")
      shift 2
    else
      settings+=("$1")
      shift
    fi
  done
  (cd "$WORK/demo/bin" && exec env "${unset[@]}" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/xdg" QT_ACCESSIBILITY=0 \
    MZ_TRACE=1 "${settings[@]}" "$DEMO" >"$WORK/app.log" 2>&1) &
  APP_PID=$!
  wait_for_line 'shown StylesCardViewDemoMainForm' "$wait" 0
  MAIN=$(timeout 15 xdotool search --sync --onlyvisible --name '^Kelvora StylesCardView Demo$' | head -n1) ||
    fail "main window not found"
  xdotool windowfocus --sync "$MAIN"
  sleep 0.5
}

# The last line matching $1 after line $2 of the application's output.
last_line() { tail -n +"$(($2 + 1))" "$WORK/app.log" | grep -E -- "$1" | tail -n1; }
# The rectangle "L T R B" named $1 in the trace line $2 (empty when it has none).
rect_of() { grep -oE " $1 -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+" <<<"$2" | head -n1 | cut -d' ' -f3-; }
