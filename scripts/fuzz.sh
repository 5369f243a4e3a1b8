#!/usr/bin/env bash
# Builds the libFuzzer targets with clang 14 in build-fuzz and runs them.
#   fuzz.sh                            a smoke run of every target from its seed corpus
#                                      (QUIL_FUZZ_SECONDS a target, default 5)
#   fuzz.sh TARGET [LIBFUZZER OPTIONS] a long run of one target, say: fuzz.sh music -runs=10000000
# Targets are the folders of fuzz/corpus. Inputs found in a long run are kept in
# build-fuzz/corpus/TARGET; a failing input is written to build-fuzz/artifacts/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${QUIL_JOBS:-$(nproc)}
dir=$top/build-fuzz

if ! command -v clang++-14 >/dev/null 2>&1; then
  echo "fuzz.sh needs clang++-14 and libclang-rt-14-dev (scripts/install-deps.sh installs them)" >&2
  exit 1
fi
CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$dir" -DQUIL_FUZZ=ON -DQUIL_BUILD_TESTS=OFF \
  -DQUIL_BUILD_WINDOW=OFF >/dev/null
cmake --build "$dir" -j "$jobs" >/dev/null
mkdir -p "$dir/artifacts"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Runs one target on a working corpus and the seeds; the exit status is the fuzzer's.
run() {
  local target=$1 corpus=$2
  shift 2
  "$dir/fuzz/${target}_fuzz" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/artifacts/$target-" "$@" "$corpus" "$top/fuzz/corpus/$target"
}

if [ $# -gt 0 ]; then
  target=$1
  shift
  mkdir -p "$dir/corpus/$target"
  run "$target" "$dir/corpus/$target" -print_final_stats=1 "$@"
  exit
fi

seconds=${QUIL_FUZZ_SECONDS:-5}
failed=()
for seeds in "$top"/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  work=$(mktemp -d)
  log=$dir/smoke-$target.log
  if run "$target" "$work" -max_total_time="$seconds" >"$log" 2>&1; then
    echo "fuzz $target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log")"
  else
    echo "fuzz $target: FAILED (see $log)" >&2
    failed+=("$target")
  fi
  rm -rf "$work"
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz targets failed: ${failed[*]}" >&2; exit 1; }
