#!/usr/bin/env bash
# Uses the Windows build of KORVEL Notes under Wine as a user would on
# Windows, in a fresh prefix on a private X server. Wine runs as a desktop of
# its own (taskbar, notification area, Windows' own rules for which window has
# the keyboard), so keys go where Windows would send them.
#   - the window appears and signs in against the project's test server
#     (typed: address, name, password, terms accepted, project and board chosen);
#   - a card typed into the title and entered arrives on the server once;
#   - the token is in the Windows credential store and in no file;
#   - "Open at Login" writes the Run entry;
#   - Escape hides the window; with another program in front, the hotkey brings
#     the title forward and the next card arrives;
#   - a new start signs in from the credential store; a second start hands
#     over to the first and ends; Ctrl+Q ends the program with exit code 0.
# Given the installer too: installs silently for the user, set to start at
# login, starts the installed program and uninstalls it: the program and its
# start-at-login entry are gone, the user's settings and sign-in kept; then
# installs again and uninstalls with the user's settings: nothing is left.
# Usage: check_windows_program.sh <folder with korvel-notes.exe> <korvel-dev-server> [<setup .exe>]
set -euo pipefail
usage="usage: $0 <folder with korvel-notes.exe> <korvel-dev-server> [<setup .exe>]"
dist=$(cd "${1:?$usage}" && pwd)
dev_server=$(realpath "${2:?$usage}")
setup=${3:+$(realpath "$3")}

tmp=$(mktemp -d)
export WINEPREFIX="$tmp/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
# TMPDIR too: Wine keeps its server's socket folder there.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_CACHE_HOME="$tmp/cache" \
       TMPDIR="$tmp/tmp"
mkdir -p "$WINEPREFIX" "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$TMPDIR"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
xvfb_pid= server_pid=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- requests the server saw:"; tail -n 40 "$tmp/server.log" 2>/dev/null || true
  exit 1
}

exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$tmp/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$tmp/display")"

timeout 300 wineboot -i </dev/null >"$tmp/wine.log" 2>&1 || fail "the Wine prefix was not made"
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x800 /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
# The browser Windows opens a web address with: one that notes the address.
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' "$tmp/opened" >"$tmp/browser"
chmod +x "$tmp/browser"
wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$tmp/browser" /f >/dev/null 2>&1
wineserver -w

"$dev_server" --port 0 >"$tmp/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do grep -q '^KORVEL demo server at ' "$tmp/server.log" && break; sleep 0.1; done
server_url=$(sed -n 's/^KORVEL demo server at //p' "$tmp/server.log")
[[ -n "$server_url" ]] || fail "the test server did not start"

visible() { xdotool search --onlyvisible --name '^KORVEL Notes$' 2>/dev/null || true; }
# Keys go to Wine's desktop window; Wine hands them to its active window.
keys() { xdotool windowfocus --sync "$(xdotool search --name ' - Wine desktop$' | head -1)"; xdotool "$@"; }
type_text() { keys type --delay 40 "$1"; }
# Waits until the server has seen `count` requests matching `pattern`.
wait_request() {
  local pattern=$1 count=${2:-1}
  for _ in $(seq 150); do
    (( $(grep -cE "^$pattern\$" "$tmp/server.log") >= count )) && return 0
    sleep 0.2
  done
  fail "the server did not see $pattern (${count}x)"
}
wait_visible() {
  for _ in $(seq 100); do [[ -n "$(visible)" ]] && return 0; sleep 0.2; done
  fail "the window did not appear: $1"
}
wait_hidden() {
  for _ in $(seq 100); do [[ -z "$(visible)" ]] && return 0; sleep 0.2; done
  fail "the window did not go: $1"
}

# Starts the program in `folder` and waits for its window.
start() {
  local folder=$1
  rm -f "$tmp/first.status"
  (cd "$folder" && wine korvel-notes.exe </dev/null >"$tmp/first.log" 2>&1; echo $? >"$tmp/first.status") &
  wait_visible "start in $folder"
  echo "window shown"
}

# Ends the running program with Ctrl+Q in its window.
quit() {
  keys key ctrl+q
  for _ in $(seq 60); do [[ -f "$tmp/first.status" ]] && break; sleep 0.5; done
  [[ -f "$tmp/first.status" ]] || fail "Ctrl+Q did not end the program"
  [[ $(cat "$tmp/first.status") == 0 ]] || fail "the program ended with $(cat "$tmp/first.status")"
  echo "Ctrl+Q ended it with 0"
}

