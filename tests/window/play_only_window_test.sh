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
window_test_setup

# A show of two texts, due at 1 and 2 seconds, on drive C: of both machines.
for dir in "$work/window" "$work/headless"; do
  printf '" 2"\r\n"1\\T\\5,C\\PLAY ONLY"\r\n"2\\T\\7,C\\IN THE WINDOW"\r\n\032' >"$dir/HELLO.SHW"
done

printf 'wait 3\npng %s\n' "$work/expected.png" >"$work/keys.script"
(cd "$work/headless" && "$quill_script" --play HELLO.SHW "$work/keys.script" >/dev/null) ||
  fail "quill-script could not make the expected picture"

start_x_server "$work"
start_window "$work/window" "$quillomatic" --play HELLO.SHW

match_screenshot "$work/window" "$work/expected.png" "$png_compare" || fail "$PROBLEM"
close_window || fail "$PROBLEM"
echo "play-only window test passed: screenshot $SHOTS matched the headless PNG"
