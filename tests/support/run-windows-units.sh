#!/usr/bin/env bash
# Builds the Qt-free Windows units (win/) with MinGW-w64 into the given folder,
# incrementally, and runs their GoogleTest suite under Wine in a temporary,
# quiet prefix. Needs no display and reads nothing from stdin.
# Usage: run-windows-units.sh <build folder>
# Exit codes: 0 passed, 77 skipped (no MinGW compiler or no Wine), else failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${1:?usage: $0 <build folder>}"

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-gcc-posix wine wineboot wineserver; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool not found (scripts/install-deps.sh --test installs it)"
    exit 77
  fi
done

# A private prefix, home and wineserver: nothing of the user's Wine set-up or
# home folder is read or touched, and no window or dialog can appear.
tmp=$(mktemp -d)
export WINEPREFIX="$tmp/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_CACHE_HOME="$tmp/cache"
mkdir -p "$WINEPREFIX" "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# The prefix is set up while the units build. The persistent server lets the
# tests start at once afterwards. Neither it nor the services wineboot starts
# may hold this script's output open: a caller that reads it (ctest) would
# wait for them.
wineserver -p >"$tmp/wine.log" 2>&1
timeout 300 wineboot -i </dev/null >>"$tmp/wine.log" 2>&1 &
wineboot_pid=$!

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  generator=()
  if command -v ninja >/dev/null; then generator=(-G Ninja); fi
  cmake -S "$root/win" -B "$build" "${generator[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/win/mingw-toolchain.cmake" >/dev/null
fi
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-2}" --target korvel_win_tests

if ! wait "$wineboot_pid"; then
  echo "wineboot failed:"; cat "$tmp/wine.log"; exit 1
fi
timeout 600 wine "$build/korvel_win_tests.exe" </dev/null
