#!/usr/bin/env bash
# quill-export's speed as table rows: the demo show (its question answered, every hold at
# the default 3 s) recorded to each output at the default 640 x 480 and at the native
# 320 x 200, 10 looks a second; the figure is the show's length over the wall time (median of
# several runs): how many times faster than real time.
#
#   bench/export_speed.sh [QUILL_EXPORT]     (default: build/src/quill-export)
#   EXPORT_RUNS=3                            runs the medians are taken over
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
quill_export=$(realpath "${1:-$top/build/src/quill-export}")
runs=${EXPORT_RUNS:-3}
command="bench/export_speed.sh"
source "$top/bench/table.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for output in demo.gif demo.webm demo.mp4; do
  for shape in "" --native; do
    times=()
    length=""
    for _ in $(seq "$runs"); do
      start=$(date +%s.%N)
      summary=$("$quill_export" "$top/examples/DEMO.SHW" "$work/$output" --answer INK $shape)
      end=$(date +%s.%N)
      times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')")
      length=$(sed -n 's/.*, \([0-9.]*\) s (.*/\1/p' <<<"$summary")
    done
    wall=$(median "${times[@]}")
    size=$(stat -c %s "$work/$output")
    what="Export: the demo show (${length} s) to ${output#demo} at ${shape:+native }$([ -n "$shape" ] && echo 320 x 200 || echo 640 x 480)"
    figure=$(awk -v l="$length" -v w="$wall" -v s="$size" \
      'BEGIN { printf "%.0f x real time (%.2f s, %d KB)", l / w, w, s / 1024 }')
    table_row "$what" "$figure" "—" "$command"
    echo "export_speed: $output $shape: $length s of show in $wall s (runs: ${times[*]})" >&2
  done
done

# Exports by pictures: a still show (a text at its start and one at its end, nothing between)
# of some 600 s against one of some 60 s, to each output; the figure is the long one's wall
# time with the short one's beside it (median of the runs).
still_show() {
  printf '" 2"\r\n"0\\T\\5,5\\ A STILL SHOW"\r\n"%d\\T\\6,5\\ ITS END"\r\n\032' "$2" >"$work/$1.SHW"
}
still_show STILL60 57
still_show STILL600 597
export_wall() {
  local times=() start end
  for _ in $(seq "$runs"); do
    start=$(date +%s.%N)
    "$quill_export" "$work/$1.SHW" "$work/$2" >/dev/null
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')")
  done
  echo "export_speed: $1 to $2 (s): ${times[*]}" >&2
  median "${times[@]}"
}
for output in still.gif still.webm still.mp4; do
  short=$(export_wall STILL60 "$output")
  long=$(export_wall STILL600 "$output")
  table_row "Export: a still show of 600 s to ${output#still} (one of 60 s beside it)" \
    "$(awk -v s="$short" -v l="$long" 'BEGIN { printf "%.2f s, 60 s in %.2f s: %.1f ×", l, s, l / s }')" \
    "≤ 2 × the 60 s" "$command"
done
