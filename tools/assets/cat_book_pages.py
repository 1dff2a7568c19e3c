"""The three pages of the cat book: each a group picture of one group of cats. Like the story
pictures, they are PNGs under the .jpg names the game asks for."""
from assetlib import svg_document

from assets.cat_shapes import circle, darker, path
from assets.cat_looks import GROUPS, LOOKS
from assets.cat_scenery import (banner, cloud, fence, ground, hill, lantern, meadow_flowers, moon,
                                paw_print, placed_cat, sky, sparkle, stars, sun, tree)
from assets.svg import group, rect

WIDTH, HEIGHT = 1080, 693


def has_lettering(look) -> bool:
    return any(not isinstance(extra, str) and extra[0] == "gemini" for extra in look.extras)


def cat_rows(pids, back_count, back_bottom, back_size, front_bottom, front_size) -> str:
    """Cats in two rows: the back row smaller and higher, the front row overlapping it."""
    pids = list(pids)
    back, front = pids[:back_count], pids[back_count:]
    parts = []
    for row, bottom, size in ((back, back_bottom, back_size), (front, front_bottom, front_size)):
        step = WIDTH / len(row)
        for index, pid in enumerate(row):
            x = step * (index + 0.5)
            # Tails point outwards, away from the middle; lettered badges are never mirrored.
            flip = index >= len(row) / 2 and not has_lettering(LOOKS[pid])
            parts.append(placed_cat(LOOKS[pid], x, bottom, size, f"pg{pid}", flip=flip))
    return "".join(parts)


def garden_page() -> str:
    scene = [sky("skyA", 0, 0, WIDTH, HEIGHT, "#9fd8f5", "#e8f7ff"),
             sun(930, 120, 52), cloud(170, 150, 60), cloud(620, 110, 45, opacity=0.85),
             hill(-200, 560, 470, 150, "#a8dc8f"), hill(420, 1300, 470, 170, "#94d27e"),
             tree(90, 420, 120), tree(1000, 410, 100, "#8fcf72"),
             fence(0, 330, WIDTH, 110),
             ground(0, 430, WIDTH, 270, "#86c96d", wave=10),
             meadow_flowers(7, 10, 440, WIDTH - 20, 40, 26),
             ground(0, 560, WIDTH, 140, "#7abd62", wave=8),
             meadow_flowers(11, 10, 610, WIDTH - 20, 60, 18)]
    scene.append(cat_rows(GROUPS["A"], 4, 470, 215, 690, 235))
    paws = "".join(paw_print(540 + dx, 55, 15, "#ffffff") for dx in (-60, 0, 60))
    scene.append(banner(540, 55, 430, 64, "#ff8a80", paws))
    return "".join(scene)


def roof(y, colour="#3d6f73") -> str:
    tiles = "".join(path(f"M {x:g} {y + 10:g} L {x:g} {y + 58:g}", line=darker(colour, 0.2),
                         width=5) for x in range(20, WIDTH, 36))
    eave = path(f"M -20 {y + 62:g} Q 540 {y + 35:g} 1100 {y + 62:g} L 1100 {y + 78:g} "
                f"Q 540 {y + 52:g} -20 {y + 78:g} Z", fill=darker(colour, 0.25), line="none")
    return rect(-10, y, WIDTH + 20, 64, 0, colour) + tiles + eave


def plum_branch(x, y, flip=False) -> str:
    scale = "scale(-1 1)" if flip else ""
    branch = path("M 0 0 Q 70 30 120 20 Q 170 10 220 50 M 80 26 Q 100 60 90 90 "
                  "M 160 18 Q 180 -10 210 -20", line="#6b4b3a", width=7)
    blossoms = "".join(circle(bx, by, 11, "#ff9fb8") + circle(bx, by, 4, "#ffe082")
                       for bx, by in ((60, 26), (118, 20), (94, 64), (90, 92), (175, 16),
                                      (208, -19), (222, 52), (150, 20)))
    return group(branch + blossoms, f"translate({x} {y}) {scale}")


