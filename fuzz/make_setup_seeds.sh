#!/usr/bin/env bash
# Writes the seed corpora of fuzz_lz_expand and fuzz_install_list into fuzz/corpus:
# compressed files made by Debian's mscompress (and their damaged forms), a hand-written
# all-literal SZDD file, a plain file; install lists as a user's would look, and damaged
# ones. The same bytes every time.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lz=$root/fuzz/corpus/lz_expand
list=$root/fuzz/corpus/install_list
rm -rf "$lz" "$list"
mkdir -p "$lz" "$list"
work=$(mktemp -d "${TMPDIR:-/tmp}/vyr-seeds.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Text with repeats, then bytes of every value: both kinds of group in the body.
{ for i in $(seq 1 40); do printf 'Task %d: call the bank before noon.\r\n' "$i"; done; } >"$work/text"
{ for i in $(seq 0 255); do printf "\\x$(printf %02x "$i")"; done; } >"$work/bytes"
for name in text bytes; do
  mscompress "$work/$name"
  cp "$work/${name}_" "$lz/compressed_$name"
done
head -c 200 "$work/text_" >"$lz/body_cut_short"
head -c 14 "$work/text_" >"$lz/header_only"
head -c 11 "$work/text_" >"$lz/header_cut"
printf 'SZDD\x88\xf0\x27\x33A\0\x05\0\0\0\xffhello' >"$lz/literal_hello"
printf 'SZDD\x88\xf0\x27\x33A\0\xff\xff\xff\xff\xffhello' >"$lz/length_stated_4g"
printf 'SZ \x88\xf0\x27\x33\xd1\x05\0\0\0\xffhello' >"$lz/variant_signature"
printf 'plain text, not compressed\r\n' >"$lz/plain"

printf '3\r\nVYR.EX_ VYR.EXE 0 1 0\r\nINTRO.TX_ INTRO.TXT 0 1 0\r\nCOMPACT.EX_ COMPACT.EXE 0 1 0\r\n' >"$list/three_entries"
printf '2\nCTL3D.DL_ CTL3D.DLL 2 0 1\nVYR.IN_ VYR.INI 1 0 0\n' >"$list/system_and_windows"
printf '0\n' >"$list/no_entries"
printf '5\nVYR.EX_ VYR.EXE 0 1 0\n' >"$list/ends_early"
printf 'three\n' >"$list/count_not_a_number"
printf '1\nA-NAME-LONGER-THAN-FIFTEEN.EX_ B 0 0 0\n' >"$list/long_name"
printf '1\nVYR.EX_ ..\\VYR.EXE 0 1 0\n' >"$list/name_with_folder"
