#!/usr/bin/env bash
# Installs what is missing, builds, and starts KORVEL Notes.
# Builds the program and the demo server only; scripts/test.sh builds the rest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DKORVEL_BUILD_TESTS=ON korvel-notes korvel-dev-server
exec "${KORVEL_BUILD_DIR:-$root/build}/src/app/korvel-notes" "$@"
