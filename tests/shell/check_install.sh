#!/usr/bin/env bash
# Installs the build into a temporary prefix with `cmake --install` and checks
# that the program, its desktop entry, its metainfo and its icons land where
# desktops look for them, and that they name one another correctly.
# Usage: check_install.sh <build folder> <project version>
set -euo pipefail
build="$1"
version="$2"
id=io.korvel.Notes
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_file() { [[ -f "$prefix/$1" ]] || fail "$1 was not installed"; echo "installed: $1"; }

expect_file bin/korvel-notes
[[ -x "$prefix/bin/korvel-notes" ]] || fail "bin/korvel-notes is not executable"
expect_file share/applications/$id.desktop
expect_file share/metainfo/$id.metainfo.xml
expect_file share/icons/hicolor/scalable/apps/$id.svg
for size in 256 128 64 48; do
  png=share/icons/hicolor/${size}x${size}/apps/$id.png
  expect_file "$png"
  # The PNG signature, then the IHDR width and height as 32-bit big-endian numbers.
  header=$(od -An -tx1 -N24 "$prefix/$png" | tr -d ' \n')
  [[ ${header:0:16} == 89504e470d0a1a0a ]] || fail "$png is not a PNG"
  [[ $((16#${header:32:8})) -eq $size && $((16#${header:40:8})) -eq $size ]] \
    || fail "$png is not ${size}x${size}"
done

desktop="$prefix/share/applications/$id.desktop"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
grep -qx "Exec=korvel-notes" "$desktop" || fail "the desktop entry does not start korvel-notes"
# The launcher's "Quick Add" action (right-click menu, pinnable).
grep -qx "Actions=quick-add;" "$desktop" || fail "the desktop entry offers no quick-add action"
sed -n '/^\[Desktop Action quick-add\]/,/^\[/p' "$desktop" | grep -qx "Exec=korvel-notes --quick-add" \
  || fail "the quick-add action does not run korvel-notes --quick-add"
sed -n '/^\[Desktop Action quick-add\]/,/^\[/p' "$desktop" | grep -qx "Name=Quick Add" \
  || fail "the quick-add action is not named Quick Add"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo does not carry the id $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo does not list release $version"

# The installed tree as a software centre reads it.
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net --no-color "$prefix"
fi
echo "install tree complete"
