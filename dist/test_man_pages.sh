#!/bin/sh
# Each manual page renders as man shows it, with no warning of man or groff, and holds the
# sections a page has.
#   test_man_pages.sh PAGE...
status=0
[ $# -gt 0 ] || { echo "no manual pages were built (is scdoc installed? Debian: scdoc)"; exit 1; }
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
  if [ -n "$warnings" ]; then
    printf '%s: warnings:\n%s\n' "$page" "$warnings"
    status=1
  fi
  for section in NAME SYNOPSIS DESCRIPTION "SEE ALSO"; do
    if ! printf '%s\n' "$text" | grep -qx "$section"; then
      echo "$page: no section $section"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "$# manual pages render cleanly"
exit $status
