#!/usr/bin/env bash
# Serves the web page (build-web/, made by scripts/build-web.sh) on this machine only:
#   serve-web.sh [PORT]     then open http://127.0.0.1:PORT/ (PORT 8000 unless given)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$top/build-web/index.html" ] || { echo "No page yet: run scripts/build-web.sh first" >&2; exit 1; }
port=${1:-8000}
echo "QUILLOMATIC on http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$top/build-web"
