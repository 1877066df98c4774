#!/bin/sh
# The desktop's files as the desktop's own tools read them: the entries of compact and
# setup (desktop-file-validate), the AppStream data (appstreamcli), the file type of data
# files (shared-mime-info, asked through xdg-mime against a scratch XDG_DATA_HOME), the
# icons the entries name; and the release that the AppStream data and the changelog name
# is the project's version.
#   test_desktop_files.sh SOURCE_DIR VERSION
set -u
src=$1
version=$2
dist=$src/dist
status=0
fail() {
  echo "FAIL: $*"
  status=1
}
for tool in desktop-file-validate appstreamcli update-mime-database xdg-mime gio; do
  command -v $tool >/dev/null || fail "$tool is missing (Debian: desktop-file-utils, appstream, shared-mime-info, xdg-utils, libglib2.0-bin)"
done
[ $status -eq 0 ] || exit 1

for entry in "$dist"/desktop/*.desktop; do
  out=$(desktop-file-validate "$entry" 2>&1) || fail "$entry: $out"
  [ -z "$out" ] || fail "$entry: $out"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  for size in 16 32 48 64 128 256; do
    [ -f "$dist/icons/hicolor/${size}x$size/apps/$icon.png" ] || fail "$entry: no $size-pixel icon $icon"
  done
done

out=$(appstreamcli validate --no-net "$dist"/metainfo/*.metainfo.xml 2>&1) || fail "appstreamcli: $out"
grep -q "<release version=\"$version\"" "$dist"/metainfo/*.metainfo.xml || fail "the AppStream data names no release $version"
head -n 1 "$dist/package/changelog" | grep -q "^vyr ($version) " || fail "the changelog's last entry is not version $version"

# The file type: by the name, and by the signature in a file of another name, through the
# same database and the same lookup (GLib's, as a GNOME desktop asks) as a file manager.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/data/mime/packages"
cp "$dist/mime/vyr.xml" "$scratch/data/mime/packages/"
XDG_DATA_HOME=$scratch/data update-mime-database "$scratch/data/mime" || fail "update-mime-database"
cp "$src/samples/current.vyr" "$scratch/todo.dat"
cp "$src/samples/old114.vyr" "$scratch/OLD.VYR"
printf 'not a data file\n' > "$scratch/notes.txt"
query() {
  XDG_DATA_HOME=$scratch/data XDG_DATA_DIRS=/usr/share XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$1"
}
for file in "$src/samples/current.vyr" "$scratch/todo.dat" "$scratch/OLD.VYR"; do
  [ "$(query "$file")" = application/x-vyr-data ] || fail "$file is $(query "$file"), not application/x-vyr-data"
done
[ "$(query "$scratch/notes.txt")" != application/x-vyr-data ] || fail "a text file is taken for a data file"
# The type's comment and icon as the database holds them for every program that asks.
described=$(sed -n 's|^ *<comment>\(.*\)</comment>$|\1|p' "$scratch/data/mime/application/x-vyr-data.xml")
[ "$described" = "Vyr data file" ] || fail "the file type's comment is '$described'"
grep -qx "application/x-vyr-data:application-x-vyr-data" "$scratch/data/mime/icons" || fail "the file type names no icon"
for size in 16 32 48 64 128 256; do
  [ -f "$dist/icons/hicolor/${size}x$size/mimetypes/application-x-vyr-data.png" ] || fail "no $size-pixel icon of the file type"
done

[ $status -eq 0 ] && echo "desktop entries, AppStream data, file type and icons are as the desktop reads them"
exit $status
