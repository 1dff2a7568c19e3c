"""The game's fonts, made from Debian's font packages by fontTools' subsetter (python3-fonttools).

- fonts/HYE3GJM_0.TTF, the game font: WenQuanYi Micro Hei (fonts-wqy-microhei), which covers
  the Chinese and the Latin texts. The game opens the font file's first face, so the build makes
  sure that the first face of the collection is the proportional Micro Hei and not its Mono
  sibling.
- fonts/SansBold.ttf: DejaVu Sans Bold (fonts-dejavu-core), the face the engine gives to labels
  that ask for the system font "Helvetica": the catch game's damage numbers, a plus and digits.
"""
import shutil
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


def copy_game_font(source: Path, target: Path) -> None:
    font = debian_module("fontTools.ttLib").TTFont(str(source), fontNumber=0, lazy=True)
    names = family_names(font)
    if GAME_FAMILY not in names:
        raise RuntimeError(f"{source}: the first face is {sorted(names)}, not '{GAME_FAMILY}'")
    shutil.copyfile(source, target)


def build(ctx) -> None:
    ctx.run(copy_game_font, GAME_FONT, ctx.path(GAME_TARGET))
    ctx.run(subset_font, SANS_BOLD, ctx.path(SANS_BOLD_TARGET), SANS_BOLD_FAMILY,
            DAMAGE_CHARACTERS)
