#!/usr/bin/env bash
# Benchmarks of vyrtool on a data file at the block allocation limit (60001 blocks,
# 14,160,236 bytes): compaction with --no-sync against cp of the same file, the dump with
# --no-sync against cat writing the same number of bytes, and the durable runs (the
# result on the disk before the closing message) against dd conv=fsync of the same bytes.
# Prints a table of median times, peak resident memory and ratios.
#
#   bench/run.sh [REPETITIONS]       (default 11)
#
# Environment:
#   VYR_BENCH_BUILD   build folder (default: build-bench in the source tree), configured
#                     with CMAKE_BUILD_TYPE=Release
#   VYR_BENCH_KEEP=1  keep the temporary folder with the generated file and outputs
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VYR_BENCH_BUILD:-$root/build-bench}
reps=${1:-11}
[[ $reps =~ ^[1-9][0-9]*$ ]] || { echo "usage: bench/run.sh [REPETITIONS]" >&2; exit 2; }

script=bench/run.sh
# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
bench_setup

# The file must compact cleanly to exactly as many blocks: only messages 14 and 15 in
# the log, no message box, exit status 0.
status=0
"$vyrtool" compact --raw-log "$src" "$work/check.vyr" >"$work/check.log" 2>"$work/check.err" || status=$?
expected_log=$(printf 'Compacting %s...\r\n' "$src")
if [[ $status -ne 0 || -s $work/check.err || $(stat -c %s "$work/check.vyr") -ne $src_bytes ]] ||
   ! head -c ${#expected_log} "$work/check.log" | cmp -s - <(printf '%s' "$expected_log") ||
   grep -q '\*' "$work/check.log"; then
  echo "bench/run.sh: the generated file did not compact cleanly (status $status):" >&2
  cat "$work/check.err" "$work/check.log" >&2
  exit 1
fi

cp_cmd=(cp --reflink=never "$src" "$work/copy.vyr")
compact_cmd=("$vyrtool" compact --no-sync "$src" "$work/out.vyr")
# The durable run against a durable copy of the same bytes.
dd_cmd=(dd if="$src" of="$work/copy.vyr" bs=128K conv=fsync status=none)
durable_cmd=("$vyrtool" compact "$src" "$work/out.vyr")

echo "== compaction: $reps runs each, alternating"
run_timed warm "$work/copy.vyr" /dev/null "${cp_cmd[@]}"
run_timed warm "$work/out.vyr" /dev/null "${compact_cmd[@]}"
for ((i = 0; i < reps; ++i)); do
  run_timed cp "$work/copy.vyr" /dev/null "${cp_cmd[@]}"
  run_timed compact "$work/out.vyr" /dev/null "${compact_cmd[@]}"
  run_timed dd "$work/copy.vyr" /dev/null "${dd_cmd[@]}"
  run_timed durable "$work/out.vyr" /dev/null "${durable_cmd[@]}"
done
rss_cp=$(peak_rss "$work/copy.vyr" /dev/null "${cp_cmd[@]}")
rss_compact=$(peak_rss "$work/out.vyr" /dev/null "${compact_cmd[@]}")

# The dump of the same file; cat writes its bytes into a new file through its standard
# output.
if ! "$vyrtool" dump "$src" "$work/dump.txt" >/dev/null 2>"$work/dump.err"; then
  echo "bench/run.sh: vyrtool dump failed:" >&2
  cat "$work/dump.err" >&2
  exit 1
fi
dump_bytes=$(stat -c %s "$work/dump.txt")
cp "$work/dump.txt" "$work/dump-source.txt"
cat_cmd=(cat "$work/dump-source.txt")
dump_cmd=("$vyrtool" dump --no-sync "$src" "$work/dump.txt")
dd_text_cmd=(dd if="$work/dump-source.txt" of="$work/cat.txt" bs=128K conv=fsync status=none)
durable_dump_cmd=("$vyrtool" dump "$src" "$work/dump.txt")
echo "== dump: $reps runs each, alternating"
run_timed warm "$work/cat.txt" "$work/cat.txt" "${cat_cmd[@]}"
run_timed warm "$work/dump.txt" /dev/null "${dump_cmd[@]}"
for ((i = 0; i < reps; ++i)); do
  run_timed cat "$work/cat.txt" "$work/cat.txt" "${cat_cmd[@]}"
  run_timed dump "$work/dump.txt" /dev/null "${dump_cmd[@]}"
  run_timed ddtext "$work/cat.txt" /dev/null "${dd_text_cmd[@]}"
  run_timed durabledump "$work/dump.txt" /dev/null "${durable_dump_cmd[@]}"
done
rss_cat=$(peak_rss "$work/cat.txt" "$work/cat.txt" "${cat_cmd[@]}")
rss_dump=$(peak_rss "$work/dump.txt" /dev/null "${dump_cmd[@]}")

verdict() {  # verdict RATIO MAX_RATIO RSS_KIB
  awk -v r="$1" -v m="$2" -v k="$3" 'BEGIN { print (r <= m && k < 8192) ? "met" : "MISSED" }'
}

echo
echo "machine: $(nproc) CPUs, $(uname -sr); $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "source:  $src_bytes bytes, $((src_bytes / 236)) blocks"
echo
# ratio: of the two medians; paired: the median of the runs' own ratios, which the
# verdict takes (see paired_ratio in bench/timing.sh).
printf '%-18s %12s %14s %8s %8s  %s\n' operation "median ms" "peak RSS KiB" ratio paired "target"
# rows BASELINE BASELINE_LABEL BASELINE_RSS MEASURED MEASURED_LABEL MEASURED_RSS MAX_RATIO
rows() {
  local base_ms measured_ms ratio paired
  base_ms=$(median_ms "${times[$1]}")
  measured_ms=$(median_ms "${times[$4]}")
  ratio=$(awk -v a="$measured_ms" -v b="$base_ms" 'BEGIN { printf "%.2f", a / b }')
  paired=$(paired_ratio "$1" "$4")
  printf '%-18s %12s %14s %8s %8s  %s\n' "$2" "$base_ms" "$3" "" "" ""
  printf '%-18s %12s %14s %8s %8s  %s\n' "$5" "$measured_ms" "$6" "${ratio}x" "${paired}x" \
    "<= $7x, < 8 MiB: $(verdict "$paired" "$7" "$6")"
}
rows cp "cp" "$rss_cp" compact "compact --no-sync" "$rss_compact" 1.6
rows cat "cat ($dump_bytes B)" "$rss_cat" dump "dump --no-sync" "$rss_dump" 2.5
rows dd "dd conv=fsync" "" durable "vyrtool compact" "$rss_compact" 1.5
rows ddtext "dd conv=fsync text" "" durabledump "vyrtool dump" "$rss_dump" 1.5
