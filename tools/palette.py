"""Palette pictures where they look the same: each PNG of the tree is quantised by pngquant
(Debian's pngquant) with ever more colours until one version looks like the full-colour picture,
and keeps its full colours when none does. A palette picture is about a third of the size.

"Looks the same" is measured with the picture over black and over white, since a picture may sit
on either:
- on smooth areas (gradients, soft shadows; pixels within one level of their 3 x 3 neighbourhood
  in the original), the mean difference over any 48 x 48 block stays under GRAIN levels: above
  that, dithering grain and banding show;
- with both blurred over 5 x 5 pixels, which dithering does not survive, no pixel moves by more
  than SHIFT levels: above that, a small detail visibly changes colour.
"""
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor
from io import BytesIO
from pathlib import Path

from assetlib import debian_module

GRAIN = 1.0
SHIFT = 10
BLOCK = 48
# pngquant's quality ranges, fewest colours first; the last is a full 256-colour palette.
ATTEMPTS = (["--quality", "0-80"], ["--quality", "0-90"], [])
BACKGROUNDS = ((0, 0, 0, 255), (255, 255, 255, 255))


def _modules():
    return (debian_module("PIL.Image"), debian_module("PIL.ImageChops"),
            debian_module("PIL.ImageFilter"))


def _largest_channel(difference):
    ImageChops = _modules()[1]
    red, green, blue = difference.split()
    return ImageChops.lighter(ImageChops.lighter(red, green), blue)


class Likeness:
    """Measures candidates against one full-colour picture, laid on each background once."""

    def __init__(self, original):
        Image, ImageChops, ImageFilter = _modules()
        self._views = []
        for colour in BACKGROUNDS:
            seen = self._on(original, colour)
            roughness = _largest_channel(ImageChops.difference(
                seen, seen.filter(ImageFilter.BoxBlur(1))))
            smooth = roughness.point(lambda v: 255 if v <= 1 else 0)
            self._views.append((colour, seen, smooth))

    @staticmethod
    def _on(picture, colour):
        Image = _modules()[0]
        rgba = picture.convert("RGBA")
        return Image.alpha_composite(Image.new("RGBA", rgba.size, colour), rgba).convert("RGB")

    def grain(self, candidate) -> float:
        """The worst mean difference, in levels, over the smooth part of a block."""
        Image, ImageChops, _ = _modules()
        worst = 0.0
        for colour, seen, smooth in self._views:
            error = _largest_channel(ImageChops.difference(seen, self._on(candidate, colour)))
            # 16 levels a step, so that the block means keep a sixteenth of a level.
            scaled = ImageChops.multiply(error.point(lambda v: min(255, v * 16)), smooth)
            blocks = (max(1, seen.width // BLOCK), max(1, seen.height // BLOCK))
            error_means = scaled.resize(blocks, Image.BOX).getdata()
            smooth_shares = smooth.resize(blocks, Image.BOX).getdata()
            for error_mean, share in zip(error_means, smooth_shares):
                if share >= 128:  # at least half the block is smooth
                    worst = max(worst, error_mean / share * 255 / 16)
        return worst

    def shift(self, candidate) -> int:
        """The largest difference, in levels, between the two blurred."""
        _, ImageChops, ImageFilter = _modules()
        worst = 0
        for colour, seen, _smooth in self._views:
            difference = ImageChops.difference(seen.filter(ImageFilter.BoxBlur(2)),
                                               self._on(candidate, colour).filter(
                                                   ImageFilter.BoxBlur(2)))
            worst = max(worst, _largest_channel(difference).getextrema()[1])
        return worst

    def looks_the_same(self, candidate) -> bool:
        return self.grain(candidate) < GRAIN and self.shift(candidate) <= SHIFT


def quantised(data: bytes, options: list) -> bytes:
    """The PNG as pngquant makes it; empty when pngquant cannot reach the quality asked for."""
    # One thread each: the pictures are quantised side by side already.
    result = subprocess.run(["pngquant", *options, "-"], input=data, capture_output=True,
                            check=False, env={**os.environ, "OMP_NUM_THREADS": "1"})
    return result.stdout if result.returncode == 0 else b""


def lookalike(data: bytes):
    """The smallest palette version of a PNG that looks the same, or None."""
    Image = _modules()[0]
    with Image.open(BytesIO(data)) as original:
        likeness = Likeness(original)
    for options in ATTEMPTS:
        candidate = quantised(data, options)
        if not candidate:
            continue
        with Image.open(BytesIO(candidate)) as picture:
            if likeness.looks_the_same(picture):
                return candidate
    return None


def shrink(path: Path) -> bool:
    """Replaces a PNG by its palette version when one looks the same; True if it did."""
    data = path.read_bytes()
    candidate = lookalike(data)
    if candidate is None or len(candidate) >= len(data):
        return False
    path.write_bytes(candidate)
    return True


def shrink_tree(root: Path, workers: int) -> list:
    """Shrinks every PNG under root; the ones that keep their full colours."""
    # The largest first, so that no big sheet is left to run alone at the end.
    pictures = sorted(root.rglob("*.png"), key=lambda p: -p.stat().st_size)
    with ThreadPoolExecutor(max_workers=workers) as pool:
        shrunk = list(pool.map(shrink, pictures))
    return sorted(p.relative_to(root).as_posix() for p, done in zip(pictures, shrunk) if not done)
