#!/usr/bin/env bash
# The desktop game's keys, played headless by script: Escape closes the screen shown as its
# close button does and does nothing on the home page; M turns all sound off, and the choice is
# kept for the next launch, while --mute starts one launch without sound and changes nothing.
# Usage: desktop_keys.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: desktop_keys.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
game="$build/purrloft2"
python=/usr/bin/python3
[ -x "$python" ] || python=python3
check() { "$python" "$here/checks.py" "$@"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
play() {
    "$game" --headless --data-dir "$work/data" --lang en --seed 7 --clock 1767225600 "$@" \
        2>"$work/stderr" || { cat "$work/stderr" >&2; return 1; }
}

# The first guide takes the first tap; then the book opens, and Escape closes it.
cat >"$work/layout.txt" <<SCRIPT
tap 240 160
dump $work/home.json
SCRIPT
play --script "$work/layout.txt"
read -r book_x book_y < <(check centre "$work/home.json" PLHomeBookButton)
cat >"$work/escape.txt" <<SCRIPT
tap $book_x $book_y
dump $work/book.json
key escape
dump $work/closed.json
key escape
dump $work/home-again.json
key m
settings $work/muted.json
SCRIPT
play --script "$work/escape.txt"
check dump "$work/book.json" PLBookScene
check dump "$work/closed.json" PLHomePageScene
"$python" - "$work/home-again.json" <<'PY' || exit 1
import json
import sys
scenes = json.load(open(sys.argv[1]))["scenes"]
if [scene["type"] for scene in scenes] != ["PLHomePageScene"]:
    sys.exit(f"Escape on the home page changed the stack: {[s['type'] for s in scenes]}")
PY
check settings "$work/muted.json" pl_soundMuted=bool:true

# The next launch starts muted; M turns the sound on again. A launch with --mute leaves the
# choice as it is.
printf 'key m\nsettings %s\n' "$work/unmuted.json" >"$work/unmute.txt"
play --script "$work/unmute.txt"
check settings "$work/unmuted.json" pl_soundMuted=bool:false
printf 'wait 0.1\nsettings %s\n' "$work/once.json" >"$work/once.txt"
play --mute --script "$work/once.txt"
check settings "$work/once.json" pl_soundMuted=bool:false
echo "desktop keys: ok"
