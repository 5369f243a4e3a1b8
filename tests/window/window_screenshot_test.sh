#!/usr/bin/env bash
# The real window under a virtual X server: keys typed into it with xdotool reach the program
# (any key through the title, Down twice), Ctrl+F5 writes a screenshot, and the screenshot
# has the same pixels and pixel aspect as the headless machine's PNG after the same keys.
# Then the window is asked to close and the program must end at once and cleanly.
#
#   window_screenshot_test.sh QUILLOMATIC QUILL_SCRIPT QUILL_PNG_COMPARE
#
# The program runs on its own thread in real time, so the keys may still be on their way
# when the screenshot is taken: the screenshot is taken again (up to a deadline) until it
# shows the state the keys lead to.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
quillomatic=$(realpath "$1")
quill_script=$(realpath "$2")
png_compare=$(realpath "$3")
source "$here/x_session.sh"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
mkdir "$work/window" "$work/headless"
export SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/window/window.err" ] && sed 's/^/  window: /' "$work/window/window.err" >&2
  exit 1
}

# The expected picture, from the headless machine.
printf 'press x\npress Down\npress Down\npng %s\n' "$work/expected.png" >"$work/keys.script"
(cd "$work/headless" && "$quill_script" "$work/keys.script" >/dev/null) ||
  fail "quill-script could not make the expected picture"

start_x_server "$work"
start_window "$work/window" "$quillomatic"
xdotool key --window "$WINDOW_ID" x
xdotool key --window "$WINDOW_ID" Down Down

shots=0
matched=no
for attempt in $(seq 1 40); do
  xdotool key --window "$WINDOW_ID" ctrl+F5
  shots=$((shots + 1))
  name="capture/$(printf 'quil%04d.png' "$shots")"
  # The path is reported once the file is written whole.
  wait_for "grep -q 'screenshot $name\$' '$work/window/window.err'" 5 ||
    fail "Ctrl+F5 did not report $name"
  shot="$work/window/$name"
  if "$png_compare" "$shot" "$work/expected.png" 2>"$work/compare.err"; then
    matched=yes
    break
  fi
  sleep 0.25
done
[ "$matched" = yes ] ||
  fail "the window's screenshot differs from the headless PNG: $(cat "$work/compare.err")"

# Closing: SDL turns the termination request into a quit event, as for a closed window.
kill -TERM "$WINDOW_PID"
if ! wait_for "! kill -0 $WINDOW_PID 2>/dev/null" 5; then
  fail "the program did not end within 5 seconds of the close"
fi
status=0
wait "$WINDOW_PID" || status=$?
WINDOW_PID=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "window test passed: screenshot $shots matched the headless PNG"
