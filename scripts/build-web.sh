#!/usr/bin/env bash
# Installs what is missing (Debian's emscripten and node-acorn), builds QUILLOMATIC for the web
# browser and writes the page into build-web/: index.html, page.js, page.css, quillomatic.js,
# quillomatic.wasm and quillomatic.data (the demo drive). Nothing is downloaded while building.
# The CMake build tree is build-web-cmake/. Serve the page with scripts/serve-web.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" web

# emcc's node finds Debian's JavaScript modules (acorn) here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S "$top" -B "$top/build-web-cmake" -DCMAKE_BUILD_TYPE=Release \
  -DQUIL_WEB_SITE="$top/build-web" >/dev/null
cmake --build "$top/build-web-cmake" -j "${QUIL_JOBS:-$(nproc)}"
echo "The page is in $top/build-web (serve it with scripts/serve-web.sh)"
