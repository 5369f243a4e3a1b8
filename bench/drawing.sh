#!/usr/bin/env bash
# Instructions per drawn pixel of a picture drawing by exclusive-or, counted by valgrind's
# callgrind in the drawing functions only: a 61 x 61 four-colour picture at an unaligned place,
# drawn as the console draws it (by rows of bytes) and pixel by pixel through the pixel rule
# (one call a pixel, as drawing was done before), with the ratio of the two as a table row.
#
#   bench/drawing.sh [QUILL_DRAW_COUNT]     (default: build/bench/quill-draw-count)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$top/build/bench/quill-draw-count}")
command="bench/drawing.sh"
source "$top/bench/table.sh"
goal="at least 10 x fewer than pixel by pixel"
what="Drawing: instructions per drawn pixel of a 61 x 61 picture, by rows (pixel by pixel beside it)"

if ! command -v valgrind >/dev/null; then
  not_measured "$what" "$goal" "$command" "valgrind is not installed"
  exit 0
fi
drawings=200
pixels=$((drawings * 61 * 61))
# Instructions callgrind counts in function $2 of `quill-draw-count $1`.
counted() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect="$2" \
    "$program" "$1" "$drawings" 2>&1 >/dev/null | awk '/Collected :/ { print $NF }'
}
rows=$(counted rows '*drawByRows*')
by_pixel=$(counted pixels '*drawByPixels*')
echo "drawing: $rows instructions by rows, $by_pixel pixel by pixel, $pixels pixels" >&2
figure=$(awk -v r="$rows" -v p="$by_pixel" -v n="$pixels" 'BEGIN {
  printf "%.2f by rows, %.1f pixel by pixel: %.0f x fewer", r / n, p / n, p / r }')
table_row "$what" "$figure" "$goal" "$command"
