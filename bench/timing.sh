# Timing helpers of the benchmark scripts (sourced): wall times in nanoseconds from bash's
# EPOCHREALTIME, medians, and peak resident memory from /usr/bin/time.
#
# The caller sets `work` (a scratch folder) before using peak_rss.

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
  tr ' ' '\n' <<<"$1" | grep . | median | awk '{ printf "%.2f", $1 / 1e6 }'
}

# median: the median of the numbers on standard input, one to a line.
median() {
  sort -n | awk '{ v[NR] = $1 } END { printf "%.6f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# paired_ratio BASE NAME: the median of the runs' own ratios, each run of NAME against the
# run of BASE made next to it (the lists are in the order run_timed filled them). The
# machine's drift over a minute moves it less than the ratio of the two medians.
paired_ratio() {
  paste -d' ' <(tr ' ' '\n' <<<"${times[$1]}" | grep .) <(tr ' ' '\n' <<<"${times[$2]}" | grep .) |
    awk '{ printf "%.6f\n", $2 / $1 }' | median | awk '{ printf "%.2f", $1 }'
}
