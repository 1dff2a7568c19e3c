#!/usr/bin/env python3
"""Checks the pictures of a built asset tree against the same pictures drawn in full colour (a
second tree, built here with --full-colour): a palette picture must look the same as its drawing,
as tools/palette.py measures it, or for a .jpg name stray less than a JPEG of it would; a
full-colour picture must be the drawing itself, or for a .jpg name its JPEG, and must have no
smaller palette version that looks the same. Pictures with gradients and glows keep their full
colours; flat drawings get a palette.

Usage: test_palette_pictures.py ASSET_TREE
"""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TREE = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path("build/assets")
TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))

import palette  # noqa: E402

GRADIENTS = ["homepage/homepage_bg.png", "catch/catchBG1.png", "icons/icon-maskable-512.png"]
FLAT_DRAWINGS = ["pet/cat1B.png", "catsport/sportCatA.png", "gift/gift1.png",
                 "homepage/homepage_house.png", "story/story1.jpg", "catbook/catbookSceneA.jpg"]


class PalettePictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._folder = tempfile.TemporaryDirectory()
        cls.drawn = Path(cls._folder.name) / "assets"
        subprocess.run([sys.executable, str(TOOLS / "build_assets.py"), "--full-colour",
                        str(cls.drawn)], check=True, stdout=subprocess.DEVNULL)
        cls.pictures = [p.relative_to(TREE).as_posix() for p in palette.pictures_in(TREE)]

    @classmethod
    def tearDownClass(cls):
        cls._folder.cleanup()

    def test_both_trees_hold_the_same_pictures(self):
        drawn = [p.relative_to(self.drawn).as_posix() for p in palette.pictures_in(self.drawn)]
        self.assertEqual(self.pictures, drawn)

    def shipped_and_drawn(self, relative):
        return palette.decoded((TREE / relative).read_bytes()), palette.decoded(
            (self.drawn / relative).read_bytes())

    def test_each_palette_picture_looks_like_its_drawing(self):
        for relative in self.pictures:
            shipped, drawn = self.shipped_and_drawn(relative)
            if shipped.mode != "P":
                continue
            with self.subTest(relative):
                self.assertEqual(shipped.size, drawn.size)
                likeness = palette.Likeness(drawn)
                limits = palette.LOOKS_THE_SAME
                if relative.endswith(".jpg"):
                    limits = likeness.limits_beside(palette.decoded(palette.jpeg(drawn)))
                self.assertLess(likeness.grain(shipped), limits.grain)
                self.assertLessEqual(likeness.shift(shipped), limits.shift)

    def test_each_full_colour_picture_is_its_drawing_and_no_palette_would_do(self):
        for relative in self.pictures:
            shipped, drawn = self.shipped_and_drawn(relative)
            if shipped.mode == "P":
                continue
            with self.subTest(relative):
                data = (self.drawn / relative).read_bytes()
                expected = palette.jpeg(drawn) if relative.endswith(".jpg") else data
                self.assertEqual((TREE / relative).read_bytes(), expected)
                candidate = palette.palette_version(data, palette.Likeness(drawn))
                self.assertTrue(candidate is None or len(candidate) >= len(expected))

    def test_gradients_keep_their_colours_and_flat_drawings_get_a_palette(self):
        for relative, mode in [(r, "full colour") for r in GRADIENTS] + [
                (r, "palette") for r in FLAT_DRAWINGS]:
            with self.subTest(relative):
                shipped = palette.decoded((TREE / relative).read_bytes())
                self.assertEqual("palette" if shipped.mode == "P" else "full colour", mode)


if __name__ == "__main__":
    unittest.main()
