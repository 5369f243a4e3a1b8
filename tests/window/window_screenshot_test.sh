#!/usr/bin/env bash
# The real window under a virtual X server: keys typed into it with xdotool reach the program
# (any key through the title, Down twice), Ctrl+F5 writes a screenshot, and the screenshot
# has the same pixels and pixel aspect as the headless machine's PNG after the same keys.
# Then the window is asked to close and the program must end at once and cleanly.
#
#   window_screenshot_test.sh QUILLOMATIC QUILL_SCRIPT QUILL_PNG_COMPARE QUILL_WINDOW_CAPTURE
#
# The window's own pixels (read back from the X server) must show the same picture, at its
# first size, after two resizes (with black bars) and after fullscreen on and off.
#
# The program runs on its own thread in real time, so the keys may still be on their way
# when the screenshot is taken: the screenshot is taken again (up to a deadline) until it
# shows the state the keys lead to.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
quillomatic=$(realpath "$1")
quill_script=$(realpath "$2")
png_compare=$(realpath "$3")
window_capture=$(realpath "$4")
source "$here/x_session.sh"
window_test_setup

# The expected picture, from the headless machine.
printf 'press x\npress Down\npress Down\npng %s\n' "$work/expected.png" >"$work/keys.script"
(cd "$work/headless" && "$quill_script" "$work/keys.script" >/dev/null) ||
  fail "quill-script could not make the expected picture"

start_x_server "$work"
# Unpaced: the title's period pace (some twenty seconds) is measured by bench/pace.sh.
QUIL_SPEED=0 start_window "$work/window" "$quillomatic"
xdotool key --window "$WINDOW_ID" x
xdotool key --window "$WINDOW_ID" Down Down

match_screenshot "$work/window" "$work/expected.png" "$png_compare" || fail "$PROBLEM"

# What the window presented: its own pixels at its first size, then resized to a wide window
# (bars left and right, a scale of 1.25 across and 3 down) and to a tall one. Through SDL's
# renderer (QUIL_PRESENT=renderer) only the first size is compared: a renderer's own
# nearest-neighbour sampling may take a neighbouring row or column at other scales.
sizes=("" "1000 600" "700 900")
[ "${QUIL_PRESENT:-surface}" = renderer ] && sizes=("")
for size in "${sizes[@]}"; do
  # shellcheck disable=SC2086  # the size is two words
  [ -n "$size" ] && xdotool windowsize "$WINDOW_ID" $size
  match_window_pixels "$work/window" "$work/expected.png" "$png_compare" "$window_capture" \
    640 200 || fail "${size:-first size}: $PROBLEM"
done

# Fullscreen on and off (Alt+Enter twice): with no window manager the X window keeps its size,
# and the picture must be laid out for that size again, not for the screen's.
xdotool key --window "$WINDOW_ID" alt+Return
sleep 0.5
xdotool key --window "$WINDOW_ID" alt+Return
match_window_pixels "$work/window" "$work/expected.png" "$png_compare" "$window_capture" \
  640 200 || fail "after fullscreen on and off: $PROBLEM"

close_window || fail "$PROBLEM"
echo "window test passed: screenshot $SHOTS and the window's pixels at three sizes and after fullscreen matched the headless PNG"
