#!/usr/bin/env bash
# The web page's sizes and load times as rows of the performance table (bench/web_load.py says
# what is measured). Needs the built page (scripts/build-web.sh) and Chromium.
#
#   bench/web_load.sh [SITE]     (default: build-web in the source tree)
#   WEB_LOAD_RUNS=5              how many loads the medians are taken over
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
site=$(realpath -m "${1:-$top/build-web}")
[ -f "$site/site.js" ] || { echo "no built page in $site (run scripts/build-web.sh)" >&2; exit 1; }
exec python3 "$top/bench/web_load.py" chromium "$site" --runs "${WEB_LOAD_RUNS:-5}"
