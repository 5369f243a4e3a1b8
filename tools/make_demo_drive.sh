#!/usr/bin/env bash
# Makes the demo drive's files with the program's own tools: the pictures and the screen image
# by quill-image from the PNGs in assets/, the two shows typed into the slide-show editor and
# saved with F4, and QUIL.DFT written by the configuration dialog (both through quill-script).
#
#   tools/make_demo_drive.sh BUILD_DIR            writes the files into examples/
#   tools/make_demo_drive.sh BUILD_DIR --check    makes them in a scratch folder and fails,
#                                                 naming the file, when one differs from
#                                                 examples/
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
mode=${2:-write}
image="$build/src/quill-image"
script="$build/src/quill-script"
made=(MARK.PIC BOAT.PIC STAGE.SCN DEMO.SHW PART2.SHW QUIL.DFT)

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$image" to-pic "$top/assets/title/mark.png" "$out/MARK.PIC" --palette 0 --bright >/dev/null
"$image" to-pic "$top/assets/demo/boat.png" "$out/BOAT.PIC" --palette 1 --background 1 >/dev/null
"$image" to-scn "$top/assets/demo/stage.png" "$out/STAGE.SCN" --palette 1 --background 1 \
  >/dev/null

# One event typed at the Edit prompt: its letter, its start time and the answers to its
# prompts, each ended with Enter.
event() {
  local letter=$1 time=$2
  shift 2
  printf 'press %s\ntype %s\npress Enter\n' "$letter" "$time"
  local answer
  for answer in "$@"; do
    printf 'type %s\npress Enter\n' "$answer"
  done
}

# A new show: Clear (F5, confirmed), Edit with the show's name, the events, the Edit exit and
# Save (F4) under that name.
show() {
  local name=$1 events=$2
  printf 'press F5\npress y\npress F1\ntype %s\npress Enter\n' "$name"
  printf '%s\n' "$events"
  printf 'press x\npress F4\npress y\n'
}

demo=$(
  event b 0 16
  event c 0 0
  event o 0 mark.pic 2
  event t 0 "QUILLOMATIC SLIDE SHOW" 3,c
  event m 0 2 0,130
  event r 1
  event a 1 2 0,130 250,130 60
  event p 1 T200O3L8CEGO4C
  event t 4 "A SHOW OF TIMED EVENTS" 5,c
  event m 7 2 250,130
  event m 8 2 130,60
  event q 10 "WHAT FILLS AN INKWELL?" 20,c INK
  event w 13 "PRESS A KEY FOR THE HARBOUR"
  event f 14
  event b 14 1
  event c 14 1
  event o 14 stage
  event o 14 boat.pic 1
  event v 15 150
  event m 15 1 0,127
  event a 16 1 0,127 140,127 35
  event p 17 T160O3L4GEC
  event a 18 1 140,127 140,150 23
  event t 20 "ON TO THE LINKED SHOW" 3,c
  event l 22 part2

)
part2=$(
  event f 0
  event b 0 16
  event c 0 0
  event o 0 mark.pic 3
  event t 1 "PART TWO: A LINKED SHOW" 3,c
  event m 1 3 130,96
  event p 2 T180O4L16CEGCEG
  event t 4 "THE END OF THE DEMO" 22,c

)

{
  echo "# Title, then the menu's SLIDE SHOW item"
  printf 'press x\npress Down\npress Down\npress Enter\n'
  show DEMO "$demo"
  show PART2 "$part2"
  echo "# Back to the menu, then CONFIGURE PROGRAM"
  printf 'press F10\npress y\n'
  printf 'press Down 5\npress Enter\n'
  printf 'press y\npress m\ntype c\npress Enter\ntype 8\npress Enter\ntype c\npress Enter\n'
  printf 'press Enter\n'
} >"$out/make.script"

(cd "$out" && "$script" make.script >"$out/make.log" 2>&1) || {
  cat "$out/make.log" >&2
  exit 1
}
for name in "${made[@]}"; do
  [[ -f "$out/$name" ]] || {
    echo "make_demo_drive: the program did not write $name" >&2
    tail -25 "$out/make.log" >&2
    exit 1
  }
done

if [[ $mode == --check ]]; then
  status=0
  for name in "${made[@]}"; do
    cmp -s "$out/$name" "$top/examples/$name" || {
      echo "examples/$name differs from what the tools make (tools/make_demo_drive.sh)" >&2
      status=1
    }
  done
  exit $status
fi
for name in "${made[@]}"; do
  cp "$out/$name" "$top/examples/$name"
done
