#!/usr/bin/env bash
# What the window shows of the title's rising mark: the window under a virtual X server is
# recorded from its start by FFmpeg's x11grab at 60 frames a second, and each frame is looked
# at in the mark's columns (x 202 to 258 of the 320 x 200 screen, above the name's row 124):
# the top row of its lit pixels gives the position the frame shows. Prints how many of the
# rise's 39 positions (y = 124 to 10, three rows a step) were seen, and how many frames
# between the mark's first and last new position showed no mark at all.
#
#   bench/title_rise_frames.sh [--row] [QUILLOMATIC]   (default: build/src/quillomatic)
#   QUIL_SPEED                                 the machine's speed (default 1)
#
# With --row the figures are one row of the performance table (bench/table.sh), the frames'
# tops going to standard error. Needs Xvfb, xdotool and ffmpeg (scripts/install-deps.sh bench).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
row=""
if [ "${1:-}" = --row ]; then
  row=1
  shift
fi
program=$(realpath "${1:-$top/build/src/quillomatic}")
source "$top/tests/window/x_session.sh"
work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
start_x_server "$work"

# The window's place and size, from a first start.
start_window "$work" "$program"
eval "$(xdotool getwindowgeometry --shell "$WINDOW_ID")"
kill "$WINDOW_PID"
wait "$WINDOW_PID" 2>/dev/null || true
WINDOW_PID=""

# The recording starts before the window, so it holds the whole title; scaled to the screen's
# 320 x 200 pixels (the nearest pixel of each), one byte each of red, green and blue.
# The title reaches its dots some 2 s after its start at speed 1.
seconds=$(awk -v speed="${QUIL_SPEED:-1}" 'BEGIN { print (speed > 0 ? 1 + 3 / speed : 4) }')
ffmpeg -loglevel error -f x11grab -framerate 60 -video_size "${WIDTH}x${HEIGHT}" \
  -i "$DISPLAY+$X,$Y" -t "$seconds" -vf scale=320:200:flags=neighbor -f rawvideo -pix_fmt rgb24 \
  "$work/frames.rgb" &
recorder=$!
sleep 0.5
start_window "$work" "$program"
wait "$recorder"

python3 - "$work/frames.rgb" "$row" <<'PYTHON'
import sys

WIDTH, HEIGHT = 320, 200
data = open(sys.argv[1], "rb").read()
frame_bytes = WIDTH * HEIGHT * 3
tops = []
for start in range(0, len(data) - frame_bytes + 1, frame_bytes):
    frame = data[start:start + frame_bytes]
    top = None
    for y in range(124):
        line = frame[y * WIDTH * 3:(y + 1) * WIDTH * 3]
        if any(line[x * 3] or line[x * 3 + 1] or line[x * 3 + 2] for x in range(202, 259)):
            top = y
            break
    tops.append(top)
seen = [t for t in tops if t is not None]
if not seen:
    sys.exit("the recording never shows the mark")
first = tops.index(seen[0])
# The rise ends at the first frame of the position that then stays for a third of a second
# (the maker's line slides meanwhile, left of the mark; the dots come later).
last = next(i for i in range(first, len(tops)) if tops[i] is not None and
            all(t == tops[i] for t in tops[i:i + 20]))
seen = [t for t in tops[first:last + 1] if t is not None]
blank = sum(1 for t in tops[first:last + 1] if t is None)
positions = len(set(seen))
tops_line = "tops by frame (- no mark): " + " ".join(
    "-" if t is None else str(t) for t in tops[first:last + 1])
if sys.argv[2]:
    print(tops_line, file=sys.stderr)
    print(f"| Title: the rise in a recording of the window at 60 frames a second | "
          f"{positions} of its 39 places shown, {blank} of {last - first + 1} frames without the mark | "
          f"the mark in every frame | `bench/title_rise_frames.sh` |")
else:
    print(f"positions of the rise shown: {positions} of 39")
    print(f"frames of the rise: {last - first + 1}, of them without the mark: {blank}")
    print(tops_line)
PYTHON
