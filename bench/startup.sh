#!/usr/bin/env bash
# Start-up time of the window under a virtual X server, median of several runs, as two table
# rows: from exec to the first presented picture, and from exec to the main menu's picture
# with the title skipped by a key sent as soon as the window exists (looked for every 10 ms). The times come from the
# window's timing log (QUIL_TIMING_LOG) on the wall clock; exec is the time taken just
# before the shell replaces itself with the program.
#
#   bench/startup.sh [QUILLOMATIC]     (default: build/src/quillomatic)
#   STARTUP_RUNS=10                    how many runs the medians are taken over
#
# The menu's picture is the first 640 x 200 picture after a 320 x 200 one (the title's
# screen). The title's animations run at the default speed before it takes the key, so the
# second figure includes them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$top/build/src/quillomatic}")
runs=${STARTUP_RUNS:-10}
command="bench/startup.sh"
source "$top/bench/window_bench.sh"

# Milliseconds from $1 to $2 (microsecond times), to a tenth.
ms_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) / 1000 }'; }

# One run: sets first_ms and menu_ms.
one_run() {
  local exec_us
  rm -f "$QUIL_TIMING_LOG" "$work/exec"
  (cd "$work" && now_us >"$work/exec" && exec "$program" 2>"$work/window.err") &
  WINDOW_PID=$!
  # Looked for every 10 ms (xdotool's own --sync looks only twice a second).
  WINDOW_ID=""
  for _ in $(seq 1 1000); do
    WINDOW_ID=$(xdotool search --pid "$WINDOW_PID" 2>/dev/null | head -n1) || true
    [ -n "$WINDOW_ID" ] && break
    sleep 0.01
  done
  [ -n "$WINDOW_ID" ] || { cat "$work/window.err" >&2; return 1; }
  skip_title
  exec_us=$(cat "$work/exec")
  first_ms=$(ms_between "$exec_us" "$(first_after present 0)")
  menu_ms=$(ms_between "$exec_us" "$(menu_time)")
  stop_window
}

firsts=()
menus=()
for _ in $(seq 1 "$runs"); do
  # A run that fails (the window not found, the menu not come) is tried again, twice.
  one_run || { stop_window; one_run; } || { stop_window; one_run; }
  firsts+=("$first_ms")
  menus+=("$menu_ms")
done
echo "start-up runs, first picture (ms): ${firsts[*]}" >&2
echo "start-up runs, menu (ms): ${menus[*]}" >&2
table_row "Start-up: exec to the first presented picture (median of $runs)" \
  "$(median "${firsts[@]}") ms" "< 150 ms" "$command"
table_row "Start-up: exec to the main menu, title skipped by a key (median of $runs)" \
  "$(median "${menus[@]}") ms" "—" "$command"
