#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test inside a
# private D-Bus session with an unlocked Secret Service (gnome-keyring).
# Then the Windows build, its tests and the program itself under Wine; the
# same tests again in a second build with AddressSanitizer and
# UndefinedBehaviorSanitizer (leak checking on); and the fuzz target for a
# fixed time. Any failure or sanitizer report fails the run.
#   KORVEL_WINDOWS=0     skips the Windows build
#   KORVEL_SANITIZERS=0  skips the sanitizer build
#   KORVEL_FUZZ_SECONDS  how long the fuzz target runs (default 60; 0 skips it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${KORVEL_BUILD_DIR:-$root/build}"
asan_build="${KORVEL_ASAN_BUILD_DIR:-$root/build-asan}"
"$root/scripts/install-deps.sh" --test
"$root/scripts/build.sh" -DKORVEL_BUILD_TESTS=ON -DKORVEL_WERROR=ON

# A fresh home for the keyring daemon, so no real user keyring is touched.
session=$(mktemp -d)
trap 'rm -rf "$session"' EXIT
mkdir -m 700 -p "$session/run" "$session/home"
export HOME="$session/home" XDG_RUNTIME_DIR="$session/run" XDG_DATA_HOME="$session/home/.local/share"
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY

jobs="${KORVEL_TEST_JOBS:-2}"
run_tests() {
  dbus-run-session -- bash -c '
    echo -n ci-keyring | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    shift_build=$1; shift_jobs=$2; shift 2
    ctest --test-dir "$shift_build" --output-on-failure -j "$shift_jobs" "$@"' _ "$@"
}
run_tests "$build" "$jobs"

if [[ "${KORVEL_WINDOWS:-1}" != 0 ]]; then
  "$root/scripts/build-windows.sh" -DKORVEL_BUILD_TESTS=ON
  windows_build="${KORVEL_WINDOWS_BUILD_DIR:-$root/build-win}"
  # The tests Windows can run, built for it, each in a Wine prefix of its own.
  ctest --test-dir "$windows_build/out" --output-on-failure -j "$jobs"
  "$root/tests/shell/check_windows_program.sh" "$windows_build/korvel-notes" "$build/tools/korvel-dev-server" \
    "$windows_build"/KORVEL-Notes-*-win64.exe
fi

if [[ "${KORVEL_SANITIZERS:-1}" != 0 ]]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  KORVEL_BUILD_DIR="$asan_build" "$root/scripts/build.sh" -DKORVEL_BUILD_TESTS=ON -DKORVEL_SANITIZE=ON \
    "${launcher[@]}"
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0:check_initialization_order=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
  # The Windows units run under Wine and are not built with the sanitizers;
  # the package is built and installed from the plain build only.
  run_tests "$asan_build" "$jobs" -E '^(windows_units|debian_package)$'
fi

if [[ "${KORVEL_FUZZ_SECONDS:-60}" != 0 ]]; then
  "$root/scripts/fuzz.sh" "${KORVEL_FUZZ_SECONDS:-60}"
fi
