#!/usr/bin/env bash
# Configures (once) and builds incrementally into build/.
# Usage: scripts/build.sh [extra cmake configure options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${KORVEL_BUILD_DIR:-$root/build}"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
elif [[ $# -gt 0 ]]; then
  cmake "$build" "$@" >/dev/null
fi
cmake --build "$build"
