#!/usr/bin/env bash
# Starts the Windows build of KORVEL Notes under Wine on a private X server, as
# a user would on Windows: its window appears, a second start hands over to
# the first and ends at once, and Ctrl+Q ends the program with exit code 0.
# Given the installer too, installs with it for the user, starts the installed
# program, and uninstalls it again: nothing of it is left, not even the entry
# that starts it at login.
# Usage: check_windows_program.sh <folder with korvel-notes.exe> [<setup .exe>]
set -euo pipefail
dist=$(cd "${1:?usage: $0 <folder with korvel-notes.exe> [<setup .exe>]}" && pwd)
setup=${2:+$(realpath "$2")}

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

# Starts the program in `folder` and waits for its window.
start() {
  local folder=$1
  rm -f "$tmp/first.status"
  (cd "$folder" && wine korvel-notes.exe </dev/null >"$tmp/first.log" 2>&1; echo $? >"$tmp/first.status") &
  for _ in $(seq 120); do [[ -n "$(windows)" ]] && break; sleep 0.5; done
  window=$(windows | head -1)
  [[ -n "$window" ]] || fail "no window appeared ($folder)"
  echo "window shown"
}

# Ends the running program with Ctrl+Q in its window.
quit() {
  xdotool windowfocus "$window"
  sleep 0.5
  xdotool key ctrl+q
  for _ in $(seq 60); do [[ -f "$tmp/first.status" ]] && break; sleep 0.5; done
  [[ -f "$tmp/first.status" ]] || fail "Ctrl+Q did not end the program"
  [[ $(cat "$tmp/first.status") == 0 ]] || fail "the program ended with $(cat "$tmp/first.status")"
  echo "Ctrl+Q ended it with 0"
}

start "$dist"
# A second start finds the first, asks it to show its window, and ends.
(cd "$dist" && timeout 60 wine korvel-notes.exe </dev/null >"$tmp/second.log" 2>&1) \
  || fail "the second start did not end with 0"
[[ $(windows | wc -l) -eq 1 ]] || fail "a second window appeared"
[[ ! -f "$tmp/first.status" ]] || fail "the first instance ended"
echo "second start handed over"
quit

[[ -n "$setup" ]] || exit 0
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\io.korvel.Notes'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
timeout 120 wine "$setup" /S </dev/null >"$tmp/setup.log" 2>&1 || fail "the installer failed"
wineserver -w
installed=$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')")/Programs/KORVEL\ Notes
[[ -f "$installed/korvel-notes.exe" ]] || fail "nothing installed in $installed"
wine reg query "$uninstall_key" /v DisplayVersion >/dev/null 2>&1 || fail "no entry to uninstall it"
echo "installed for the user"
start "$installed"
quit

# As "Open at Login" leaves it; the uninstaller takes it away with the rest.
wine reg add "$run_key" /v "KORVEL Notes" /d "\"C:\\korvel-notes.exe\"" /f >/dev/null 2>&1
timeout 120 wine "$installed/uninstall.exe" /S </dev/null >"$tmp/uninstall.log" 2>&1 || fail "the uninstaller failed"
wineserver -w
[[ ! -e "$installed" ]] || fail "files are left in $installed"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall entry is left"
! wine reg query "$run_key" /v "KORVEL Notes" >/dev/null 2>&1 || fail "the start-at-login entry is left"
echo "uninstalled without a trace"
