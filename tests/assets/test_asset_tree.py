#!/usr/bin/env python3
"""Checks that a built asset tree holds every file the game names, and that those files are
sound: every picture decodes, every sheet's frames lie inside its picture, the sounds are MP3, the
particle description names a texture that exists, each font's first face is of the family
the game expects.

Usage: test_asset_tree.py ASSET_TREE

Prints what is missing or broken, grouped, and exits with 1 if anything is.
"""
import json
import plistlib
import re
import sys
from pathlib import Path

from PIL import Image

PETS = [f"pet/{name}.png" for name in (
    "catMirelo catEmpty cat0A cat1B cat2C cat3D cat4E cat5F cat6G cat7H cat8I cat9A cat10B "
    "cat11C cat12D cat13E cat14F cat15G cat16H cat18 cat19 cat20 cat21 cat22 cat23 cat24 "
    "cat25").split()]

PICTURES = PETS + [
    "pet/closeButton.png",
    "homepage/homepage_bg.png", "homepage/homepage_house.png", "homepage/homepage_needRest.png",
    "homepage/homepage_placehold.png", "homepage/homepage_foodbtn.png",
    "homepage/homepage_bell.png", "homepage/homepage_book.png", "homepage/homepage_bellBG.png",
    "homepage/homepage_guidefinger.png",
    "catch/catchBG1.png", "catch/catchBG2.png", "catch/catchBGCloud.png",
    "catch/catchBGCloud2.png", "catch/catchFootBall.png", "catch/catchLife.png",
    "catch/catchLifeChange.png", "catch/catchClock.png", "catch/catchSuccess.png",
    "catch/catchFail.png", "catch/catchSuccessStar.png", "catch/catchCoin.png",
    "catch/catchNextButton.png",
    "cooking/cooking_closeButton.png", "cooking/cooking_reset.png",
    "cooking/cooking_reset_select.png", "cooking/cooking_left.png", "cooking/cooking_right.png",
    "cooking/bakeButton.png", "cooking/bakeButton_en.png", "cooking/bakeButton_select.png",
    "cooking/freezeButton.png", "cooking/freezeButton_en.png",
    "cooking/freezeButton_select.png", "cooking/cookSuccessBg.png", "cooking/food_baozi.png",
    "cooking/food_tilamisu.png", "cooking/food_macaroon.png", "cooking/food_temaxinglang.png",
    "cooking/food_iceCream.png", "cooking/food_cocobanana.png", "cooking/food_sugaregg.png",
    "storyHouse/story_table.png", "storyHouse/story_post.png", "storyHouse/story_window.png",
    "storyHouse/story_border.png",
    "catbook/catbookBook.png", "catbook/catbookQout.png", "catbook/catbookSceneA.jpg",
    "catbook/catbookSceneB.jpg", "catbook/catbookSceneC.jpg",
] + [f"gift/gift{gid}.png" for gid in range(1, 10)] + [
    f"story/story{pid}.jpg" for pid in (1, 3, 4, 7, 8)] + [
    f"cooking/{picture}.png" for picture in (
        "cooking_milk cooking_milk_cup_empty cooking_milk_cup cooking_egg2 cooking_egg "
        "cooking_egg_broke cooking_sugar cooking_sugar_scoop_empty cooking_sugar_scoop "
        "cooking_chocolate cooking_chocolate_empty cooking_chocolate_full").split()]

# Sheets and the frames the game asks of them. The cats' idle sheets follow the pet table:
# pid, sheet, number of frames named cat<pid>F<n>.png.
IDLE_SHEETS = [(1, "catsport/sportCatA.plist", 15), (4, "catsport/sportCat3D.plist", 24),
               (6, "catsport/sportCat5F.plist", 20), (8, "catsport/sportCatH.plist", 28),
               (9, "catsport/sportCat8I.plist", 32), (13, "catsport/sportCat2D.plist", 23),
               (17, "catsport/sportCat2H.plist", 22), (21, "catsport/sportCat21.plist", 6)]
