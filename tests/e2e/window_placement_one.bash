#!/usr/bin/env bash
# One launch of window_placement.sh, on the X display it was given: opens the game, checks
# where its window is, moves it when told, closes it. Not a test itself.
# Usage: window_placement_one.bash GAME E2E_DIR DATA "X Y W H" ["X Y W H"]
set -euo pipefail
game=$1 here=$2 data=$3 expected=$4 move=${5:-}
python=/usr/bin/python3
[ -x "$python" ] || python=python3
export SDL_AUDIODRIVER=dummy

"$game" --data-dir "$data" --lang en --seed 7 --clock 1767225600 2>"$data.stderr" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^Purrloft2$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "window placement: no window opened" >&2; tail -5 "$data.stderr" >&2; exit 1; }
# Where the window is, once it stands still at the place asked for (a loaded machine is slow to
# map and move it): "X Y W H".
placed_at() {  # placed_at "X Y W H"
    local place=""
    for _ in $(seq 50); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        place="$X $Y $WIDTH $HEIGHT"
        [ "$place" = "$1" ] && break
        sleep 0.1
    done
    echo "$place"
}
place=$(placed_at "$expected")
if [ "$place" != "$expected" ]; then
    echo "window placement: the window is at $place, not $expected" >&2
    exit 1
fi
if [ -n "$move" ]; then
    read -r mx my mw mh <<<"$move"
    xdotool windowmove "$window" "$mx" "$my" windowsize "$window" "$mw" "$mh"
    place=$(placed_at "$move")
    [ "$place" = "$move" ] || { echo "window placement: moved to $place, not $move" >&2; exit 1; }
    # The game hears of the move before it is closed.
    sleep 0.3
fi
"$python" "$here/close_window.py" "$window"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
wait "$pid"
