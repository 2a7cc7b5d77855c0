#!/usr/bin/env bash
# End-to-end tests of quibra.exe under Xvfb and Wine against the fixture game.
# usage: tests/wine/run_e2e.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR [SCREENSHOT.bmp]
# (the last argument keeps a picture of the main window's client area;
# QUIBRA_E2E_WM names a window manager to run them under)
set -uo pipefail
work=$(mktemp -d /tmp/quibra-e2e.XXXXXX)
. "$(dirname "$0")/wine_env.sh"
win=$(realpath "$1")
linux=$(realpath "$2")
screenshot=${3:-}
check="$linux/tests/quibra_e2e_check"
failures=0
pids=()

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wineserver -k 2>/dev/null
  sleep 0.5
  rm -rf "$work"
}
trap cleanup EXIT

pass() { echo "ok   - $1"; }
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }
driver() { wine "$win/e2e_driver.exe" "$@" 2>/dev/null; }
commands=commands.txt  # the running fixture game's commands
game() { echo "$*" >>"$work/$commands"; sleep 0.4; }
dump() { game "dump Z:${work//\//\\}\\$1"; sleep 0.3; }
label() { driver text "Quibra Ver1.00" "$1"; }
# Waits up to $2 tenths of a second for the status line to equal what
# `quibra analyse` says of the game's picture now. The capture tests the
# clipboard right after its keystrokes, when the fixture has not yet answered
# them, and so takes the picture of the previous keystroke: a move shows on the
# second automatic pass at the latest.
status_matches() {
  dump "$1"
  expected=$("$linux/quibra" analyse "$work/$1")
  for _ in $(seq "$2"); do
    actual=$(label 1001)
    [ "$actual" = "$expected" ] && return 0
    sleep 0.1
  done
  return 1
}

Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
sleep 1
# QUIBRA_E2E_WM=openbox (or another window manager) runs the tests under a
# real window manager, which decorates, places and raises the windows itself.
if [ -n "${QUIBRA_E2E_WM:-}" ]; then
  command -v "$QUIBRA_E2E_WM" >/dev/null || { echo "skipped: $QUIBRA_E2E_WM is not installed"; exit 77; }
  "$QUIBRA_E2E_WM" >"$work/wm.log" 2>&1 &
  pids+=($!)
  sleep 1
fi
wineboot -i >"$work/wineboot.log" 2>&1
cp "$win/fixture_game.exe" "$WINEPREFIX/drive_c/windows/Winmine.exe"
: >"$work/commands.txt"

wine 'C:\windows\Winmine.exe' --seed 3 --x 600 --y 40 --commands "Z:${work//\//\\}\\commands.txt" >/dev/null 2>&1 &
pids+=($!)
driver wait "マインスイーパ" 20000 && pass "the fixture game is up" || fail "the fixture game is up"
game open 15 6

: >"$work/commands2.txt"
QUIBRA_FIXTURE_RESTART_TITLE="Minesweeper" \
  QUIBRA_FIXTURE_RESTART_COMMANDS="Z:${work//\//\\}\\commands2.txt" wine "$win/quibra.exe" >/dev/null 2>&1 &
quibra=$!
pids+=($quibra)
driver wait "Quibra Ver1.00" 20000 && pass "quibra.exe starts and finds the game" || fail "quibra.exe starts"

# The first passes: the status line is what `quibra analyse` says of the same picture.
status_matches game1.bmp 80 && pass "status line after start-up: $actual" ||
  fail "status line after start-up: '$actual', analyse says '$expected'"

# The overlay on the main window equals the headless canvas of that picture.
driver cursor 1270 1010
sleep 0.5
driver shot "Quibra Ver1.00" "Z:${work//\//\\}\\shot1.bmp"
if "$check" compare "$work/shot1.bmp" "$work/game1.bmp" 12 93 484 262 >"$work/compare1.txt" 2>&1; then
  pass "the board copy and its overlay match the headless canvas pixel for pixel"
else
  fail "the board copy and its overlay: $(cat "$work/compare1.txt")"
fi

# The automatic pass picks up a move within two ticks.
game safe 1 1
game safe 20 16
status_matches game2.bmp 25 && pass "the automatic pass saw the move within two ticks: $actual" ||
  fail "automatic pass: '$actual', analyse says '$expected'"

