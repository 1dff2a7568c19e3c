#!/usr/bin/env python3
"""idle_window_share: the share of one core that the game uses with its home page, visiting
cats animating, left alone in a 540 x 960 window on a virtual display for 30 s."""
import os
import sys

from idle_home import idle_cpu_seconds, seed, virtual_display

MEASURED_SECONDS = 30
TARGET = 0.05


def main():
    build, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    game = os.path.join(build, "purrloft2")
    seeded = seed(game, work)
    with virtual_display() as display:
        used = idle_cpu_seconds(game, seeded, work, display, False, MEASURED_SECONDS)
    share = used / MEASURED_SECONDS
    print(f"idle_window_share: {share:.3f} of a core (target {TARGET} of a core)", flush=True)


if __name__ == "__main__":
    main()
