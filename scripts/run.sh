#!/usr/bin/env bash
# Installs what is missing, builds, and starts QUILLOMATIC in its window.
#   run.sh [--drive DIR] [PROGRAM OPTIONS...]
# Drive C: is DIR when given, else the folder QUIL_DRIVE_C names when it is set, else the
# per-user demo drive ${XDG_DATA_HOME:-~/.local/share}/quillomatic, which is filled with the
# files of examples/ that it does not hold yet (the user's own files are never replaced).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
drive=
if [[ ${1:-} == --drive ]]; then
  [[ $# -ge 2 ]] || { echo "run.sh: --drive needs a folder" >&2; exit 2; }
  drive=$2
  shift 2
  [[ -d $drive ]] || { echo "run.sh: $drive is not a folder" >&2; exit 2; }
elif [[ -z ${QUIL_DRIVE_C:-} ]]; then
  drive=${XDG_DATA_HOME:-$HOME/.local/share}/quillomatic
  copied=$("$top/scripts/fill-drive.sh" "$top/examples" "$drive")
  [[ -z $copied ]] || echo "run.sh: demo files copied to $drive: ${copied//$'\n'/ }"
fi
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" >/dev/null
cmake --build "$top/build" --target quillomatic -j "$(nproc)"
if [[ -n $drive ]]; then
  cd "$drive"
fi
exec "$top/build/src/quillomatic" "$@"
