#!/usr/bin/env bash
# Key to picture under a virtual X server: at the main menu, Down and Up in turn move the
# marker; for each key the time from the key reaching the window (the window's timing log,
# QUIL_TIMING_LOG) to the first picture presented after it, and from the moment xdotool is
# started to that picture (this adds xdotool's own start and the X server's delivery).
# Medians over the keys, as two table rows.
#
#   bench/key_latency.sh [QUILLOMATIC]     (default: build/src/quillomatic)
#   LATENCY_KEYS=20                        how many keys are timed
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$top/build/src/quillomatic}")
keys=${LATENCY_KEYS:-20}
command="bench/key_latency.sh"
source "$top/bench/window_bench.sh"

start_window "$work" "$program"
skip_title

in_window=()
from_xdotool=()
for i in $(seq 1 "$keys"); do
  key=Down
  [ $((i % 2)) -eq 0 ] && key=Up
  sent=$(now_us)
  xdotool key --window "$WINDOW_ID" "$key"
  wait_for "[ -n \"\$(first_after present $sent)\" ]" 5 || { echo "no picture after key $i" >&2; exit 1; }
  taken=$(first_after key "$sent")
  shown=$(first_after present "$taken")
  in_window+=("$(awk -v a="$taken" -v b="$shown" 'BEGIN { printf "%.1f", (b - a) / 1000 }')")
  from_xdotool+=("$(awk -v a="$sent" -v b="$shown" 'BEGIN { printf "%.1f", (b - a) / 1000 }')")
  sleep 0.3
done
echo "key to picture in the window (ms): ${in_window[*]}" >&2
echo "xdotool to picture (ms): ${from_xdotool[*]}" >&2
table_row "Key to picture: key taken by the window to its picture presented (median of $keys)" \
  "$(median "${in_window[@]}") ms" "within one display frame (16.7 ms at 60 Hz)" "$command"
table_row "Key to picture: xdotool started to the picture presented (median of $keys)" \
  "$(median "${from_xdotool[@]}") ms" "—" "$command"
