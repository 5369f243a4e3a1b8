#!/usr/bin/env bash
# Play-only mode in the real window under a virtual X server: `--play HELLO.SHW` opens straight
# into the player, and once the show has reached "THE END" the window's screenshot (Ctrl+F5)
# has the same pixels as the headless machine's PNG of `quill-script --play HELLO.SHW` after
# the show's time. The window then closes cleanly.
#
#   play_only_window_test.sh QUILLOMATIC QUILL_SCRIPT QUILL_PNG_COMPARE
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

# A show of two texts, due at 1 and 2 seconds, on drive C: of both machines.
for dir in "$work/window" "$work/headless"; do
  printf '" 2"\r\n"1\\T\\5,C\\PLAY ONLY"\r\n"2\\T\\7,C\\IN THE WINDOW"\r\n\032' >"$dir/HELLO.SHW"
done

printf 'wait 3\npng %s\n' "$work/expected.png" >"$work/keys.script"
(cd "$work/headless" && "$quill_script" --play HELLO.SHW "$work/keys.script" >/dev/null) ||
  fail "quill-script could not make the expected picture"

start_x_server "$work"
start_window "$work/window" "$quillomatic" --play HELLO.SHW

shots=0
matched=no
for attempt in $(seq 1 40); do
  xdotool key --window "$WINDOW_ID" ctrl+F5
  shots=$((shots + 1))
  name="capture/$(printf 'quil%04d.png' "$shots")"
  wait_for "grep -q 'screenshot $name\$' '$work/window/window.err'" 5 ||
    fail "Ctrl+F5 did not report $name"
  if "$png_compare" "$work/window/$name" "$work/expected.png" 2>"$work/compare.err"; then
    matched=yes
    break
  fi
  sleep 0.25
done
[ "$matched" = yes ] ||
  fail "the window's screenshot differs from the headless PNG: $(cat "$work/compare.err")"

kill -TERM "$WINDOW_PID"
if ! wait_for "! kill -0 $WINDOW_PID 2>/dev/null" 5; then
  fail "the program did not end within 5 seconds of the close"
fi
status=0
wait "$WINDOW_PID" || status=$?
WINDOW_PID=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "play-only window test passed: screenshot $shots matched the headless PNG"
