#!/usr/bin/env bash
# What an install and the Debian package put on a system, checked where it lands, as a
# user would use it from there: the package made by CPack and read by lintian; the install
# into a scratch root with DESTDIR, and the package's files unpacked into another with
# dpkg -x, the two holding the same files; from each root, the installed vyrtool (its help,
# a compaction of the sample, an iCalendar export through the module found from the
# installed path), the manual pages, the completions as bash-completion and zsh load them,
# the desktop files, setup installing its sample set with its group in the menu, compact
# starting and ending; for the package, the libraries its programs need and the packages
# it depends on; as root, the package installed with dpkg -i, used from /usr and removed.
#   dist/check-install.sh [BUILD_DIR]     (default: build; a build made, with the GUI)
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
dist=$src/dist
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vyr-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
step() { echo "== $*"; }

step "the package (cpack)"
(cd "$build" && cpack -G DEB) >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
deb=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$scratch/cpack.log")
[ -f "$deb" ] || { cat "$scratch/cpack.log"; exit 1; }
echo "$deb"
dpkg-deb -f "$deb" Package Version Depends

step "lintian"
# Errors fail; warnings and the rest are shown.
lintian_status=0
lintian --fail-on error --display-level ">=info" "$deb" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
grep -v "^running with root privileges" "$scratch/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian found errors"

step "install into a scratch root (DESTDIR)"
DESTDIR=$scratch/destdir cmake --install "$build" --prefix /usr >"$scratch/install.log" ||
  { cat "$scratch/install.log"; exit 1; }
step "the package's files (dpkg -x)"
dpkg-deb -x "$deb" "$scratch/deb"
files() { (cd "$1" && find . \( -type f -o -type l \) | LC_ALL=C sort); }
diff <(files "$scratch/destdir") <(files "$scratch/deb") || fail "the install and the package hold other files"

# Every program and module of the package finds its libraries, and every package it
# depends on is installed here.
for elf in "$scratch/deb/usr/bin/vyrtool" "$scratch/deb/usr/bin/compact" "$scratch/deb/usr/libexec/vyr/setup/setup" \
  "$scratch/deb/usr/libexec/vyr/vyrtool-ics.so"; do
  ! ldd "$elf" | grep "not found" || fail "$elf lacks a library"
