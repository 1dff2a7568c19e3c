#!/usr/bin/env bash
# Plays tour.script, a walk through every screen, headless in English and in Chinese, and checks
# that each of its pictures was taken (540 x 960 PNG) and a few facts on the way: the tapped
# cat stands where the script taps, the bell shares, the catch is won, the kitchen comes up
# from the food slot, the food and the story's reward land in the settings, the book's pages
# open and stay locked as they should. A second short session, on an asset tree without one
# story picture, shows the detail page's "will update soon...".
# Usage: tour.sh BUILD_DIR. The pictures go to $TOUR_OUT/<lang>/ when TOUR_OUT is set (for a
# person to look at), otherwise to a temporary folder removed at the end.
set -euo pipefail
build=$(cd "${1:?usage: tour.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
game="$build/purrloft2"
python=/usr/bin/python3
[ -x "$python" ] || python=python3
[ -x "$game" ] || { echo "tour: no executable $game" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
out_root=${TOUR_OUT:-$work/out}

# A copy of the asset tree without Brown Sugar's story picture (links would not do: the game
# reads no file whose real path leaves its tree).
missing="$work/assets-missing"
cp -r "$build/assets" "$missing"
rm "$missing/story/story1.jpg"

play() {  # play LANG OUT SCRIPT [extra options]
    local lang=$1 out=$2 script=$3
    shift 3
    (cd "$out" && "$game" --headless --data-dir "$work/data-$lang" --lang "$lang" --seed 7 \
        --clock 1767225600 --script "$script" "$@" >"$work/stdout-$lang" 2>"$work/stderr-$lang") ||
        { echo "tour ($lang): $script failed" >&2; tail -5 "$work/stderr-$lang" >&2; return 1; }
}

for lang in en zh; do
    out="$out_root/$lang"
    rm -rf "$out" "$work/data-$lang"
    mkdir -p "$out"
    start=$SECONDS
    play "$lang" "$out" "$here/tour.script"
    play "$lang" "$out" "$here/tour_missing_picture.script" --assets "$missing"
    "$python" - "$out" "$lang" "$here/tour.script" "$here/tour_missing_picture.script" <<'PY'
import json, re, struct, sys

out, lang, scripts = sys.argv[1], sys.argv[2], sys.argv[3:]


def fail(message):
    sys.exit(f"tour ({lang}): {message}")


def load(name):
    with open(f"{out}/{name}", encoding="utf-8") as f:
        return json.load(f)


def walk(node):
    yield node
    for child in node["children"]:
        yield from walk(child)


def shown(dump):
    return dump["scenes"][-1]


def of_type(node, kind):
    return [n for n in walk(node) if n["type"] == kind]


def texts(node):
    return [n["text"] for n in walk(node) if "text" in n]


def contains(box, x, y):
    return box[0] <= x <= box[0] + box[2] and box[1] <= y <= box[1] + box[3]


def setting(settings, key):
    return settings.get(key, {}).get("value")


# Every picture the scripts take is there, a PNG of the frame's size.
pictures = [line.split()[1] for path in scripts for line in open(path, encoding="utf-8")
            if line.startswith("screenshot ")]
for name in pictures:
    try:
        with open(f"{out}/{name}", "rb") as f:
            head = f.read(24)
    except OSError:
        fail(f"no picture {name}")
    if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != (540, 960):
        fail(f"{name} is not a 540 x 960 PNG")

# The cat the script taps stands there, and the bell shared.
cats = of_type(shown(load("home-cats.json")), "PLCatShowItem")
if not any(contains(cat["box"], 266.8, 214.4) for cat in cats):
    fail(f"no cat at the tapped point; cats at {[c['box'] for c in cats]}")
if not any(event["kind"] == "share" for event in load("bell-events.json")):
    fail("the bell did not share")

if not of_type(shown(load("catch-result.json")), "PLCatchSuccessSprite"):
    fail("the catch was not won")

gifts = {cell["tag"]: texts(cell) for cell in of_type(shown(load("gift-scene.json")),
                                                       "PLGiftShowItem")}
if "3" not in gifts.get(2, []):
    fail(f"the gift scene does not show three love peas: {gifts}")
gift_out = load("gift-out.json")
if setting(gift_out, "GiftShow1") != 2 or setting(gift_out, "GiftHadNumber2") != 2:
    fail("choosing the love pea did not set it out")

kitchen = load("kitchen.json")
if shown(kitchen)["type"] != "PLCookingScene":
    fail(f"the food slot opened {shown(kitchen)['type']}, not the kitchen")
if not of_type(shown(load("kitchen-failed.json")), "PLCookSuccess"):
    fail("baking nothing showed no panel")

food = [n for n in walk(shown(load("home-food.json"))) if n["type"] == "PLFoodButton"]
if not food or "cooking/food_cocobanana.png" not in [n.get("picture") for n in walk(food[0])]:
    fail("the Coco Banana is not on the food slot")
if setting(load("home-food.json.settings"), "pl_foodShow") != 5:
    fail("the food shown is not the Coco Banana")

if shown(load("story-kitchen.json"))["type"] != "PLCookingScene":
    fail("the story's last line did not open the kitchen")
# The story's ingredients cost 140; its Coco Banana pays twice its price of 200.
before = setting(load("home-food.json.settings"), "UserCoinHadCount")
after = setting(load("story-reward.json.settings"), "UserCoinHadCount")
if after != before - 140 + 400:
    fail(f"coins after the story reward: {after}, from {before} before the story")
if not any("400" in text for toast in of_type(shown(load("story-reward.json")), "PLToast")
           for text in texts(toast)):
    fail("no reward toast")

if not of_type(shown(load("book-toast.json")), "PLToast"):
    fail("the locked page showed no toast")
if shown(load("book-preview.json"))["type"] != "PLBookPreview":
    fail("the open page showed no preview")
detail = shown(load("story-picture.json"))
if detail["type"] != "PLGiftDetailView" or "story/story1.jpg" not in [
        n.get("picture") for n in walk(detail)]:
    fail("the book button did not show Brown Sugar's story picture")
end = load("home-end.json")
if [scene["type"] for scene in end["scenes"]] != ["PLHomePageScene"]:
    fail(f"the tour did not end at home: {[s['type'] for s in end['scenes']]}")

if "will update soon..." not in texts(shown(load("story-picture-missing.json"))):
    fail("a missing story picture did not say it will come")
if shown(load("book-again.json"))["type"] != "PLBookScene":
    fail("closing the detail did not return to the book")
PY
    echo "tour ($lang): $(ls "$out"/*.png | wc -l) pictures in $out, checks hold ($((SECONDS - start)) s)"
done
