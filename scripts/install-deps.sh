#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build (and, with --test, to test)
# KORVEL Notes. Packages already present are skipped, so repeated runs are cheap.
set -euo pipefail

build_pkgs=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-translations-l10n qt6-svg-dev qt6-qpa-plugins libgl-dev libxkbcommon-dev
  qtkeychain-qt6-dev qcoro-qt6-dev libxcb1-dev libxcb-keysyms1-dev
  qt6-httpserver-dev libqt6svg6 libsecret-1-0 libsimdjson-dev
)
test_pkgs=(
  xvfb xauth xdotool x11-utils dbus dbus-x11 gnome-keyring libsecret-tools trayer appstream
  desktop-file-utils libglib2.0-bin googletest libgtest-dev openssl
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine64 wine
  binutils-mingw-w64-x86-64 dpkg-dev fakeroot file lintian procps
  weston qt6-wayland
  clang libclang-rt-14-dev
)

# The Windows cross-build: compilers, host Qt tools (with the CMake packages
# that find them), Qt's translations it ships, NSIS for the installer, Wine
# and an X server to run it, and the fonts its tests measure text with.
windows_pkgs=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  qt6-base-dev-tools qt6-l10n-tools qt6-base-dev qt6-tools-dev qt6-translations-l10n
  cmake ninja-build xz-utils wine64 wine xvfb xdotool nsis curl fonts-dejavu-core
)

wanted=("${build_pkgs[@]}")
case "${1:-}" in
  --test) wanted+=("${test_pkgs[@]}") ;;
  --windows) wanted=("${windows_pkgs[@]}") ;;
esac

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
