#!/usr/bin/env bash
# Installs what is missing (Debian's emscripten and node-acorn, and what the native converter
# of the title's artwork needs), builds QUILLOMATIC for the web browser and writes the page
# into build-web/: index.html, page.js, page.css, quillomatic.js, quillomatic.wasm and
# quillomatic.data (the demo drive). Nothing is downloaded while building. The CMake build
# trees are build-web-tools/ (the native converter) and build-web-cmake/. Serve the page with
# scripts/serve-web.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" web

jobs=${QUIL_JOBS:-$(nproc)}

# The converter that turns the title's artwork into program data runs on this machine.
cmake -S "$top" -B "$top/build-web-tools" -DCMAKE_BUILD_TYPE=Release -DQUIL_BUILD_TESTS=OFF \
  -DQUIL_BUILD_WINDOW=OFF >/dev/null
cmake --build "$top/build-web-tools" -j "$jobs" --target quill-picture-source

# emcc's node finds Debian's JavaScript modules (acorn) here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S "$top" -B "$top/build-web-cmake" -DCMAKE_BUILD_TYPE=Release \
  -DQUIL_WEB_SITE="$top/build-web" \
  -DQUIL_PICTURE_SOURCE="$top/build-web-tools/src/quill-picture-source" >/dev/null
cmake --build "$top/build-web-cmake" -j "$jobs"
echo "The page is in $top/build-web (serve it with scripts/serve-web.sh)"
