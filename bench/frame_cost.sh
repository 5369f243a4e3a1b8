#!/usr/bin/env bash
# Frame cost of the shared renderer as table rows: the median over several repetitions of the
# Google Benchmark cases of bench/render_benchmark.cpp (one frame in each mode, and the
# snapshot copy the window takes before each frame).
#
#   bench/frame_cost.sh [QUILL_BENCH]     (default: build/bench/quill_bench)
#   FRAME_REPETITIONS=10                  repetitions the medians are taken over
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bench=$(realpath "${1:-$top/build/bench/quill_bench}")
repetitions=${FRAME_REPETITIONS:-10}
source "$top/bench/table.sh"
results=$(mktemp)
trap 'rm -f "$results"' EXIT

"$bench" --benchmark_filter='BM_Render|BM_Snapshot' --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null >"$results"
median_of() {
  awk -F, -v name="\"$1_median\"" '$1 == name { printf "%.1f %s", $3, $5 }' "$results" |
    sed 's/ us$/ µs/'
}
run="build/bench/quill_bench --benchmark_filter="
table_row "Frame: 80 x 25 text, blinking rows and the cursor" "$(median_of BM_RenderText)" "≤ 50 µs" "${run}BM_RenderText"
table_row "Frame: 320 x 200, four colours" "$(median_of BM_RenderColour320)" "≤ 50 µs" "${run}BM_RenderColour320"
table_row "Frame: 640 x 200, two colours" "$(median_of BM_RenderMono640)" "≤ 50 µs" "${run}BM_RenderMono640"
table_row "Frame: the snapshot copy" "$(median_of BM_Snapshot)" "—" "${run}BM_Snapshot"
