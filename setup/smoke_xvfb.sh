#!/bin/sh
# The smoke test of setup under a real X server: Debian's Xvfb started by xvfb-run, Qt's
# xcb platform, a script that installs the sample set into a scratch prefix. Checks the
# exit status, the journal's end and the installed files against their originals.
#
#   setup/smoke_xvfb.sh SETUP_PROGRAM SAMPLE_SOURCES
set -eu
program=$1
sources=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vyr-smoke.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
printf 'press 1\npress yes\nshot success\npress 2\n' >"$work/script"
mkdir "$work/shots"

status=0
env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" VYR_PREFIX="$work/prefix" \
  XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
  VYR_SCRIPT="$work/script" VYR_JOURNAL="$work/journal" VYR_SHOTS="$work/shots" VYR_NOTEPAD=true \
  xvfb-run -a -s "-screen 0 800x600x24" "$program" >"$work/output" 2>&1 || status=$?
if [ "$status" -ne 0 ] || [ "$(tail -n 1 "$work/journal")" != "$(printf 'exit\t0')" ]; then
  echo "setup ended with $status under Xvfb:" >&2
  cat "$work/output" "$work/journal" >&2
  exit 1
fi
for name in VYR.EXE COMPACT.EXE VYR.HLP INTRO.TXT; do
  cmp "$sources/$name" "$work/prefix/drive_c/VYR/$name"
done
cmp "$sources/VYR.INI" "$work/prefix/drive_c/WINDOWS/VYR.INI"
[ -s "$work/shots/success.png" ] || { echo "no picture of the success dialog" >&2; exit 1; }
grep -q "$(printf 'dialog\t1003\t')" "$work/journal"
echo "setup installed the sample set under Xvfb"