# The cards of a list as the server holds them, asked with a sign-in of our own.
cards_of() {
  local token
  token=$(curl -sf -H 'Content-Type: application/json' -d '{"emailOrUsername":"demo","password":"demo"}' \
            "$server_url/api/access-tokens" | sed -n 's/.*"item":"\([0-9a-f]*\)".*/\1/p')
  [[ -n "$token" ]] || fail "the test's own sign-in was refused"
  curl -sf -H "Authorization: Bearer $token" "$server_url/api/lists/$1/cards"
}
count_cards() { cards_of "$1" | grep -o "\"name\":\"$2\"" | wc -l; }

# --- sign in and the first card, from the keyboard alone ---
start "$dist"
type_text "$server_url"; keys key Return
wait_request 'GET /api/bootstrap'
type_text demo; keys key Tab; type_text demo; keys key Return
wait_request 'GET /api/terms'
keys key Return          # Accept, the terms dialog's default button
wait_request 'GET /api/projects'
type_text Work; keys key Return
sleep 1                  # the project's boards came with the projects
type_text Sprint; keys key Return
wait_request 'GET /api/boards/[0-9]+'
echo "signed in, board chosen"

type_text "Call the plumber"; keys key Return
wait_request 'POST /api/lists/[0-9]+/cards'
list=$(sed -n 's|^POST /api/lists/\([0-9]*\)/cards$|\1|p' "$tmp/server.log" | head -1)
sleep 2
(( $(grep -cE '^POST /api/lists/[0-9]+/cards$' "$tmp/server.log") == 1 )) || fail "the card was sent more than once"
(( $(count_cards "$list" "Call the plumber") == 1 )) || fail "the card is not on the server once"
echo "the card arrived once"

# --- the token: in the credential store, in no file ---
wine reg query 'HKCU\Software\Wine\Credential Manager\Generic: io.korvel.Notes/accessToken' >/dev/null 2>&1 \
  || fail "no token in the credential store under the program's entry"
