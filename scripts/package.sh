#!/usr/bin/env bash
# Builds the Debian package and the web page's archive into dist/:
#   dist/quillomatic_VERSION_ARCH.deb   a Release build with Debian's hardening flags, stripped,
#                                       installed under /usr, dependencies by dpkg-shlibdeps
#                                       (CPack's DEB generator), checked by lintian
#   dist/quillomatic-web-VERSION.zip    the web page (scripts/build-web.sh) for any static host
# Installs what is missing first. The build tree is build-package/. QUIL_JOBS sets the
# parallel jobs (default: all processors). Fails when lintian reports an error.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${QUIL_JOBS:-$(nproc)}
"$top/scripts/install-deps.sh"
"$top/scripts/install-deps.sh" package
build=$top/build-package
dist=$top/dist
mkdir -p "$dist"

# Debian's flags for a package (hardening, bind-now), without debugging information: the
# binaries are stripped anyway. GCC 12 at -O3 warns of overlapping copies inside std::string
# that cannot happen (-Wrestrict, its bug 105329): left out.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CXXFLAGS_MAINT_STRIP=-g
export DEB_CXXFLAGS_MAINT_APPEND=-Wno-restrict
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUIL_BUILD_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "$jobs"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$dist/quillomatic_${version}_${arch}.deb
rm -f "$deb"
(cd "$build" && cpack -G DEB -B "$build/cpack" >/dev/null)
mv "$build/cpack/quillomatic_${version}_${arch}.deb" "$deb"
echo "package: $deb"

# lintian's errors fail the build; its warnings and notes are printed (docs/packaging.md says
# which are expected and why).
lintian --fail-on error --display-info "$deb"
echo "lintian: no errors"

"$top/scripts/build-web.sh" >/dev/null
zip=$dist/quillomatic-web-${version}.zip
stage=$build/web/quillomatic-web-${version}
rm -rf "$build/web" "$zip"
mkdir -p "$stage"
cp -r "$top/build-web/." "$stage/"
(cd "$build/web" && cmake -E tar cf "$zip" --format=zip "quillomatic-web-${version}")
echo "web page: $zip"
