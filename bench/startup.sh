#!/usr/bin/env bash
# Start-up time of the window under a virtual X server, median of several runs, as two table
# rows: from exec to the first presented picture, and from exec to the main menu's picture
# with the title skipped by a key sent as soon as the window exists. The times come from the
# window's timing log (QUIL_TIMING_LOG) on the wall clock; exec is the time taken just
# before the shell replaces itself with the program.
#
#   bench/startup.sh [QUILLOMATIC]     (default: build/src/quillomatic)
#   STARTUP_RUNS=10                    how many runs the medians are taken over
#
# The menu's picture is the first 640 x 200 picture after the key (the title and the screen
# before it are 320 x 200).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$top/build/src/quillomatic}")
runs=${STARTUP_RUNS:-10}
command="bench/startup.sh"
source "$top/tests/window/x_session.sh"
source "$top/bench/table.sh"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
start_x_server "$work"

now_us() { echo $(($(date +%s%N) / 1000)); }

# One run: prints "first-picture-ms menu-ms".
one_run() {
  local log="$work/timing.log" exec_us key_us first_us menu_us
  rm -f "$log" "$work/exec"
  (cd "$work" && now_us >"$work/exec" && QUIL_TIMING_LOG="$log" exec "$program" 2>"$work/window.err") &
  WINDOW_PID=$!
  WINDOW_ID=$(timeout 10 xdotool search --sync --pid "$WINDOW_PID" | head -n1) || true
  [ -n "$WINDOW_ID" ] || { cat "$work/window.err" >&2; return 1; }
  wait_for "grep -q '^present' '$log' 2>/dev/null" 10 || return 1
  xdotool key --window "$WINDOW_ID" x
  key_us=$(now_us)
  wait_for "awk -v k=$key_us '/^present/ && \$2 > k && \$3 == \"640x200\" { f = 1 } END { exit !f }' '$log'" 10 ||
    return 1
  exec_us=$(cat "$work/exec")
  first_us=$(awk '/^present/ { print $2; exit }' "$log")
  menu_us=$(awk -v k="$key_us" '/^present/ && $2 > k && $3 == "640x200" { print $2; exit }' "$log")
  kill "$WINDOW_PID"
  wait "$WINDOW_PID" 2>/dev/null || true
  WINDOW_PID=""
  echo "$(((first_us - exec_us) / 1000)).$(((first_us - exec_us) % 1000 / 100))" \
    "$(((menu_us - exec_us) / 1000)).$(((menu_us - exec_us) % 1000 / 100))"
}

firsts=()
menus=()
for _ in $(seq 1 "$runs"); do
  read -r first menu < <(one_run)
  firsts+=("$first")
  menus+=("$menu")
done
echo "start-up runs, first picture (ms): ${firsts[*]}" >&2
echo "start-up runs, menu (ms): ${menus[*]}" >&2
table_row "Start-up: exec to the first presented picture (median of $runs)" \
  "$(median "${firsts[@]}") ms" "< 150 ms" "$command"
table_row "Start-up: exec to the main menu, title skipped by a key (median of $runs)" \
  "$(median "${menus[@]}") ms" "—" "$command"
