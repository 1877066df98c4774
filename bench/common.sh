# What the benchmarks share: sourced by each script of bench/ after it sets `root`, `build`
# and `script` (its name, for messages); it brings the timing helpers of bench/timing.sh.
#
# bench_build TARGET... configures $build (Release, no tests) and builds the targets.
# bench_workspace makes the temporary folder `work`, removed at exit unless
# VYR_BENCH_KEEP=1.
# bench_setup, for the benchmarks of the file at the allocation limit, builds vyrtool and
# make_large_file, makes `work` holding a private prefix with the regional settings of a
# US installation and the priority names of VYR.INI, so that the programs read them as on
# a user's machine and nothing of the caller's prefix is used, and writes the file at the
# allocation limit into `src` (`src_bytes` long).

bench_build() {
  echo "== building release binaries in $build"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVYR_TESTS=OFF >/dev/null
  cmake --build "$build" --target "$@" -j"$(nproc)" >/dev/null
}

bench_workspace() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/vyr-bench.XXXXXX")
  if [[ ${VYR_BENCH_KEEP:-0} == 1 ]]; then
    echo "== keeping $work"
  else
    trap 'rm -rf "$work"' EXIT
  fi
}

bench_setup() {
  if [[ ! -x /usr/bin/time ]]; then
    echo "$script: /usr/bin/time is missing (Debian package 'time')" >&2
    exit 2
  fi
  bench_build vyrtool make_large_file
  vyrtool=$build/vyrtool
  generator=$build/bench/make_large_file
  bench_workspace

  export VYR_PREFIX=$work/prefix
  mkdir -p "$VYR_PREFIX/drive_c/WINDOWS"
  printf '[intl]\r\nsShortDate=M/d/yy\r\ns1159=AM\r\ns2359=PM\r\nsTime=:\r\niTime=0\r\niTLZero=0\r\n' \
    >"$VYR_PREFIX/drive_c/WINDOWS/WIN.INI"
  printf '[Vyr]\r\nAL=Urgent\r\nAM=High\r\nAN=Normal\r\nAO=Low\r\nAP=Someday\r\nI=15\r\nH=3\r\n' \
    >"$VYR_PREFIX/drive_c/WINDOWS/VYR.INI"

  src=$work/large.vyr
  "$generator" "$src"
  src_bytes=$(stat -c %s "$src")
}

# shellcheck source=bench/timing.sh
source "$root/bench/timing.sh"
