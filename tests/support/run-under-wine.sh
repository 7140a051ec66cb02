#!/usr/bin/env bash
# Runs one test program of the Windows build under Wine, as ctest does there:
# on Qt's offscreen platform, with Qt's and the compiler's DLLs found through
# WINEPATH, in a Wine prefix, home and temporary folder of its own that are
# removed afterwards. The program keeps its settings in the registry and its
# token in the credential store, both inside the prefix: tests that run side
# by side must not share one. Reads nothing from stdin; needs no display.
#
# A fresh prefix costs several seconds (wineboot -i); a copy of one made
# before costs a fraction of one. So the test run makes a template once
# (--make-template, a ctest fixture) and each test runs in a copy of it; a
# test started without a template gets a fresh prefix.
#
# A program still running after --timeout seconds is ended, and the prefix
# with it: ctest's own timeout would end this script alone and leave Wine's
# processes behind, holding its output open.
#
# Usage:
#   run-under-wine.sh --make-template <folder>
#   run-under-wine.sh [--template <folder>] [--dlls <folder>:<folder>...]
#                     [--plugins <folder>] [--timeout <seconds>] <program.exe> [arguments...]
set -euo pipefail

template="" make_template="" dlls="" plugins="" limit=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --make-template) make_template="$2"; shift 2 ;;
    --template) template="$2"; shift 2 ;;
    --dlls) dlls="$2"; shift 2 ;;
    --plugins) plugins="$2"; shift 2 ;;
    --timeout) limit="$2"; shift 2 ;;
    *) break ;;
  esac
done
if [[ -z "$make_template" && $# -eq 0 ]]; then
  echo "usage: $0 --make-template <folder> | [--template <folder>] [--dlls <folders>] [--plugins <folder>]" \
       "[--timeout <seconds>] <program.exe> [arguments...]" >&2
  exit 2
fi

# Everything of this run lives in one folder. TMPDIR too: Wine puts the
# server's socket folder there.
tmp=$(mktemp -d "${TMPDIR:-/tmp}/korvel-wine.XXXXXX")
export WINEPREFIX="$tmp/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" \
       XDG_CACHE_HOME="$tmp/cache" TMPDIR="$tmp/tmp"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$TMPDIR"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
log="$tmp/wine.log"

cleanup() {
  # Ends every Wine process of the prefix and waits for its server.
  if [[ -d "$WINEPREFIX" ]]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# Starts the prefix's server and services (and makes the prefix first, with
# -i). They run on after the command that starts them, so their output goes
# to the log, never to ours: a caller that reads our output (ctest) would
# wait for them.
boot() {
  if ! timeout 300 wineboot "$@" </dev/null >>"$log" 2>&1; then
    echo "wineboot failed:" >&2; cat "$log" >&2; exit 1
  fi
}

if [[ -n "$make_template" ]]; then
  boot -i
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  # Wine links the user's Documents, Desktop ... to this run's home, which
  # is removed: real folders instead, inside the prefix.
  find "$WINEPREFIX/drive_c/users" -type l -lname '/*' -print0 |
    while IFS= read -r -d '' link; do rm "$link"; mkdir "$link"; done
  rm -rf "$make_template"
  mkdir -p "$(dirname "$make_template")"
  mv "$WINEPREFIX" "$make_template"
  exit 0
fi

if [[ -n "$template" && -f "$template/system.reg" ]]; then
  cp -a "$template" "$WINEPREFIX"
  boot
else
  boot -i
fi

# Windows paths: drive Z: is the root of this file system.
windows_path() { local path="Z:$1"; echo "${path//\//\\}"; }
winepath=()
IFS=: read -r -a folders <<<"$dlls"
for folder in "${folders[@]}"; do
  [[ -n "$folder" ]] && winepath+=("$(windows_path "$folder")")
done
export WINEPATH
WINEPATH=$(IFS=';'; echo "${winepath[*]}")
# Wine hands no QT_* variable of ours to the program, only WINEQT_* ones,
# without the WINE. Without a console QTest writes to the debugger, not to
# stdout, unless told otherwise.
if [[ -n "$plugins" ]]; then
  export WINEQT_PLUGIN_PATH
  WINEQT_PLUGIN_PATH=$(windows_path "$plugins")
fi
export WINEQT_QPA_PLATFORM=offscreen WINEQT_FORCE_STDERR_LOGGING=1
# The offscreen platform reads every font in one folder on Windows. It gets
# the DejaVu fonts the Linux tests see (fonts-dejavu-core), and only those:
# other cuts beside them in the system's folder would stand in for a
# family that is not there, and measure text otherwise.
mkdir "$tmp/fonts"
for font in DejaVuSans DejaVuSans-Bold DejaVuSansMono DejaVuSansMono-Bold DejaVuSerif DejaVuSerif-Bold; do
  ln -s "/usr/share/fonts/truetype/dejavu/$font.ttf" "$tmp/fonts/"
done
WINEQT_QPA_FONTDIR=$(windows_path "$tmp/fonts")
export WINEQT_QPA_FONTDIR

# The test starts on drive C:, inside the prefix: a path it makes without a
# drive ("\folder\file") lands there, not in this machine's root.
program=$(realpath "$1"); shift
cd "$WINEPREFIX/drive_c"
# A child, not exec: the folders are removed after it.
status=0
timeout --kill-after=10 "$limit" wine "$program" "$@" </dev/null || status=$?
if [[ $status -eq 124 ]]; then
  echo "$0: $(basename "$program") did not end within $limit seconds" >&2
fi
exit "$status"
