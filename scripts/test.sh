#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build (window test
# included, and the web page built with Emscripten and tested in headless Chromium) and once
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/install-deps.sh" browser

"$top/scripts/build-web.sh"
"$top/scripts/build.sh" "$top/build" -DQUIL_WEB_PAGE="$top/build-web"
(cd "$top/build" && ctest --output-on-failure -j "$(nproc)")

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$top/scripts/build.sh" "$top/build-sanitize" -DQUIL_SANITIZE=ON -DQUIL_BUILD_WINDOW=OFF
(cd "$top/build-sanitize" && ctest --output-on-failure -j "$(nproc)")
