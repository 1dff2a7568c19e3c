#!/usr/bin/env python3
"""The checks of the tour (tour.script, and tour_missing_picture.script when it was played too) on
the files a session left in OUT: every picture the scripts take is a 540 x 960 PNG, and what the
dumps, settings and events show holds. tour.sh runs it on the desktop's files, the browser tests
on what window.purrloft.run gave back.

Usage: tour_checks.py OUT LANG SCRIPT...
"""
import json, struct, sys

from checks import walk

out, lang, scripts = sys.argv[1], sys.argv[2], sys.argv[3:]


def fail(message):
    sys.exit(f"tour ({lang}): {message}")


def load(name):
    with open(f"{out}/{name}", encoding="utf-8") as f:
        return json.load(f)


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
if "x3" not in gifts.get(2, []):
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

if any(path.endswith("tour_missing_picture.script") for path in scripts):
    if "will update soon..." not in texts(shown(load("story-picture-missing.json"))):
        fail("a missing story picture did not say it will come")
    if shown(load("book-again.json"))["type"] != "PLBookScene":
        fail("closing the detail did not return to the book")
