"""Checks the cat pictures of the built asset tree: every picture the pet table names, the
idle-animation sheets with every frame the home page asks for, the cat book pages and the story
pictures.

Usage: test_cat_art.py ASSET_TREE
"""
import plistlib
import re
import sys
import unittest
from pathlib import Path

from PIL import Image

TREE = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path("build/assets")

PET_PICTURES = ["pet/catMirelo.png", "pet/catEmpty.png"] + [
    f"pet/{name}.png" for name in
    ("cat0A cat1B cat2C cat3D cat4E cat5F cat6G cat7H cat8I cat9A cat10B cat11C cat12D cat13E "
     "cat14F cat15G cat16H cat18 cat19 cat20 cat21 cat22 cat23 cat24 cat25").split()]

# pid, sheet, number of frames, as the pet table lists them
ANIMATIONS = [(1, "catsport/sportCatA.plist", 15), (4, "catsport/sportCat3D.plist", 24),
              (6, "catsport/sportCat5F.plist", 20), (8, "catsport/sportCatH.plist", 28),
              (9, "catsport/sportCat8I.plist", 32), (13, "catsport/sportCat2D.plist", 23),
              (17, "catsport/sportCat2H.plist", 22), (21, "catsport/sportCat21.plist", 6)]


def numbers(text: str) -> list:
    return [int(n) for n in re.findall(r"-?\d+", text)]


def opaque_box(picture: Image.Image, threshold: int = 128):
    """(left, top, right, bottom) of the pixels more opaque than threshold."""
    return picture.getchannel("A").point(lambda a: 255 if a > threshold else 0).getbbox()


def lowest_opaque_row(picture: Image.Image) -> int:
    box = opaque_box(picture)
    return box[3] if box else 0


def assert_nothing_cut_off(case: unittest.TestCase, picture: Image.Image, name: str) -> None:
    """Only the bottom edge, where the cat stands, may be touched by the drawing."""
    left, top, right, _bottom = opaque_box(picture, threshold=40)
    case.assertTrue(left > 0 and top > 0 and right < picture.size[0],
                    f"{name} is cut off at a side or the top")


def assert_opaque(case: unittest.TestCase, picture: Image.Image) -> None:
    """A page drawn edge to edge: nothing behind it shows through."""
    case.assertEqual(picture.convert("RGBA").getchannel("A").getextrema(), (255, 255))


class PetPictures(unittest.TestCase):
    def test_every_pet_picture_is_a_square_with_a_transparent_background(self):
        for name in PET_PICTURES + ["catbook/catbookQout.png"]:
            with self.subTest(name), Image.open(TREE / name) as picture:
                self.assertEqual(picture.size, (360, 360))
                rgba = picture.convert("RGBA")
                self.assertEqual(rgba.getpixel((0, 0))[3], 0, "top-left corner is see-through")
                self.assertEqual(rgba.getpixel((359, 0))[3], 0, "top-right corner is see-through")

    def test_cats_stand_on_the_bottom_of_their_square_and_fit_in_it(self):
        for name in PET_PICTURES:
            with self.subTest(name), Image.open(TREE / name) as picture:
                rgba = picture.convert("RGBA")
                self.assertGreaterEqual(lowest_opaque_row(rgba), 350)
                assert_nothing_cut_off(self, rgba, name)


class IdleSheets(unittest.TestCase):
    def test_each_sheet_holds_every_frame_whole_inside_its_texture(self):
        for pid, sheet, count in ANIMATIONS:
            with self.subTest(sheet):
                with open(TREE / sheet, "rb") as f:
                    data = plistlib.load(f)
                self.assertEqual(data["metadata"]["format"], 2)
                texture = TREE / sheet.replace(".plist", ".png")
                self.assertEqual(data["metadata"]["textureFileName"], texture.name)
                expected = {f"cat{pid}F{i}.png" for i in range(1, count + 1)}
                self.assertEqual(set(data["frames"]), expected)
                with Image.open(texture) as picture:
                    width, height = picture.size
                    pixels = picture.convert("RGBA")
                for name, frame in data["frames"].items():
                    x, y, w, h = numbers(frame["frame"])
                    self.assertTrue(0 <= x and x + w <= width and 0 <= y and y + h <= height,
                                    f"{name} lies outside the texture")
                    self.assertEqual(numbers(frame["sourceSize"]), [w, h])
                    assert_nothing_cut_off(self, pixels.crop((x, y, x + w, y + h)), name)

    def test_frames_of_a_loop_differ_but_keep_the_cat_in_place(self):
        pid, sheet, _count = ANIMATIONS[4]
        with open(TREE / sheet, "rb") as f:
            frames = plistlib.load(f)["frames"]
        with Image.open(TREE / sheet.replace(".plist", ".png")) as texture:
            def crop(i):
                x, y, w, h = numbers(frames[f"cat{pid}F{i}.png"]["frame"])
                return texture.convert("RGBA").crop((x, y, x + w, y + h))
            first, middle = crop(1), crop(len(frames) // 2 + 1)
        self.assertNotEqual(first.tobytes(), middle.tobytes(), "the cat moves")
        self.assertGreaterEqual(lowest_opaque_row(middle), first.size[1] - 10)


class BookAndStoryPictures(unittest.TestCase):
    def test_book_pages_have_the_shape_they_are_shown_at(self):
        for letter in "ABC":
            with self.subTest(letter), Image.open(TREE / f"catbook/catbookScene{letter}.jpg") as p:
                assert_opaque(self, p)
                self.assertAlmostEqual(p.size[1] / p.size[0], 0.64125, delta=0.01)

    def test_story_pictures_are_tall(self):
        for pid in (1, 3, 4, 7, 8):
            with self.subTest(pid), Image.open(TREE / f"story/story{pid}.jpg") as picture:
                assert_opaque(self, picture)
                self.assertGreaterEqual(picture.size[1], 1.8 * picture.size[0])


if __name__ == "__main__":
    unittest.main()
