#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test inside a
# private D-Bus session with an unlocked Secret Service (gnome-keyring).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${KORVEL_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh" --test
"$root/scripts/build.sh" -DKORVEL_BUILD_TESTS=ON -DKORVEL_WERROR=ON

# A fresh home for the keyring daemon, so no real user keyring is touched.
session=$(mktemp -d)
trap 'rm -rf "$session"' EXIT
mkdir -m 700 -p "$session/run" "$session/home"
export HOME="$session/home" XDG_RUNTIME_DIR="$session/run" XDG_DATA_HOME="$session/home/.local/share"
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY

jobs="${KORVEL_TEST_JOBS:-2}"
dbus-run-session -- bash -c '
  echo -n ci-keyring | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  ctest --test-dir "$1" --output-on-failure -j "$2"' _ "$build" "$jobs"
