#!/usr/bin/env bash
# Benchmark of a whole scripted installation: setup installing the sample set into a
# fresh prefix on Qt's offscreen platform, driven by VYR_SCRIPT from its start to its end
# (path dialog, creation question, copy and expansion under the gauge, the Program
# Manager group, the success dialog), against msexpand expanding the same files into a
# folder by itself. Prints the median times; the target is at most 0.5 s for setup.
#
#   bench/setup.sh [REPETITIONS]       (default 11)
#
# Environment:
#   VYR_BENCH_BUILD   build folder (default: build-bench in the source tree), configured
#                     with CMAKE_BUILD_TYPE=Release
#   VYR_BENCH_KEEP=1  keep the temporary folder with the script, journal and prefix
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VYR_BENCH_BUILD:-$root/build-bench}
reps=${1:-11}
[[ $reps =~ ^[1-9][0-9]*$ ]] || { echo "usage: bench/setup.sh [REPETITIONS]" >&2; exit 2; }

script=bench/setup.sh
# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
bench_build setup
setup=$build/setup/setup
bench_workspace
mkdir -m 700 "$work/runtime"
printf 'press 1\npress yes\npress 2\n' >"$work/script"
export QT_QPA_PLATFORM=offscreen QT_QPA_OFFSCREEN_NO_GLX=1 XDG_RUNTIME_DIR=$work/runtime
export VYR_SCRIPT=$work/script VYR_JOURNAL=$work/journal VYR_PREFIX=$work/prefix
# The group's menu entries as an installation writes them, into the scratch folder.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config

install_cmd=(sh -c 'rm -rf "$VYR_PREFIX" && exec "$1"' setup "$setup")
expand_cmd=(sh -c 'rm -rf "$1" && mkdir "$1" && for f in "$2"/*_; do msexpand <"$f" >"$1/${f##*/}"; done' \
  expand "$work/expanded" "$root/samples/install")

# The run must install the set: the success dialog and a clean exit.
"${install_cmd[@]}"
grep -q "$(printf 'dialog\t1003')" "$work/journal" && [[ $(tail -n 1 "$work/journal") == $(printf 'exit\t0') ]] ||
  { echo "bench/setup.sh: the scripted installation did not succeed:" >&2; cat "$work/journal" >&2; exit 1; }

echo "== scripted installation: $reps runs each, alternating"
run_timed warm "$work/none" /dev/null "${install_cmd[@]}"
for ((i = 0; i < reps; ++i)); do
  run_timed msexpand "$work/none" /dev/null "${expand_cmd[@]}"
  run_timed setup "$work/none" /dev/null "${install_cmd[@]}"
done
rss=$(peak_rss "$work/none" /dev/null "${install_cmd[@]}")
expand_ms=$(median_ms "${times[msexpand]}")
setup_ms=$(median_ms "${times[setup]}")
verdict=$(awk -v t="$setup_ms" 'BEGIN { print (t <= 500) ? "met" : "MISSED" }')

echo
echo "machine: $(nproc) CPUs, $(uname -sr); $(date -u '+%Y-%m-%d %H:%M UTC')"
echo
printf '%-32s %12s %14s\n' operation "median ms" "peak RSS KiB"
printf '%-32s %12s %14s\n' "msexpand of the set's files" "$expand_ms" ""
printf '%-32s %12s %14s\n' "setup, scripted, offscreen" "$setup_ms" "$rss"
echo "target: setup <= 500 ms: $verdict"