SHEETS = {"catch/catFootAll.plist": ["catchCatfoot.png", "catchCatfoot2.png"]}
SHEETS.update({sheet: [f"cat{pid}F{n}.png" for n in range(1, count + 1)]
               for pid, sheet, count in IDLE_SHEETS})

SOUNDS = [f"music/tap{i}.mp3" for i in range(24)] + [
    "catch/catchHit.mp3", "catch/catchWin.mp3", "catch/catchLose.mp3", "catch/catchBGmusic.mp3",
    "music/button.mp3"]
PARTICLES = ["catch/catchHitCircle.plist"]
# Each font file and the family of its first face: the game font, and the face that stands in
# for the system font the catch game's damage numbers ask for.
FONTS = {"fonts/HYE3GJM_0.TTF": "WenQuanYi Micro Hei", "fonts/SansBold.ttf": "DejaVu Sans"}
TEXT_TABLES = ["string_en.xml", "string_ch.xml"]
STORIES = ["storydata_en.json", "storydata_ch.json"]

TEXT_KEYS = ["homepageGuideText", "homepageGiftGuideText", "homepagePlayGuideText",
             "homepageFoodBookGuideText", "catchGuideText", "congratulation",
             "cookingSceneGuideText", "cookSceneName", "coinNotEngouthText", "cookSuccess",
             "cookFailed", "storyHouseSceneName", "storyMeName", "giftGuideText",
             "giftSceneName", "catBookGuideText", "bookSceneName", "needCatToLockOutText",
             "shareSentText", "shareCopiedText", "shareFailedText", "soundOffText",
             "soundOnText"]

def decoded_picture(path: Path) -> tuple:
    """Decodes a picture whole: PIL checks a PNG's chunks and their checksums, and the length of
    the image data of any picture. Returns (format, (width, height)); raises on a broken one."""
    with Image.open(path) as picture:
        picture.verify()
    with Image.open(path) as picture:
        picture.load()
        return picture.format, picture.size


def mp3_ok(data: bytes) -> bool:
    """An MP3 starts with an ID3 tag or a frame sync, and holds more than a header."""
    if len(data) < 1000:
        return False
    if data[:3] == b"ID3":
        return True
    return data[0] == 0xFF and data[1] & 0xE0 == 0xE0


