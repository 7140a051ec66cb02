#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metainfo with the desktop's
# own tools: desktop-file-validate (desktop-file-utils) and appstreamcli
# (appstream). Skips (exit 77) when neither tool is installed.
# Usage: validate_desktop_files.sh <folder of the desktop entry> [<folder of the metainfo>]
set -euo pipefail
dir="$1"
metainfo_dir="${2:-$1}"
id=io.korvel.Notes
ran=0

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$dir/$id.desktop"
  echo "desktop-file-validate: $id.desktop is valid"
  ran=1
else
  echo "desktop-file-validate not installed (desktop-file-utils): skipped"
fi

if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --no-color "$metainfo_dir/$id.metainfo.xml"
  ran=1
else
  echo "appstreamcli not installed (appstream): skipped"
fi

[[ $ran -eq 1 ]] || exit 77
