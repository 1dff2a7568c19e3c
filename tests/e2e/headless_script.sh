#!/usr/bin/env bash
# The real game played headless by scripts, as QA does: a first run with its guide, a tap that
# closes it, a restart, the bell's share, settings prepared by the script, the desktop keys, and
# the JSON and PNG that the session writes, checked against the scripted-play interface.
# Usage: headless_script.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/prelude.bash"
check() { "$python" "$here/checks.py" "$@"; }

play() {
    "$game" --headless --data-dir "$work/data" --lang en --seed 7 --clock 1767225600 \
        --script "$@" 2>"$work/stderr" || { cat "$work/stderr" >&2; return 1; }
}

# First run: the home page shows its first guide until a tap closes it.
cat >"$work/first.txt" <<SCRIPT
wait 0.5
screenshot $work/first.png
dump $work/first.json
tap 240 160
wait 0.5
dump $work/closed.json
settings $work/first-settings.json
SCRIPT
play "$work/first.txt"
check png "$work/first.png" 540 960
check dump "$work/first.json" PLHomePageScene PLHomeGuideView PLBellButton
check dump "$work/closed.json" PLHomePageScene -PLHomeGuideView
check settings "$work/first-settings.json" isFirstUseHomePageTag=bool:true \
    UserCoinHadCount=int:500 GiftHadNumber1=int:1

# Second run on the same data: no guide; the bell reports and shares.
read -r bell_x bell_y < <(check centre "$work/closed.json" PLBellButton)
cat >"$work/second.txt" <<SCRIPT
# a restart of the app
wait 0.5
dump $work/second.json
tap $bell_x $bell_y
wait 1
background
wait 2
foreground
clock +60
set qa.note string a note with  spaces
set qa.stamp data 78563412
set qa.gone int 5
delete qa.gone
wait 0.25
settings $work/settings.json
events $work/events.json
screenshot $work/second.png
SCRIPT
play "$work/second.txt"
check dump "$work/second.json" PLHomePageScene -PLHomeGuideView
check settings "$work/settings.json" isFirstUseHomePageTag=bool:true UserCoinHadCount=int:500 \
    "qa.note=string:a note with  spaces" qa.stamp=data:78563412
"$python" - "$work/settings.json" <<'PY'
import json, sys
settings = json.load(open(sys.argv[1]))
assert settings["qa.stamp"]["int32"] == 0x12345678, settings["qa.stamp"]
assert "qa.gone" not in settings
PY
check events "$work/events.json" analytics:BellButtonClick=1 share=1
check png "$work/second.png" 540 960

# The keys: Escape closes the screen shown, as its close button does, and does nothing on the
# home page; M turns all sound off, and the choice is kept for the next launch, while --mute
# starts one launch without sound and changes nothing.
read -r book_x book_y < <(check centre "$work/closed.json" PLHomeBookButton)
cat >"$work/keys.txt" <<SCRIPT
tap $book_x $book_y
dump $work/book.json
key escape
dump $work/book-closed.json
key escape
dump $work/home-again.json
key m
settings $work/muted.json
SCRIPT
play "$work/keys.txt"
check dump "$work/book.json" PLBookScene
check dump "$work/book-closed.json" PLHomePageScene
"$python" - "$work/home-again.json" <<'PY'
import json, sys
scenes = [scene["type"] for scene in json.load(open(sys.argv[1]))["scenes"]]
assert scenes == ["PLHomePageScene"], f"Escape on the home page changed the stack: {scenes}"
PY
check settings "$work/muted.json" pl_soundMuted=bool:true
printf 'key m\nsettings %s\n' "$work/unmuted.json" >"$work/unmute.txt"
play "$work/unmute.txt"
check settings "$work/unmuted.json" pl_soundMuted=bool:false
printf 'wait 0.1\nsettings %s\n' "$work/once.json" >"$work/once.txt"
play "$work/once.txt" --mute
check settings "$work/once.json" pl_soundMuted=bool:false

# Output to standard output, and a script that fails names its line.
printf 'settings -\n' | "$game" --headless --data-dir "$work/data" --script - 2>/dev/null |
    "$python" -c 'import json, sys; assert json.load(sys.stdin)["GiftHadNumber1"]["value"] == 1'
printf 'wait 0.1\njump 1 2\n' >"$work/bad.txt"
status=0
"$game" --headless --data-dir "$work/data" --script "$work/bad.txt" 2>"$work/stderr" || status=$?
[ "$status" -eq 1 ] || { echo "a failing script gave status $status, not 1" >&2; exit 1; }
grep -q "line 2" "$work/stderr" || { echo "no line number in: $(cat "$work/stderr")" >&2; exit 1; }
echo "headless scripted play: ok"
