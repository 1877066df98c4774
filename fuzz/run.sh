#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60) over a copy
# of its seed corpus; the committed corpus is never grown. A crash leaves its reproducer
# in the artifact folder printed at the end, and the script exits non-zero.
#
#   fuzz/run.sh [SECONDS]
#
# Environment:
#   VYR_FUZZ_BUILD   build folder (default: build-fuzz in the source tree)
#   VYR_FUZZ_OUT     folder for the working corpora and crash artifacts (default: a new
#                    temporary folder, kept when something was found)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VYR_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-60}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "usage: fuzz/run.sh [SECONDS]" >&2; exit 2; }

echo "== building the fuzz targets in $build"
CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S "$root" -B "$build" -DVYR_FUZZ=ON -DVYR_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
jobs=(compact dump lz_expand install_list check export_json export_ics export_vcf export_csv)
cmake --build "$build" --target "${jobs[@]/#/fuzz_}" -j"$(nproc)" >/dev/null

out=${VYR_FUZZ_OUT:-$(mktemp -d "${TMPDIR:-/tmp}/vyr-fuzz-run.XXXXXX")}
mkdir -p "$out"
failed=()
for job in "${jobs[@]}"; do
  corpus=$out/corpus-$job
  artifacts=$out/artifacts-$job/
  rm -rf "$corpus"
  mkdir -p "$corpus" "$artifacts"
  cp "$root/fuzz/corpus/$job/"* "$corpus/"
  echo "== fuzz_$job for ${seconds}s"
  status=0
  (cd "$out" && "$build/fuzz/fuzz_$job" "$corpus" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -max_len=8192 -artifact_prefix="$artifacts" -print_final_stats=1) >"$out/fuzz_$job.log" 2>&1 || status=$?
  tail -n 12 "$out/fuzz_$job.log"
  if [[ $status -ne 0 ]] || compgen -G "$artifacts*" >/dev/null; then
    failed+=("fuzz_$job")
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "== FOUND PROBLEMS in ${failed[*]}: logs and reproducers in $out" >&2
  exit 1
fi
if [[ -n ${VYR_FUZZ_OUT:-} ]]; then
  echo "== no crash; corpora and logs in $out"
else
  echo "== no crash"
  rm -rf "$out"
fi
