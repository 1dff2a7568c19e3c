#!/usr/bin/env python3
"""Puts one version of the browser game together in OUT (build-web/): the page, the game's code
with names that carry its digest, the asset tree in three packs, the manifest in each language
with its screenshots, the service worker, the icons and iOS's launch images, the bare page of the
benchmark, and compressed copies of each file for the server.

The first pack holds what the home page shows at its first frame on a first visit in a phone's
frame, so that the page can show it before the rest arrives: the folders of the files that frame
reads in the desktop game, played headless from a fresh data folder with a few seeds (inotify
tells which files it opens), whole, as the first cats to come are chosen at random. A folder
larger than FIRST_FOLDER_LIMIT is left to the rest whole: the cats' sheets of frames, which only
animate them, would weigh more than all the rest of the first frame. A cat shown before they come
stands still until the garden's next minute pass. The wide pack holds what a frame wider than a
phone's (a tablet's) reads besides, the garden's wider picture: a page of such a frame waits for
it too, a phone's takes it with the rest. Everything else is the rest, fetched beside the code
and the first pack.

The game's code is made smaller by binaryen's wasm-opt, and every file worth compressing gets a
Brotli copy (.br) beside its gzip copy (.gz), for the server to send whichever the browser takes.

What only installing the game uses (the screenshots of the manifests, the launch images) is
served but not kept by the service worker: playing offline does without it.

Usage: web_release.py --game DESKTOP_GAME --assets ASSETS --code CODE_DIR --out OUT [--label TEXT]
"""
import argparse
import base64
import ctypes
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

import assetlib

HERE = os.path.dirname(os.path.abspath(__file__))
WEB = os.path.join(os.path.dirname(HERE), "web")
SEEDS = (1, 2, 3, 5, 7, 11)
CLOCK = "1767225600"
FIRST_FOLDER_LIMIT = 512 * 1024
# A phone's frame, and one wider than 9:16 (a tablet's), whose garden shows more at its sides.
NARROW_FRAME = "540x960"
WIDE_FRAME = "768x1024"
ICON_SIZES = (48, 180, 192, 512)
THEME = "#86c777"
BACKGROUND = "#000000"
# The garden's sky at the top and its lawn at the bottom, as the page shows them around the
# frame (index.html): iOS's launch images are drawn in them.
GARDEN = (("#a9dcfa", 0.0), ("#cdeeff", 0.45), ("#b2e08f", 0.62), ("#9fd786", 1.0))
INK = "#495b64"
# What the manifest says in each language; the Chinese goes in a manifest of its own, which the
# page names for a device in Chinese, and also as the English one's translation where a browser
# reads those.
MANIFEST_TEXTS = {
    "en": {"name": "Purrloft2", "short_name": "Purrloft2",
           "description": "Cats visit your garden; catch them, cook for them, collect them."},
    "zh-Hans": {"name": "猫咪花园 Purrloft2", "short_name": "猫咪花园",
                "description": "猫咪来花园做客：抓住它们，为它们下厨，把它们收进图鉴。"},
}
MANIFESTS = {"en": "manifest.webmanifest", "zh-Hans": "manifest-zh.webmanifest"}
# The screenshots an install shows, played by the desktop game (the tour's garden: seed 7, Soya
# at 266.8, 214.4), each language in its own.
SCREENSHOT_FRAME = (540, 960)
SCREENSHOT_SCRIPT = """set catIsCollectTag1 bool true
set catIsCollectTag2 bool true
set catIsCollectTag3 bool true
set catIsCollectTag7 bool true
wait 0.5
tap 240 160
wait 1
screenshot {out}/screenshot-{lang}-garden.png
tap 310 299
wait 0.5
tap 240 160
wait 0.5
screenshot {out}/screenshot-{lang}-book.png
tap 165 300
wait 0.6
tap 266.8 214.4
wait 0.5
tap 240 160
wait 0.5
tap 240 190
wait 0.2
tap 250 200
wait 0.6
screenshot {out}/screenshot-{lang}-catch.png
"""
SCREENSHOTS = (("garden", {"en": "Cats in the garden", "zh-Hans": "花园里的猫咪"}),
               ("book", {"en": "The cat book", "zh-Hans": "猫咪图鉴"}),
               ("catch", {"en": "Catching a cat", "zh-Hans": "抓猫咪"}))
