#!/usr/bin/env bash
# Cross-builds KORVEL Notes for 64-bit Windows with MinGW-w64, lays out a
# folder that runs as it is, on Windows or under Wine, and packs it into an
# installer:
#   build-win/korvel-notes/korvel-notes.exe with the DLLs and plugins it loads
#   build-win/KORVEL-Notes-<version>-win64.exe
# The Windows libraries come from the archive in packaging/windows/deps/,
# unpacked into build-win/ (again only when the archive changed).
# Usage: scripts/build-windows.sh [-D<cmake option>...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work="${KORVEL_WINDOWS_BUILD_DIR:-$root/build-win}"
archive="$root/packaging/windows/deps/korvel-win64-deps-6.4.2-1.tar.xz"
deps="$work/korvel-win64-deps"
build="$work/out"
dist="$work/korvel-notes"

"$root/scripts/install-deps.sh" --windows

mkdir -p "$work"
stamp="$deps/.archive"
if [[ ! -f "$stamp" || "$(cat "$stamp")" != "$(sha256sum < "$archive")" ]]; then
  rm -rf "$deps"
  tar -xJf "$archive" -C "$work"
  sha256sum < "$archive" > "$stamp"
fi

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$deps/mingw64.cmake" -DCMAKE_PREFIX_PATH="$deps" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DKORVEL_BUILD_TESTS=OFF -DKORVEL_WERROR=ON "${launcher[@]}" "$@"
elif [[ $# -gt 0 ]]; then
  cmake "$build" "$@" >/dev/null
fi
cmake --build "$build"

# The runnable folder: the program, the libraries it links, the MinGW
# runtime, and the plugins Qt loads by name.
rm -rf "$dist"
mkdir -p "$dist"
cp "$build/src/app/korvel-notes.exe" "$dist/"
cp "$deps"/bin/Qt6{Core,Gui,Widgets,Network,Svg}.dll "$deps/bin/libqt6keychain.dll" "$dist/"
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
cp "$gcc_runtime/libstdc++-6.dll" "$gcc_runtime/libgcc_s_seh-1.dll" "$dist/"
cp /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$dist/"
for plugin in platforms/qwindows styles/qwindowsvistastyle tls/qschannelbackend \
              imageformats/qsvg imageformats/qico iconengines/qsvgicon; do
  mkdir -p "$dist/$(dirname "$plugin")"
  cp "$deps/plugins/$plugin.dll" "$dist/$plugin.dll"
done
# Qt's own texts (standard buttons, text field menus) in the program's
# languages, where the program looks for them beside itself; the .qm files
# of Debian's Qt are the same for every system.
mkdir -p "$dist/translations"
for language in de en es fr it pl pt_BR ru; do
  cp "/usr/share/qt6/translations/qtbase_$language.qm" "$dist/translations/"
done

# Every DLL of the libraries or the MinGW runtime that anything in the
# folder imports is in the folder; the rest are Windows' own.
ours=$( (ls "$deps/bin" "$gcc_runtime" /usr/x86_64-w64-mingw32/lib) 2>/dev/null | grep -i '\.dll$' | sort -u)
missing=0
while read -r dll; do
  if grep -qixF "$dll" <<<"$ours" && [[ ! -f "$dist/$dll" ]]; then
    echo "missing DLL: $dll" >&2
    missing=1
  fi
done < <(find "$dist" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-objdump -p {} \; \
           | sed -n 's/^\s*DLL Name: //p' | sort -u)
(( missing == 0 )) || exit 1
version=$(sed -n 's/^project(korvel-notes VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
setup="$work/KORVEL-Notes-$version-win64.exe"
rm -f "$work"/KORVEL-Notes-*-win64.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSOURCE="$dist" -DICON="$root/assets/icon.ico" -DOUTPUT="$setup" \
  "$root/packaging/windows/installer.nsi"
echo "Windows build: $dist/korvel-notes.exe"
echo "Windows installer: $setup"