def moon_gate(cx, cy, r) -> str:
    garden = (circle(cx, cy, r, "#cdeec0")
              + "".join(path(f"M {cx + dx:g} {cy + r:g} L {cx + dx + 6:g} {cy - r:g}",
                             line="#8cc97a", width=9) for dx in (-80, -35, 40, 90))
              + circle(cx, cy + r * 0.9, r * 0.7, "#a7dc92"))
    return garden + circle(cx, cy, r, "none", "#c8372d", 16) + circle(cx, cy, r + 12, "none",
                                                                       "#e7b34a", 5)


def courtyard_page() -> str:
    scene = [sky("skyB", 0, 0, WIDTH, HEIGHT, "#ffe6bf", "#fff6e6"),
             cloud(150, 120, 45, "#ffffff", 0.8), cloud(930, 140, 55, "#ffffff", 0.8),
             rect(0, 220, WIDTH, 270, 0, "#f3d9b5"),
             moon_gate(540, 370, 120),
             rect(0, 470, WIDTH, 20, 0, "#c8372d"),
             roof(168), rect(20, 236, 30, 250, 0, "#c8372d"),
             rect(1030, 236, 30, 250, 0, "#c8372d"),
             plum_branch(300, 300), plum_branch(780, 300, flip=True),
             lantern(270, 240, 70), lantern(810, 240, 70),
             ground(0, 480, WIDTH, 220, "#d8c3a0", wave=0),
             path("M 0 560 L 1080 560 M 0 630 L 1080 630", line="#c9b28c", width=3),
             path(" ".join(f"M {x} 480 L {x - 30} 700" for x in range(60, 1140, 120)),
                  line="#c9b28c", width=3)]
    scene.append(cat_rows(GROUPS["B"], 4, 480, 200, 690, 222))
    knots = "".join(circle(540 + dx, 55, 10, "#ffd54a", "#b8860b", 3) for dx in (-70, 0, 70))
    knots = path("M 470 55 L 610 55", line="#ffd54a", width=4) + knots
    scene.append(banner(540, 55, 430, 64, "#d9453b", knots))
    return "".join(scene)


def constellation(points, colour="#fff1b8") -> str:
    line = "M " + " L ".join(f"{x} {y}" for x, y in points)
    return (path(line, line=colour, width=2, extra=' opacity="0.6"')
            + "".join(circle(x, y, 4, colour) for x, y in points))


def starry_page() -> str:
    scene = [sky("skyC", 0, 0, WIDTH, HEIGHT, "#1f2a5c", "#5a5fa8"),
             stars(3, 0, 0, WIDTH, 460, 90),
             moon(930, 120, 55, "#25306a"),
             constellation([(90, 120), (150, 90), (210, 130), (270, 100)]),
             constellation([(700, 190), (760, 150), (820, 200), (790, 260)]),
             constellation([(360, 200), (420, 240), (480, 220)]),
             cloud(130, 420, 90, "#e7e4ff", 0.9), cloud(950, 400, 100, "#e7e4ff", 0.9),
             cloud(540, 440, 120, "#f1efff", 0.9),
             ground(0, 470, WIDTH, 230, "#c9c3f2", wave=18),
             ground(0, 560, WIDTH, 140, "#b5aeea", wave=12),
             "".join(sparkle(x, y, 10, "#ffe9a3") for x, y in ((60, 520), (1010, 540), (520, 600)))]
    scene.append(cat_rows(GROUPS["C"], 4, 475, 200, 690, 222))
    twinkles = "".join(sparkle(540 + dx, 55, 16, "#fff3b0") for dx in (-70, 0, 70))
    scene.append(banner(540, 55, 430, 64, "#7e6ee0", twinkles))
    return "".join(scene)


PAGES = {"A": garden_page, "B": courtyard_page, "C": starry_page}


def build(ctx) -> None:
    for letter, draw in PAGES.items():
        ctx.svg_to_png(f"catbook/catbookScene{letter}.jpg", svg_document(WIDTH, HEIGHT, draw()),
                       WIDTH, HEIGHT)
