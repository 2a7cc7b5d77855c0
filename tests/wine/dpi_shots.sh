#!/usr/bin/env bash
# Pictures of quibra.exe's main window and options dialog under Xvfb and Wine
# at 96, 120, 144 and 192 DPI, for looking at, and a check that the board copy
# with its marks is the same at every scaling.
# usage: tests/wine/dpi_shots.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR OUT_DIR
set -uo pipefail
work=$(mktemp -d /tmp/quibra-dpi.XXXXXX)
. "$(dirname "$0")/wine_env.sh"
win=$(realpath "$1")
linux=$(realpath "$2")
mkdir -p "$3"
out=$(realpath "$3")
check="$linux/tests/quibra_e2e_check"
Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
driver() { wine "$win/e2e_driver.exe" "$@" 2>/dev/null; }
wineboot -i >"$work/wineboot.log" 2>&1
cp "$win/fixture_game.exe" "$WINEPREFIX/drive_c/windows/Winmine.exe"
failures=0
for dpi in 96 120 144 192; do
  wineserver -k 2>/dev/null
  sleep 0.5
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  : >"$work/commands.txt"
  wine 'C:\windows\Winmine.exe' --seed 3 --x 1000 --y 40 --commands "Z:${work//\//\\}\\commands.txt" >/dev/null 2>&1 &
  driver wait "マインスイーパ" 20000
  echo "open 15 6" >>"$work/commands.txt"
  sleep 0.5
  wine "$win/quibra.exe" >/dev/null 2>&1 &
  driver wait "Quibra Ver1.00" 20000
  sleep 3
  # The pointer over a closed cell of the game (above the compared rows): the
  # hover label shows its value.
  driver cursor $((1000 + 16 * 29 + 6)) $((40 + 16 * 2 + 87))
  sleep 0.8
  echo "dump Z:${work//\//\\}\\game-$dpi.bmp" >>"$work/commands.txt"
  sleep 0.5
  driver shot "Quibra Ver1.00" "Z:${out//\//\\}\\main-$dpi.bmp"
  for _ in 1 2 3; do
    driver click "Quibra Ver1.00" 1010
    driver wait "Option" 3000 && break
  done
  sleep 0.5
  driver shot "Option" "Z:${out//\//\\}\\options-$dpi.bmp"
  driver click "Option" 1000
  sleep 0.5
  driver close "Quibra Ver1.00"
  echo quit >>"$work/commands.txt"
  sleep 1
  # The board copy and its marks below the controls (which scale) are the
  # headless canvas of the game's picture, pixel for pixel, at every scaling.
  if "$check" compare "$out/main-$dpi.bmp" "$work/game-$dpi.bmp" 12 140 484 212 >"$work/same.txt" 2>&1; then
    echo "ok   - $dpi DPI: the board copy and its marks are the canvas's pixels"
  else
    echo "FAIL - $dpi DPI: the board copy: $(cat "$work/same.txt")"
    failures=$((failures + 1))
  fi
done
echo "$failures failure(s); pictures in $out"
[ "$failures" -eq 0 ]
