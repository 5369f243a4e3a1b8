#!/usr/bin/env bash
# Engine speed under the script driver, unpaced on the virtual clock, as table rows:
#   - the road of one show event: a show of 200 text events all due at second 1, played to
#     its end, less the same script without the run, divided by 200;
#   - a second of a show's wait on the virtual clock: the same 200 text events one a second,
#     less the show of them all at once, divided by the 199 seconds between;
#   - a 200-event show, one a second, with 50 animations of the title's 61 x 61 mark (100
#     steps each, in slot 1, where the title leaves it) and 150 text events, less the script
#     without the run;
#   - the virtual clock by events: a `wait 1000` over an empty gap of a show (its next event is
#     due at 2000 s) against a `wait 10` over the same gap, the whole scripts' wall times.
# Wall time is the median of several runs; instruction counts come from valgrind's callgrind
# (stable on a busy machine), one run each. A run counts only when the show reached
# "THE END".
#
#   bench/engine.sh [QUILL_SCRIPT]     (default: build/src/quill-script)
#   ENGINE_RUNS=5                      runs the wall-time medians are taken over
#   ENGINE_CALLGRIND=1                 0 leaves out the instruction counts
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
quill_script=$(realpath "${1:-$top/build/src/quill-script}")
runs=${ENGINE_RUNS:-5}
callgrind=${ENGINE_CALLGRIND:-1}
command="bench/engine.sh"
source "$top/bench/table.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A show file of 200 events: "animations" one a second with every fourth an animation,
# "spread" text events one a second, "together" text events all at second 1.
write_show() {
  local name=$1 kind=$2 i
  {
    printf '" 200"\r\n'
    for i in $(seq 1 200); do
      if [ "$kind" = animations ] && [ $((i % 4)) -eq 0 ]; then
        printf '"%d\\A\\A#1\\0,50\\200,50\\100"\r\n' "$i"
      elif [ "$kind" = together ]; then
        printf '"1\\T\\5,5\\ EVENT %d"\r\n' "$i"
      else
        printf '"%d\\T\\5,5\\ EVENT %d"\r\n' "$i" "$i"
      fi
    done
    printf '\032'
  } >"$work/$name.SHW"
}
write_show TOGETHER together
write_show SPREAD spread
write_show ENGINE animations
printf '" 2"\r\n"0\\T\\5,5\\ GAP"\r\n"2000\\T\\6,5\\ END"\r\n\032' >"$work/GAP.SHW"

# The scripts: to the editor and load the show; the played ones then run it and move the
# virtual clock $2 seconds, to the show's end.
load_script() { printf 'press x\npress Down 2\npress Enter\npress F3\ntype %s\npress Enter\n' "$1"; }
played() { load_script "$1"; printf 'press F2\nwait %s\nscreen\n' "$2"; }
load_script ENGINE >"$work/base.script"
played TOGETHER 2 >"$work/together.script"
played SPREAD 201 >"$work/spread.script"
played ENGINE 201 >"$work/engine.script"
played GAP 10 >"$work/gap10.script"
played GAP 1000 >"$work/gap1000.script"

now_us() { echo $(($(date +%s%N) / 1000)); }

# Prints the median wall time in ms of script $1 (checked to reach the show's end unless $2,
# or to show the text $2 names when it is not "unchecked").
wall_ms() {
  local times=() start end
  for _ in $(seq 1 "$runs"); do
    start=$(now_us)
    (cd "$work" && "$quill_script" "$work/$1.script" >"$work/$1.out")
    end=$(now_us)
    if [ -z "${2:-}" ] && ! grep -q "THE END" "$work/$1.out"; then
      echo "the show of $1.script did not reach its end" >&2
      return 1
    fi
    if [ -n "${2:-}" ] && [ "$2" != unchecked ] && ! grep -q "$2" "$work/$1.out"; then
      echo "the show of $1.script does not show $2" >&2
      return 1
    fi
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) / 1000 }')")
  done
  echo "$1 (ms): ${times[*]}" >&2
  median "${times[@]}"
}

# Prints the instructions callgrind counts for script $1.
instructions() {
  (cd "$work" && valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$quill_script" "$work/$1.script" 2>&1 >/dev/null) | awk '/Collected :/ { print $NF }'
}

base=$(wall_ms base unchecked)
together=$(wall_ms together)
spread=$(wall_ms spread)
engine=$(wall_ms engine)
per_event=$(awk -v a="$base" -v b="$together" 'BEGIN { printf "%.3f ms", (b - a) / 200 }')
per_second=$(awk -v a="$together" -v b="$spread" 'BEGIN { printf "%.3f ms", (b - a) / 199 }')
show=$(awk -v a="$base" -v b="$engine" 'BEGIN { printf "%.0f ms", b - a }')
if [ "$callgrind" != 0 ] && command -v valgrind >/dev/null; then
  base_ir=$(instructions base)
  together_ir=$(instructions together)
  spread_ir=$(instructions spread)
  engine_ir=$(instructions engine)
  per_event+=$(awk -v a="$base_ir" -v b="$together_ir" 'BEGIN { printf ", %.0f instructions", (b - a) / 200 }')
  per_second+=$(awk -v a="$together_ir" -v b="$spread_ir" 'BEGIN { printf ", %.0f instructions", (b - a) / 199 }')
  show+=$(awk -v a="$base_ir" -v b="$engine_ir" 'BEGIN { printf ", %.1f million instructions", (b - a) / 1e6 }')
else
  per_event+=" (instructions not counted: no valgrind, or ENGINE_CALLGRIND=0)"
fi
table_row "Engine: the road of one show event (quill-script, virtual clock, 200 text events at once)" \
  "$per_event" "—" "$command"
table_row "Engine: one second of a show's wait on the virtual clock" "$per_second" "—" "$command"
table_row "Engine: a 200-event show with 50 animations of a 61 x 61 picture, unpaced" \
  "$show" "—" "$command"
gap10=$(wall_ms gap10 GAP)
gap1000=$(wall_ms gap1000 GAP)
table_row "Engine: a wait 1000 over an empty gap of a show (wait 10 over the same gap beside it)" \
  "$(awk -v a="$gap10" -v b="$gap1000" 'BEGIN { printf "%.1f ms, wait 10 %.1f ms: %.1f ×", b, a, b / a }')" \
  "≤ 3 × the wait 10" "$command"
