#!/usr/bin/env python3
"""Checks the pictures of a built asset tree against the same pictures drawn in full colour (a
second tree, built here with --full-colour): a palette picture must look the same as its drawing,
as tools/palette.py measures it; a full-colour picture must be the drawing itself, and must have
no smaller palette version that looks the same. Pictures with gradients and glows keep their
full colours; flat drawings get a palette.

Usage: test_palette_pictures.py ASSET_TREE
"""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from PIL import Image, ImageChops

TREE = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path("build/assets")
TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))

import palette  # noqa: E402

GRADIENTS = ["homepage/homepage_bg.png", "catch/catchBG1.png", "catch/catchHitCircle.png"]
FLAT_DRAWINGS = ["pet/cat1B.png", "catsport/sportCatA.png", "gift/gift1.png",
                 "homepage/homepage_house.png"]


class PalettePictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._folder = tempfile.TemporaryDirectory()
        cls.drawn = Path(cls._folder.name) / "assets"
        subprocess.run([sys.executable, str(TOOLS / "build_assets.py"), "--full-colour",
                        str(cls.drawn)], check=True, stdout=subprocess.DEVNULL)
        cls.pictures = sorted(p.relative_to(TREE).as_posix() for p in TREE.rglob("*.png"))

    @classmethod
    def tearDownClass(cls):
        cls._folder.cleanup()

    def test_both_trees_hold_the_same_pictures(self):
        drawn = sorted(p.relative_to(self.drawn).as_posix() for p in self.drawn.rglob("*.png"))
        self.assertEqual(self.pictures, drawn)

    def test_each_palette_picture_looks_like_its_drawing(self):
        for relative in self.pictures:
            with Image.open(TREE / relative) as shipped, Image.open(self.drawn / relative) as drawn:
                if shipped.mode != "P":
                    continue
                with self.subTest(relative):
                    self.assertEqual(shipped.size, drawn.size)
                    likeness = palette.Likeness(drawn)
                    self.assertLess(likeness.grain(shipped), palette.GRAIN)
                    self.assertLessEqual(likeness.shift(shipped), palette.SHIFT)

    def test_each_full_colour_picture_is_its_drawing_and_no_palette_would_do(self):
        for relative in self.pictures:
            data = (TREE / relative).read_bytes()
            with Image.open(TREE / relative) as shipped, Image.open(self.drawn / relative) as drawn:
                if shipped.mode == "P":
                    continue
                with self.subTest(relative):
                    self.assertEqual(shipped.size, drawn.size)
                    self.assertIsNone(ImageChops.difference(
                        shipped.convert("RGBA"), drawn.convert("RGBA")).getbbox())
                    lookalike = palette.lookalike(data)
                    self.assertTrue(lookalike is None or len(lookalike) >= len(data))

    def test_gradients_keep_their_colours_and_flat_drawings_get_a_palette(self):
        for relative, mode in [(r, "full colour") for r in GRADIENTS] + [
                (r, "palette") for r in FLAT_DRAWINGS]:
            with self.subTest(relative), Image.open(TREE / relative) as shipped:
                self.assertEqual("palette" if shipped.mode == "P" else "full colour", mode)


if __name__ == "__main__":
    unittest.main()
