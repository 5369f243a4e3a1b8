#!/usr/bin/env bash
# Plays the demo show on the headless machine and writes three of its frames as PNGs into
# docs/demo/ for the README: tools/make_demo_frames.sh BUILD_DIR
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
script="$(cd "$1" && pwd)/src/quill-script"
drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
cp "$top"/examples/* "$drive"
mkdir -p "$top/docs/demo"
(cd "$drive" && "$script" - >/dev/null) <<SCRIPT
# Title, SLIDE SHOW, Load DEMO, Run
press x
press Down
press Down
press Enter
press F3
type DEMO
press Enter
press F2
wait 11
png $top/docs/demo/demo-question.png
type INK
press Enter
wait 3
press Enter
wait 3
png $top/docs/demo/demo-harbour.png
wait 17
png $top/docs/demo/demo-linked-show.png
SCRIPT

# The whole show as an animated GIF, as quill-export makes it.
(cd "$drive" && "$(dirname "$script")/quill-export" DEMO.SHW "$top/docs/demo/demo.gif" --answer INK)