# The hover label shows the probability of the cell under the pointer.
# (A cell the analysis marks, whose probability does not depend on earlier passes.)
read -r col row caption < <("$check" certain "$work/game2.bmp")
driver cursor $((600 + 16 * col + 6)) $((40 + 16 * row + 87))
sleep 0.6
expected=$'\r\n'" $caption"
actual=$(label 1000)
[ -n "$col" ] && [ "$actual" = "$expected" ] && pass "hover label of cell ($col, $row): ${actual//$'\r\n'/ }" ||
  fail "hover label of cell ($col, $row): '$actual', expected '$expected'"

if [ -n "$screenshot" ]; then
  driver shot "Quibra Ver1.00" "Z:${work//\//\\}\\window.bmp"
  cp "$work/window.bmp" "$screenshot"
fi

# Idle cost: the CPU time quibra.exe takes over 10 seconds with "Auto" ticked
# and nothing changing (reported, not judged: it depends on the machine).
ticks() {
  local pid
  pid=$(pgrep -f 'quibra\.exe' | head -n 1)
  [ -n "$pid" ] && awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0
}
t0=$(ticks)
sleep 10
t1=$(ticks)
echo "info - idle CPU of quibra.exe with Auto ticked: $(( (t1 - t0) * 100 / ($(getconf CLK_TCK) * 10) ))% of one core ($((t1 - t0)) ticks in 10 s)"

# The direct capture: the game's window gives its own picture and the
# clipboard is never opened, so its sequence number stays as it was over a
# minute of automatic passes (one a second), and the fixture answers no
# PrintScreen meanwhile.
counts() { game "count Z:${work//\//\\}\\counts.txt"; sleep 0.3; tr -d '\r' <"$work/counts.txt"; }
seq0=$(driver clipseq)
read -r _ keys0 < <(counts)
sleep 62
read -r _ keys1 < <(counts)
seq1=$(driver clipseq)
echo "info - 62 s of direct passes: clipboard sequence number $seq0 -> $seq1, $((keys1 - keys0)) PrintScreens answered"
[ "$seq0" = "$seq1" ] && [ "$keys0" = "$keys1" ] &&
  pass "a minute of direct passes changes the clipboard sequence number 0 times" ||
  fail "direct passes: clipboard sequence $seq0 -> $seq1, $((keys1 - keys0)) PrintScreens"
game safe 3 3
status_matches game2b.bmp 25 && pass "the direct passes follow the game: $actual" ||
  fail "direct pass after a move: '$actual', analyse says '$expected'"

# A game whose window gives no picture of itself (black) is taken by the
# keystroke through the clipboard, as before.
game print off
read -r _ keys2 < <(counts)

# The user's clipboard survives the automatic passes: a text and a bitmap put
# there are there again after five of them, while the passes still follow the
# game (a move shows). Each look holds the clipboard open and empties it for a
# moment: set and read again if a look came just then.
for _ in 1 2 3 4 5; do
  driver clipset "quibra e2e: the user's text" && break
  sleep 0.15
done
want="text:quibra e2e: the user's text bitmap:3x2 255 65280 16711680 16777215 0 8421504"
for _ in 1 2 3 4 5; do
  before=$(driver clipget)
  [ "$before" = "$want" ] && break
  sleep 0.15
done
sleep 5.5
game safe 2 2
status_matches game3.bmp 25 && pass "the passes go on with the clipboard kept: $actual" ||
  fail "automatic pass after the clipboard was set: '$actual', analyse says '$expected'"
for _ in 1 2 3 4 5; do
  after=$(driver clipget)
  [ "$after" = "$before" ] && break
  sleep 0.15
done
[ "$before" = "$want" ] &&
  [ "$after" = "$before" ] && pass "the user's clipboard is kept across the captures" ||
  fail "the user's clipboard: '$before' before, '$after' after"
read -r _ keys3 < <(counts)
[ $((keys3 - keys2)) -gt 0 ] && pass "the window giving no picture, the keystroke took $((keys3 - keys2)) pictures" ||
  fail "no keystroke answered while the window gave no picture"
