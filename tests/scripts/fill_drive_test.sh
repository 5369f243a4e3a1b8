#!/usr/bin/env bash
# The demo drive is copied into a user's folder without touching what the user has there.
set -euo pipefail
fill=$(cd "$(dirname "$0")/../../scripts" && pwd)/fill-drive.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
expect() { # DESCRIPTION EXPECTED ACTUAL
  if [[ $2 != "$3" ]]; then
    echo "FAIL: $1: expected [$2], got [$3]" >&2
    failures=$((failures + 1))
  fi
}

mkdir -p "$work/demo/SUB"
printf 'demo show' >"$work/demo/DEMO.SHW"
printf 'picture' >"$work/demo/MARK.PIC"
printf 'guide' >"$work/demo/quil.doc"
printf 'not a drive file' >"$work/demo/SUB/INNER.SHW"

# A fresh user: the folder is made and gets every file (folders inside are no drive files).
copied=$("$fill" "$work/demo" "$work/fresh/quillomatic" | sort | tr '\n' ' ')
expect "fresh: copied" "DEMO.SHW MARK.PIC quil.doc " "$copied"
expect "fresh: contents" "demo show" "$(cat "$work/fresh/quillomatic/DEMO.SHW")"
expect "fresh: no folder" "no" "$([[ -e $work/fresh/quillomatic/SUB ]] && echo yes || echo no)"
expect "fresh: second start copies nothing" "" "$("$fill" "$work/demo" "$work/fresh/quillomatic")"

# A user with own files: the same name in any case is the user's and stays as it is.
mkdir -p "$work/own"
printf 'my show' >"$work/own/demo.shw"
printf 'my guide' >"$work/own/QUIL.DOC"
copied=$("$fill" "$work/demo" "$work/own" | tr '\n' ' ')
expect "own: copied" "MARK.PIC " "$copied"
expect "own: show kept" "my show" "$(cat "$work/own/demo.shw")"
expect "own: guide kept" "my guide" "$(cat "$work/own/QUIL.DOC")"
expect "own: no second show" "no" "$([[ -e $work/own/DEMO.SHW ]] && echo yes || echo no)"

# A user's file deleted later comes back from the demo drive; one changed later stays.
printf 'changed' >"$work/fresh/quillomatic/MARK.PIC"
rm "$work/fresh/quillomatic/DEMO.SHW"
expect "again: copied" "DEMO.SHW" "$("$fill" "$work/demo" "$work/fresh/quillomatic")"
expect "again: changed kept" "changed" "$(cat "$work/fresh/quillomatic/MARK.PIC")"

exit $((failures > 0))
