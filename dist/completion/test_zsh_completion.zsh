#!/usr/bin/env zsh
# The zsh completion of vyrtool as zsh's completion system runs it: an interactive zsh on a
# pseudo-terminal with the completion on its fpath, a line typed and a Tab. What the
# completion offers is what its calls of compadd match against the word under the
# cursor; each is printed, and the shell ends after the one completion.
#   test_zsh_completion.zsh COMPLETION_FOLDER
emulate -L zsh
zmodload zsh/zpty || exit 1
folder=${1:A}
scratch=$(mktemp -d)
trap 'rm -rf $scratch' EXIT
cd $scratch || exit 1
mkdir sub
touch a.vyr B.VYR notes.txt

offered() {
  local line=$1 out= chunk
  zpty vyr zsh -f -i
  zpty -w vyr "PS1=''; fpath=(${(q)folder} \$fpath); autoload -Uz compinit; compinit -u -D"
  zpty -w vyr 'zstyle ":completion:*" list-grouped false; zstyle ":completion:*" insert-tab false'
  # Every word a call of compadd matches, on a line of its own after a marker, then a last
  # marker, and the shell ends. The markers are written in two parts so that the echo of
  # these lines holds neither.
  zpty -w vyr 'compadd() { local -a vyr_m; builtin compadd -O vyr_m "$@"; (( $#vyr_m )) && print -rl -- "vyr""-offered:"${^vyr_m}; builtin compadd "$@"; }'
  zpty -w vyr 'vyr_end() { print -r -- vyr""-done; exit; }; comppostfuncs=(vyr_end)'
  zpty -n -w vyr "$line"$'\t'
  # A completion that never comes ends the read after ten seconds.
  local -i waited=0
  while (( waited < 100 )); do
    if zpty -r -t vyr chunk; then
      out+=$chunk
      [[ $out == *vyr-done* ]] && break
    else
      sleep 0.1
      (( waited++ ))
    fi
  done
  zpty -d vyr
  local -a words
  local l
  for l in ${(f)out//$'\r'/}; do
    [[ $l == *vyr-offered:* ]] && words+=(${l##*vyr-offered:})
  done
  print -r -- ${(j: :)${(uo)words}}
}

integer failures=0
expect() {
  local want=$1 line=$2 got
  got=$(offered $line)
  if [[ $got != $want ]]; then
    print -r -- "FAIL: '$line'"
    print -r -- "  offered: [$got]"
    print -r -- "  wanted:  [$want]"
    (( failures++ ))
  fi
}

expect "check compact dump export" "vyrtool "
expect "--help --version -h" "vyrtool -"
expect "--help --no-sync --raw-log -h" "vyrtool compact -"
expect "--encoding --help --json --max" "vyrtool check --"
expect "contacts dates tasks" "vyrtool export --table "
expect "csv ics json vcf" "vyrtool export -f "
expect "ics" "vyrtool export --format=i"
expect "csv ics json vcf" "vyrtool export --format "
expect "B.VYR a.vyr sub" "vyrtool compact "
expect "B.VYR a.vyr notes.txt sub" "vyrtool dump a.vyr "

if (( failures )); then
  print "$failures case(s) failed"
  exit 1
fi
print "zsh completion: every case offered what it should"
