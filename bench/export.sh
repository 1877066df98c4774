#!/usr/bin/env bash
# Benchmarks of the check and the export on a data file at the block allocation limit
# (60001 blocks, 14,160,236 bytes), each against the job it is measured by, in one run:
# `vyrtool check` against `vyrtool compact --no-sync` of the same file (the same walk,
# writing nothing), and `vyrtool export --format json --no-sync` and `--format csv` against
# `vyrtool dump --no-sync` (neither waiting for the disk), and the times of `--format ics`
# and `--format vcf`, recorded against the dump too. Prints a table of median times, peak
# resident memory and ratios.
#
#   bench/export.sh [REPETITIONS]       (default 11)
#
# Environment:
#   VYR_BENCH_BUILD   build folder (default: build-bench in the source tree), configured
#                     with CMAKE_BUILD_TYPE=Release
#   VYR_BENCH_KEEP=1  keep the temporary folder with the generated file and outputs
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VYR_BENCH_BUILD:-$root/build-bench}
reps=${1:-11}
[[ $reps =~ ^[1-9][0-9]*$ ]] || { echo "usage: bench/export.sh [REPETITIONS]" >&2; exit 2; }
script=bench/export.sh
source "$root/bench/common.sh"
bench_setup

# The file must check clean: exit status 0, no finding.
if ! "$vyrtool" check "$src" >"$work/check.txt"; then
  echo "bench/export.sh: the generated file does not check clean:" >&2
  cat "$work/check.txt" >&2
  exit 1
fi

compact_cmd=("$vyrtool" compact --no-sync "$src" "$work/out.vyr")
check_cmd=("$vyrtool" check "$src")
dump_cmd=("$vyrtool" dump --no-sync "$src" "$work/dump.txt")
export_cmd=("$vyrtool" export --format json --no-sync "$src" "$work/export.json")
csv_cmd=("$vyrtool" export --format csv --no-sync "$src" "$work/export.csv")
ics_cmd=("$vyrtool" export --format ics --no-sync "$src" "$work/export.ics")
vcf_cmd=("$vyrtool" export --format vcf --no-sync "$src" "$work/export.vcf")

# alternate BASE OUT_BASE NAME OUT CMD_BASE_ARRAY CMD_ARRAY: one warm-up run each, then
# REPETITIONS runs of the two in turn; then the peak RSS of each into rss[BASE], rss[NAME].
declare -A rss
alternate() {
  local base=$1 base_out=$2 name=$3 out=$4
  local -n base_cmd=$5 cmd=$6
  run_timed warm "$base_out" /dev/null "${base_cmd[@]}"
  run_timed warm "$out" /dev/null "${cmd[@]}"
  for ((i = 0; i < reps; ++i)); do
    run_timed "$base" "$base_out" /dev/null "${base_cmd[@]}"
    run_timed "$name" "$out" /dev/null "${cmd[@]}"
  done
  rss[$base]=$(peak_rss "$base_out" /dev/null "${base_cmd[@]}")
  rss[$name]=$(peak_rss "$out" /dev/null "${cmd[@]}")
}

echo "== check against compaction: $reps runs each, alternating"
alternate compact "$work/out.vyr" check "$work/none" compact_cmd check_cmd
echo "== JSON export against the dump: $reps runs each, alternating"
alternate dump "$work/dump.txt" export "$work/export.json" dump_cmd export_cmd
# Each format against runs of the dump of its own, so that each pairing is of neighbours.
echo "== CSV export against the dump: $reps runs each, alternating"
alternate dump_csv "$work/dump.txt" csv "$work/export.csv" dump_cmd csv_cmd
echo "== iCalendar and vCard exports against the dump (recorded): $reps runs each, alternating"
alternate dump_ics "$work/dump.txt" ics "$work/export.ics" dump_cmd ics_cmd
alternate dump_vcf "$work/dump.txt" vcf "$work/export.vcf" dump_cmd vcf_cmd

echo
echo "machine: $(nproc) CPUs, $(uname -sr); $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "source:  $src_bytes bytes, $((src_bytes / 236)) blocks; dump $(stat -c %s "$work/dump.txt") bytes," \
  "JSON $(stat -c %s "$work/export.json"), CSV $(stat -c %s "$work/export.csv"), iCalendar" \
  "$(stat -c %s "$work/export.ics"), vCard $(stat -c %s "$work/export.vcf") bytes"
echo
# ratio: of the two medians; paired: the median of the runs' own ratios, which the
# verdict takes (see paired_ratio in bench/timing.sh).
printf '%-22s %12s %14s %8s %8s  %s\n' operation "median ms" "peak RSS KiB" ratio paired target
rows() {  # rows BASELINE LABEL RSS MEASURED LABEL RSS MAX_RATIO
  local base_ms measured_ms ratio paired verdict
  base_ms=$(median_ms "${times[$1]}")
  measured_ms=$(median_ms "${times[$4]}")
  ratio=$(awk -v a="$measured_ms" -v b="$base_ms" 'BEGIN { printf "%.2f", a / b }')
  paired=$(paired_ratio "$1" "$4")
  verdict=$(awk -v r="$paired" -v m="$7" 'BEGIN { print (m == "") ? "recorded" : (r <= m) ? "met" : "MISSED" }')
  printf '%-22s %12s %14s %8s %8s  %s\n' "$2" "$base_ms" "$3" "" "" ""
  printf '%-22s %12s %14s %8s %8s  %s\n' "$5" "$measured_ms" "$6" "${ratio}x" "${paired}x" "${7:+<= $7x: }$verdict"
}
rows compact "compact --no-sync" "${rss[compact]}" check "vyrtool check" "${rss[check]}" 1.5
rows dump "dump --no-sync" "${rss[dump]}" export "export json --no-sync" "${rss[export]}" 2
rows dump_csv "dump --no-sync" "${rss[dump_csv]}" csv "export csv --no-sync" "${rss[csv]}" 2
rows dump_ics "dump --no-sync" "${rss[dump_ics]}" ics "export ics --no-sync" "${rss[ics]}" ""
rows dump_vcf "dump --no-sync" "${rss[dump_vcf]}" vcf "export vcf --no-sync" "${rss[vcf]}" ""
