#!/usr/bin/env bash
# The README's pictures of compact, made by compact itself under a script: the main
# window after File > Compact... on the bundled sample, and the About box.
#
#   docs/make_screenshots.sh [OUTDIR]     (default: docs/images)
#
# Environment:
#   VYR_COMPACT   the compact binary (default: build/compact/compact in the source tree)
# It runs on Qt's offscreen platform, so it needs no display. ctest runs it too, into a
# folder of its own.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
compact=${VYR_COMPACT:-$root/build/compact/compact}
out=${1:-$root/docs/images}
if [[ ! -x $compact ]]; then
  echo "make_screenshots.sh: no compact at $compact (build first, or set VYR_COMPACT)" >&2
  exit 2
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/vyr-pictures.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
mkdir -p "$work/prefix/drive_c/WINDOWS" "$work/Vyr"
cp "$root/samples/current.vyr" "$work/Vyr/current.vyr"
cat >"$work/script" <<'SCRIPT'
# File > Compact... on the sample, then the main window and the About box.
resize 560 250
menu File>Compact...
open current.vyr
save compacted.vyr
shot main-window
menu Help>About Compact...
shot about-box
press 1
menu File>Exit
SCRIPT

status=0
(cd "$work/Vyr" && env QT_QPA_PLATFORM=offscreen QT_QPA_OFFSCREEN_NO_GLX=1 XDG_RUNTIME_DIR="$work/runtime" \
  VYR_PREFIX="$work/prefix" VYR_SCRIPT="$work/script" VYR_JOURNAL="$work/journal" VYR_SHOTS="$out" \
  "$compact") || status=$?
if [[ $status -ne 0 || ! -s $out/main-window.png || ! -s $out/about-box.png ]] ||
   ! grep -q '^log	Compacting .*The compaction operation is complete' "$work/journal"; then
  echo "make_screenshots.sh: compact did not run its script through (status $status):" >&2
  cat "$work/journal" >&2 || true
  exit 1
fi
echo "pictures in $out: main-window.png about-box.png"
