#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing QUILLOMATIC need, when
# they are missing. Needs root (or sudo) only when something has to be installed.
#   install-deps.sh          the native build, its tests and the window
#   install-deps.sh web      the web build (Emscripten, and a native compiler and libpng for
#                            the converter of the title's artwork)
#   install-deps.sh browser  the browser and Python for the web test
#   install-deps.sh package  the Debian package and the checks of the installed tree (lintian,
#                            the desktop's validators, the MIME database, man)
#   install-deps.sh bench    what the benchmarks need beyond the native build's packages
#                            (FFmpeg's command, which records the window)
set -euo pipefail

case "${1:-}" in
  web) packages=(cmake make g++ pkg-config libpng-dev zlib1g-dev emscripten node-acorn) ;;
  browser) packages=(chromium python3) ;;
  bench) packages=(ffmpeg) ;;
  package)
    packages=(dpkg-dev binutils lintian desktop-file-utils appstream shared-mime-info
              libglib2.0-bin man-db groff-base scdoc)
    ;;
  *)
    packages=(
      cmake g++ make pkg-config scdoc
      libpng-dev zlib1g-dev libstb-dev libcli11-dev libgif-dev libavcodec-dev libavformat-dev
      libsdl2-dev libx11-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      xvfb xauth xdotool
      tmux
      valgrind
      clang-format
      clang-14 libclang-rt-14-dev
    )
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo)
else
  echo "QUILLOMATIC needs these Debian packages, which are not installed: ${missing[*]}" >&2
  echo "Install them as root:  apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