# A copy the user makes while a capture runs (a text beside the capture's
# picture) is what the clipboard holds after it, not the contents kept from
# before, and the captures after it keep it in turn.
game "copyafterprint quibra e2e: copied during a capture"
sleep 3.5
for _ in 1 2 3 4 5; do
  copied=$(driver clipget)
  [ "${copied#text:quibra e2e: copied during a capture}" != "$copied" ] && break
  sleep 0.15
done
[ "${copied#text:quibra e2e: copied during a capture}" != "$copied" ] &&
  pass "a copy made during a capture stays on the clipboard" ||
  fail "a copy made during a capture: the clipboard holds '$copied'"
game print on

# A click on the status line is no click on the board copy: the game comes
# back above Quibra at the next automatic pass. A click on the board copy
# itself keeps Quibra above (which shows that the clicks arrive).
# Each capture raises the game for a moment, so the window above is taken as
# the one seen above in most of nine looks over two seconds.
mostly_above() {
  local quibra=0
  for _ in $(seq 9); do
    [ "$(driver higher "Quibra Ver1.00" "マインスイーパ")" = "Quibra Ver1.00" ] &&
      quibra=$((quibra + 1))
    sleep 0.2
  done
  [ "$quibra" -ge 5 ] && echo "Quibra Ver1.00" || echo "マインスイーパ"
}
read -r left top _ _ cx cy < <(driver rect "Quibra Ver1.00")
driver mouseclick $((cx + 20)) $((cy + 55))
sleep 2.5
above=$(mostly_above)
[ "$above" = "マインスイーパ" ] && pass "a click on the status line does not keep Quibra in front" ||
  fail "after a click on the status line '$above' is above the game"
driver mouseclick $((cx + 200)) $((cy + 250))
sleep 2.5
above=$(mostly_above)
[ "$above" = "Quibra Ver1.00" ] && pass "a click on the board copy keeps Quibra in front" ||
  fail "after a click on the board copy '$above' is above"

# Right after that click, the pointer over the board copy names the cell
# under it, whatever window the system has in front (Wine has none a moment
# after a click on the copy).
dump game5.bmp
read -r col row caption < <("$check" certain "$work/game5.bmp")
read -r _ _ _ _ cx cy < <(driver rect "Quibra Ver1.00")
driver cursor $((cx + 16 * col + 6)) $((cy + 16 * row + 87))
sleep 0.6
front=$(driver frontmost x)
expected=$'\r\n'" $caption"
actual=$(label 1000)
[ -n "$col" ] && [ "$actual" = "$expected" ] &&
  pass "hover over the copy's cell ($col, $row) with '${front:-no window}' in front: ${actual//$'\r\n'/ }" ||
  fail "hover over the copy's cell ($col, $row), '${front:-no window}' in front: '$actual', expected '$expected'"

# The board copy survives minimise and restore, and shrink and grow. (The
# pointer is put away first: the hover circle follows it.)
driver cursor 1270 1010
sleep 0.5
driver shot "Quibra Ver1.00" "Z:${work//\//\\}\\before.bmp"
driver show "Quibra Ver1.00" minimize
sleep 0.5
driver show "Quibra Ver1.00" restore
sleep 0.5
read -r left top right bottom _ < <(driver rect "Quibra Ver1.00")
driver size "Quibra Ver1.00" 200 150
sleep 0.5
driver size "Quibra Ver1.00" $((right - left)) $((bottom - top))
sleep 0.5
driver shot "Quibra Ver1.00" "Z:${work//\//\\}\\after.bmp"
if "$check" same "$work/after.bmp" "$work/before.bmp" >"$work/compare2.txt" 2>&1; then
  pass "minimise, restore, shrink and grow leave the board copy as it was"
else
  fail "the board copy after minimise and shrink: $(cat "$work/compare2.txt")"
fi

# The options dialog opens modally from the tools button and closes with OK;
# Tab goes OK, the mine total, the threshold, the interval, the exact-mode box,
# the two capture methods.
# (A click while a pass runs is ignored, as the program does with every click
# then; like a user, the test clicks again.)
for _ in 1 2 3; do
  driver click "Quibra Ver1.00" 1010
  driver wait "Option" 3000 && break
