#!/bin/sh
# vyrtool finds its iCalendar module from where it lies itself: beside it (the build
# tree), or along the install's path from bin/ to the module folder, also when it is
# started through a link; never in the current directory or a folder of the loader's
# search path.
#   test_module_location.sh VYRTOOL MODULE MODULE_DIR_FROM_BIN SOURCE_DIR
set -u
vyrtool=$1
module=$2
from_bin=$3
sample=$4/samples/current.vyr
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}
exports() {  # PROGRAM DEST: exit status and the first line of what was written
  "$1" export --format ics "$sample" "$2" >"$scratch/out" 2>"$scratch/err"
  echo "$? $(head -n 1 "$2" 2>/dev/null | tr -d '\r')"
}

# An install's layout, moved anywhere.
mkdir -p "$scratch/root/bin" "$scratch/root/bin/$from_bin"
cp "$vyrtool" "$scratch/root/bin/vyrtool"
cp "$module" "$scratch/root/bin/$from_bin/vyrtool-ics.so"
[ "$(exports "$scratch/root/bin/vyrtool" "$scratch/a.ics")" = "0 BEGIN:VCALENDAR" ] ||
  fail "installed layout: $(cat "$scratch/err")"

# Through a link from another folder, as from ~/bin.
mkdir "$scratch/home"
ln -s "$scratch/root/bin/vyrtool" "$scratch/home/vyrtool"
[ "$(exports "$scratch/home/vyrtool" "$scratch/b.ics")" = "0 BEGIN:VCALENDAR" ] ||
  fail "through a link: $(cat "$scratch/err")"

# Alone, with the module in the current directory and on the loader's search path: not
# found, and nothing written.
mkdir -p "$scratch/alone" "$scratch/work"
cp "$vyrtool" "$scratch/alone/vyrtool"
cp "$module" "$scratch/work/vyrtool-ics.so"
result=$(cd "$scratch/work" && LD_LIBRARY_PATH=$scratch/work exports "$scratch/alone/vyrtool" "$scratch/c.ics")
[ "$result" = "2 " ] || fail "a module in the current directory was used ($result)"
grep -q "^vyrtool: cannot load the iCalendar writer: " "$scratch/err" || fail "no reason given: $(cat "$scratch/err")"
[ ! -e "$scratch/c.ics" ] || fail "a file was written without the module"

# A module beside the program that does not load is the reason, not passed over for the
# installed one.
printf 'not a module\n' > "$scratch/root/bin/vyrtool-ics.so"
[ "$(exports "$scratch/root/bin/vyrtool" "$scratch/d.ics")" = "2 " ] || fail "a broken module beside was passed over"
grep -q "$scratch/root/bin/vyrtool-ics.so" "$scratch/err" || fail "the broken module is not named: $(cat "$scratch/err")"

[ $status -eq 0 ] && echo "vyrtool finds its module beside it and in the install's module folder, and nowhere else"
exit $status
