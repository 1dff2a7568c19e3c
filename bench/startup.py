#!/usr/bin/env python3
"""startup: seconds from starting the game to its first frame shown, in a window on a virtual
display, on a home page with cats visiting; against a bare SDL program (startup_bare) that opens
the same window and renderer, decodes the same pictures (every file and sheet picture the
first frame shows, read from a scene dump of the same session), draws them and presents one
frame. The game writes a line once its first frame is shown
when PURRLOFT_MARK_FIRST_FRAME is set; the bare program writes the same line, and both are
timed from just before the start to the arrival of that line. The two run in alternating
rounds; the figure is the median of the rounds."""
import glob
import json
import os
import plistlib
import shutil
import statistics
import subprocess
import sys
import time

from idle_home import SEED_CLOCK, seed

ROUNDS = 9
MARK = b"first frame presented"


def seconds_to_first_frame(command, env, log):
    with open(log, "wb") as err:
        start = time.monotonic()
        process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=err)
        try:
            for line in process.stdout:
                if line.startswith(MARK):
                    return time.monotonic() - start
            raise RuntimeError(f"{command[0]} ended without showing a frame; see {log}")
        finally:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def game_command(game, seeded, work):
    data = os.path.join(work, "run")
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(seeded, data)
    return [game, "--data-dir", data, "--seed", "7", "--clock", str(SEED_CLOCK + 1300),
            "--lang", "en"]


def sheet_pictures(assets):
    """Each frame name of the asset tree's sprite sheets with the picture that holds it."""
    pictures = {}
    for sheet in glob.glob(os.path.join(assets, "**", "*.plist"), recursive=True):
        with open(sheet, "rb") as source:
            contents = plistlib.load(source)
        if "frames" not in contents:
            continue  # a particle description
        picture = contents.get("metadata", {}).get("textureFileName")
        for name in contents["frames"]:
            pictures[name] = os.path.join(os.path.dirname(sheet), picture)
    return pictures


def pictures_shown(game, seeded, work, assets):
    """The picture files drawn in the home page's first frame: those of its sprites and menu
    items, or of the sheets their frames come from."""
    dump = os.path.join(work, "first-frame.json")
    script = os.path.join(work, "dump.txt")
    with open(script, "w") as out:
        out.write(f"dump {dump}\n")
    command = game_command(game, seeded, work)
    subprocess.run(command + ["--headless", "--script", script], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(dump) as source:
        scenes = json.load(source)["scenes"]
    names, nodes = set(), list(scenes)
    while nodes:
        node = nodes.pop()
        if node.get("visible") and node.get("picture"):
            names.add(node["picture"])
        nodes.extend(node.get("children", []))
    sheets = sheet_pictures(assets)
    files = set()
    for name in names:
        path = os.path.join(assets, name)
        files.add(path if os.path.isfile(path) else sheets[name])
    return sorted(files)


def main():
    build, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    game = os.path.join(build, "purrloft2")
    bare = os.path.join(build, "startup_bare")
    assets = os.path.join(build, "assets")
    seeded = seed(game, work)
    pictures = pictures_shown(game, seeded, work, assets)
    display = ":" + str(90 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", PURRLOFT_MARK_FIRST_FRAME="1")
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("PURRLOFT_DRAW_EVERY_FRAME", None)
    game_log = os.path.join(work, "game.log")
    bare_log = os.path.join(work, "bare.log")
    try:
        time.sleep(1)
        # A first run of each, untimed, warms the file cache for both alike.
        seconds_to_first_frame(game_command(game, seeded, work), env, game_log)
        seconds_to_first_frame([bare] + pictures, env, bare_log)
        ours, theirs = [], []
        for _ in range(ROUNDS):
            ours.append(seconds_to_first_frame(game_command(game, seeded, work), env, game_log))
            theirs.append(seconds_to_first_frame([bare] + pictures, env, bare_log))
    finally:
        xvfb.terminate()
        xvfb.wait()
    value, baseline = statistics.median(ours) * 1000, statistics.median(theirs) * 1000
    ratio = value / baseline if baseline > 0 else 0
    # The target is a ratio of at most 1.15.
    print(f"startup: {value:.4g} ms (baseline {baseline:.4g} ms, ratio {ratio:.3f})", flush=True)


if __name__ == "__main__":
    main()