# iOS shows a launch image only of the phone's exact size: the iPhones of recent years, in CSS
# pixels and device pixels per CSS pixel, upright.
LAUNCH_SCREENS = ((320, 568, 2), (375, 667, 2), (414, 736, 3), (375, 812, 3), (414, 896, 2),
                  (414, 896, 3), (390, 844, 3), (393, 852, 3), (402, 874, 3), (428, 926, 3),
                  (430, 932, 3), (440, 956, 3))
INSTALL_ONLY = ("screenshot-", "launch-")
COMPRESSED = (".html", ".js", ".wasm", ".pack", ".webmanifest", ".json")
# The splash's cat, inlined in the page so that it shows at the first paint.
SPLASH_CAT = "icons/icon-192.png"
# The canvas's WebGL context, which the page makes while the code downloads (web/page/gl.js):
# what a 2D renderer needs, and a drawing buffer kept from frame to frame, so that a frame draws
# only where it changed. It can be see-through, so that the page's garden colours show in the
# bars beside the frame (the game paints them clear).
CONTEXT_ATTRIBUTES = {"alpha": True, "depth": False, "stencil": False, "antialias": False,
                      "preserveDrawingBuffer": True}
# What measured smallest for the game's code, without making it slower to start.
WASM_OPT = ("-Oz", "--converge")
# The page's script: the ES modules of web/page/, from this one, bundled by esbuild (run in the
# source folder, so that the script names its parts the same wherever the build runs).
PAGE_ENTRY = "web/page/main.js"


def digest(data):
    return hashlib.sha256(data).hexdigest()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def asset_files(assets):
    files = []
    for root, _, names in os.walk(assets):
        for name in names:
            files.append(os.path.relpath(os.path.join(root, name), assets))
    return sorted(files)


class OpenedFiles:
    """The files opened in a tree while it is watched, as inotify reports them (no tracing of the
    process, which a container may not allow)."""
    IN_OPEN = 0x20
    IN_NONBLOCK = 0o4000
    HEADER = struct.Struct("iIII")

    def __init__(self, root):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(self.IN_NONBLOCK)
        if self.fd < 0:
            sys.exit(f"web_release: no inotify here ({os.strerror(ctypes.get_errno())})")
        self.folders = {}
        for folder, _, _ in os.walk(root):
            watch = self.libc.inotify_add_watch(self.fd, folder.encode(), self.IN_OPEN)
            self.folders[watch] = os.path.relpath(folder, root)
        self.opened = set()

    def collect(self):
        while True:
            try:
                data = os.read(self.fd, 65536)
            except BlockingIOError:
                return
            at = 0
            while at < len(data):
                watch, _, _, length = self.HEADER.unpack_from(data, at)
                name = data[at + self.HEADER.size:at + self.HEADER.size + length].rstrip(b"\0").decode()
                at += self.HEADER.size + length
                if name:
                    self.opened.add(os.path.normpath(os.path.join(self.folders[watch], name)))

    def close(self):
        os.close(self.fd)


def files_of_first_frame(game, assets, work, frame):
    """The asset files the desktop game opens up to its first frame in a frame of that size,
    from a fresh data folder."""
    script = os.path.join(work, "first-frame.txt")
    with open(script, "w") as f:
        f.write("wait 0\n")
    watched = OpenedFiles(assets)
    for seed in SEEDS:
        data = os.path.join(work, f"data-{frame}-{seed}")
        command = [game, "--headless", "--assets", assets, "--data-dir", data, "--seed", str(seed),
                   "--clock", CLOCK, "--lang", "zh" if seed % 2 else "en", "--frame", frame,
                   "--script", script]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        watched.collect()
    watched.close()
    opened = {p for p in watched.opened if os.path.isfile(os.path.join(assets, p))}
    if not opened:
        sys.exit("web_release: the desktop game opened no file of the asset tree")
    return opened


def split_assets(assets, narrow, wide):
    """The first pack, the wide pack and the rest, from what the first frame opens in a phone's
    frame and in a wider one."""
    everything = asset_files(assets)
    folder_bytes = {}
    for path in everything:
        folder = os.path.dirname(path)
        folder_bytes[folder] = folder_bytes.get(folder, 0) + os.path.getsize(os.path.join(assets, path))

    def folders_of(opened):
        return {os.path.dirname(p) for p in opened if folder_bytes[os.path.dirname(p)] <= FIRST_FOLDER_LIMIT}
    only_wide = wide - narrow
    first = [p for p in everything if os.path.dirname(p) in folders_of(narrow) and p not in only_wide]
    wide_pack = [p for p in everything if os.path.dirname(p) in folders_of(wide) and p not in first]
    rest = [p for p in everything if p not in first and p not in wide_pack]
    return first, wide_pack, rest


