#!/usr/bin/env bash
# The web page's sizes and load times as rows of the performance table (bench/web_load.py says
# what is measured). Needs the built page (scripts/build-web.sh) and Chromium.
#
#   bench/web_load.sh [SITE]     (default: build-web in the source tree)
#   WEB_LOAD_RUNS=5              how many loads the medians are taken over
#   WEB_CPU_SECONDS=10           how long each wait's CPU is measured
#   WEB_WINDOW_FIRST_PICTURE=MS  the window's start-up figure (bench/startup.sh) and its title's
#   WEB_WINDOW_TITLE_CPU=PERCENT CPU (bench/idle_cpu.sh), to give the page's against them
#                                (bench/run-all.sh passes its own)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
site=$(realpath -m "${1:-$top/build-web}")
[ -f "$site/site.js" ] || { echo "no built page in $site (run scripts/build-web.sh)" >&2; exit 1; }
window=()
[ -n "${WEB_WINDOW_FIRST_PICTURE:-}" ] && window+=(--window-first-picture "$WEB_WINDOW_FIRST_PICTURE")
[ -n "${WEB_WINDOW_TITLE_CPU:-}" ] && window+=(--window-title-cpu "$WEB_WINDOW_TITLE_CPU")
exec python3 "$top/bench/web_load.py" chromium "$site" --runs "${WEB_LOAD_RUNS:-5}" \
  --cpu-seconds "${WEB_CPU_SECONDS:-10}" "${window[@]}"
