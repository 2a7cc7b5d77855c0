# Sourced by the Wine tests: skips (77) without Wine, Xvfb or the Windows build
# in $1, and sets up a fresh Wine prefix under $work and a free X display.
# Needs `work` set to the test's own scratch folder first.
for tool in wine wineboot wineserver Xvfb; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; rm -rf "$work"; exit 77; }
done
[ -f "$1/quibra.exe" ] || {
  echo "skipped: no quibra.exe in $1 (build the windows preset)"
  rm -rf "$work"
  exit 77
}
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A display number that no other X server holds.
display=$((100 + RANDOM % 400))
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
export DISPLAY=":$display"
