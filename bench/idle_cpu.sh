#!/usr/bin/env bash
# Idle CPU of the window in each of the program's waits, against its floor: starts quillomatic
# under a virtual X server, takes it with xdotool from wait to wait, leaves it in each for a
# while and prints one table row per wait with the share of one core the whole process used
# meanwhile (the sum of its threads' run times from their scheduler statistics), with the
# pictures it presented a second meanwhile and their mean time from snapshot to present done
# (from its timing log, QUIL_TIMING_LOG): a blinking cursor is presented 7.5 times a second.
# Beside it, measured over the same seconds on the same X server, the floor: the bench's bare
# SDL window (bench/bare_window.c, quill-bare-window) with a sound device open, blocked in
# SDL_WaitEvent for the waits, presenting a small change every display frame for the title's
# dots; and the ratio of the two. For a wait with a blinking cursor, also the bare window
# presenting a cell's change 7.5 times a second, the floor of a blink. The threads that used at
# least 0.01 % go to standard error.
#
#   bench/idle_cpu.sh [QUILLOMATIC [QUILL_SCRIPT QUILL_PNG_COMPARE [BARE_WINDOW]]]
#                     (default: build/src/quillomatic, quill-script and quill-png-compare
#                      beside it, build/bench/quill-bare-window)
#   IDLE_SECONDS=20    how long each wait is measured
#
# The waits: the main menu, the slide-show editor's command wait, a line input (the show
# name), and the Edit command's key wait. After each is measured, a Ctrl+F5 screenshot is
# compared with the headless machine's picture after the same keys, so a figure is never
# reported for a wait the window did not reach. The title's dots are measured when the
# title exists (src/shell/title.cpp), after IDLE_TITLE_SETTLE seconds (default 10; the dots
# begin some 2 s after the start at the default speed) of it;
# its picture moves, so it is not compared. With the player (src/show/player/), a show of
# one wait event at 30 s is made in the Edit command and run, and its wait is measured
# (within its first 30 s).
#
# Sound goes to SDL's dummy driver unless SDL_AUDIODRIVER says otherwise, so the sound
# thread is counted as on a machine with a sound device.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$top/build/src/quillomatic}")
quill_script=$(realpath "${2:-$(dirname "$program")/quill-script}")
png_compare=$(realpath "${3:-$(dirname "$program")/quill-png-compare}")
bare_window=$(realpath "${4:-$(dirname "$program")/../bench/quill-bare-window}")
seconds=${IDLE_SECONDS:-20}
title_settle=${IDLE_TITLE_SETTLE:-10}
goal="≤ 1.5 × the bare window"
title_goal="≤ 1.2 × the bare window presenting a change every frame"
command="bench/idle_cpu.sh"
source "$top/bench/window_bench.sh"
mkdir "$work/window" "$work/headless" "$work/floor"

