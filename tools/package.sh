#!/usr/bin/env bash
# Builds the Debian packages recallpad and keeperpage: a Release build with Debian's hardening
# flags in build-pkg/, then CPack. Prints the paths of the two .deb files, one a line, on stdout.
#   tools/package.sh            build-pkg/packages/recallpad_*.deb and keeperpage_*.deb
# JOBS=<n> limits the parallel build (default: all cores).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build="build-pkg"
jobs=${JOBS:-$(nproc)}
log() { echo "package: $*" >&2; }

# Debian's own compiler and linker flags (fortify, stack protector, relro/now, PIE) so the
# binaries pass lintian's hardening checks like any package built by dpkg-buildpackage.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cflags=$(dpkg-buildflags --get CFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Compiler chatter goes to a log; its end is shown when a step fails.
mkdir -p "$build"
build_log="$build/package-build.log"
: >"$build_log"
quietly() {
  if ! "$@" >>"$build_log" 2>&1; then
    tail -n 60 "$build_log" >&2
    log "failed: $* (whole log: $build_log)"
    exit 1
  fi
}

log "configuring $build/"
quietly cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DRECALLPAD_WERROR=OFF -DRECALLPAD_SANITIZE=OFF -DRECALLPAD_BUILD_BENCH=OFF \
  -DRECALLPAD_SUPPORT_CONF_IN_SYSCONFDIR=ON \
  -DCMAKE_C_FLAGS="$cppflags $cflags" \
  -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"

log "building with $jobs jobs"
quietly cmake --build "$build" -j "$jobs" --target package_payload

# Every installed file must belong to one of the two packages: a rule without COMPONENT lands in
# "Unspecified", which CPack leaves out without a word.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/all" >/dev/null
for c in recallpad keeperpage; do
  cmake --install "$build" --prefix "$stage/parts" --component "$c" >/dev/null
done
(cd "$stage/all" && find . ! -type d | sort) >"$stage/all.txt"
(cd "$stage/parts" && find . ! -type d | sort) >"$stage/parts.txt"
if ! diff -u "$stage/all.txt" "$stage/parts.txt" >"$stage/diff.txt"; then
  log "these installed files belong to no package (install() without COMPONENT recallpad|keeperpage):"
  grep '^-\./' "$stage/diff.txt" | sed 's/^-\./  \/usr/' >&2
  exit 1
fi

log "running cpack"
rm -rf "$build/packages"
quietly cpack --config "$build/CPackConfig.cmake" -G DEB
shopt -s nullglob
debs=("$PWD/$build"/packages/*.deb)
if [ ${#debs[@]} -ne 2 ]; then
  log "expected 2 packages, got ${#debs[@]}: ${debs[*]}"
  exit 1
fi
printf '%s\n' "${debs[@]}"