def pack(assets, paths):
    index = json.dumps([{"path": p, "size": os.path.getsize(os.path.join(assets, p))} for p in paths],
                       separators=(",", ":")).encode()
    body = b"".join(read(os.path.join(assets, p)) for p in paths)
    return b"PLPK" + struct.pack("<I", len(index)) + index + body


def hashed_name(stem, extension, data):
    return f"{stem}.{digest(data)[:12]}{extension}"


def icons(assets, out):
    """The icons drawn from the game's art, as the asset tree holds them."""
    entries = []
    for size in ICON_SIZES:
        source = os.path.join(assets, "icons", f"icon-{size}.png")
        if os.path.isfile(source):
            shutil.copyfile(source, os.path.join(out, f"icon-{size}.png"))
            entries.append({"src": f"icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png"})
    maskable = os.path.join(assets, "icons", "icon-maskable-512.png")
    if os.path.isfile(maskable):
        shutil.copyfile(maskable, os.path.join(out, "icon-maskable-512.png"))
        entries.append({"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png",
                        "purpose": "maskable"})
    if not entries:
        print("web_release: the asset tree has no icons/; the page installs without one", file=sys.stderr)
    return entries


def screenshots(game, assets, out, work):
    """The manifest's screenshots in each language, as the desktop game draws them."""
    entries = {}
    for lang in MANIFESTS:
        script = os.path.join(work, f"screenshots-{lang}.txt")
        with open(script, "w") as f:
            f.write(SCREENSHOT_SCRIPT.format(out=os.path.abspath(out), lang=lang))
        command = [game, "--headless", "--assets", assets, "--data-dir", os.path.join(work, f"shots-{lang}"),
                   "--seed", "7", "--clock", CLOCK, "--lang", lang[:2], "--frame", "%dx%d" % SCREENSHOT_FRAME,
                   "--script", script]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        entries[lang] = [{"src": f"screenshot-{lang}-{name}.png", "sizes": "%dx%d" % SCREENSHOT_FRAME,
                          "type": "image/png", "form_factor": "narrow", "label": labels[lang]}
                         for name, labels in SCREENSHOTS]
    return entries


def manifest(icon_entries, lang, screenshot_entries):
    """The manifest in one language. Both have the same id, so that they are one app."""
    body = dict(MANIFEST_TEXTS[lang])
    body.update({
        "id": "./",
        "lang": lang,
        "dir": "ltr",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": THEME,
        "background_color": BACKGROUND,
        "categories": ["games", "entertainment"],
        "icons": icon_entries,
        "screenshots": screenshot_entries[lang],
    })
    if lang == "en":
        body["translations"] = {other: MANIFEST_TEXTS[other] for other in MANIFEST_TEXTS if other != lang}
    return json.dumps(body, indent=2, ensure_ascii=False).encode()


def garden_colour(at):
    """The garden's colour at a height (0 top, 1 bottom), as the page's gradient."""
    for (top, start), (bottom, end) in zip(GARDEN, GARDEN[1:]):
        if at <= end:
            part = (at - start) / (end - start)
            a, b = (tuple(int(c[i:i + 2], 16) for i in (1, 3, 5)) for c in (top, bottom))
            return tuple(round(x + (y - x) * part) for x, y in zip(a, b))
    return GARDEN[-1][0]


