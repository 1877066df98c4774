#!/usr/bin/env bash
# Benchmark of the LZ expansion: a 10 MB file of mixed data compressed by Debian's
# mscompress, expanded by our LZOpenFile and CopyLZFile (bench/lz_copy, the copy as setup
# makes it) against Debian's msexpand on the same file, in alternation. Prints the median
# times and the ratio; the target is at least 40 times faster than msexpand.
#
#   bench/lz.sh [REPETITIONS]       (default 3; msexpand takes seconds a run)
#
# Environment:
#   VYR_BENCH_BUILD   build folder (default: build-bench in the source tree), configured
#                     with CMAKE_BUILD_TYPE=Release
#   VYR_BENCH_KEEP=1  keep the temporary folder with the files
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VYR_BENCH_BUILD:-$root/build-bench}
reps=${1:-3}
[[ $reps =~ ^[1-9][0-9]*$ ]] || { echo "usage: bench/lz.sh [REPETITIONS]" >&2; exit 2; }
for tool in mscompress msexpand; do
  command -v "$tool" >/dev/null || { echo "bench/lz.sh: $tool is missing (Debian package mscompress)" >&2; exit 2; }
done

script=bench/lz.sh
# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
bench_build lz_copy make_mixed_data
bench_workspace

"$build/bench/make_mixed_data" "$work/original" 10000000
mscompress "$work/original"
src=$work/original_

# Both must give the original back, byte for byte.
"$build/bench/lz_copy" "$src" "$work/ours"
msexpand <"$src" >"$work/theirs"
cmp "$work/original" "$work/ours"
cmp "$work/original" "$work/theirs"

ours_cmd=("$build/bench/lz_copy" "$src" "$work/ours")
theirs_cmd=(sh -c 'exec msexpand <"$1" >"$2"' msexpand "$src" "$work/theirs")
echo "== expansion: $reps runs each, alternating"
run_timed warm "$work/ours" /dev/null "${ours_cmd[@]}"
for ((i = 0; i < reps; ++i)); do
  run_timed msexpand "$work/theirs" /dev/null "${theirs_cmd[@]}"
  run_timed lz_copy "$work/ours" /dev/null "${ours_cmd[@]}"
done
rss_ours=$(peak_rss "$work/ours" /dev/null "${ours_cmd[@]}")

theirs_ms=$(median_ms "${times[msexpand]}")
ours_ms=$(median_ms "${times[lz_copy]}")
speedup=$(awk -v a="$theirs_ms" -v b="$ours_ms" 'BEGIN { printf "%.1f", a / b }')
verdict=$(awk -v s="$speedup" 'BEGIN { print (s >= 40) ? "met" : "MISSED" }')

echo
echo "machine: $(nproc) CPUs, $(uname -sr); $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "source:  $(stat -c %s "$src") bytes compressed, $(stat -c %s "$work/original") expanded"
echo
printf '%-22s %12s %14s\n' operation "median ms" "peak RSS KiB"
printf '%-22s %12s %14s\n' "msexpand" "$theirs_ms" ""
printf '%-22s %12s %14s\n' "LZOpenFile+CopyLZFile" "$ours_ms" "$rss_ours"
echo "speed-up: ${speedup}x (target >= 40x: $verdict)"
