#!/usr/bin/env bash
# The web page in headless Chromium: keys pressed through the page's test hook reach the
# program, and the canvas then has the same pixels as the headless machine's PNG after the
# same keys, shown at 4:3, and the page was given the same tones to play; a file picked on the page is on drive C: after the page is loaded
# again (kept in the browser's storage).
#
#   web_page_test.sh SITE QUILL_SCRIPT QUILL_PNG_COMPARE [CHROMIUM]
#
# SITE is the built page (scripts/build-web.sh writes build-web/).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(realpath "$1")
quill_script=$(realpath "$2")
png_compare=$(realpath "$3")
chromium=${4:-chromium}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ -f "$site/index.html" ] && [ -f "$site/quillomatic.wasm" ] ||
  fail "no built page in $site (run scripts/build-web.sh)"

# Each case: the keys as the browser names them, and as quill-script's press commands.
cases=(
  'menu|["x","ArrowDown","ArrowDown"]|x Down Down'
  'editor|["x","ArrowDown","ArrowDown","Enter","F1","1","Enter"]|x Down Down Enter F1 1 Enter'
  'refused-quote|["x","ArrowDown","ArrowDown","Enter","F1","1","Enter","Z","\""]|x Down Down Enter F1 1 Enter Z "'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name browser_keys script_keys <<<"$entry"
  mkdir "$work/$name"
  for key in $script_keys; do echo "press $key"; done >"$work/$name/keys.script"
  printf 'png %s\nsounds\n' "$work/$name/expected.png" >>"$work/$name/keys.script"
  (cd "$work/$name" && "$quill_script" keys.script >expected.tones) ||
    fail "$name: quill-script could not make the expected picture"

  shown=$(python3 "$here/page_driver.py" "$chromium" "$site" picture "$browser_keys" \
    "$work/$name/canvas.png" --tones "$work/$name/page.tones") || fail "$name: $shown"
  "$png_compare" --pixels "$work/$name/canvas.png" "$work/$name/expected.png" \
    2>"$work/compare.err" ||
    fail "$name: the canvas differs from the headless PNG: $(cat "$work/compare.err")"
  # Shown at 4:3, whatever the canvas's own size (640 x 200 or 320 x 200).
  python3 -c "import sys; w, h = map(float, sys.argv[1].split('x')); sys.exit(abs(w / h - 4 / 3) > 0.01)" \
    "$shown" || fail "$name: the canvas is shown at $shown, not 4:3"
  diff "$work/$name/expected.tones" "$work/$name/page.tones" >"$work/tones.diff" ||
    fail "$name: the page's tones (>) differ from the headless machine's (<): $(cat "$work/tones.diff")"
  echo "$name: the canvas matches the headless PNG, shown at $shown;" \
    "$(wc -l <"$work/$name/page.tones") tones as on the headless machine"
done

printf 'QUILLOMATIC TEST FILE\r\n' >"$work/kept.shw"
result=$(python3 "$here/page_driver.py" "$chromium" "$site" keep-file "$work/kept.shw") ||
  fail "drive C:: $result"
echo "drive C:: a picked file is still there after loading the page again"
