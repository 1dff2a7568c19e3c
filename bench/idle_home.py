#!/usr/bin/env python3
"""idle_home_cpu: CPU seconds per minute of the home page left alone with visiting cats, in a
window on a virtual display, against the same build told to draw every frame. The two run in
alternating rounds; the figure is the median of the rounds."""
import contextlib
import os
import shutil
import signal
import statistics
import subprocess
import sys
import time

SEED_CLOCK = 1700000000
SEED_SCRIPT = """set GiftShow1 int 1
set GiftShow2 int 2
set pl_foodShow int 1
wait 1
clock +400
wait 61
clock +400
wait 61
clock +400
wait 61
"""
ROUNDS = 3
WARM_UP_SECONDS = 3
MEASURED_SECONDS = 10


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def seed(game, work):
    """A home page with cats visiting, made by the game itself through a script."""
    script = os.path.join(work, "seed.txt")
    with open(script, "w") as out:
        out.write(SEED_SCRIPT)
    data = os.path.join(work, "seeded")
    subprocess.run([game, "--headless", "--script", script, "--data-dir", data, "--seed", "7",
                    "--clock", str(SEED_CLOCK), "--lang", "en"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The window as the figures were first taken: 540 x 960 points, whatever the screen holds.
    with open(os.path.join(data, "window-placement.txt"), "w") as placement:
        placement.write("370 40 540 960\n")
    return data


def idle_cpu_seconds(game, seeded, work, display, draw_every_frame, seconds):
    """CPU seconds the game uses in `seconds` of the seeded home page left alone in a window,
    after a warm-up."""
    data = os.path.join(work, "run")
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(seeded, data)
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    if draw_every_frame:
        env["PURRLOFT_DRAW_EVERY_FRAME"] = "1"
    else:
        env.pop("PURRLOFT_DRAW_EVERY_FRAME", None)
    game_process = subprocess.Popen(
        [game, "--data-dir", data, "--seed", "7", "--clock", str(SEED_CLOCK + 1300), "--lang", "en"],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(WARM_UP_SECONDS)
        start = cpu_seconds(game_process.pid)
        time.sleep(seconds)
        return cpu_seconds(game_process.pid) - start
    finally:
        game_process.send_signal(signal.SIGTERM)
        try:
            game_process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game_process.kill()
            game_process.wait()


@contextlib.contextmanager
def virtual_display():
    """An X display of its own for the game's window; yields its name."""
    display = ":" + str(90 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        yield display
    finally:
        xvfb.terminate()
        xvfb.wait()


def main():
    build, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    game = os.path.join(build, "purrloft2")
    seeded = seed(game, work)
    gated, every = [], []
    with virtual_display() as display:
        for _ in range(ROUNDS):
            for draw_every_frame, figures in ((False, gated), (True, every)):
                used = idle_cpu_seconds(game, seeded, work, display, draw_every_frame,
                                        MEASURED_SECONDS)
                figures.append(used * 60 / MEASURED_SECONDS)
    ours, baseline = statistics.median(gated), statistics.median(every)
    ratio = ours / baseline if baseline > 0 else 0
    print(f"idle_home_cpu: {ours:.4g} s/min (baseline {baseline:.4g} s/min, ratio {ratio:.3f})",
          flush=True)


if __name__ == "__main__":
    main()
