#!/usr/bin/env bash
# The bash completion of vyrtool as bash calls it: the words of the command line split as
# bash splits them (COMP_WORDS; '=' is a word of its own), the word under the cursor
# (COMP_CWORD), and what the completion offers (COMPREPLY), sorted.
#   test_bash_completion.sh COMPLETION_FILE
set -u
completion=$1
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
cd "$here" || exit 1
mkdir sub
touch a.vyr B.VYR notes.txt sub/c.vyr

# A fresh bash for every case, so that nothing one case leaves behind helps another.
offered() {
  bash --norc --noprofile -c '
    source "$1" || exit 1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    _vyrtool vyrtool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | tr "\n" " " | sed "s/ $//"
  ' bash "$completion" "$@"
}

failures=0
expect() {
  local want=$1
  shift
  local got
  got=$(offered "$@")
  if [ "$got" != "$want" ]; then
    printf 'FAIL: %s\n  offered: [%s]\n  wanted:  [%s]\n' "$*" "$got" "$want"
    failures=$((failures + 1))
  fi
}

# The commands, and the options before one.
expect "check compact dump export" vyrtool ""
expect "export" vyrtool ex
expect "--help --version -h" vyrtool -
expect "--version" vyrtool --v
# Each command's options.
expect "-- --help --no-sync --raw-log -h" vyrtool compact -
expect "--raw-log" vyrtool dump --r
expect "-- --encoding --help --json --max -h" vyrtool check -
expect "-- --encoding --format --help --max --no-sync --reachable-only --split --table --tasks-as --vcard -f -h" vyrtool export -
expect "contacts" vyrtool export --table c
expect "event todo" vyrtool export --tasks-as ""
expect "3.0 4.0" vyrtool export --vcard ""
expect "--no-sync" vyrtool export --no
# The export's formats: after -f, after --format, and after --format= as bash splits it.
expect "csv ics json vcf" vyrtool export -f ""
expect "ics" vyrtool export --format i
expect "csv ics json vcf" vyrtool export --format =
expect "json" vyrtool export --format = j
expect "vcf" vyrtool export --max 5 -f v
# No format for another command; nothing for --max's number.
expect "" vyrtool dump -f ""
expect "" vyrtool check --max ""
# File names: the data file first (any case, and folders), then any file.
expect "B.VYR a.vyr sub" vyrtool compact ""
expect "B.VYR a.vyr sub" vyrtool export -f ics ""
expect "B.VYR a.vyr notes.txt sub" vyrtool dump a.vyr ""
expect "notes.txt" vyrtool export --format = json a.vyr n
expect "sub/c.vyr" vyrtool check sub/
# After "--" a name that starts with a dash is a name, not an option.
expect "" vyrtool compact -- -
# check takes one file only.
expect "" vyrtool check a.vyr ""

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "bash completion: every case offered what it should"