done
if driver wait "Option" 2000; then
  sleep 0.5
  driver front "Option"
  order=$(driver focus "Option")
  for _ in 1 2 3 4 5 6 7; do
    driver tab "Option"
    sleep 0.2
    order="$order $(driver focus "Option")"
  done
  [ "$order" = "1000 1001 1002 1003 1004 1005 1006 1000" ] && pass "the dialog's Tab order: $order" ||
    fail "the dialog's Tab order: '$order', expected '1000 1001 1002 1003 1004 1005 1006 1000'"
  # OK, clicked again like the tools button if a pass ignored the click.
  for _ in 1 2 3; do
    driver click "Option" 1000
    for _ in $(seq 30); do driver wait "Option" 0 || break; sleep 0.1; done
    driver wait "Option" 0 || break
  done
  driver wait "Option" 0 && fail "the options dialog closes with OK" || pass "the options dialog opens and closes with OK"
else
  fail "the options dialog opens from the tools button"
fi

# Exact mode ticked in the dialog: the native check box is read, the board is
# solved again at once and the recommended click is named beside the status
# line (recommendationLine, 1012); cleared again, the label goes.
options_toggle_exact() {
  for _ in 1 2 3; do
    driver click "Quibra Ver1.00" 1010
    driver wait "Option" 3000 && break
  done
  driver click "Option" 1004
  # OK, clicked again like the tools button if a pass ignored the click.
  for _ in 1 2 3; do
    driver click "Option" 1000
    for _ in $(seq 30); do driver wait "Option" 0 || break; sleep 0.1; done
    driver wait "Option" 0 || break
  done
}
options_toggle_exact
next=""
for _ in $(seq 30); do
  next=$(label 1012)
  case "$next" in 次:*) break ;; esac
  sleep 0.1
done
case "$next" in
  "次: ("*) pass "exact mode names the recommended click: $next" ;;
  *) fail "exact mode shows no recommended click: '$next'" ;;
esac
options_toggle_exact

# A new game (F2 or the face) is drawn afresh within two passes, and the hover
# over it shows the even share, no value of the old game.
game new
for _ in $(seq 30); do
  [ "$(label 1001)" = "確定地雷: 0のこり 480ます" ] && break
  sleep 0.1
done
actual=$(label 1001)
[ "$actual" = "確定地雷: 0のこり 480ます" ] && pass "a new game is drawn afresh: $actual" ||
  fail "after a new game the status line says '$actual'"
driver cursor $((600 + 16 * 20 + 6)) $((40 + 16 * 10 + 87))
sleep 0.6
actual=$(label 1000)
[ "$actual" = $'\r\n'" 20.6%" ] && pass "the hover over the new game shows the even share: ${actual//$'\r\n'/ }" ||
  fail "the hover over the new game: '$actual'"

# The game closed: the next automatic pass offers to start it again; after
# Yes the new game is found (not Quibra's own window) and the status follows
# it.
game quit
commands=commands2.txt
# The question is our own box in the main window's font: its Japanese shows in
# an English prefix (kept beside the main window's picture when one is asked).
for _ in $(seq 50); do driver boxshot "Quibra Ver1.00" "Z:${work//\//\\}\\box.bmp" && break; sleep 0.2; done
[ -n "$screenshot" ] && [ -f "$work/box.bmp" ] && cp "$work/box.bmp" "${screenshot%.bmp}-box.bmp"
if driver answer "Quibra Ver1.00" yes && driver wait "Minesweeper" 10000; then
  sleep 1
  game safe 1 1
  status_matches game4.bmp 40 && pass "the game started again after Yes (titled \"Minesweeper\") is followed: $actual" ||
    fail "after the game was started again: '$actual', analyse says '$expected'"
else
  fail "the game closed is offered again and started after Yes"
fi

# Closing the main window ends the program.
driver close "Quibra Ver1.00"
for _ in $(seq 50); do kill -0 "$quibra" 2>/dev/null || break; sleep 0.2; done
kill -0 "$quibra" 2>/dev/null && fail "closing the main window ends quibra.exe" || pass "closing the main window ends quibra.exe"

# The two capture ways timed on the game left running: 60 of each.
if timing=$(wine "$win/capture_bench.exe" "Minesweeper" 60 2>/dev/null); then
  echo "info - capture, median of 60: ${timing//$'\r'/}"
  pass "60 direct captures take every picture and leave the clipboard's sequence number"
else
  fail "the capture timing: ${timing//$'\r'/}"
fi
game quit

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
