"""The game's fonts, made from Debian's font packages by fontTools' subsetter (python3-fonttools).

- fonts/HYE3GJM_0.TTF, the game font: the proportional face of WenQuanYi Micro Hei
  (fonts-wqy-microhei), cut down to the characters the game can show: printable ASCII, both
  text tables, both story files and every other character in the game's code, which holds the
  catalogues' names and descriptions. Of the collection's 5 MB, some 570 characters remain.
- fonts/SansBold.ttf: DejaVu Sans Bold (fonts-dejavu-core), the face the engine gives to labels
  that ask for the system font "Helvetica": the catch game's damage numbers, a plus and digits.
"""
import json
import plistlib
from pathlib import Path

from assetlib import debian_module

GAME_FONT = Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
GAME_TARGET = "fonts/HYE3GJM_0.TTF"
GAME_FAMILY = "WenQuanYi Micro Hei"

SANS_BOLD = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
SANS_BOLD_TARGET = "fonts/SansBold.ttf"
SANS_BOLD_FAMILY = "DejaVu Sans"
DAMAGE_CHARACTERS = "+0123456789"


def family_names(font) -> set:
    """The family names (name id 1, every platform and language) of a loaded font."""
    return {record.toUnicode() for record in font["name"].names if record.nameID == 1}


def subset_options():
    options = debian_module("fontTools.subset").Options()
    options.font_number = 0  # the first face of a collection, the one the game opens
    options.name_IDs = ["*"]  # the names stay, so that the face still says what it is
    options.name_languages = ["*"]
    options.layout_features = ["*"]
    options.legacy_kern = True  # SDL_ttf kerns with the old 'kern' table
    options.notdef_outline = True  # a character the font lacks shows as a box, not as nothing
    options.drop_tables += ["FFTM"]  # a font editor's timestamps, of no use to the game
    return options


def subset_font(source: Path, target: Path, family: str, characters: str) -> None:
    """Writes the first face of source cut down to characters; fails unless that face is of
    the family asked for."""
    subset = debian_module("fontTools.subset")
    options = subset_options()
    font = subset.load_font(str(source), options)
    names = family_names(font)
    if family not in names:
        raise RuntimeError(f"{source}: the first face is {sorted(names)}, not '{family}'")
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted({ord(c) for c in characters}))
    subsetter.subset(font)
    subset.save_font(font, str(target), options)


def strings_in(value):
    """Every string in a JSON value, keys included."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings_in(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_in(item)


def game_characters(static: Path, code: Path) -> str:
    """The characters the game can draw with its font: printable ASCII (numbers, names typed
    in code), the text tables, the stories, and whatever else the game's code spells out."""
    characters = {chr(c) for c in range(0x20, 0x7F)}
    for table in ("string_en.xml", "string_ch.xml"):
        with (static / table).open("rb") as f:
            characters.update(*plistlib.load(f).values())
    for stories in ("storydata_en.json", "storydata_ch.json"):
        characters.update(*strings_in(json.loads((static / stories).read_text(encoding="utf-8"))))
    for source in sorted(code.rglob("*")):
        if source.suffix in (".cpp", ".h"):
            characters.update(c for c in source.read_text(encoding="utf-8") if ord(c) > 0x7F)
    return "".join(sorted(characters))


def build(ctx) -> None:
    characters = game_characters(ctx.sources / "static", ctx.sources.parent / "src" / "game")
    ctx.run(subset_font, GAME_FONT, ctx.path(GAME_TARGET), GAME_FAMILY, characters)
    ctx.run(subset_font, SANS_BOLD, ctx.path(SANS_BOLD_TARGET), SANS_BOLD_FAMILY,
            DAMAGE_CHARACTERS)
