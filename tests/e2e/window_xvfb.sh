#!/usr/bin/env bash
# The real game in a real window on a virtual X display: the window opens as large as the screen
# holds at the frame's shape and draws the home page; a first mouse click closes the first guide (which swallows it) and a
# second click on the bell reaches the bell; resized, the window shows the frame between bars,
# where clicks hit nothing; closing the window ends the game with status 0. A script also plays
# in a window. Needs Xvfb and xdotool (scripts/setup installs them).
# Usage: window_xvfb.sh BUILD_DIR
set -euo pipefail
if [ -z "${PL_E2E_ON_XVFB:-}" ]; then
    PL_E2E_ON_XVFB=1 exec bash "$(dirname "$0")/virtual_display.bash" 1280x1024 bash "$0" "$@"
fi
source "$(dirname "$0")/prelude.bash"
check() { "$python" "$here/checks.py" "$@"; }
fail() {
    echo "window test: $*" >&2
    [ -f "$work/stderr" ] && tail -20 "$work/stderr" >&2
    exit 1
}

pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT
# In the sanitizer build, X's and the GL driver's libraries leave allocations behind when SDL
# unloads them, in frames that no longer have names; leaks of our own code are covered by the
# in-process tests and the headless sessions.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
options=(--lang en --seed 7 --clock 1767225600)

# Where the bell is drawn, in window pixels, from a headless dump of the same frame.
printf 'wait 0.1\ndump %s\n' "$work/layout.json" >"$work/layout.txt"
"$game" --headless --data-dir "$work/layout" "${options[@]}" --script "$work/layout.txt" \
    2>"$work/stderr" || fail "the layout run failed"
read -r bell_wx bell_wy < <(check centre "$work/layout.json" PLBellButton)
read -r bell_x bell_y < <(check pixel "$work/layout.json" "$bell_wx" "$bell_wy")

"$game" --data-dir "$work/data" "${options[@]}" 2>"$work/stderr" &
pid=$!

window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^Purrloft2$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended before its window opened"
    sleep 0.1
done
[ -n "$window" ] || fail "no window named Purrloft2 appeared"
# As large as the 1280 x 1024 screen holds at 9:16, with room above for a title bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
if [ "$WIDTH" != 554 ] || [ "$HEIGHT" != 984 ]; then
    fail "the window is ${WIDTH}x${HEIGHT}, not 554x984"
fi
# The frame's pixels as the window shows them.
read -r shown_x shown_y < <("$python" -c "print(round($bell_x * 984 / 960), round($bell_y * 984 / 960))")

# The home page is drawn once the window shows many colours (the clear colour is one).
drawn=0
for _ in $(seq 50); do
    if "$python" - "$X" "$Y" "$WIDTH" "$HEIGHT" <<'PY'
import os
import sys
from PIL import ImageGrab
x, y, w, h = map(int, sys.argv[1:])
shot = ImageGrab.grab(bbox=(x, y, x + w, y + h), xdisplay=os.environ["DISPLAY"])
colours = shot.getcolors(maxcolors=100000)
sys.exit(0 if colours is None or len(colours) > 50 else 1)
PY
    then
        drawn=1
        break
    fi
    sleep 0.1
done
[ "$drawn" = 1 ] || fail "the window shows no home page"

# The first click lands on the first guide, which swallows it and closes; the second reaches the
# bell.
xdotool mousemove --window "$window" "$shown_x" "$shown_y" click 1
sleep 0.5
xdotool mousemove --window "$window" "$shown_x" "$shown_y" click 1
sleep 0.5

# Resized to a landscape shape, the window shows the whole frame 405 x 720 in the middle (x 437
# to 842) with black bars on both sides. A click in a bar hits nothing; one on the bell where it
# is now shown reaches it.
xdotool windowmove "$window" 0 0 windowsize "$window" 1280 720
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
if [ "$WIDTH" != 1280 ] || [ "$HEIGHT" != 720 ]; then
    fail "the window was not resized: ${WIDTH}x${HEIGHT}"
fi
"$python" - "$X" "$Y" <<'PY' || fail "the resized window does not show the frame between bars"
import os
import sys
from PIL import ImageGrab
x, y = map(int, sys.argv[1:])
shot = ImageGrab.grab(bbox=(x, y, x + 1280, y + 720), xdisplay=os.environ["DISPLAY"]).convert("RGB")
bars = [shot.crop(box) for box in ((0, 0, 437, 720), (842, 0, 1280, 720))]
frame = shot.crop((437, 0, 842, 720))
if any(bar.getextrema() != ((0, 0),) * 3 for bar in bars):
    sys.exit("the bars are not black")
if len(frame.getcolors(maxcolors=1000000)) < 50:
    sys.exit("the frame is not drawn")
PY
read -r wide_bell_x wide_bell_y < <("$python" -c \
    "print(round(437 + $bell_x * 0.75), round($bell_y * 0.75))")
xdotool mousemove --window "$window" 200 "$wide_bell_y" click 1
sleep 0.3
xdotool mousemove --window "$window" "$wide_bell_x" "$wide_bell_y" click 1
sleep 0.5

"$python" "$here/close_window.py" "$window"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game is still running after its window was closed"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "closing the window gave status $status"

bells=$(grep -c '"BellButtonClick"' "$work/data/analytics.jsonl" || true)
[ "$bells" = 2 ] || fail "$bells bell clicks were reported, not 2 (the guide takes the first click,
the bar one)"

# A script plays in a window too, and its screenshot is the window's frame.
printf 'wait 0.3\nscreenshot %s\ndump %s\n' "$work/shot.png" "$work/dump.json" >"$work/play.txt"
"$game" --data-dir "$work/scripted" "${options[@]}" --script "$work/play.txt" 2>"$work/stderr" ||
    fail "the script in a window failed"
check png "$work/shot.png" 540 960
check dump "$work/dump.json" PLHomePageScene PLHomeGuideView
echo "real window: ok"
