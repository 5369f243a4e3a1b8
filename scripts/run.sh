#!/usr/bin/env bash
# Installs what is missing, builds, and starts QUILLOMATIC in its window. The working
# directory is drive C:.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" "$top/build" -DQUIL_BUILD_TESTS=OFF
exec "$top/build/src/quillomatic" "$@"
