#!/usr/bin/env bash
# Where the game's window opens, on virtual X screens of a laptop, an old square monitor and a
# full-HD one: the first window lies wholly on the screen, as large as it holds at 9:16 with room
# above for a title bar; moved and resized by the player and closed, it opens there again; on a
# screen too small for where it was left, it opens as a first window does. Needs Xvfb and
# xdotool (scripts/setup installs them).
# Usage: window_placement.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/prelude.bash"
skip_without_game
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# on_screen WxH DATA EXPECTED [MOVE]: opens the game on a screen of that size with that data
# folder, checks the window's place (x y w h) and, given MOVE (x y w h), moves it there before
# closing it.
on_screen() {
    bash "$here/virtual_display.bash" "$1" bash "$here/window_placement_one.bash" "$game" "$here" \
        "$2" "$3" "${4:-}"
}

# 1366 x 768: 728 points high at most, 410 wide; in the middle, below the title bar's room.
on_screen 1366x768 "$work/laptop" "478 40 410 728" "100 60 300 533"
on_screen 1366x768 "$work/laptop" "100 60 300 533"
on_screen 1280x1024 "$work/square" "363 40 554 984"
on_screen 1920x1080 "$work/wide" "667 40 585 1040"
# Left on the large screen, the window no longer fits the laptop's.
on_screen 1920x1080 "$work/moved" "667 40 585 1040" "1300 20 560 996"
on_screen 1366x768 "$work/moved" "478 40 410 728"
echo "window placement: ok"
