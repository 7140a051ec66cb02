#!/usr/bin/env bash
# Installs what is missing, builds, and starts KORVEL Notes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DKORVEL_BUILD_TESTS=ON
exec "${KORVEL_BUILD_DIR:-$root/build}/src/korvel-notes" "$@"
