#!/bin/sh
# Makes the README's pictures of setup with setup_pictures on Qt's offscreen platform.
#
#   setup/make_pictures.sh [SETUP_PICTURES [FOLDER]]
#
# Without arguments it builds setup_pictures in build/ and writes docs/images/. Given the
# program only (as the test suite does), it writes into a temporary folder and checks
# that the three pictures are there.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ge 1 ]; then
  program=$1
else
  cmake -S "$root" -B "$root/build" >/dev/null
  cmake --build "$root/build" --target setup_pictures -j2 >/dev/null
  program=$root/build/setup/setup_pictures
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vyr-pictures.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
folder=${2:-}
[ $# -ge 1 ] || folder=$root/docs/images
[ -n "$folder" ] || folder=$scratch/images
mkdir -m 700 "$scratch/runtime"
QT_QPA_PLATFORM=offscreen QT_QPA_OFFSCREEN_NO_GLX=1 XDG_RUNTIME_DIR="$scratch/runtime" "$program" "$folder"
for name in setup-main-window setup-gauge setup-success; do
  [ -s "$folder/$name.png" ] || { echo "make_pictures.sh: $name.png is missing" >&2; exit 1; }
done
echo "pictures in $folder"
