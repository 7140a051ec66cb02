#!/usr/bin/env bash
# Configures (once) and builds incrementally into build/.
# Usage: scripts/build.sh [-D<cmake option>...] [target...]
# Without targets everything is built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${KORVEL_BUILD_DIR:-$root/build}"
options=()
targets=()
for arg in "$@"; do
  if [[ "$arg" == -* ]]; then options+=("$arg"); else targets+=(--target "$arg"); fi
done
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
elif [[ ${#options[@]} -gt 0 ]]; then
  cmake "$build" "${options[@]}" >/dev/null
fi
cmake --build "$build" "${targets[@]}"
