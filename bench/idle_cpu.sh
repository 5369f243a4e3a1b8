#!/usr/bin/env bash
# Idle CPU of the window: starts quillomatic under a virtual X server and measures two idle
# states for 10 seconds each, printing the share of one core the program used then (utime +
# stime of /proc/PID/stat), with each thread's share (from its scheduler statistics) below:
#   1. the main menu, after one key through the title;
#   2. a slide show waiting for its next event: a show of one wait event at 300 s is made
#      with the editor (F1) and started with F2, so the player waits on the show clock.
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

process_ticks() { awk '{print $14 + $15}' "/proc/$WINDOW_PID/stat"; }
thread_times() {
  for t in /proc/"$WINDOW_PID"/task/*; do
    echo "$(basename "$t") $(awk '{print $1}' "$t/schedstat") $(tr ' ' '_' <"$t/comm")"
  done | sort
}
keys() { xdotool key --window "$WINDOW_ID" --delay 60 "$@"; }
typed() { xdotool type --window "$WINDOW_ID" --delay 60 "$1"; }

# Prints the CPU share of the next $seconds seconds under the label $1.
measure() {
  local ticks_before ticks_after hz
  ticks_before=$(process_ticks)
  thread_times >"$work/threads.before"
  sleep "$seconds"
  ticks_after=$(process_ticks)
  thread_times >"$work/threads.after"
  hz=$(getconf CLK_TCK)
  awk -v t="$((ticks_after - ticks_before))" -v hz="$hz" -v s="$seconds" -v what="$1" 'BEGIN {
    printf "idle CPU %s over %d s: %.2f %% of one core\n", what, s, 100 * t / hz / s }'
  join "$work/threads.before" "$work/threads.after" | awk -v s="$seconds" '{
    share = ($4 - $2) / (s * 1e7)
    if (share >= 0.01) printf "  thread %-8s %-16s %.2f %%\n", $1, $3, share }'
}

start_x_server "$work"
start_window "$work" "$program"
keys x  # through the title to the menu
sleep 2 # let the menu pages be drawn
measure "at the menu"

keys Down Down Return # SLIDE SHOW
sleep 1
keys F1
typed idle
keys Return w
typed 300
keys Return
typed WAITING
keys Return X F2
sleep 2
measure "of a show waiting for its next event"
