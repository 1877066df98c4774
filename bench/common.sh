# What the benchmark scripts share: sourced by bench/run.sh and bench/export.sh after they
# set `root`, `build` and `script` (their name, for messages).
#
# bench_setup builds vyrtool and make_large_file in $build (Release), makes a temporary
# folder `work` (kept with VYR_BENCH_KEEP=1) holding a private prefix with the regional
# settings of a US installation and the priority names of VYR.INI, so that the programs
# read them as on a user's machine and nothing of the caller's prefix is used, and writes
# the file at the allocation limit into `src` (`src_bytes` long).

bench_setup() {
  if [[ ! -x /usr/bin/time ]]; then
    echo "$script: /usr/bin/time is missing (Debian package 'time')" >&2
    exit 2
  fi
  echo "== building release binaries in $build"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVYR_TESTS=OFF >/dev/null
  cmake --build "$build" --target vyrtool make_large_file -j2 >/dev/null
  vyrtool=$build/vyrtool
  generator=$build/bench/make_large_file

  work=$(mktemp -d "${TMPDIR:-/tmp}/vyr-bench.XXXXXX")
  if [[ ${VYR_BENCH_KEEP:-0} == 1 ]]; then
    echo "== keeping $work"
  else
    trap 'rm -rf "$work"' EXIT
  fi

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

now_ns() { echo $(( ${EPOCHREALTIME//[.,]/} * 1000 )); }  # the radix follows the locale

# run_timed NAME OUT STDOUT CMD...: one timed run of CMD with OUT removed first and its
# standard output going to STDOUT; appends the wall time in nanoseconds to the list NAME.
# VYR_BENCH_VERBOSE=1 prints every run's time.
declare -A times
run_timed() {
  local name=$1 out=$2 stdout=$3
  shift 3
  rm -f "$out"
  # Each run starts with nothing dirty in the page cache, so that writeback of earlier
  # runs' output does not land in this one.
  sync
  local t0 t1
  t0=$(now_ns)
  "$@" >"$stdout" 2>/dev/null
  t1=$(now_ns)
  times[$name]+="$((t1 - t0)) "
  [[ ${VYR_BENCH_VERBOSE:-0} != 1 ]] || printf '  %-8s %8.2f ms\n' "$name" "$(awk -v t=$((t1 - t0)) 'BEGIN { print t / 1e6 }')"
}

# peak_rss OUT STDOUT CMD...: peak resident memory of CMD in KiB.
peak_rss() {
  local out=$1 stdout=$2
  shift 2
  rm -f "$out"
  /usr/bin/time -f %M -o "$work/rss" "$@" >"$stdout" 2>/dev/null
  cat "$work/rss"
}

median_ms() {
  tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2f", m / 1e6 }'
}
