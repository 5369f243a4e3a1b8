#!/usr/bin/env bash
# The web page in headless Chromium: keys pressed through the page's test hook reach the
# program, and then the canvas has the same pixels as the headless machine's PNG after the
# same keys and is shown at 4:3, the page was given the same tones to play and started a Web
# Audio oscillator for each one that is no rest, and the printer received the same text; the headless machine's drive C: is the demo drive, as the page's
# is. Files the program writes (QUIL.DFT of the configuration dialog, a show saved by the
# editor) and a file picked on the page are still on drive C: after the page is loaded again
# (kept in the browser's storage), with the same bytes.
#
#   web_page_test.sh SITE DEMO_DRIVE QUILL_SCRIPT QUILL_PNG_COMPARE [CHROMIUM]
#
# SITE is the built page (scripts/build-web.sh writes build-web/), DEMO_DRIVE the folder it
# packs as the demo drive.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(realpath "$1")
demo=$(realpath -m "$2")
quill_script=$(realpath "$3")
png_compare=$(realpath "$4")
chromium=${5:-chromium}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ -f "$site/index.html" ] && [ -f "$site/quillomatic.wasm" ] ||
  fail "no built page in $site (run scripts/build-web.sh)"

# The printer command's text of what the page's printer received: CR LF ends lines, the
# characters are code page 437.
printed_text() {
  python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
lines = data.split(b"\r\n")
if lines[-1] == b"":
    lines.pop()
sys.stdout.write("".join(line.decode("cp437") + "\n" for line in lines))' "$1"
}

# The browser's names (KeyboardEvent.key) of quill-script's key names, as a JSON list.
browser_keys() {
  python3 -c '
import json, sys
names = {"Down": "ArrowDown", "Up": "ArrowUp", "Left": "ArrowLeft", "Right": "ArrowRight",
         "Esc": "Escape", "PgUp": "PageUp", "PgDn": "PageDown", "Ins": "Insert",
         "Del": "Delete"}
print(json.dumps([names.get(k, k) for k in sys.argv[1:]]))' "$@"
}

# Runs quill-script's press commands for KEYS in DIR/drive (a copy of the demo drive), with
# the commands of the rest of the arguments after them.
run_headless() {
  local dir=$1 keys=$2
  shift 2
  mkdir -p "$dir/drive"
  if [ -d "$demo" ]; then cp -r "$demo/." "$dir/drive/"; fi
  {
    for key in $keys; do echo "press $key"; done
    printf '%s\n' "$@"
  } >"$dir/$$.script"
  (cd "$dir/drive" && "$quill_script" "../$$.script")
}

menu='x Down Down'
editor="$menu Enter"
# A show of one event: the text HELLO at row 5, column 5 at once.
one_event_show="$editor F1 M Y S H O W Enter T 0 Enter H E L L O Enter 5 , 5 Enter X"
instructions='x Down Down Down Down Enter'

# Each case: a name and the keys, as quill-script names them.
cases=(
  "menu|$menu"
  "edit-prompt|$editor F1 1 Enter"
  "refused-quote|$editor F1 1 Enter Z \""
  "show-run|$one_event_show F2"
  "demo-show-loaded|$editor F3 D E M O Enter"
  "documentation|$instructions Enter"
  "printed|$instructions Down Enter Enter"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name keys <<<"$entry"
  dir="$work/$name"
  mkdir -p "$dir"
  run_headless "$dir" "$keys" "png $dir/expected.png" sounds >"$dir/expected.tones" &&
    run_headless "$dir/printer" "$keys" printer >"$dir/expected.printed" ||
    fail "$name: quill-script could not run the keys"

  # shellcheck disable=SC2086  # the keys are words
  shown=$(python3 "$here/page_driver.py" "$chromium" "$site" picture "$(browser_keys $keys)" \
    "$dir/canvas.png" --tones "$dir/page.tones" --sounded "$dir/page.sounded" \
    --printed "$dir/page.lpt") || fail "$name: $shown"
  "$png_compare" --pixels "$dir/canvas.png" "$dir/expected.png" 2>"$work/compare.err" ||
    fail "$name: the canvas differs from the headless PNG: $(cat "$work/compare.err")"
  # Shown at 4:3, whatever the canvas's own size (640 x 200 or 320 x 200).
  python3 -c "import sys; w, h = map(float, sys.argv[1].split('x')); sys.exit(abs(w / h - 4 / 3) > 0.01)" \
    "$shown" || fail "$name: the canvas is shown at $shown, not 4:3"
  diff "$dir/expected.tones" "$dir/page.tones" >"$work/diff" ||
    fail "$name: the page's tones (>) differ from the headless machine's (<): $(cat "$work/diff")"
  awk '$1 != 0 { print $1 }' "$dir/expected.tones" >"$dir/expected.sounded"
  diff "$dir/expected.sounded" "$dir/page.sounded" >"$work/diff" ||
    fail "$name: the page's oscillators (>) differ from the tones that are no rest (<): $(cat "$work/diff")"
  printed_text "$dir/page.lpt" >"$dir/page.printed"
  diff "$dir/expected.printed" "$dir/page.printed" >"$work/diff" ||
    fail "$name: the page's printer (>) differs from the headless machine's (<): $(head -20 "$work/diff")"
  echo "$name: the canvas matches the headless PNG, shown at $shown;" \
    "$(wc -l <"$dir/page.tones") tones (sounded) and $(wc -l <"$dir/page.printed") printed lines as on" \
    "the headless machine"
done

# Files the program writes: a name, the keys, and the file they write on drive C:.
written=(
  # The configuration dialog: medium resolution, workspace A, update 5, saves on C, the
  # circle as it is.
  "configure|x Down Down Down Down Down Enter y m A Enter 5 Enter C Enter Enter|QUIL.DFT"
  "saved-show|$one_event_show F4 Y|MYSHOW.SHW"
)
for entry in "${written[@]}"; do
  IFS='|' read -r name keys file <<<"$entry"
  dir="$work/$name"
  run_headless "$dir" "$keys" >/dev/null || fail "$name: quill-script could not run the keys"
  [ -f "$dir/drive/$file" ] || fail "$name: the headless machine wrote no $file"
  # shellcheck disable=SC2086  # the keys are words
  result=$(python3 "$here/page_driver.py" "$chromium" "$site" keep-written \
    "$(browser_keys $keys)" "$dir/drive/$file") || fail "$name: $result"
  echo "$name: the page's $file is the headless machine's, and still there after loading the page again"
done

printf 'QUILLOMATIC TEST FILE\r\n' >"$work/kept.shw"
result=$(python3 "$here/page_driver.py" "$chromium" "$site" keep-file "$work/kept.shw") ||
  fail "drive C:: $result"
echo "drive C:: a picked file is still there after loading the page again"
