#!/bin/sh
# The desktop's files as the desktop's own tools read them, where they lie in the sources or
# where an install put them: the entries of compact and setup (desktop-file-validate), the
# AppStream data (appstreamcli), the icons the entries name, and the file type of data
# files (shared-mime-info, asked through xdg-mime with a scratch XDG_DATA_HOME).
#   test_desktop_files.sh APPLICATIONS METAINFO MIME_PACKAGES ICONS SAMPLES
# (in the sources: dist/desktop dist/metainfo dist/mime dist/icons samples; installed:
# share/applications share/metainfo share/mime/packages share/icons samples)
set -u
applications=$1
metainfo=$2
mime=$3
icons=$4
samples=$5
status=0
fail() {
  echo "FAIL: $*"
  status=1
}
for tool in desktop-file-validate appstreamcli update-mime-database xdg-mime gio; do
  command -v $tool >/dev/null ||
    fail "$tool is missing (Debian: desktop-file-utils, appstream, shared-mime-info, xdg-utils, libglib2.0-bin)"
done
[ $status -eq 0 ] || exit 1

count=0
for entry in "$applications"/*.desktop; do
  count=$((count + 1))
  out=$(desktop-file-validate "$entry" 2>&1) || fail "$entry: $out"
  [ -z "$out" ] || fail "$entry: $out"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  for size in 16 32 48 64 128 256; do
    [ -f "$icons/hicolor/${size}x$size/apps/$icon.png" ] || fail "$entry: no $size-pixel icon $icon"
  done
done
[ $count -eq 2 ] || fail "$count desktop entries in $applications, not compact's and setup's"
out=$(appstreamcli validate --no-net "$metainfo"/*.metainfo.xml 2>&1) || fail "appstreamcli: $out"

# The file type: by the name, and by the signature in a file of another name, through the
# same database and the same lookup (GLib's, as a GNOME desktop asks) as a file manager.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/data/mime/packages"
cp "$mime/vyr.xml" "$scratch/data/mime/packages/"
XDG_DATA_HOME=$scratch/data update-mime-database "$scratch/data/mime" || fail "update-mime-database"
cp "$samples/current.vyr" "$scratch/todo.dat"
cp "$samples/old114.vyr" "$scratch/OLD.VYR"
printf 'not a data file\n' >"$scratch/notes.txt"
query() {
  XDG_DATA_HOME=$scratch/data XDG_DATA_DIRS=/usr/share XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$1"
}
for file in "$samples/current.vyr" "$scratch/todo.dat" "$scratch/OLD.VYR"; do
  [ "$(query "$file")" = application/x-vyr-data ] || fail "$file is '$(query "$file")', not application/x-vyr-data"
done
[ "$(query "$scratch/notes.txt")" != application/x-vyr-data ] || fail "a text file is taken for a data file"
# The type's comment and icon as the database holds them for every program that asks.
described=$(sed -n 's|^ *<comment>\(.*\)</comment>$|\1|p' "$scratch/data/mime/application/x-vyr-data.xml")
[ "$described" = "Vyr data file" ] || fail "the file type's comment is '$described'"
grep -qx "application/x-vyr-data:application-x-vyr-data" "$scratch/data/mime/icons" || fail "the file type names no icon"
for size in 16 32 48 64 128 256; do
  [ -f "$icons/hicolor/${size}x$size/mimetypes/application-x-vyr-data.png" ] || fail "no $size-pixel icon of the file type"
done

[ $status -eq 0 ] && echo "desktop entries, AppStream data, icons and file type are as the desktop reads them"
exit $status