# Any token-like text (as bytes or as UTF-16) that the server accepts, in the
# user's files, the registry or the program's folder, is the token lying in
# the clear.
places=("$WINEPREFIX/drive_c/users" "$WINEPREFIX"/*.reg "$dist" "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME")
while read -r candidate; do
  code=$(curl -s -o /dev/null -w '%{http_code}' -H "Authorization: Bearer $candidate" "$server_url/api/users/me")
  [[ $code != 200 ]] || fail "a live token lies in a file"
done < <( (grep -rahoE '[0-9a-f]{64}' "${places[@]}" || true
           grep -rahoP '(?:[0-9a-f]\x00){64}' "${places[@]}" | tr -d '\0' || true) | sort -u)
echo "the token is in the credential store, in no file"

# --- Open at Login, through the settings page ---
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
! wine reg query "$run_key" /v "KORVEL Notes" >/dev/null 2>&1 || fail "a Run entry was there before it was asked for"
keys key shift+Tab shift+Tab Return   # the avatar's menu
sleep 0.5
keys key Down Return                  # Settings
sleep 1
keys key Tab Tab Tab Tab space        # theme, language, hotkey, Open at Login
for _ in $(seq 50); do
  wine reg query "$run_key" /v "KORVEL Notes" 2>/dev/null | grep -qF 'korvel-notes.exe' && break
  sleep 0.2
done
wine reg query "$run_key" /v "KORVEL Notes" 2>/dev/null | grep -qF 'korvel-notes.exe' \
  || fail "Open at Login wrote no Run entry"
echo "Open at Login wrote the Run entry"

# --- the hotkey, with another program in front ---
keys key Escape                       # back to the quick-add
sleep 0.5
keys key Escape                       # and away to the tray
wait_hidden "after Escape"
wine notepad </dev/null >/dev/null 2>&1 &
for _ in $(seq 50); do xdotool search --onlyvisible --name 'Notepad' >/dev/null 2>&1 && break; sleep 0.2; done
sleep 1
type_text "typed into another program"
keys key ctrl+shift+p
wait_visible "after the hotkey"
type_text "Via the hotkey"; keys key Return
wait_request 'POST /api/lists/[0-9]+/cards' 2
(( $(count_cards "$list" "Via the hotkey") == 1 )) || fail "the card typed after the hotkey is not on the server once"
echo "the hotkey brought the title forward"
wine taskkill /IM notepad.exe /F >/dev/null 2>&1 || true

# --- a card opened in the browser, from the cards page ---
keys key shift+Tab shift+Tab shift+Tab Return   # the cards button
sleep 1.5
keys key Down ctrl+Return
for _ in $(seq 50); do [[ -s "$tmp/opened" ]] && break; sleep 0.2; done
grep -qE "^${server_url}/cards/[0-9]+\$" "$tmp/opened" 2>/dev/null \
  || fail "no card was opened in the browser (opened: $(cat "$tmp/opened" 2>/dev/null))"
echo "a card opened in the browser"
keys key Escape
quit

# --- a new start signs in from the store; a second start hands over ---
sign_ins=$(grep -c '^POST /api/access-tokens$' "$tmp/server.log")
board_loads=$(grep -cE '^GET /api/boards/[0-9]+$' "$tmp/server.log")
start "$dist"
wait_request 'GET /api/boards/[0-9]+' $((board_loads + 1))
(( $(grep -c '^POST /api/access-tokens$' "$tmp/server.log") == sign_ins )) || fail "a new start asked for a sign-in"
echo "a new start is signed in from the credential store"
(cd "$dist" && timeout 60 wine korvel-notes.exe </dev/null >"$tmp/second.log" 2>&1) \
  || fail "the second start did not end with 0"
[[ $(visible | wc -l) -eq 1 ]] || fail "a second window appeared"
[[ ! -f "$tmp/first.status" ]] || fail "the first instance ended"
echo "second start handed over"
quit

[[ -n "$setup" ]] || exit 0
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\io.korvel.Notes'
settings_key='HKCU\Software\korvel-notes'
credential='HKCU\Software\Wine\Credential Manager\Generic: io.korvel.Notes/accessToken'
appdata=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')")/KORVEL\ Notes
installed=$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')")/Programs/KORVEL\ Notes
wine reg delete "$run_key" /v "KORVEL Notes" /f >/dev/null 2>&1
install() {
  timeout 120 wine "$setup" /S "$@" </dev/null >"$tmp/setup.log" 2>&1 || fail "the installer failed"
  wineserver -w
  [[ -f "$installed/korvel-notes.exe" ]] || fail "nothing installed in $installed"
  wine reg query "$uninstall_key" /v DisplayVersion >/dev/null 2>&1 || fail "no entry to uninstall it"
}
uninstall() {
  timeout 120 wine "$installed/uninstall.exe" /S "$@" </dev/null >"$tmp/uninstall.log" 2>&1 || fail "the uninstaller failed"
  wineserver -w
  [[ ! -e "$installed" ]] || fail "files are left in $installed"
  ! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall entry is left"
  ! wine reg query "$run_key" /v "KORVEL Notes" >/dev/null 2>&1 || fail "the start-at-login entry is left"
}

install /StartAtLogin
wine reg query "$run_key" /v "KORVEL Notes" 2>/dev/null | grep -qF 'Programs\KORVEL Notes\korvel-notes.exe' \
  || fail "the installer did not set the installed program to start at login"
echo "installed for the user, to start at login"
start "$installed"
quit
# What the user has is kept: settings, sign-in, draft and outbox.
uninstall
wine reg query "$settings_key" >/dev/null 2>&1 || fail "the uninstaller removed the settings"
wine reg query "$credential" >/dev/null 2>&1 || fail "the uninstaller removed the sign-in"
[[ -d "$appdata" ]] || fail "the uninstaller removed the draft and outbox"
echo "uninstalled, the user's settings kept"

install
! wine reg query "$run_key" /v "KORVEL Notes" >/dev/null 2>&1 || fail "start at login was set without being asked for"
uninstall /RemoveSettings
! wine reg query "$settings_key" >/dev/null 2>&1 || fail "the settings are left"
! wine reg query "$credential" >/dev/null 2>&1 || fail "the sign-in is left"
[[ ! -e "$appdata" ]] || fail "the draft and outbox are left"
echo "uninstalled with the user's settings, without a trace"
