#!/usr/bin/env bash
# Installs what is missing, builds, and starts QUILLOMATIC in its window. The working
# directory is drive C:.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" >/dev/null
cmake --build "$top/build" --target quillomatic -j "$(nproc)"
exec "$top/build/src/quillomatic" "$@"
