#!/usr/bin/env python3
"""Draws every picture of a built asset tree into one overview picture, for review.

Usage: contact_sheet.py ASSETS_DIR OUT.png [FILTER]

Each PNG and JPEG under ASSETS_DIR is shown in a cell of its own, scaled to fit, on a light
checkerboard (so transparent parts show), labelled with its path and pixel size. A sprite sheet
is shown whole, with the outlines of its frames. FILTER, when given, keeps only the paths that
contain it (for example "catch/").
"""
import plistlib
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from assetlib import pil_image  # noqa: E402

CELL = 240
LABEL = 30
COLUMNS = 6


def frame_rects(plist: Path):
    """The frame rectangles (x, y, w, h) of a sprite sheet, as its plist gives them."""
    try:
        with plist.open("rb") as f:
            data = plistlib.load(f)
    except (OSError, plistlib.InvalidFileException, ValueError):
        return []
    rects = []
    for frame in data.get("frames", {}).values():
        text = frame.get("frame") or frame.get("textureRect") or ""
        numbers = [int(float(n)) for n in re.findall(r"-?\d+(?:\.\d+)?", text)]
        if len(numbers) == 4:
            x, y, w, h = numbers
            if frame.get("rotated") or frame.get("textureRotated"):
                w, h = h, w
            rects.append((x, y, w, h))
    return rects


def checkerboard(Image, size):
    board = Image.new("RGB", (size, size), (250, 250, 250))
    tile = Image.new("RGB", (12, 12), (230, 230, 236))
    for y in range(0, size, 12):
        for x in range((y // 12) % 2 * 12, size, 24):
            board.paste(tile, (x, y))
    return board


def main() -> int:
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    root, out = Path(sys.argv[1]), Path(sys.argv[2])
    wanted = sys.argv[3] if len(sys.argv) == 4 else ""
    Image = pil_image()
    from PIL import ImageDraw

    pictures = sorted(p for p in root.rglob("*")
                      if p.suffix.lower() in (".png", ".jpg", ".jpeg") and p.is_file()
                      and wanted in p.relative_to(root).as_posix())
    if not pictures:
        print(f"contact_sheet: no pictures under {root}", file=sys.stderr)
        return 1
    rows = (len(pictures) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGB", (COLUMNS * CELL, rows * (CELL + LABEL)), (255, 255, 255))
    draw = ImageDraw.Draw(sheet)
    board = checkerboard(Image, CELL - 8)
    for index, picture in enumerate(pictures):
        x0 = (index % COLUMNS) * CELL
        y0 = (index // COLUMNS) * (CELL + LABEL)
        sheet.paste(board, (x0 + 4, y0 + 4))
        relative = picture.relative_to(root).as_posix()
        try:
            with Image.open(picture) as source:
                source.load()
                size = source.size
                image = source.convert("RGBA")
        except OSError as error:
            draw.text((x0 + 8, y0 + 8), f"cannot read:\n{error}", fill=(200, 0, 0))
            draw.text((x0 + 4, y0 + CELL), relative, fill=(200, 0, 0))
            continue
        scale = min((CELL - 8) / size[0], (CELL - 8) / size[1])
        shown = image.resize((max(1, int(size[0] * scale)), max(1, int(size[1] * scale))))
        px = x0 + 4 + (CELL - 8 - shown.width) // 2
        py = y0 + 4 + (CELL - 8 - shown.height) // 2
        sheet.paste(shown, (px, py), shown)
        plist = picture.with_suffix(".plist")
        if plist.exists():
            for fx, fy, fw, fh in frame_rects(plist):
                draw.rectangle([px + fx * scale, py + fy * scale, px + (fx + fw) * scale - 1,
                                py + (fy + fh) * scale - 1], outline=(255, 80, 120))
        draw.text((x0 + 4, y0 + CELL - 2), relative, fill=(40, 40, 40))
        draw.text((x0 + 4, y0 + CELL + 12), f"{size[0]} x {size[1]}", fill=(120, 120, 120))
    out.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(out)
    print(f"contact_sheet: {len(pictures)} pictures in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
