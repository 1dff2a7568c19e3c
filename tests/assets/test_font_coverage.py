#!/usr/bin/env python3
"""Checks that the fonts of a built asset tree hold every character the game draws with them,
since the build cuts them down: the game font printable ASCII, both text tables, both story
files and each character of the game's code (src/game, whose catalogues spell out names and
descriptions); the damage numbers' face a plus and the digits. A character missing from a font
would show as an empty box.

Usage: test_font_coverage.py ASSET_TREE
"""
import json
import plistlib
import sys
import unittest
from pathlib import Path

from fontTools.ttLib import TTFont

TREE = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path("build/assets")
GAME_CODE = Path(__file__).resolve().parents[2] / "src" / "game"
GAME_FONT = "fonts/HYE3GJM_0.TTF"
DAMAGE_FONT = "fonts/SansBold.ttf"


def json_text(value) -> str:
    if isinstance(value, dict):
        return "".join(key + json_text(item) for key, item in value.items())
    if isinstance(value, list):
        return "".join(json_text(item) for item in value)
    return value if isinstance(value, str) else ""


def texts_of_the_game() -> dict:
    """Where each text comes from, and the text."""
    texts = {"printable ASCII": "".join(chr(c) for c in range(0x20, 0x7F))}
    for table in ("string_en.xml", "string_ch.xml"):
        with (TREE / table).open("rb") as f:
            texts[table] = "".join(plistlib.load(f).values())
    for stories in ("storydata_en.json", "storydata_ch.json"):
        texts[stories] = json_text(json.loads((TREE / stories).read_text(encoding="utf-8")))
    for source in sorted(GAME_CODE.rglob("*")):
        if source.suffix in (".cpp", ".h"):
            texts[source.relative_to(GAME_CODE.parent).as_posix()] = source.read_text(
                encoding="utf-8")
    return texts


class FontCoverage(unittest.TestCase):
    def assert_font_covers(self, font: str, texts: dict) -> None:
        cmap = TTFont(TREE / font).getBestCmap()
        missing = {}
        for where, text in texts.items():
            lacking = {c for c in text if ord(c) >= 0x20 and ord(c) not in cmap}
            if lacking:
                missing[where] = "".join(sorted(lacking))
        self.assertEqual(missing, {}, f"{font} lacks characters")

    def test_the_game_font_holds_every_character_of_the_texts_and_the_code(self):
        self.assert_font_covers(GAME_FONT, texts_of_the_game())

    def test_the_damage_numbers_face_holds_a_plus_and_the_digits(self):
        self.assert_font_covers(DAMAGE_FONT, {"damage numbers": "+0123456789"})


if __name__ == "__main__":
    unittest.main()
