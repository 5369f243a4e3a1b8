#!/usr/bin/env bash
# Installs what is missing, builds, and starts QUILLOMATIC in its window.
#   run.sh [--drive DIR] [PROGRAM OPTIONS...]
# Drive C: is DIR when given, else the folder QUIL_DRIVE_C names when it is set, else the
# per-user demo drive ${XDG_DATA_HOME:-~/.local/share}/quillomatic, which is given the demo
# files that it does not hold yet (quillomatic --restore-demo: the user's own files are never
# replaced).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
drive=
if [[ ${1:-} == --drive ]]; then
  [[ $# -ge 2 ]] || { echo "run.sh: --drive needs a folder" >&2; exit 2; }
  drive=$2
  shift 2
  [[ -d $drive ]] || { echo "run.sh: $drive is not a folder" >&2; exit 2; }
fi
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" >/dev/null
cmake --build "$top/build" --target quillomatic -j "$(nproc)"
program=$top/build/src/quillomatic
if [[ -n $drive ]]; then
  cd "$drive"
  exec "$program" "$@"
elif [[ -n ${QUIL_DRIVE_C:-} ]]; then
  exec "$program" "$@"
fi
"$program" --restore-demo
exec "$program" --user-drive "$@"
