#!/usr/bin/env bash
# Idle CPU of the window at the menu: starts quillomatic under a virtual X server, takes it
# through the title with one key, leaves it at the main menu for 10 seconds and prints the
# share of one core it used then (utime + stime of /proc/PID/stat), with each thread's share
# (from its scheduler statistics) below.
#
#   bench/idle_cpu.sh [QUILLOMATIC]     (default: build/src/quillomatic)
#
# Sound goes to SDL's dummy driver unless SDL_AUDIODRIVER says otherwise, so the sound
# thread is counted as on a machine with a sound device.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$top/build/src/quillomatic}")
seconds=10
source "$top/tests/window/x_session.sh"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

start_x_server "$work"
start_window "$work" "$program"
xdotool key --window "$WINDOW_ID" x  # through the title to the menu
sleep 2                               # let the menu pages be drawn

process_ticks() { awk '{print $14 + $15}' "/proc/$WINDOW_PID/stat"; }
thread_times() {
  for t in /proc/"$WINDOW_PID"/task/*; do
    echo "$(basename "$t") $(awk '{print $1}' "$t/schedstat") $(tr ' ' '_' <"$t/comm")"
  done | sort
}

ticks_before=$(process_ticks)
thread_times >"$work/threads.before"
sleep "$seconds"
ticks_after=$(process_ticks)
thread_times >"$work/threads.after"

hz=$(getconf CLK_TCK)
awk -v t="$((ticks_after - ticks_before))" -v hz="$hz" -v s="$seconds" 'BEGIN {
  printf "idle CPU at the menu over %d s: %.2f %% of one core\n", s, 100 * t / hz / s }'
join "$work/threads.before" "$work/threads.after" | awk -v s="$seconds" '{
  share = ($4 - $2) / (s * 1e7)
  if (share >= 0.01) printf "  thread %-8s %-16s %.2f %%\n", $1, $3, share }'
