#!/usr/bin/env bash
# A player tapping as fast as a finger goes, on the middle of the screen, through a whole catch,
# its success panel and two seconds past it: the panel closes once it takes taps, and the taps
# that go on land nowhere while the garden is shown again; no other screen opens in the 0.45 s
# after the panel closes, and the coins change by the catch's reward alone. A second cat stands
# under the finger in the garden, as the one a stray tap would open.
# Usage: catch_storm.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/prelude.bash"
skip_without_game

play() {
    (cd "$work" && "$game" --headless --data-dir "$work/data" --lang en --seed 5 \
        --clock 1767225600 --script "$1" >/dev/null 2>"$work/stderr") ||
        { tail -5 "$work/stderr" >&2; exit 1; }
}

# The garden prepared in a launch of its own, so that the next one opens on it with no guide:
# Pudding (pid 5) visiting, and Bubble (pid 9) at garden place 6, under the middle of the screen.
{
    cat "$here/prepared_garden.txt"
    cat <<'SCRIPT'
set L1C9_IsHere bool true
set L1C9_StartTime data 009a5569
set L1C9_StayTime int 100000
set isCatchedTag9 bool false
set posid6 string 9
SCRIPT
} >"$work/prepare.txt"
play prepare.txt

# Portrait 540 x 960: the visible rectangle is x 150..330, y 0..320 in design points. A tap
# and its two frames take 1/30 s; with the wait after it, one every 0.12 s.
{
    cat <<'SCRIPT'
# A tap on Pudding opens her catch.
tap 221 117
settings before.json
SCRIPT
    for _ in $(seq 250); do printf 'tap 240 160\nwait 0.0867\n'; done
    for n in $(seq 60); do
        printf 'tap 240 160\nwait 0.0867\ndump storm-%02d.json\nsettings storm-%02d.settings\n' \
            "$n" "$n"
    done
} >"$work/session.txt"

play session.txt

"$python" - "$work" <<'PY'
import json, sys
work = sys.argv[1]
def scenes(n):
    return [s["type"] for s in json.load(open(f"{work}/storm-{n:02d}.json"))["scenes"]]
def coins(path):
    return json.load(open(path))["UserCoinHadCount"]["value"]
stacks = [scenes(n) for n in range(1, 61)]
assert stacks[0] == ["PLHomePageScene", "PLCatchScene"], f"the storm's end began on {stacks[0]}"
assert json.load(open(f"{work}/before.json"))["isCatchedTag5"]["value"], "Pudding's catch"
closed = next(i for i, s in enumerate(stacks) if s == ["PLHomePageScene"])
# The tap that closed the panel, then three more within 0.45 s: the garden alone.
for i in range(closed, closed + 4):
    assert stacks[i] == ["PLHomePageScene"], f"{0.12 * (i - closed):.2f} s after: {stacks[i]}"
won = coins(f"{work}/storm-{closed:02d}.settings") - coins(f"{work}/before.json")
assert won > 0, "the catch was won and paid"
assert coins(f"{work}/storm-60.settings") == coins(f"{work}/before.json") + won, \
    "the coins change by the catch's reward alone"
print(f"catch storm: the panel closed at tap {closed + 1} of the last 60; the garden took no "
      f"tap for 0.45 s; +{won} coins and nothing else")
PY
