#!/usr/bin/env bash
# Configures and builds one build directory: build.sh DIR [CMAKE OPTIONS...]. QUIL_JOBS sets
# the parallel jobs (default: all processors).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
cmake -S "$top" -B "$dir" "$@" >/dev/null
cmake --build "$dir" -j "${QUIL_JOBS:-$(nproc)}"
