#!/usr/bin/env python3
"""Builds the game's asset tree from the sources in assets/ and the generators in tools/assets/.

Usage: build_assets.py [--full-colour] OUT_DIR

Each module in tools/assets/ has a function build(ctx) that writes its part of the tree through
the helpers in assetlib. Files under assets/static/ are copied as they are. Then every picture
that looks the same with a palette gets one (tools/palette.py); --full-colour leaves them all as
they were drawn.
"""
import importlib
import os
import pkgutil
import shutil
import sys
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
sys.path.insert(0, str(TOOLS))

import assetlib  # noqa: E402
import assets as generators  # noqa: E402
import palette  # noqa: E402


def main() -> int:
    arguments = sys.argv[1:]
    full_colour = "--full-colour" in arguments
    if full_colour:
        arguments.remove("--full-colour")
    if len(arguments) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    out = Path(arguments[0]).resolve()
    staging = out.with_name(out.name + ".partial")
    shutil.rmtree(staging, ignore_errors=True)
    staging.mkdir(parents=True)

    static = TOOLS.parent / "assets" / "static"
    if static.is_dir():
        shutil.copytree(static, staging, dirs_exist_ok=True)

    ctx = assetlib.Context(staging, TOOLS.parent / "assets")
    for info in sorted(pkgutil.iter_modules(generators.__path__), key=lambda m: m.name):
        module = importlib.import_module(f"assets.{info.name}")
        if hasattr(module, "build"):
            module.build(ctx)
    ctx.finish()
    kept = [] if full_colour else palette.shrink_tree(staging, os.cpu_count() or 2)

    # Swap the finished tree in whole, so a failed build never leaves half a tree behind.
    shutil.rmtree(out, ignore_errors=True)
    staging.rename(out)
    print(f"assets: {ctx.count} files in {out}" + (f"; full colour: {', '.join(kept)}" if kept
                                                    else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
