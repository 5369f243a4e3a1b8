#!/usr/bin/env bash
# Installs what is missing, then checks everything: the format of the sources, the web page
# built with Emscripten, a normal build whose program warnings are errors (window test and the
# web page's test in headless Chromium included), a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, and one with ThreadSanitizer, each running the whole suite; once,
# the Debian package (scripts/package.sh, lintian included) and the installed application
# (tests/install/install_check.sh); then a smoke run of every fuzz target (scripts/fuzz.sh).
# QUIL_JOBS sets the parallel jobs (default: all processors).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${QUIL_JOBS:-$(nproc)}
export QUIL_JOBS=$jobs
"$top/scripts/install-deps.sh"
"$top/scripts/install-deps.sh" browser
"$top/scripts/install-deps.sh" package

step() { printf '\n== %s\n' "$*"; }

step "format"
"$top/scripts/check-format.sh"

step "web page (Emscripten)"
"$top/scripts/build-web.sh"

step "normal build, warnings as errors, window test, web page test"
"$top/scripts/build.sh" "$top/build" -DQUIL_WARNINGS_AS_ERRORS=ON -DQUIL_WEB_PAGE="$top/build-web"
(cd "$top/build" && ctest --output-on-failure -j "$jobs")

step "the installed application and the Debian package"
"$top/scripts/package.sh"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$top/build/CMakeCache.txt")
"$top/tests/install/install_check.sh" "$top/build" \
  "$top/dist/quillomatic_${version}_$(dpkg --print-architecture).deb"

step "AddressSanitizer + UndefinedBehaviorSanitizer"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$top/scripts/build.sh" "$top/build-sanitize" -DQUIL_SANITIZE=ON -DQUIL_BUILD_WINDOW=OFF
(cd "$top/build-sanitize" && ctest --output-on-failure -j "$jobs")

step "ThreadSanitizer"
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
"$top/scripts/build.sh" "$top/build-tsan" -DQUIL_SANITIZE_THREAD=ON -DQUIL_BUILD_WINDOW=OFF
# ThreadSanitizer needs a fixed address layout on kernels with wide address randomisation.
no_aslr=()
setarch "$(uname -m)" -R true 2>/dev/null && no_aslr=(setarch "$(uname -m)" -R)
(cd "$top/build-tsan" && "${no_aslr[@]}" ctest --output-on-failure -j "$jobs")

step "fuzz targets: a smoke run of each"
"$top/scripts/fuzz.sh"

step "all checks passed"