# Run time of every thread of process $1, in nanoseconds: "tid ns name".
thread_times() {
  for t in /proc/"$1"/task/*; do
    echo "$(basename "$t") $(awk '{print $1}' "$t/schedstat" 2>/dev/null || echo 0)" \
      "$(tr ' ' '_' <"$t/comm" 2>/dev/null || echo gone)"
  done | sort
}

# The share of one core that the threads of "before" and "after" readings used over $3 µs.
share_of() {
  join "$1" "$2" | awk -v us="$3" '{ total += ($4 - $2) / (us * 10) } END { printf "%.3f", total }'
}

# Starts the bare window in each way named ($@: idle, frames, blink) on the same X server as the
# window; their process ids go to floor_pids.
start_floors() {
  floor_pids=()
  local how
  for how in "$@"; do
    (cd "$work/floor" && exec "$bare_window" "$how" 2>>"$work/floor/floor.err") &
    floor_pids+=($!)
  done
}
stop_floors() {
  # SIGKILL: the bare window blocked in SDL_WaitEvent may not see SDL turn a SIGTERM given to
  # its sound thread into its quit event.
  # (Never a bare `wait` with no floors left: it would wait for the window and the server.)
  [ ${#floor_pids[@]} -gt 0 ] || return 0
  kill -KILL "${floor_pids[@]}" 2>/dev/null || true
  wait "${floor_pids[@]}" 2>/dev/null || true
  floor_pids=()
}
floor_pids=()
trap 'stop_floors; stop_all; rm -rf "$work"' EXIT

# The presents logged between times $1 and $2: "count mean-ms" (0 0 for none).
presents_between() {
  awk -v from="$1" -v to="$2" '$1 == "present" && $2 > from && $2 <= to { n++; t += $4 }
    END { if (n) printf "%d %.1f\n", n, t / n / 1000; else print "0 0" }' "$QUIL_TIMING_LOG"
}

# Prints the share of one core the process used over about $seconds seconds, with the
# pictures presented a second and their mean time from snapshot to present; the busy
# threads go to standard error. The time is taken from the end of one reading of the
# threads to the end of the other, as both readings take about as long.
measure_share() {
  local label=$1 from to count mean us pid
  shift
  start_floors "$@"
  sleep 2 # the bare windows' start
  for pid in "$WINDOW_PID" "${floor_pids[@]}"; do thread_times "$pid" >"$work/before.$pid"; done
  from=$(now_us)
  sleep "$seconds"
  for pid in "$WINDOW_PID" "${floor_pids[@]}"; do thread_times "$pid" >"$work/after.$pid"; done
  to=$(now_us)
  us=$((to - from))
  sleep 0.3 # the window writes its timing log out before it sleeps
  read -r count mean < <(presents_between "$from" "$to")
  join "$work/before.$WINDOW_PID" "$work/after.$WINDOW_PID" | awk -v us="$us" -v label="$label" '{
    share = ($4 - $2) / (us * 10)
    if (share >= 0.01) printf "  %s: thread %s %s %.2f %%\n", label, $1, $3, share > "/dev/stderr"
  }'
  local window_share floor_share blink_share=0
  window_share=$(share_of "$work/before.$WINDOW_PID" "$work/after.$WINDOW_PID" "$us")
  floor_share=$(share_of "$work/before.${floor_pids[0]}" "$work/after.${floor_pids[0]}" "$us")
  if [ ${#floor_pids[@]} -gt 1 ]; then
    blink_share=$(share_of "$work/before.${floor_pids[1]}" "$work/after.${floor_pids[1]}" "$us")
  fi
  stop_floors
  echo "  $label: the window $window_share %, the floors $floor_share % $blink_share %" >&2
  awk -v w="$window_share" -v f="$floor_share" -v b="$blink_share" -v p="$count" -v m="$mean" \
    -v us="$us" 'BEGIN {
    rate = p * 1e6 / us
    if (p) presents = sprintf("%.1f presents/s, %.1f ms each", rate, m)
    else presents = "no presents"
    printf "%.2f %% (%s); the bare window %.2f %%: %.1f ×", w, presents, f, (f > 0 ? w / f : 0)
    # A blink floor beside a wait that shows a blinking cursor (a few presents a second).
    if (b > 0 && rate > 1 && rate < 20)
      printf "; the bare window presenting a blink %.2f %%: %.1f ×", b, w / b
    printf "\n" }'
}

# Succeeds when a Ctrl+F5 screenshot of the window shows what the headless machine shows
# after the keys of script $1 (retried for a few seconds: the cursor blinks).
shows_state() {
  printf '%b' "$1" >"$work/keys.script"
  printf 'png %s\n' "$work/expected.png" >>"$work/keys.script"
  (cd "$work/headless" && rm -rf ./* && "$quill_script" "$work/keys.script" >/dev/null) ||
    return 1
  local attempt shot
  for attempt in $(seq 1 12); do
    shots=$((shots + 1))
    shot="capture/$(printf 'quil%04d.png' "$shots")"
    xdotool key --window "$WINDOW_ID" ctrl+F5
    wait_for "grep -q 'screenshot $shot\$' '$work/window/window.err'" 5 || return 1
    "$png_compare" "$work/window/$shot" "$work/expected.png" 2>/dev/null && return 0
    sleep 0.25
  done
  return 1
}

# Measures the wait that the keys so far lead to, and prints its row.
measure_wait() {
  local what=$1 keys=$2 share
  share=$(measure_share "$what" idle blink) # (their start lets the window's spell pass)
  if shows_state "$keys"; then
    table_row "Idle: $what" "$share" "$goal" "$command"
  else
    not_measured "Idle: $what" "$goal" "$command" "the window did not show the expected screen"
  fi
}

shots=0
start_window "$work/window" "$program"

if [ -f "$top/src/shell/title.cpp" ]; then
  sleep "$title_settle"
  table_row "Idle: the title's dots" "$(measure_share "title" frames)" "$title_goal" \
    "$command"
else
  not_measured "Idle: the title's dots" "$title_goal" "$command" "the animated title is not built yet"
fi

skip_title
keys='press x\n'
measure_wait "the main menu" "$keys"

xdotool key --window "$WINDOW_ID" Down Down Return
keys+='press Down 2\npress Enter\n'
measure_wait "the show editor's command wait" "$keys"

xdotool key --window "$WINDOW_ID" F1
keys+='press F1\n'
measure_wait "a line input (the show's name)" "$keys"

xdotool type --window "$WINDOW_ID" DEMO
xdotool key --window "$WINDOW_ID" Return
keys+='type DEMO\npress Enter\n'
measure_wait "the Edit command's key wait" "$keys"

if [ -d "$top/src/show/player" ]; then
  # A show of one wait event at 30 s, made with the Edit command and run with F2: the
  # player waits on the show clock. Keys go one by one, as each prompt drops keys typed
  # before it.
  slowly() { xdotool key --window "$WINDOW_ID" --delay 100 "$@"; }
  slowly w
  xdotool type --window "$WINDOW_ID" --delay 100 30
  slowly Return
  xdotool type --window "$WINDOW_ID" --delay 100 WAITING
  slowly Return X F2
  keys+='press w\ntype 30\npress Enter\ntype WAITING\npress Enter\npress X\npress F2\n'
  measure_wait "a show's 30 s wait for its next event" "$keys"
else
  not_measured "Idle: a show's 30 s wait for its next event" "$goal" "$command" \
    "the slide-show player is not built yet"
fi
