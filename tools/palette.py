"""Palette pictures where they look the same: each PNG of the tree is quantised by pngquant
(Debian's pngquant) with ever more colours until one version looks like the full-colour drawing,
and keeps its full colours when none does. A palette picture is about a third of the size.

"Looks the same" is measured with the picture over black and over white, since a picture may sit
on either:
- on smooth areas (gradients, soft shadows; pixels within one level of their 3 x 3 neighbourhood
  in the drawing), the mean difference over any 48 x 48 block stays under GRAIN levels: above
  that, dithering grain and banding show;
- with both blurred over 5 x 5 pixels, which dithering does not survive, no pixel moves by more
  than SHIFT levels: above that, a small detail visibly changes colour.

The story and book pictures are drawn as PNGs under the .jpg names the game asks for (the engine
reads a picture by its content). What they would otherwise be is a JPEG, which strays from the
drawing further than those limits; when no palette version looks the same, the full palette
still replaces the JPEG if it strays less, and the JPEG is kept if it does not.
"""
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor
from io import BytesIO
from pathlib import Path
from typing import NamedTuple

from assetlib import debian_module

Image = debian_module("PIL.Image")
ImageChops = debian_module("PIL.ImageChops")
ImageFilter = debian_module("PIL.ImageFilter")

GRAIN = 1.0
SHIFT = 10
BLOCK = 48
JPEG_QUALITY = 90
# pngquant's quality ranges, fewest colours first; the last is a full 256-colour palette.
ATTEMPTS = (["--quality", "0-80"], ["--quality", "0-90"], [])
BACKGROUNDS = ((0, 0, 0, 255), (255, 255, 255, 255))
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class Limits(NamedTuple):
    grain: float
    shift: int


LOOKS_THE_SAME = Limits(GRAIN, SHIFT)


def _largest_channel(difference):
    red, green, blue = difference.split()
    return ImageChops.lighter(ImageChops.lighter(red, green), blue)


def _on(picture, colour):
    rgba = picture.convert("RGBA")
    return Image.alpha_composite(Image.new("RGBA", rgba.size, colour), rgba).convert("RGB")


def _see_through(picture) -> bool:
    return picture.convert("RGBA").getchannel("A").getextrema()[0] < 255


class Likeness:
    """Measures pictures against one drawing, laid on each background once (on one, for an
    opaque drawing)."""

    def __init__(self, drawing):
        self._views = []
        for colour in BACKGROUNDS if _see_through(drawing) else BACKGROUNDS[1:]:
            seen = _on(drawing, colour)
            roughness = _largest_channel(ImageChops.difference(
                seen, seen.filter(ImageFilter.BoxBlur(1))))
            smooth = roughness.point(lambda v: 255 if v <= 1 else 0)
            self._views.append((colour, seen, smooth, seen.filter(ImageFilter.BoxBlur(2))))

    def grain(self, picture) -> float:
        """The worst mean difference, in levels, over the smooth part of a block."""
        worst = 0.0
        for colour, seen, smooth, _blurred in self._views:
            error = _largest_channel(ImageChops.difference(seen, _on(picture, colour)))
            # 16 steps a level, so that the block means keep a sixteenth of a level.
            scaled = ImageChops.multiply(error.point(lambda v: min(255, v * 16)), smooth)
            blocks = (max(1, seen.width // BLOCK), max(1, seen.height // BLOCK))
            error_means = scaled.resize(blocks, Image.BOX).getdata()
            smooth_shares = smooth.resize(blocks, Image.BOX).getdata()
            for error_mean, share in zip(error_means, smooth_shares):
                if share >= 128:  # at least half the block is smooth
                    worst = max(worst, error_mean / share * 255 / 16)
        return worst

    def shift(self, picture) -> int:
        """The largest difference, in levels, between the two blurred."""
        worst = 0
        for colour, _seen, _smooth, blurred in self._views:
            difference = ImageChops.difference(blurred,
                                               _on(picture, colour).filter(ImageFilter.BoxBlur(2)))
            worst = max(worst, _largest_channel(difference).getextrema()[1])
        return worst

    def within(self, picture, limits: Limits) -> bool:
        return self.grain(picture) < limits.grain and self.shift(picture) <= limits.shift

    def limits_beside(self, picture) -> Limits:
        """The limits for a candidate to stray less than picture does, or no further than looking
        the same allows."""
        return Limits(max(GRAIN, self.grain(picture)), max(SHIFT, self.shift(picture)))


def quantised(data: bytes, options: list) -> bytes:
    """The PNG as pngquant makes it; empty when pngquant cannot reach the quality asked for."""
    # One thread each: the pictures are quantised side by side already.
    result = subprocess.run(["pngquant", *options, "-"], input=data, capture_output=True,
                            check=False, env={**os.environ, "OMP_NUM_THREADS": "1"})
    return result.stdout if result.returncode == 0 else b""


def jpeg(drawing) -> bytes:
    out = BytesIO()
    _on(drawing, (255, 255, 255, 255)).save(out, "JPEG", quality=JPEG_QUALITY, optimize=True)
    return out.getvalue()


def decoded(data: bytes):
    picture = Image.open(BytesIO(data))
    picture.load()
    return picture


def palette_version(data: bytes, likeness: Likeness):
    """The palette version of a PNG with the fewest colours that looks the same as the drawing,
    or None."""
    for options in ATTEMPTS:
        candidate = quantised(data, options)
        if candidate and likeness.within(decoded(candidate), LOOKS_THE_SAME):
            return candidate
    return None


def smallest(path: Path, data: bytes) -> bytes:
    """What the drawing at path becomes: its palette version when one will do and is smaller,
    otherwise the drawing itself, or for a .jpg name the JPEG."""
    drawing = decoded(data)
    likeness = Likeness(drawing)
    candidate = palette_version(data, likeness)
    fallback = data
    if path.suffix == ".jpg":
        fallback = jpeg(drawing)
        if candidate is None:
            full_palette = quantised(data, [])
            limits = likeness.limits_beside(decoded(fallback))
            if full_palette and likeness.within(decoded(full_palette), limits):
                candidate = full_palette
    return candidate if candidate and len(candidate) < len(fallback) else fallback


def shrink(path: Path) -> bool:
    """Replaces a drawing by its smallest form; True if that has a palette."""
    data = path.read_bytes()
    result = smallest(path, data)
    if result is not data:
        path.write_bytes(result)
    return decoded(result).mode == "P"


def pictures_in(root: Path) -> list:
    """Every picture under root that is drawn as a PNG, .jpg names included."""
    def is_png(path: Path) -> bool:
        with path.open("rb") as f:
            return f.read(len(PNG_SIGNATURE)) == PNG_SIGNATURE
    return sorted(p for p in root.rglob("*") if p.suffix in (".png", ".jpg") and is_png(p))


def shrink_tree(root: Path, workers: int) -> list:
    """Shrinks every drawing under root; the pictures that got no palette."""
    # The largest first, so that no big sheet is left to run alone at the end.
    pictures = sorted(pictures_in(root), key=lambda p: -p.stat().st_size)
    with ThreadPoolExecutor(max_workers=workers) as pool:
        with_palette = list(pool.map(shrink, pictures))
    return sorted(p.relative_to(root).as_posix()
                  for p, done in zip(pictures, with_palette) if not done)
