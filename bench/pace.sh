#!/usr/bin/env bash
# Pace of the title under a virtual X server: the time from the title's first picture to the
# main menu's first picture, with a key pressed from the start (the title takes it only once
# its animations are done and its dots begin), at the default QUIL_SPEED and unpaced
# (QUIL_SPEED=0); medians of several runs, as one table row. The times come from the
# window's timing log (QUIL_TIMING_LOG).
#
#   bench/pace.sh [QUILLOMATIC]     (default: build/src/quillomatic)
#   PACE_RUNS=3                     how many runs each median is taken over
#
# The span includes drawing the menu's first page (paced as well). What the original machine
# took for the title is not established yet, so the row gives no reference figure.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$top/build/src/quillomatic}")
runs=${PACE_RUNS:-3}
command="bench/pace.sh"
source "$top/bench/window_bench.sh"

# The time of the first 320 x 200 picture in the timing log.
title_start() {
  awk '$1 == "present" && $3 == "320x200" { print $2; exit }' "$QUIL_TIMING_LOG"
}

# Sets span to the title's span in seconds for one run at speed $1 (empty: the default).
title_span() {
  rm -f "$QUIL_TIMING_LOG"
  if [ -n "$1" ]; then
    QUIL_SPEED=$1 start_window "$work" "$program"
  else
    start_window "$work" "$program"
  fi
  skip_title
  span=$(awk -v a="$(title_start)" -v b="$(menu_time)" 'BEGIN { printf "%.2f", (b - a) / 1e6 }')
  stop_window
}

paced=()
unpaced=()
for _ in $(seq 1 "$runs"); do
  title_span ""
  paced+=("$span")
  title_span 0
  unpaced+=("$span")
done
echo "title at the default speed (s): ${paced[*]}" >&2
echo "title unpaced (s): ${unpaced[*]}" >&2
table_row "Pace: the title sequence, its first picture to the menu's (median of $runs)" \
  "$(median "${paced[@]}") s at the default QUIL_SPEED, $(median "${unpaced[@]}") s at QUIL_SPEED=0" \
  "close to a 4.77 MHz PC (reference not established yet)" "$command"
