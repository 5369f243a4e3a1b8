#!/usr/bin/env bash
# The whole performance table in one command: installs what is missing, builds the program
# and the benchmarks in their own build directory, and prints the table as Markdown, one row
# for each figure with the command that reproduces it. A row whose subject does not exist yet
# says "not measured" and why; no figure is ever printed that was not measured in this run.
#
#   bench/run-all.sh [BUILD_DIR]      (default: build-bench in the source tree)
#   BENCH_JOBS=N                      build jobs (default: the number of cores)
#
# The window rows (start-up, idle, key to picture, the title's pace) run the window under
# Xvfb and take about three minutes together; the engine rows (quill-script, with valgrind's
# callgrind) about a minute; the frame and animation rows a few seconds.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$top/build-bench}")
source "$top/bench/table.sh"

"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$dir" -DQUIL_BUILD_BENCH=ON -DQUIL_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" -j "${BENCH_JOBS:-$(nproc)}" >/dev/null

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores of $cpu (load average $(cut -d' ' -f1-3 /proc/loadavg))."
echo
echo "| what | figure | goal | command |"
echo "|---|---|---|---|"
"$top/bench/frame_cost.sh" "$dir/bench/quill_bench"
"$top/bench/startup.sh" "$dir/src/quillomatic" 2>/dev/null
"$top/bench/idle_cpu.sh" "$dir/src/quillomatic" 2>/dev/null
if [ -x "$top/bench/key_latency.sh" ]; then
  "$top/bench/key_latency.sh" "$dir/src/quillomatic" 2>/dev/null
else
  not_measured "Key to picture" "within one display frame" "bench/key_latency.sh" \
    "no script for it yet"
fi

"$top/bench/pace.sh" "$dir/src/quillomatic" 2>/dev/null
"$top/bench/animation_pace.sh" "$dir/bench/quill_bench"

"$top/bench/engine.sh" "$dir/src/quill-script" 2>/dev/null
