#!/usr/bin/env bash
# Fails, naming the files, when a C++ file under src/, tests/, bench/, fuzz/ or tools/ is not
# formatted by the project's .clang-format. Prefers clang-format 14, the version the tree is
# formatted with.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tool=clang-format
command -v clang-format-14 >/dev/null 2>&1 && tool=clang-format-14
if ! command -v "$tool" >/dev/null 2>&1; then
  echo "clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
mapfile -d '' files < <(find src tests bench fuzz tools \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
if ! "$tool" --dry-run --Werror "${files[@]}"; then
  echo "Not formatted (fix with: $tool -i FILE): see above" >&2
  exit 1
fi
echo "Format check: ${#files[@]} files formatted ($("$tool" --version | head -1))"
