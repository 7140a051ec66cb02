#!/usr/bin/env bash
# Runs one test executable with fresh HOME and XDG folders, on the offscreen
# platform, under its own Xvfb, under Xvfb with trayer as the tray host, or
# under its own headless weston (Qt's wayland platform). --bus (offscreen)
# and --wayland always run on a private D-Bus session of the test's own.
# The test runs as a child (no exec), so that its folders are removed after it.
set -euo pipefail
mode="$1"; shift

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" \
       XDG_CACHE_HOME="$tmp/cache" XDG_STATE_HOME="$tmp/state"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

private_bus=0
case "$mode" in
  --offscreen)
    command=(env QT_QPA_PLATFORM=offscreen "$@") ;;
  --bus)
    private_bus=1
    command=(env QT_QPA_PLATFORM=offscreen "$@") ;;
  --wayland)
    private_bus=1
    # Its own compositor on a socket in the private runtime folder; the test
    # runs once that socket is there.
    command=(env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=korvel-test
      bash -c 'weston --backend=headless-backend.so --socket=korvel-test --idle-time=0 \
                 --log="$XDG_RUNTIME_DIR/weston.log" >/dev/null 2>&1 &
               compositor=$!
               for _ in $(seq 200); do [[ -S "$XDG_RUNTIME_DIR/korvel-test" ]] && break; sleep 0.05; done
               if [[ ! -S "$XDG_RUNTIME_DIR/korvel-test" ]]; then
                 echo "weston did not start:" >&2; cat "$XDG_RUNTIME_DIR/weston.log" >&2; kill $compositor 2>/dev/null; exit 1
               fi
               "$@"; rc=$?; kill $compositor 2>/dev/null; wait $compositor 2>/dev/null; exit $rc' _ "$@") ;;
  --xvfb)
    unset WAYLAND_DISPLAY
    command=(env QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$@") ;;
  --tray)
    unset WAYLAND_DISPLAY
    # Built beside the tests: waits until trayer owns the tray selection.
    wait_for_tray="$(dirname "$1")/korvel_wait_for_tray"
    if [[ ! -x "$wait_for_tray" ]]; then
      echo "$0: build the target korvel_wait_for_tray first" >&2; exit 2
    fi
    command=(env QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24"
      bash -c 'wait_for_tray=$1; shift
               trayer --edge top --align right --widthtype pixel --width 200 --height 24 >/dev/null 2>&1 &
               tray=$!
               if ! "$wait_for_tray" 10; then kill $tray 2>/dev/null; exit 1; fi
               "$@"; rc=$?; kill $tray 2>/dev/null; exit $rc' _ "$wait_for_tray" "$@") ;;
  *) echo "usage: $0 --offscreen|--bus|--xvfb|--tray|--wayland <command...>" >&2; exit 2 ;;
esac

# Run inside a D-Bus session (as scripts/test.sh does), a test gets a D-Bus
# session and an unlocked Secret Service of its own: the tests that start the
# program itself all use its one credential entry, and tests running at the
# same time would otherwise take each other's sign-in.
if [[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" || $private_bus -eq 1 ]] && command -v gnome-keyring-daemon >/dev/null; then
  dbus-run-session -- bash -c '
    echo -n test-keyring | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    "$@"; rc=$?
    # Ended here rather than with the bus, so that its folders can go.
    keyring=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus / \
              org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets 2>/dev/null |
              awk "{print \$2}")
    if [[ -n "$keyring" ]] && kill "$keyring" 2>/dev/null; then
      while kill -0 "$keyring" 2>/dev/null; do sleep 0.05; done
    fi
    exit $rc' _ "${command[@]}"
elif [[ $private_bus -eq 1 ]]; then
  dbus-run-session -- "${command[@]}"
else
  "${command[@]}"
fi
