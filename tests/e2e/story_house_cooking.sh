#!/usr/bin/env bash
# Plays the first story of the story house from the garden to its reward: the cat asks for a
# Coco Banana (3 milk, 2 eggs, 1 sugar, baked), the kitchen makes it, and the good ending pays
# twice its price. Usage: story_house_cooking.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/prelude.bash"
if [ ! -x "$game" ]; then
    echo "story house session: $build has no desktop executable" >&2
    exit 1
fi

# Portrait 540 x 960: the visible rectangle is x 150..330, y 0..320 in design points.
cat > "$work/session.txt" <<'SCRIPT'
set UserCoinHadCount int 1000
# The garden's first guide takes the first tap; the garden then takes no touch for half a
# second, as after every closed guide, panel or screen.
tap 240 160
wait 0.5
# The house.
tap 192 162
screenshot story-line0.png
# The story's lines, tapped where they are read.
tap 240 60
tap 240 60
# The last line opens the kitchen; its first guide takes a tap.
tap 240 60
tap 240 160
wait 0.5
# 3 milk, 2 eggs, 1 sugar, then bake, then confirm the Coco Banana once it has shown a moment.
tap 240 200
tap 240 200
tap 240 200
tap 240 158
tap 240 158
tap 240 116
tap 270 36.75
wait 0.8
tap 240 170
wait 0.5
screenshot story-good-ending.png
tap 240 60
tap 240 60
screenshot story-reward.png
settings rewarded.json
dump rewarded-dump.json
tap 240 60
settings finished.json
dump finished-dump.json
SCRIPT

for lang in en zh; do
rm -rf "$work/data"
(cd "$work" && "$game" --headless --data-dir "$work/data" --lang "$lang" --seed 3 \
    --clock 1767225600 --script session.txt 2>"$work/stderr") || { cat "$work/stderr" >&2; exit 1; }

/usr/bin/python3 - "$work" "$lang" <<'PY'
import json, sys
work, lang = sys.argv[1], sys.argv[2]
rewarded = json.load(open(f"{work}/rewarded.json"))
finished = json.load(open(f"{work}/finished.json"))
dump = json.load(open(f"{work}/finished-dump.json"))
rewarded_dump = json.load(open(f"{work}/rewarded-dump.json"))
# 1000 coins, 140 spent on the ingredients, 2 x 200 for a Coco Banana.
assert rewarded["UserCoinHadCount"]["value"] == 1260, rewarded["UserCoinHadCount"]
assert "pl_story_cook" not in rewarded, "the reward takes the food"
assert rewarded["pl_story_index"]["value"] == 1, "the story is told as it pays"
assert finished["pl_story_index"]["value"] == 1, finished.get("pl_story_index")
assert dump["scenes"][-1]["type"] == "PLHomePageScene", dump["scenes"][-1]["type"]
def texts(node):
    if "text" in node:
        yield node["text"]
    for child in node.get("children", []):
        yield from texts(child)
house = rewarded_dump["scenes"][-1]
assert house["type"] == "PLStoryHouseScene", house["type"]
assert "+ $400" in texts(house), list(texts(house))
PY
echo "story house session ($lang): reward paid, next story waiting"
done