def numbers(text: str) -> list:
    return [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?", text)]


def load_plist(path: Path):
    with path.open("rb") as f:
        return plistlib.load(f)


class Checker:
    def __init__(self, tree: Path):
        self.tree = tree
        self.missing = []
        self.broken = []
        self.png_sizes = {}

    def exists(self, relative: str) -> bool:
        if (self.tree / relative).is_file():
            return True
        self.missing.append(relative)
        return False

    def check_pictures(self):
        for relative in PICTURES:
            self.exists(relative)
        # The game reads a picture by its content: a .jpg may hold a PNG.
        for path in sorted(self.tree.rglob("*")):
            if path.suffix not in (".png", ".jpg"):
                continue
            relative = path.relative_to(self.tree).as_posix()
            try:
                kind, size = decoded_picture(path)
            except (OSError, SyntaxError, ValueError) as error:
                self.broken.append(f"{relative}: does not decode ({error})")
                continue
            if kind == "PNG":
                self.png_sizes[relative] = size
            elif path.suffix == ".png" or kind != "JPEG":
                self.broken.append(f"{relative}: a {kind} picture, not a PNG or JPEG")

    def check_sheets(self):
        for sheet, frames in SHEETS.items():
            if not self.exists(sheet):
                continue
            try:
                data = load_plist(self.tree / sheet)
                texture = str(Path(sheet).parent / data["metadata"]["textureFileName"])
                entries = data["frames"]
            except (plistlib.InvalidFileException, ValueError, KeyError, TypeError) as error:
                self.broken.append(f"{sheet}: not a sheet ({error})")
                continue
            if not self.exists(texture) or texture not in self.png_sizes:
                continue
            width, height = self.png_sizes[texture]
            for name in frames:
                if name not in entries:
                    self.missing.append(f"{sheet}: frame {name}")
            for name, entry in entries.items():
                rect = numbers(entry.get("frame") or entry.get("textureRect") or "")
                if len(rect) != 4:
                    self.broken.append(f"{sheet}: frame {name} has no rectangle")
                    continue
                x, y, w, h = rect
                if entry.get("rotated") or entry.get("textureRotated"):
                    w, h = h, w
                if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > width or y + h > height:
                    self.broken.append(f"{sheet}: frame {name} {rect} lies outside its "
                                       f"{width} x {height} picture")

    def check_sounds(self):
        for relative in SOUNDS:
            if self.exists(relative) and not mp3_ok((self.tree / relative).read_bytes()):
                self.broken.append(f"{relative}: not an MP3")

    def check_particles(self):
        for relative in PARTICLES:
            if not self.exists(relative):
                continue
            try:
                effect = load_plist(self.tree / relative)
            except (plistlib.InvalidFileException, ValueError) as error:
                self.broken.append(f"{relative}: not a property list ({error})")
                continue
            texture = effect.get("textureFileName", "")
            if not texture:
                self.broken.append(f"{relative}: names no texture")
            else:
                self.exists((Path(relative).parent / texture).as_posix())
            if not 0 < float(effect.get("duration", 0)) <= 1:
                self.broken.append(f"{relative}: a hit burst should end by itself within 1 s")
            if float(effect.get("maxParticles", 0)) <= 0 or \
                    float(effect.get("particleLifespan", 0)) <= 0:
                self.broken.append(f"{relative}: emits nothing")

    def check_fonts(self):
        for relative, family in FONTS.items():
            if not self.exists(relative):
                continue
            data = (self.tree / relative).read_bytes()
            if data[:4] not in (b"ttcf", b"\x00\x01\x00\x00", b"OTTO", b"true"):
                self.broken.append(f"{relative}: not a font")
            elif family.encode("utf-16-be") not in data:
                self.broken.append(f"{relative}: not the {family} font")

    def check_texts(self):
        for relative in TEXT_TABLES:
            if not self.exists(relative):
                continue
            try:
                table = load_plist(self.tree / relative)
            except (plistlib.InvalidFileException, ValueError) as error:
                self.broken.append(f"{relative}: not a property list ({error})")
                continue
            for key in TEXT_KEYS:
                if key not in table:
                    self.missing.append(f"{relative}: key {key}")
            if table.get("cookSuccess", "%s").count("%s") != 1:
                self.broken.append(f"{relative}: cookSuccess needs exactly one %s")
        for relative in STORIES:
            if not self.exists(relative):
                continue
            try:
                stories = json.loads((self.tree / relative).read_text(encoding="utf-8"))
            except (ValueError, UnicodeDecodeError) as error:
                self.broken.append(f"{relative}: not JSON ({error})")
                continue
            if not isinstance(stories, dict) or not isinstance(stories.get("data"), list):
                self.broken.append(f"{relative}: has no \"data\" array of stories")

    def run(self) -> int:
        self.check_pictures()
        self.check_sheets()
        self.check_sounds()
        self.check_particles()
        self.check_fonts()
        self.check_texts()
        for title, items in (("missing", self.missing), ("broken", self.broken)):
            if items:
                print(f"{title} ({len(items)}):")
                for item in items:
                    print(f"  {item}")
        if self.missing or self.broken:
            return 1
        print(f"asset tree {self.tree}: complete, {len(self.png_sizes)} PNGs decode")
        return 0


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    tree = Path(sys.argv[1])
    if not tree.is_dir():
        print(f"no asset tree at {tree}", file=sys.stderr)
        return 1
    return Checker(tree).run()


if __name__ == "__main__":
    sys.exit(main())