def launch_images(assets, out):
    """iOS's launch images, one for each iPhone's size: the game's icon and its name on the
    garden's colours, as the page shows while it loads. Their links for the page's head."""
    image_module = assetlib.pil_image()
    draw_module = assetlib.debian_module("PIL.ImageDraw")
    font_module = assetlib.debian_module("PIL.ImageFont")
    icon = image_module.open(os.path.join(assets, "icons", "icon-512.png")).convert("RGBA")
    font_file = os.path.join(assets, "fonts", "HYE3GJM_0.TTF")
    links = []
    for css_width, css_height, ratio in LAUNCH_SCREENS:
        width, height = css_width * ratio, css_height * ratio
        picture = image_module.new("RGB", (width, height))
        pen = draw_module.Draw(picture)
        for y in range(height):
            pen.line([(0, y), (width, y)], fill=garden_colour(y / (height - 1)))
        side = round(width * 0.42)
        top = round(height * 0.40 - side / 2)
        scaled = icon.resize((side, side), image_module.LANCZOS)
        picture.paste(scaled, ((width - side) // 2, top), scaled)
        font = font_module.truetype(font_file, round(width * 0.09))
        pen.text((width / 2, top + side + width * 0.06), "Purrloft2", font=font, fill=INK, anchor="mt")
        name = f"launch-{width}x{height}.png"
        picture.save(os.path.join(out, name), optimize=True)
        media = (f"(device-width: {css_width}px) and (device-height: {css_height}px) and "
                 f"(-webkit-device-pixel-ratio: {ratio}) and (orientation: portrait)")
        links.append(f'<link rel="apple-touch-startup-image" media="{media}" href="{name}">')
    return links


def splash_cat(assets):
    """The splash's picture as a data: URL; an empty picture when the tree has none."""
    path = os.path.join(assets, SPLASH_CAT)
    if not os.path.isfile(path):
        print(f"web_release: no {SPLASH_CAT} in the asset tree; the splash shows no cat", file=sys.stderr)
        return "data:,"
    return "data:image/png;base64," + base64.b64encode(read(path)).decode()


def page(release, page_script, icon_entries, launch_links, cat):
    html = read(os.path.join(WEB, "index.html")).decode()
    html = html.replace("@LAUNCH_IMAGES@", "\n".join(launch_links))
    html = html.replace("@SPLASH_CAT@", cat)
    sizes = {entry["sizes"]: entry["src"] for entry in icon_entries if "purpose" not in entry}
    links = []
    if "192x192" in sizes:
        links.append(f'<link rel="icon" href="{sizes["192x192"]}">')
    if "180x180" in sizes:
        links.append(f'<link rel="apple-touch-icon" href="{sizes["180x180"]}">')
    html = html.replace("@ICON_LINKS@", "\n".join(links))
    # What a first visit waits for, asked for before the page's script has even run.
    preloads = [f'<link rel="preload" href="{release["script"]["file"]}" as="script">',
                f'<link rel="preload" href="{release["wasm"]["file"]}" as="fetch" crossorigin>',
                f'<link rel="preload" href="{release["first"]["file"]}" as="fetch" crossorigin>',
                f'<link rel="preload" href="{release["rest"]["file"]}" as="fetch" crossorigin fetchpriority="low">']
    html = html.replace("@PRELOADS@", "\n".join(preloads))
    html = html.replace("@RELEASE@", json.dumps(release, separators=(",", ":")))
    return html.replace("@PAGE_SCRIPT@", page_script).encode()


def page_script_source():
    """The page's modules as one classic script of its own scope, strict as the modules are."""
    esbuild = shutil.which("esbuild")
    if not esbuild:
        sys.exit("web_release: no esbuild to bundle the page's script (scripts/web-setup installs it)")
    return subprocess.run([esbuild, PAGE_ENTRY, "--bundle", "--format=iife", "--charset=utf8",
                           "--banner:js='use strict';", "--log-level=warning"],
                          cwd=os.path.dirname(WEB), check=True, stdout=subprocess.PIPE).stdout


def bare_page(script, wasm):
    """The benchmarks' baseline: the same page around a program that shows one frame, or draws
    quads at every frame."""
    html = read(os.path.join(WEB, "bare.html")).decode()
    html = html.replace("@CONTEXT_ATTRIBUTES@", json.dumps(CONTEXT_ATTRIBUTES))
    return html.replace("@SCRIPT@", script).replace("@WASM@", wasm).encode()


def worker(version, files):
    source = read(os.path.join(WEB, "service-worker.js")).decode()
    source = source.replace("'@VERSION@'", json.dumps(version))
    return source.replace("@FILES@", json.dumps(files, indent=1)).encode()


def brotli(data):
    brotli_tool = shutil.which("brotli")
    if not brotli_tool:
        sys.exit("web_release: no brotli to compress the version (scripts/web-setup installs it)")
    return subprocess.run([brotli_tool, "--best", "--stdout", "-"], input=data, check=True,
                          stdout=subprocess.PIPE).stdout


def compressed_beside(out):
    """A .gz and a .br of every file worth compressing, for servers that send them as they are;
    each only where it is smaller than the file."""
    sizes = {}
    for name in sorted(os.listdir(out)):
        path = os.path.join(out, name)
        if not os.path.isfile(path) or name.endswith((".gz", ".br")):
            continue
        data = read(path)
        sizes[name] = {"bytes": len(data)}
        for key, extension, compress in (("gzip", ".gz", lambda d: gzip.compress(d, 9, mtime=0)),
                                         ("brotli", ".br", brotli)):
            packed = compress(data) if name.endswith(COMPRESSED) else None
            if packed is not None and len(packed) < len(data):
                write(path + extension, packed)
            elif os.path.exists(path + extension):
                os.remove(path + extension)
            sizes[name][key] = len(packed) if packed and len(packed) < len(data) else len(data)
    return sizes


def optimised_wasm(path, work):
    """The game's code through wasm-opt; as it is, with a line, when there is none."""
    wasm_opt = shutil.which("wasm-opt")
    if not wasm_opt:
        sys.exit("web_release: no wasm-opt to make the code smaller (scripts/web-setup installs binaryen)")
    out = os.path.join(work, "optimised.wasm")
    subprocess.run([wasm_opt, *WASM_OPT, "--enable-bulk-memory", "--enable-sign-ext", "--enable-mutable-globals",
                    path, "-o", out], check=True)
    return read(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", required=True, help="the desktop game, to learn the first frame's files")
    parser.add_argument("--assets", required=True)
    parser.add_argument("--code", required=True, help="the folder emcc wrote purrloft2.js/.wasm in")
    parser.add_argument("--out", required=True)
    parser.add_argument("--label", default="", help="what the page says it was built from")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        narrow = files_of_first_frame(args.game, args.assets, work, NARROW_FRAME)
        wide = files_of_first_frame(args.game, args.assets, work, WIDE_FRAME)
        wasm = optimised_wasm(os.path.join(args.code, "purrloft2.wasm"), work)
    first, wide_pack, rest = split_assets(args.assets, narrow, wide)

    # The folder may hold the build's own folders; only the files of the last version go.
    os.makedirs(args.out, exist_ok=True)
    for name in os.listdir(args.out):
        if os.path.isfile(os.path.join(args.out, name)):
            os.remove(os.path.join(args.out, name))
    release = {}
    for key, stem, data in (
            ("wasm", "purrloft2", wasm),
            ("script", "purrloft2", read(os.path.join(args.code, "purrloft2.js"))),
            ("first", "first", pack(args.assets, first)),
            ("wide", "wide", pack(args.assets, wide_pack)),
            ("rest", "rest", pack(args.assets, rest))):
        extension = {"wasm": ".wasm", "script": ".js"}.get(key, ".pack")
        name = hashed_name(stem, extension, data)
        write(os.path.join(args.out, name), data)
        release[key] = {"file": name, "bytes": len(data)}
    page_source = page_script_source()
    page_script = hashed_name("page", ".js", page_source)
    write(os.path.join(args.out, page_script), page_source)
    release["page"] = {"file": page_script, "bytes": len(page_source)}
    release["label"] = args.label
    release["context"] = CONTEXT_ATTRIBUTES
    icon_entries = icons(args.assets, args.out)
    with tempfile.TemporaryDirectory() as work:
        screenshot_entries = screenshots(args.game, args.assets, args.out, work)
    for lang, name in MANIFESTS.items():
        write(os.path.join(args.out, name), manifest(icon_entries, lang, screenshot_entries))
    launch_links = launch_images(args.assets, args.out)

    # The version is every file of it: those written so far, and the page they go in.
    so_far = sorted(n for n in os.listdir(args.out) if os.path.isfile(os.path.join(args.out, n)))
    contents = [digest(read(os.path.join(args.out, n))) for n in so_far]
    cat = splash_cat(args.assets)
    index = page(release, page_script, icon_entries, launch_links, cat)
    release["version"] = digest(json.dumps([so_far, contents, index.decode()]).encode())[:12]
    index = page(release, page_script, icon_entries, launch_links, cat)
    write(os.path.join(args.out, "index.html"), index)
    version_files = [n for n in so_far if not n.startswith(INSTALL_ONLY)] + ["index.html"]
    kept = [{"path": n, "sha256": digest(read(os.path.join(args.out, n)))} for n in sorted(version_files)]
    write(os.path.join(args.out, "service-worker.js"), worker(release["version"], kept))

    for name in ("bare.js", "bare.wasm"):
        shutil.copyfile(os.path.join(args.code, name), os.path.join(args.out, name))
    write(os.path.join(args.out, "bare.html"), bare_page("bare.js", "bare.wasm"))
    sizes = compressed_beside(args.out)
    report = {"version": release["version"], "first": first, "wide": wide_pack, "sizes": sizes,
              "release": release}
    write(os.path.join(args.out, "release.json"), json.dumps(report, indent=1).encode())
    total = sum(sizes[n]["brotli"] for n in version_files + ["service-worker.js"])
    print(f"web_release: version {release['version']} in {args.out}: {len(first)} files in the first "
          f"pack, {len(wide_pack)} in the wide pack, {len(rest)} in the rest; {total / 1e6:.2f} MB compressed "
          "in all")


if __name__ == "__main__":
    main()