done
for package in $(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/,/ /g'); do
  dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q "install ok installed" ||
    fail "the package depends on $package, which is not installed"
done

check_root() {
  local root=$1 usr=$1/usr work=$scratch/work-${1##*/}
  mkdir -p "$work"
  step "$root: vyrtool"
  "$usr/bin/vyrtool" --help >"$work/help" || fail "vyrtool --help"
  grep -q "compact" "$work/help" && grep -q "export" "$work/help" || fail "vyrtool --help names no commands"
  "$usr/bin/vyrtool" compact "$src/samples/current.vyr" "$work/compacted.vyr" >"$work/log" || fail "vyrtool compact"
  "$usr/bin/vyrtool" check "$work/compacted.vyr" >/dev/null || fail "the compacted sample does not check clean"
  (cd "$work" && "$usr/bin/vyrtool" export --format ics "$src/samples/current.vyr" tasks.ics) ||
    fail "vyrtool export --format ics from $usr/bin"
  [ "$(head -n 1 "$work/tasks.ics" 2>/dev/null | tr -d '\r')" = BEGIN:VCALENDAR ] || fail "no iCalendar text written"

  step "$root: manual pages"
  "$dist/test_man_pages.sh" "$usr"/share/man/man1/*.1.gz || fail "the installed manual pages"
  for page in vyrtool compact setup; do
    [ "$(MANPATH=$usr/share/man man -w $page)" = "$usr/share/man/man1/$page.1.gz" ] || fail "man $page finds no installed page"
    MANPATH=$usr/share/man MANWIDTH=80 man $page 2>&1 | grep -q "^NAME" || fail "man $page shows no page"
  done

  step "$root: completions"
  local loaded
  loaded=$(XDG_DATA_DIRS=$usr/share bash --norc --noprofile -c \
    '. /usr/share/bash-completion/bash_completion && __load_completion vyrtool && complete -p vyrtool' 2>&1) || true
  [ "$loaded" = "complete -F _vyrtool vyrtool" ] || fail "bash-completion does not load the installed completion: $loaded"
  "$dist/completion/test_bash_completion.sh" "$usr/share/bash-completion/completions/vyrtool" ||
    fail "the installed bash completion"
  zsh -f "$dist/completion/test_zsh_completion.zsh" "$usr/share/zsh/vendor-completions" ||
    fail "the installed zsh completion"

  step "$root: desktop files"
  "$dist/test_desktop_files.sh" "$usr/share/applications" "$usr/share/metainfo" "$usr/share/mime/packages" \
    "$usr/share/icons" "$src/samples" || fail "the installed desktop files"

  step "$root: setup installs its sample set, with the group in the menu"
  mkdir -m 700 "$work/runtime"
  printf 'press 1\npress yes\npress 2\n' >"$work/setup.script"
  env QT_QPA_PLATFORM=offscreen QT_QPA_OFFSCREEN_NO_GLX=1 XDG_RUNTIME_DIR="$work/runtime" VYR_PREFIX="$work/prefix" \
    XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" VYR_SCRIPT="$work/setup.script" \
    VYR_JOURNAL="$work/setup.journal" VYR_NOTEPAD=true "$usr/bin/setup" >"$work/setup.out" 2>&1 ||
    fail "the installed setup: $(cat "$work/setup.out")"
  cmp -s "$src/samples/install-source/INTRO.TXT" "$work/prefix/drive_c/VYR/INTRO.TXT" ||
    fail "the installed setup did not install its set"
  local entries
  entries=$(ls "$work/data/applications"/vyr-progman-*.desktop 2>/dev/null | wc -l)
  [ "$entries" -eq 2 ] || fail "$entries menu entries of the group, not the introduction's and compact's"
  for file in "$work/data/applications"/vyr-progman-*.desktop "$work/data/desktop-directories"/*.directory; do
    desktop-file-validate "$file" || fail "$file"
  done
  grep -qx "Exec=compact" "$work/data/applications"/vyr-progman-*.desktop || fail "no menu entry starts compact"

  step "$root: compact starts and ends"
  printf 'menu File>Exit\n' >"$work/compact.script"
  env QT_QPA_PLATFORM=offscreen QT_QPA_OFFSCREEN_NO_GLX=1 XDG_RUNTIME_DIR="$work/runtime" VYR_PREFIX="$work/prefix" \
    VYR_SCRIPT="$work/compact.script" "$usr/bin/compact" >"$work/compact.out" 2>&1 ||
    fail "the installed compact: $(cat "$work/compact.out")"
}
check_root "$scratch/destdir"
check_root "$scratch/deb"

# As root, the package is also installed on this system with dpkg and used from /usr, then
# removed again; never over files that are already there (another install of ours, or
# anything else of the same names), which it would replace and then remove.
step "the package installed with dpkg -i"
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: not root (the unpacked package above is checked instead)"
else
  present=()
  while IFS= read -r path; do
    [ -e "/$path" ] || [ -L "/$path" ] && present+=("/$path")
  done < <(cd "$scratch/deb" && find . \( -type f -o -type l \) | sed 's|^\./||')
  if dpkg-query -W -f='${Status}' vyr 2>/dev/null | grep -q "installed" || [ "${#present[@]}" -ne 0 ]; then
    echo "skipped: this system already holds vyr or files of its names (${present[*]:0:3})"
  else
    trap 'dpkg -P vyr >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
    if dpkg -i "$deb" >"$scratch/dpkg.log" 2>&1; then
      work=$scratch/work-dpkg
      mkdir -p "$work"
      [ "$(/usr/bin/vyrtool --version)" = "vyrtool $(dpkg-deb -f "$deb" Version)" ] || fail "the installed vyrtool's version"
      (cd "$work" && /usr/bin/vyrtool export --format ics "$src/samples/current.vyr" tasks.ics) ||
        fail "vyrtool export --format ics from /usr/bin"
      [ "$(man -w vyrtool)" = /usr/share/man/man1/vyrtool.1.gz ] || fail "man vyrtool finds no installed page"
    else
      cat "$scratch/dpkg.log"
      fail "dpkg -i of the package"
    fi
    dpkg -P vyr >"$scratch/dpkg-remove.log" 2>&1 || { cat "$scratch/dpkg-remove.log"; fail "dpkg -P of the package"; }
    [ ! -e /usr/bin/vyrtool ] || fail "the package's removal left /usr/bin/vyrtool"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the install failed"
  exit 1
fi
echo "the install and the package work from where they land"
