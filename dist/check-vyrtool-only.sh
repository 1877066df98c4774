#!/usr/bin/env bash
# vyrtool alone, as a user who wants only the command line builds it (-DVYR_GUI=OFF
# -DVYR_TESTS=OFF): a configure in a fresh folder on which Qt, GoogleTest and the X
# server's and OpenGL's libraries cannot be found (their find_package disabled, and
# CMAKE_PREFIX_PATH pointing nowhere), the build of vyrtool, its module and its manual
# page, an install into a scratch root that holds nothing of the programs with windows,
# and the installed vyrtool, which links no Qt, exporting iCalendar from there.
#   dist/check-vyrtool-only.sh [BUILD_DIR]     (default: build-vyrtool, made anew)
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$src/build-vyrtool}
rm -rf "$build"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vyr-vyrtool-only.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYR_GUI=OFF -DVYR_TESTS=OFF \
  -DCMAKE_PREFIX_PATH=/nonexistent -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON -DCMAKE_DISABLE_FIND_PACKAGE_OpenGL=ON >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log"; fail "the configure without Qt, GoogleTest and X"; }
targets=(vyrtool vyrtool_ics package_changelog)
grep -q "^VYR_SCDOC:FILEPATH=.*scdoc$" "$build/CMakeCache.txt" && targets+=(man_pages)
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >"$scratch/build.log" 2>&1 ||
  { cat "$scratch/build.log"; fail "the build of vyrtool"; }
DESTDIR=$scratch/root cmake --install "$build" --prefix /usr >/dev/null

(cd "$scratch/root" && find . -type f | LC_ALL=C sort) >"$scratch/files"
cat "$scratch/files"
! grep -E "compact|setup|applications|icons|mime|metainfo" "$scratch/files" || fail "parts of the programs with windows installed"
! ldd "$scratch/root/usr/bin/vyrtool" "$scratch/root/usr/libexec/vyr/vyrtool-ics.so" | grep -iE "qt|libX|libGL" ||
  fail "vyrtool or its module links a library of the window system"
(cd "$scratch" && root/usr/bin/vyrtool export --format ics "$src/samples/current.vyr" tasks.ics) || fail "the export"
[ "$(head -n 1 "$scratch/tasks.ics" | tr -d '\r')" = BEGIN:VCALENDAR ] || fail "no iCalendar text written"
echo "vyrtool builds, installs and runs without Qt, GoogleTest and X"
