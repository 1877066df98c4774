#!/usr/bin/env bash
# Makes the sample installation set of setup from samples/install-source: SETUP.INF as it
# stands, and every other file compressed by Debian's mscompress under its DOS name with
# the last character replaced by '_' (INTRO.TXT becomes INTRO.TX_), as the product's
# disks named them.
#
#   samples/make_install_set.sh [FOLDER]     (default: samples/install)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_folder=$here/install-source
out=${1:-$here/install}
command -v mscompress >/dev/null || { echo "make_install_set.sh: mscompress is missing (Debian package mscompress)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vyr-install-set.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
rm -f "$out"/*
cp "$source_folder/SETUP.INF" "$out/SETUP.INF"
for file in "$source_folder"/*; do
  name=$(basename "$file")
  [[ $name == SETUP.INF ]] && continue
  # mscompress is wrong for files shorter than 16 bytes.
  (( $(stat -c %s "$file") >= 16 )) || { echo "make_install_set.sh: $name is shorter than 16 bytes" >&2; exit 1; }
  cp "$file" "$work/$name"
  mscompress "$work/$name"
  mv "$work/${name}_" "$out/${name%?}_"
done
