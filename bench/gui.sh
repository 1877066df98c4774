#!/usr/bin/env bash
# Benchmarks of compact, the program, on Qt's offscreen platform:
#   - File > Compact... of a data file at the block allocation limit (60001 blocks),
#     driven by VYR_SCRIPT, against `vyrtool compact` of the same file in the same run;
#   - a script that only chooses File > Exit, from start to end.
# Prints a table of median times, peak resident memory and ratios.
#
#   bench/gui.sh [REPETITIONS]       (default 11)
#
# What the GUI adds to the job: the scripted Compact run less a scripted run that goes
# through the same two file dialogs and cancels the second (the program's start, its
# dialogs and its end, without the job), against vyrtool's whole run. The table shows the
# whole runs too.
#
# Environment:
#   VYR_BENCH_BUILD   build folder (default: build-bench in the source tree), configured
#                     with CMAKE_BUILD_TYPE=Release
#   VYR_BENCH_KEEP=1  keep the temporary folder with the generated file, scripts, journals
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VYR_BENCH_BUILD:-$root/build-bench}
reps=${1:-11}
[[ $reps =~ ^[1-9][0-9]*$ ]] || { echo "usage: bench/gui.sh [REPETITIONS]" >&2; exit 2; }

script=bench/gui.sh
# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
bench_setup
bench_build compact
compact=$build/compact/compact

export QT_QPA_PLATFORM=offscreen QT_QPA_OFFSCREEN_NO_GLX=1 XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset VYR_JOURNAL VYR_SHOTS

printf 'menu File>Compact...\nopen %s\nsave %s\nmenu File>Exit\n' "$src" "$work/gui.vyr" >"$work/compact.script"
printf 'menu File>Compact...\nopen %s\ncancel\nmenu File>Exit\n' "$src" >"$work/dialogs.script"
printf 'menu File>Exit\n' >"$work/exit.script"

# The scripted run must do what vyrtool does: the same new file, the same log.
VYR_SCRIPT=$work/compact.script VYR_JOURNAL=$work/journal "$compact" || { echo "bench/gui.sh: compact failed" >&2; exit 1; }
"$vyrtool" compact "$src" "$work/cli.vyr" >/dev/null
expected=$(printf 'log\tCompacting %s...\\r\\n\\r\\n\\r\\nThe compaction operation is complete.' "$src")
if ! cmp -s "$work/gui.vyr" "$work/cli.vyr" || ! grep -qF "$expected" "$work/journal" || ! grep -qx 'exit	0' "$work/journal"; then
  echo "bench/gui.sh: the scripted compaction did not match vyrtool's:" >&2
  cat "$work/journal" >&2
  exit 1
fi

cli_cmd=("$vyrtool" compact "$src" "$work/cli.vyr")
gui_cmd=(env VYR_SCRIPT="$work/compact.script" "$compact")
dialogs_cmd=(env VYR_SCRIPT="$work/dialogs.script" "$compact")
exit_cmd=(env VYR_SCRIPT="$work/exit.script" "$compact")

echo "== $reps runs each, alternating"
run_timed warm "$work/cli.vyr" /dev/null "${cli_cmd[@]}"
run_timed warm "$work/gui.vyr" /dev/null "${gui_cmd[@]}"
run_timed warm "$work/none" /dev/null "${exit_cmd[@]}"
for ((i = 0; i < reps; ++i)); do
  run_timed cli "$work/cli.vyr" /dev/null "${cli_cmd[@]}"
  run_timed gui "$work/gui.vyr" /dev/null "${gui_cmd[@]}"
  run_timed dialogs "$work/none" /dev/null "${dialogs_cmd[@]}"
  run_timed exit "$work/none" /dev/null "${exit_cmd[@]}"
done
rss_cli=$(peak_rss "$work/cli.vyr" /dev/null "${cli_cmd[@]}")
rss_gui=$(peak_rss "$work/gui.vyr" /dev/null "${gui_cmd[@]}")
rss_exit=$(peak_rss "$work/none" /dev/null "${exit_cmd[@]}")

cli_ms=$(median_ms "${times[cli]}")
gui_ms=$(median_ms "${times[gui]}")
exit_ms=$(median_ms "${times[exit]}")
dialogs_ms=$(median_ms "${times[dialogs]}")
job_ms=$(awk -v g="$gui_ms" -v d="$dialogs_ms" 'BEGIN { printf "%.2f", g - d }')
ratio=$(awk -v j="$job_ms" -v c="$cli_ms" 'BEGIN { printf "%.2f", j / c }')
whole=$(awk -v g="$gui_ms" -v c="$cli_ms" 'BEGIN { printf "%.2f", g / c }')
met() { awk -v ok="$1" 'BEGIN { print ok ? "met" : "MISSED" }'; }

echo
echo "machine: $(nproc) CPUs, $(uname -sr); $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "source:  $(stat -c %s "$src") bytes, $(( $(stat -c %s "$src") / 236 )) blocks"
echo
printf '%-32s %10s %14s  %s\n' run "median ms" "peak RSS KiB" target
printf '%-32s %10s %14s\n' "vyrtool compact" "$cli_ms" "$rss_cli"
printf '%-32s %10s %14s  %s\n' "compact, File > Exit only" "$exit_ms" "$rss_exit" \
  "<= 300 ms, < 64 MiB: $(met "$(awk -v t="$exit_ms" -v k="$rss_exit" 'BEGIN { print t <= 300 && k < 65536 }')")"
printf '%-32s %10s %14s\n' "compact, the dialogs, Cancel" "$dialogs_ms" ""
printf '%-32s %10s %14s  %s\n' "compact, File > Compact..." "$gui_ms" "$rss_gui" "${whole}x vyrtool, whole runs"
printf '%-32s %10s %14s  %s\n' "  less the dialogs-only run" "$job_ms" "" \
  "${ratio}x vyrtool, <= 1.25x: $(met "$(awk -v r="$ratio" 'BEGIN { print r <= 1.25 }')")"
