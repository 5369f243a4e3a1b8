#!/usr/bin/env bash
# The whole performance table in one command: installs what is missing, builds the program
# and the benchmarks in their own build directory, and prints the table as Markdown, headed by
# the commit measured, one row for each figure with the command that reproduces it. A row whose
# subject does not exist yet says "not measured" and why; no figure is ever printed that was not
# measured in this run.
#
#   bench/run-all.sh [BUILD_DIR]      (default: build-bench in the source tree)
#   BENCH_JOBS=N                      build jobs (default: the number of cores)
#
# The window rows (start-up, idle beside the bench's bare SDL window, key to picture, the
# title's rise recorded by FFmpeg, the title's pace) run the window under Xvfb and take about
# five minutes together (the title takes some 2 s a run at the default speed); the engine rows
# (quill-script, with valgrind's callgrind) about a minute; the frame and drawing rows a few
# seconds, the title's parts and the animation about 10 s, the exports some 20 s. The web page
# is built (scripts/build-web.sh, into build-web/) and measured in Chromium: some two minutes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$top/build-bench}")
source "$top/bench/table.sh"

"$top/scripts/install-deps.sh"
"$top/scripts/install-deps.sh" bench
"$top/scripts/install-deps.sh" browser
cmake -S "$top" -B "$dir" -DQUIL_BUILD_BENCH=ON -DQUIL_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" -j "${BENCH_JOBS:-$(nproc)}" >/dev/null
QUIL_JOBS=${BENCH_JOBS:-$(nproc)} "$top/scripts/build-web.sh" >/dev/null

# The scripts' messages (each run's figures, and why one failed) go to this log.
log="$dir/bench-messages.log"
: >"$log"

# The rows printed so far, for the figures one script takes from another's (the web page's
# against the window's).
printed="$dir/bench-rows.md"
: >"$printed"

# The rows script $1 prints (with its arguments); when it fails, a row saying so.
rows() {
  local script=$1
  shift
  if ! "$top/bench/$script" "$@" 2>>"$log" | tee -a "$printed"; then
    not_measured "bench/$script" "—" "bench/$script" "the script failed; its messages are in $log"
  fi
}

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
commit=$(git -C "$top" rev-parse --short HEAD 2>/dev/null || echo "unknown")
if [ "$commit" != unknown ] && ! git -C "$top" diff --quiet HEAD 2>/dev/null; then
  commit="$commit with uncommitted changes"
fi
echo "Measured at commit $commit, $(date -u '+%Y-%m-%d %H:%M UTC'), on $(nproc) cores of $cpu (load average $(cut -d' ' -f1-3 /proc/loadavg))."
echo
echo "| what | figure | goal | command |"
echo "|---|---|---|---|"
rows frame_cost.sh "$dir/bench/quill_bench"
rows drawing.sh "$dir/bench/quill-draw-count"
rows startup.sh "$dir/src/quillomatic"
rows idle_cpu.sh "$dir/src/quillomatic" "$dir/src/quill-script" "$dir/src/quill-png-compare" \
  "$dir/bench/quill-bare-window"
rows key_latency.sh "$dir/src/quillomatic"
rows title_rise_frames.sh --row "$dir/src/quillomatic"
rows terminal_bytes.sh "$dir/src/quillomatic"
rows pace.sh "$dir/src/quillomatic" "$dir/bench/quill_bench"
rows animation_pace.sh "$dir/bench/quill_bench"
rows engine.sh "$dir/src/quill-script"
rows export_speed.sh "$dir/src/quill-export"
# The web page's rows need the built page (scripts/build-web.sh) and Chromium.
# The figure of the row named $1, as a number ("" when there is none).
figure_of() {
  awk -F' [|] ' -v what="$1" 'index($1, what) { print $2 + 0; exit }' "$printed"
}
if [ -f "$top/build-web/site.js" ] && command -v chromium >/dev/null; then
  WEB_WINDOW_FIRST_PICTURE=$(figure_of "Start-up: exec to the first presented picture") \
    WEB_WINDOW_TITLE_CPU=$(figure_of "Idle: the title's dots") rows web_load.sh "$top/build-web"
else
  not_measured "Web page: sizes and load times" "—" "bench/web_load.sh" \
    "no built page in build-web/ (scripts/build-web.sh) or no chromium"
fi
