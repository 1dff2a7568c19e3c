"""Helpers shared by the asset generators: rasterising SVG, packing sprite sheets, writing
property lists, synthesising sounds."""
import importlib
import os
import plistlib
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path


class Context:
    """The tree being built. Rasterising runs in parallel; finish() waits for all of it."""

    def __init__(self, out: Path, sources: Path):
        self.out = out
        self.sources = sources
        self.count = 0
        self._pool = ThreadPoolExecutor(max_workers=os.cpu_count() or 2)
        self._jobs = []

    def path(self, relative: str) -> Path:
        target = self.out / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        return target

    def write_text(self, relative: str, text: str) -> None:
        self.path(relative).write_text(text, encoding="utf-8")
        self.count += 1

    def svg_to_png(self, relative: str, svg: str, width: int, height: int) -> None:
        """Rasterises an SVG document to a PNG of exactly width x height pixels."""
        self._submit(rasterize, svg, self.path(relative), width, height)

    def sheet(self, plist_relative: str, frames, padding: int = 2) -> None:
        """Packs frames [(name, svg, w, h), ...] into one PNG beside the plist, which indexes
        them in sheet format 2 (untrimmed, unrotated)."""
        self._submit(_build_sheet, self.path(plist_relative), list(frames), padding)

    def run(self, fn, *args) -> None:
        """Runs any other job in the pool, for example a sound synthesis."""
        self._submit(fn, *args)

    def plist(self, relative: str, value) -> None:
        """Writes a property list, such as a particle description, at a path in the tree."""
        write_plist(self.path(relative), value)
        self.count += 1

    def _submit(self, fn, *args):
        self.count += 1
        self._jobs.append(self._pool.submit(fn, *args))

    def finish(self) -> None:
        for job in self._jobs:
            job.result()  # re-raises the first failure
        self._pool.shutdown()


def rasterize(svg: str, target: Path, width: int, height: int) -> None:
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg)
        source = f.name
    try:
        subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", str(target),
                        source], check=True)
    finally:
        os.unlink(source)


def debian_module(name: str):
    """A module of one of Debian's Python packages (python3-pil, python3-fonttools). An
    interpreter of its own (a virtual environment, pyenv) may lack them; the system's copies
    then serve, as they are built for the same Python version."""
    try:
        return importlib.import_module(name)
    except ImportError:
        version = f"python{sys.version_info.major}.{sys.version_info.minor}"
        for folder in ("/usr/lib/python3/dist-packages", f"/usr/lib/{version}/dist-packages"):
            if os.path.isdir(folder) and folder not in sys.path:
                sys.path.append(folder)
        return importlib.import_module(name)


def pil_image():
    """PIL's Image module."""
    return debian_module("PIL.Image")


def sox(*args) -> None:
    """Runs sox with the given arguments; quiet unless it fails."""
    subprocess.run(["sox", "-q", *map(str, args)], check=True)


def svg_document(width: float, height: float, body: str, view_box: str | None = None) -> str:
    box = view_box or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{box}">{body}</svg>')


def _inner(svg: str) -> tuple[str, str]:
    """The viewBox and the body of an SVG document made by svg_document."""
    head, body = svg.split(">", 1)
    body = body.rsplit("</svg>", 1)[0]
    box = head.split('viewBox="', 1)[1].split('"', 1)[0]
    return box, body


def _prefix_ids(body: str, prefix: str) -> str:
    """Gives the ids of one frame a prefix of its own, so that gradients and clips of different
    frames that share a name do not mix up once the frames sit in one sheet document."""
    body = re.sub(r'\bid="([^"]+)"', rf'id="{prefix}\1"', body)
    body = re.sub(r"url\(#", f"url(#{prefix}", body)
    return re.sub(r'href="#', f'href="#{prefix}', body)


def _build_sheet(plist: Path, frames, padding: int) -> None:
    columns = max(1, int(len(frames) ** 0.5 + 0.999))
    placed, x, y, row_h, sheet_w = [], padding, padding, 0, 0
    for index, (name, svg, w, h) in enumerate(frames):
        if index and index % columns == 0:
            x, y, row_h = padding, y + row_h + padding, 0
        placed.append((name, svg, x, y, w, h))
        x += w + padding
        row_h = max(row_h, h)
        sheet_w = max(sheet_w, x)
    sheet_h = y + row_h + padding

    parts = []
    for index, (name, svg, fx, fy, w, h) in enumerate(placed):
        box, body = _inner(svg)
        body = _prefix_ids(body, f"f{index}_")
        parts.append(f'<svg x="{fx}" y="{fy}" width="{w}" height="{h}" viewBox="{box}">{body}</svg>')
    picture = plist.with_suffix(".png")
    rasterize(svg_document(sheet_w, sheet_h, "".join(parts)), picture, sheet_w, sheet_h)

    entries = {}
    for name, _svg, fx, fy, w, h in placed:
        entries[name] = {
            "frame": f"{{{{{fx},{fy}}},{{{w},{h}}}}}",
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": f"{{{{0,0}},{{{w},{h}}}}}",
            "sourceSize": f"{{{w},{h}}}",
        }
    write_plist(plist, {"frames": entries, "metadata": {
        "format": 2, "textureFileName": picture.name, "size": f"{{{sheet_w},{sheet_h}}}"}})


def write_plist(target: Path, value) -> None:
    """A property list in XML, its dictionaries' keys in the order they were given."""
    target.parent.mkdir(parents=True, exist_ok=True)
    with target.open("wb") as f:
        plistlib.dump(value, f, sort_keys=False)
