#!/usr/bin/env bash
# Runs every job of two vyrtool builds on the same inputs and compares what each leaves:
# the compacted file, the dump's text, the check's report (text and JSON), the three
# exports, each command's standard output, standard error and exit status. For a change
# that must keep every output byte for byte:
#   tests/compare_outputs.sh OLD/vyrtool NEW/vyrtool FILE_OR_FOLDER...
# Prints one line per input that differs and ends with status 1 when any did.
set -uo pipefail
if [[ $# -lt 3 ]]; then
  echo "usage: $0 OLD_VYRTOOL NEW_VYRTOOL FILE_OR_FOLDER..." >&2
  exit 2
fi
old=$(realpath "$1") new=$(realpath "$2")
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/vyr-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT
export VYR_PREFIX=$work/prefix
mkdir -p "$VYR_PREFIX/drive_c/WINDOWS"
printf '[Vyr]\r\nAL=Urgent\r\nAM=High\r\nAN=Normal\r\nAO=Low\r\nAP=Someday\r\nI=15\r\nH=3\r\n' \
  >"$VYR_PREFIX/drive_c/WINDOWS/VYR.INI"

# Every job of one build on one input, run in a folder of their own so that the names the
# outputs print are the same for both builds.
run_all() {
  local tool=$1 input=$2 out=$3
  rm -rf "$work/run" && mkdir -p "$work/run" "$out" && cp -p "$input" "$work/run/source.vyr"
  (
    cd "$work/run" || exit
    run() {
      local name=$1
      shift
      timeout 60 "$tool" "$@" >"$out/$name.stdout" 2>"$out/$name.stderr"
      echo $? >"$out/$name.status"
    }
    run compact compact --raw-log --no-sync source.vyr compacted.vyr
    run dump dump --raw-log --no-sync source.vyr dump.txt
    run check check source.vyr
    run check-json check --json source.vyr
    for format in json ics vcf; do run "export-$format" export --format "$format" --no-sync source.vyr "export.$format"; done
    for table in tasks contacts dates; do
      run "export-csv-$table" export --format csv --table "$table" --no-sync source.vyr "export-$table.csv"
    done
    for file in compacted.vyr dump.txt export.json export.ics export.vcf export-tasks.csv export-contacts.csv \
      export-dates.csv; do
      [[ -e $file ]] && mv "$file" "$out/$file"
    done
  )
}

differ=0 count=0
while IFS= read -r -d '' input; do
  count=$((count + 1))
  run_all "$old" "$input" "$work/old"
  run_all "$new" "$input" "$work/new"
  if ! diff -r -q "$work/old" "$work/new" >"$work/diff"; then
    differ=$((differ + 1))
    echo "differs: $input"
    sed 's/^/  /' "$work/diff"
  fi
  rm -rf "$work/old" "$work/new"
done < <(find "$@" -type f -print0 | sort -z)
echo "$count inputs, $differ differ"
[[ $differ -eq 0 ]]
