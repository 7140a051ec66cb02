#!/usr/bin/env bash
# Checks the layering of the source tree: app -> ui -> core and
# app -> platform -> core, never the other way, and a core without Qt Gui
# or Widgets even through a library it links.
#   check_layers.sh <source dir> <build dir>
set -uo pipefail
src="$1/src"
commands="$2/compile_commands.json"
failures=0

for layer in core platform ui app; do
  if [[ ! -d "$src/$layer" ]]; then
    echo "FAIL: no layer $layer"
    failures=$((failures + 1))
  fi
done

# Which folders a layer may include from besides its own.
forbid() {
  local layer=$1 pattern=$2 found
  found=$(grep -rsnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"($pattern)/" "$src/$layer" || true)
  if [[ -n "$found" ]]; then
    echo "FAIL: $layer includes from a layer above it:"
    echo "$found"
    failures=$((failures + 1))
  fi
}
forbid core 'platform|ui|app'
forbid platform 'ui|app'
forbid ui 'platform|app'
# Within ui: widgets serve the screens, never the other way.
forbid ui/widgets 'ui/screens'

# The program's single theme controller and avatar loader belong to app,
# which hands them down; nothing below it reaches for them.
found=$(grep -rsnE '\b(themeController|avatarLoader)[[:space:]]*\(' "$src/core" "$src/platform" "$src/ui" || true)
if [[ -n "$found" ]]; then
  echo "FAIL: a layer below app reaches for the program's theme controller or avatar loader:"
  echo "$found"
  failures=$((failures + 1))
fi

# Every compile command of a core file, with all it links transitively.
if [[ ! -f "$commands" ]]; then
  echo "FAIL: no $commands"
  failures=$((failures + 1))
else
  core_commands=$(grep -F '"command"' "$commands" | grep -E -- '-c [^ ]*/src/core/' || true)
  if [[ -z "$core_commands" ]]; then
    echo "FAIL: no compile command of a core file in $commands"
    failures=$((failures + 1))
  elif grep -qE 'Qt(Gui|Widgets)|QT_(GUI|WIDGETS)_LIB' <<<"$core_commands"; then
    echo "FAIL: the core is compiled with Qt Gui or Widgets"
    failures=$((failures + 1))
  fi
fi

if (( failures == 0 )); then
  echo "layers: core, platform, ui, app; arrows only downwards"
fi
exit $(( failures > 0 ))
