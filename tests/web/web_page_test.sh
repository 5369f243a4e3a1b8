#!/usr/bin/env bash
# The web page in headless Chromium: keys pressed through the page's test hook reach the
# program, and then the canvas has the same pixels as the headless machine's PNG after the
# same keys and is shown at 4:3, the page was given the same tones to play and started a Web
# Audio oscillator for each one that is no rest, and the printer received the same text; the headless machine's drive C: is the demo drive, as the page's
# is. A file the program writes (QUIL.DFT of the configuration dialog) and a file picked on
# the page are still on drive C: after the page is loaded again (kept in the browser's
# storage).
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

# Each case: the keys as the browser names them, and as quill-script's press commands.
cases=(
  'menu|["x","ArrowDown","ArrowDown"]|x Down Down'
  'editor|["x","ArrowDown","ArrowDown","Enter","F1","1","Enter"]|x Down Down Enter F1 1 Enter'
  'refused-quote|["x","ArrowDown","ArrowDown","Enter","F1","1","Enter","Z","\""]|x Down Down Enter F1 1 Enter Z "'
  'documentation|["x","ArrowDown","ArrowDown","ArrowDown","ArrowDown","Enter","Enter"]|x Down Down Down Down Enter Enter'
  'printed|["x","ArrowDown","ArrowDown","ArrowDown","ArrowDown","Enter","ArrowDown","Enter","Enter"]|x Down Down Down Down Enter Down Enter Enter'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name browser_keys script_keys <<<"$entry"
  dir="$work/$name"
  mkdir -p "$dir/drive"
  if [ -d "$demo" ]; then cp -r "$demo/." "$dir/drive/"; fi
  for key in $script_keys; do echo "press $key"; done >"$dir/keys.script"
  cp "$dir/keys.script" "$dir/printer.script"
  printf 'png %s\nsounds\n' "$dir/expected.png" >>"$dir/keys.script"
  echo printer >>"$dir/printer.script"
  (cd "$dir/drive" && "$quill_script" ../keys.script >../expected.tones &&
    "$quill_script" ../printer.script >../expected.printed) ||
    fail "$name: quill-script could not run the keys"

  shown=$(python3 "$here/page_driver.py" "$chromium" "$site" picture "$browser_keys" \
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

# The configuration dialog: medium resolution, workspace A, update 5, saves on C, the circle
# as it is.
configure_keys='x Down Down Down Down Down Enter y m A Enter 5 Enter C Enter Enter'
configure_browser='["x","ArrowDown","ArrowDown","ArrowDown","ArrowDown","ArrowDown","Enter","y","m","A","Enter","5","Enter","C","Enter","Enter"]'
mkdir -p "$work/configure/drive"
for key in $configure_keys; do echo "press $key"; done >"$work/configure/keys.script"
(cd "$work/configure/drive" && "$quill_script" ../keys.script >/dev/null) ||
  fail "configure: quill-script could not run the keys"
[ -f "$work/configure/drive/QUIL.DFT" ] || fail "configure: the headless machine wrote no QUIL.DFT"
result=$(python3 "$here/page_driver.py" "$chromium" "$site" keep-written "$configure_browser" \
  "$work/configure/drive/QUIL.DFT") || fail "configure: $result"
echo "configure: the page's QUIL.DFT is the headless machine's, and still there after loading the page again"

printf 'QUILLOMATIC TEST FILE\r\n' >"$work/kept.shw"
result=$(python3 "$here/page_driver.py" "$chromium" "$site" keep-file "$work/kept.shw") ||
  fail "drive C:: $result"
echo "drive C:: a picked file is still there after loading the page again"
