#!/usr/bin/env bash
# Starts the Windows build of KORVEL Notes under Wine on a private X server, as
# a user would on Windows: its window appears, a second start hands over to
# the first and ends at once, and Ctrl+Q ends the program with exit code 0.
# Usage: check_windows_program.sh <folder with korvel-notes.exe>
set -euo pipefail
dist=$(cd "${1:?usage: $0 <folder with korvel-notes.exe>}" && pwd)

tmp=$(mktemp -d)
export WINEPREFIX="$tmp/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_CACHE_HOME="$tmp/cache"
mkdir -p "$WINEPREFIX" "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
xvfb_pid=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$tmp/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$tmp/display")"

timeout 300 wineboot -i </dev/null >"$tmp/wine.log" 2>&1 || fail "the Wine prefix was not made"

windows() { xdotool search --name '^KORVEL Notes$' 2>/dev/null || true; }

(cd "$dist" && wine korvel-notes.exe </dev/null >"$tmp/first.log" 2>&1; echo $? >"$tmp/first.status") &
for _ in $(seq 120); do [[ -n "$(windows)" ]] && break; sleep 0.5; done
window=$(windows | head -1)
[[ -n "$window" ]] || fail "no window appeared"
echo "window shown"

# A second start finds the first, asks it to show its window, and ends.
(cd "$dist" && timeout 60 wine korvel-notes.exe </dev/null >"$tmp/second.log" 2>&1) \
  || fail "the second start did not end with 0"
[[ $(windows | wc -l) -eq 1 ]] || fail "a second window appeared"
[[ ! -f "$tmp/first.status" ]] || fail "the first instance ended"
echo "second start handed over"

xdotool windowfocus "$window"
sleep 0.5
xdotool key ctrl+q
for _ in $(seq 60); do [[ -f "$tmp/first.status" ]] && break; sleep 0.5; done
[[ -f "$tmp/first.status" ]] || fail "Ctrl+Q did not end the program"
[[ $(cat "$tmp/first.status") == 0 ]] || fail "the program ended with $(cat "$tmp/first.status")"
echo "Ctrl+Q ended it with 0"
