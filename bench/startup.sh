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
# screen).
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

# The time of the menu's picture in timing log $1: the first 640 x 200 picture after a
# 320 x 200 one (a blank text screen may be presented before the program's first step).
menu_time() {
  awk '/^present/ && $3 == "320x200" { title = 1 }
       /^present/ && $3 == "640x200" && title { print $2; exit }' "$1"
}

# One run: prints "first-picture-ms menu-ms".
one_run() {
  local log="$work/timing.log" exec_us first_us menu_us
  rm -f "$log" "$work/exec"
  (cd "$work" && now_us >"$work/exec" && QUIL_TIMING_LOG="$log" exec "$program" 2>"$work/window.err") &
  WINDOW_PID=$!
  # Looked for every 10 ms (xdotool's own --sync looks only twice a second).
  WINDOW_ID=""
  for _ in $(seq 1 1000); do
    WINDOW_ID=$(xdotool search --pid "$WINDOW_PID" 2>/dev/null | head -n1) || true
    [ -n "$WINDOW_ID" ] && break
    sleep 0.01
  done
  [ -n "$WINDOW_ID" ] || { cat "$work/window.err" >&2; return 1; }
  xdotool key --window "$WINDOW_ID" x
  wait_for "[ -n \"\$(menu_time '$log')\" ]" 10 || return 1
  exec_us=$(cat "$work/exec")
  first_us=$(awk '/^present/ { print $2; exit }' "$log")
  menu_us=$(menu_time "$log")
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
