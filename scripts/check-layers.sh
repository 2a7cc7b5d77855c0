#!/usr/bin/env bash
# Fails when a source file includes from a layer above its own, from a
# platform it is not in, or includes a Windows header outside platform/win32.
# The layers, lowest first (ARCHITECTURE.md); a layer may include from its own
# line and from the lines below it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:-src}

level_of() {
  case "$1" in
    common | image | board) echo 0 ;;
    reader | locator | solver | painter) echo 1 ;;
    toolkit | gamelink) echo 2 ;;
    ui) echo 3 ;;
    control) echo 4 ;;
    platform/headless | platform/win32) echo 5 ;;
    app) echo 6 ;;
    *) echo -1 ;;
  esac
}

# The layer a path under src/ belongs to: its folder, or platform/<name>.
layer_of() {
  local path=$1
  case "$path" in
    platform/*) echo "${path%%/*}/$(echo "$path" | cut -d/ -f2)" ;;
    */*) echo "${path%%/*}" ;;
    *) echo "" ;;
  esac
}

problems=0
while IFS= read -r -d '' file; do
  rel=${file#"$root"/}
  own=$(layer_of "$rel")
  own_level=$(level_of "$own")
  if [ "$own_level" -lt 0 ]; then
    echo "$file: not in any layer" >&2
    problems=$((problems + 1))
    continue
  fi
  line_no=0
  while IFS= read -r line; do
    line_no=$((line_no + 1))
    if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      target=$(layer_of "${BASH_REMATCH[1]}")
      [ -z "$target" ] && continue  # a header beside the file
      target_level=$(level_of "$target")
      if [ "$target_level" -lt 0 ]; then
        echo "$file:$line_no: includes from an unknown layer: ${BASH_REMATCH[1]}" >&2
        problems=$((problems + 1))
      elif [ "$target_level" -gt "$own_level" ]; then
        echo "$file:$line_no: $own includes from $target, a layer above it" >&2
        problems=$((problems + 1))
      elif [[ $target == platform/* && $target != "$own" && $own != app ]]; then
        echo "$file:$line_no: $own includes from $target, a platform it is not in" >&2
        problems=$((problems + 1))
      elif [[ $target == platform/win32 && $own != platform/win32 ]]; then
        echo "$file:$line_no: only platform/win32 includes its own headers" >&2
        problems=$((problems + 1))
      fi
    elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([a-z0-9_]+\.h)\> ]]; then
      case "${BASH_REMATCH[1]}" in
        windows.h | windowsx.h | commctrl.h | dwmapi.h | shellapi.h | shlobj.h | winuser.h | wingdi.h)
          if [ "$own" != platform/win32 ]; then
            echo "$file:$line_no: <${BASH_REMATCH[1]}> outside platform/win32" >&2
            problems=$((problems + 1))
          fi
          ;;
      esac
    fi
  done <"$file"
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$problems" -gt 0 ]; then
  echo "$problems include(s) against the layers" >&2
  exit 1
fi
echo "layers: every include points down or to its own layer"
