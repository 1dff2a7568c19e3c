#!/usr/bin/env python3
"""Checks the app icons of a built asset tree: each at its size; the plates with see-through
corners, the full-bleed ones opaque to the edge; on the maskable icon, nothing of the face
outside the central circle that launchers keep (80% of the side).

Usage: test_icons.py ASSET_TREE
"""
import sys
import unittest
from pathlib import Path

from PIL import Image

TREE = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path("build/assets")

# name, side, full bleed
ICONS = ([(f"icons/icon-{side}.png", side, False) for side in (16, 32, 48, 64, 128, 192, 256, 512)]
         + [("icons/icon-180.png", 180, True), ("icons/icon-maskable-512.png", 512, True)])
SAFE_RADIUS = 0.4
# The face's outlines and eyes are dark; the plate behind it is a light sky.
DARK = 110


def luminance(pixel) -> float:
    red, green, blue = pixel[:3]
    return 0.299 * red + 0.587 * green + 0.114 * blue


class AppIcons(unittest.TestCase):
    def test_each_icon_has_its_size_and_its_corners(self):
        for name, side, full_bleed in ICONS:
            with self.subTest(name), Image.open(TREE / name) as picture:
                self.assertEqual(picture.size, (side, side))
                rgba = picture.convert("RGBA")
                corner = rgba.getpixel((0, 0))[3]
                centre = rgba.getpixel((side // 2, side // 2))[3]
                self.assertEqual(centre, 255)
                if full_bleed:
                    self.assertEqual(rgba.getchannel("A").getextrema(), (255, 255))
                else:
                    self.assertEqual(corner, 0, "a rounded plate leaves its corners see-through")

    def test_the_face_shows_and_stays_inside_the_maskable_safe_circle(self):
        with Image.open(TREE / "icons/icon-maskable-512.png") as picture:
            rgba = picture.convert("RGBA")
        side = rgba.width
        centre, radius = side / 2, SAFE_RADIUS * side
        dark_inside, dark_outside = 0, []
        for y in range(0, side, 2):
            for x in range(0, side, 2):
                if luminance(rgba.getpixel((x, y))) >= DARK:
                    continue
                if (x - centre) ** 2 + (y - centre) ** 2 <= radius ** 2:
                    dark_inside += 1
                else:
                    dark_outside.append((x, y))
        self.assertGreater(dark_inside, 500, "the face is drawn")
        self.assertEqual(dark_outside[:5], [], "the face reaches outside the safe circle")


if __name__ == "__main__":
    unittest.main()
