"""The story pictures of the cat book: for five cats, a tall strip of three little scenes of the
cat's story, read from top to bottom while scrolling. They are PNGs under the .jpg names the game
asks for: the engine reads a picture by its content, and with a palette these flat drawings take
half the room of a JPEG and keep their edges clean."""
from dataclasses import replace

from assetlib import svg_document

from assets.cat_drawing import Pose
from assets.cat_shapes import OUTLINE, circle, darker, ellipse, lighter, path
from assets.cat_looks import LOOKS
from assets.cat_scenery import (banner, cloud, ground, hill, meadow_flowers, moon, paw_print,
                                placed_cat, sky, sparkle, stars, sun, tree)
from assets.svg import group, rect

WIDTH, HEIGHT = 720, 1440
PANEL_X, PANEL_W, PANEL_H = 30, 660, 420
PANEL_TOPS = (130, 570, 1010)
CLOSED = Pose(blink=1.0)


def with_props(pid, *props):
    look = LOOKS[pid]
    return replace(look, extras=look.extras + tuple(props))


def cat(look, x, size, uid, pose=None, bottom=400) -> str:
    return placed_cat(look, x, bottom, size, uid, pose)


# ---------------------------------------------------------------------------------------------
# room pieces, in panel coordinates


def room(gid, wall, floor) -> str:
    return (sky(gid, 0, 0, PANEL_W, PANEL_H, lighter(wall, 0.3), wall)
            + rect(0, 300, PANEL_W, 120, 0, floor)
            + rect(0, 296, PANEL_W, 8, 0, darker(floor, 0.15)))


def window(x, y, w, h, view: str) -> str:
    frame = "#fff8ee"
    return (view + rect(x - 8, y - 8, w + 16, h + 16, 0, "none",
                        extra=f' stroke="{frame}" stroke-width="16"')
            + path(f"M {x + w / 2:g} {y:g} L {x + w / 2:g} {y + h:g} M {x:g} {y + h / 2:g} "
                   f"L {x + w:g} {y + h / 2:g}", line=frame, width=8)
            + rect(x - 20, y + h + 6, w + 40, 14, 4, darker(frame, 0.1)))


def window_view(gid, x, y, w, h, top, bottom, extra="") -> str:
    clip = f'<clipPath id="{gid}c"><rect x="{x}" y="{y}" width="{w}" height="{h}"/></clipPath>'
    return clip + f'<g clip-path="url(#{gid}c)">' + sky(gid, x, y, w, h, top, bottom) + extra + \
        "</g>"


def cushion(cx, bottom, w, colour) -> str:
    return (ellipse(cx, bottom - 14, w / 2, 26, colour, OUTLINE, 3)
            + ellipse(cx, bottom - 22, w / 2 - 22, 11, lighter(colour, 0.35),
                      extra=' opacity="0.8"'))


def alarm_clock(cx, bottom, s) -> str:
    body = circle(cx, bottom - s, s, "#ff8a65", OUTLINE, 3) + circle(cx, bottom - s, s * 0.75,
                                                                       "#ffffff")
    bells = circle(cx - s * 0.7, bottom - s * 1.85, s * 0.35, "#ffca28", OUTLINE, 3) + \
        circle(cx + s * 0.7, bottom - s * 1.85, s * 0.35, "#ffca28", OUTLINE, 3)
    hands = path(f"M {cx:g} {bottom - s:g} L {cx:g} {bottom - s * 1.5:g} M {cx:g} {bottom - s:g} "
                 f"L {cx + s * 0.4:g} {bottom - s * 0.85:g}", width=3)
    ring = path(f"M {cx - s * 1.6:g} {bottom - s * 1.6:g} L {cx - s * 2:g} {bottom - s * 1.9:g} "
                f"M {cx + s * 1.6:g} {bottom - s * 1.6:g} L {cx + s * 2:g} {bottom - s * 1.9:g} "
                f"M {cx - s * 1.7:g} {bottom - s:g} L {cx - s * 2.2:g} {bottom - s:g} "
                f"M {cx + s * 1.7:g} {bottom - s:g} L {cx + s * 2.2:g} {bottom - s:g}", width=3)
    return bells + body + hands + ring


def zzz_text(x, y, s, colour="#7d8fd6") -> str:
    parts = ""
    for k in range(3):
        size = s * (1 + 0.35 * k)
        cx, cy = x + k * s * 1.3, y - k * s * 1.4
        parts += path(f"M {cx:g} {cy:g} L {cx + size:g} {cy:g} L {cx:g} {cy + size:g} "
                      f"L {cx + size:g} {cy + size:g}", line=colour, width=size * 0.18)
    return parts


def outdoors(gid, top, bottom, grass, horizon=300) -> str:
    return (sky(gid, 0, 0, PANEL_W, PANEL_H, top, bottom)
            + ground(0, horizon, PANEL_W, PANEL_H - horizon + 20, grass, wave=10))


# ---------------------------------------------------------------------------------------------
# the five stories


def story_brown_sugar() -> list:
    morning = (room("s1a", "#ffe2b8", "#d9a877")
               + window(60, 60, 170, 150, window_view("s1w", 60, 60, 170, 150, "#ffd29a", "#fff2d8",
                                                      sun(145, 170, 40)))
               + cat(LOOKS[1], 390, 300, "s1c1")
               + alarm_clock(150, 395, 34))
    park = (outdoors("s1b", "#a6dcf7", "#e6f6ff", "#8fd175")
            + tree(80, 310, 110) + tree(590, 300, 90, "#8fcf72") + cloud(330, 70, 40)
            + meadow_flowers(5, 20, 330, 620, 60, 12)
            + cat(with_props(1, "jump_rope", "sweat"), 330, 300, "s1c2", Pose(bob=-2)))
    rest = (outdoors("s1c", "#ffb38a", "#ffe1b0", "#93c96f")
            + sun(520, 250, 60) + hill(380, 760, 300, 60, "#7fba5e")
            + rect(200, 370, 260, 30, 8, "#80cbc4")
            + rect(480, 300, 34, 90, 10, "#9fd8f5", extra=f' stroke="{OUTLINE}" stroke-width="3"')
            + rect(487, 286, 20, 16, 4, "#3d7cc9")
            + cat(LOOKS[1], 330, 290, "s1c3", CLOSED, bottom=385))
    return [morning, park, rest]


def peas(seed_positions) -> str:
    return "".join(circle(x, y, r, "#8bd16b", "#4f8f3a", 3) + circle(x - r * 0.35, y - r * 0.35,
                                                                     r * 0.25, "#d6f5c6")
                   for x, y, r in seed_positions)


def story_bun() -> list:
    table = rect(80, 378, 500, 24, 8, "#c98b5a") + rect(110, 398, 20, 30, 0, "#a86f44") + \
        rect(530, 398, 20, 30, 0, "#a86f44")
    eat = (room("s3a", "#ffeccc", "#e3b98c")
           + window(450, 50, 150, 130, window_view("s3w", 450, 50, 150, 130, "#bfe6ff", "#eaf7ff",
                                                   cloud(525, 110, 30)))
           + cat(with_props(3, "bun_bowl"), 330, 320, "s3c1", bottom=400) + table)
    night_view = stars(30, 480, 50, 130, 120, 12) + moon(560, 90, 26, "#3a4a8a")
    sleep = (room("s3b", "#5d6aa8", "#7b6d9e")
             + window(480, 50, 130, 120, window_view("s3n", 480, 50, 130, 120, "#2b3670", "#3a4a8a",
                                                     night_view))
             + cushion(300, 410, 340, "#ffab91")
             + cat(LOOKS[3], 300, 300, "s3c2", CLOSED, bottom=395)
             + zzz_text(390, 190, 22, "#ffffff"))
    play = (outdoors("s3c", "#bfe9ff", "#f0fbff", "#9ad97f")
            + cloud(120, 80, 36) + cloud(520, 60, 30)
            + meadow_flowers(9, 20, 320, 620, 50, 10)
            + peas(((110, 380, 16), (160, 350, 13), (520, 385, 17), (575, 345, 12), (470, 130, 14),
                    (200, 110, 12), (610, 210, 11)))
            + cat(with_props(3, "hearts"), 340, 300, "s3c3", Pose(bob=-1)))
    return [eat, sleep, play]


def fish_bowl(cx, bottom, r) -> str:
    glass = circle(cx, bottom - r, r, "#dff3ff", "#8fbfe0", 4, ' fill-opacity="0.7"')
    water = path(f"M {cx - r * 0.95:g} {bottom - r * 0.8:g} Q {cx:g} {bottom - r * 0.95:g} "
                 f"{cx + r * 0.95:g} {bottom - r * 0.8:g} Q {cx + r * 0.7:g} {bottom:g} {cx:g} "
                 f"{bottom:g} Q {cx - r * 0.7:g} {bottom:g} {cx - r * 0.95:g} "
                 f"{bottom - r * 0.8:g} Z", fill="#9fd8f5", line="none")
    rim = ellipse(cx, bottom - r * 1.85, r * 0.55, r * 0.12, "#eaf7ff", "#8fbfe0", 4)
    weed = path(f"M {cx - r * 0.3:g} {bottom - 4:g} Q {cx - r * 0.5:g} {bottom - r * 0.4:g} "
                f"{cx - r * 0.25:g} {bottom - r * 0.7:g}", line="#6cc36f", width=5)
    return glass + water + weed + rim


def river(y) -> str:
    water = rect(0, y, PANEL_W, PANEL_H - y, 0, "#7fc4ea")
    ripples = "".join(path(f"M {x} {y + dy} q 15 -6 30 0", line="#d5efff", width=3)
                      for x, dy in ((60, 20), (200, 45), (420, 25), (560, 55), (300, 70)))
    return water + ripples


def story_salted_fish() -> list:
    lost = (room("s4a", "#dfeaf2", "#b9c9d6")
            + fish_bowl(530, 395, 70)
            + cat(with_props(4, "thought"), 270, 290, "s4c1", bottom=395))
    dusk = (sky("s4b", 0, 0, PANEL_W, PANEL_H, "#ffb58a", "#ffe0c2")
            + sun(420, 230, 50) + river(230)
            + ground(0, 300, 300, 140, "#8fbf6a", wave=0)
            + path("M 300 300 Q 320 330 300 420", line="#7aa85a", width=6)
            + cat(with_props(4, "fishing_rod"), 190, 250, "s4c2", bottom=385))
    night_sky = "#263a78"
    found = (sky("s4c", 0, 0, PANEL_W, PANEL_H, night_sky, "#5369b5")
             + stars(44, 0, 0, PANEL_W, 260, 40) + moon(560, 80, 40, night_sky)
             + ground(0, 320, PANEL_W, 120, "#4f7e6a", wave=10)
             + cat(with_props(4, "held_fish", "hearts"), 330, 300, "s4c3", bottom=395))
    return [lost, dusk, found]


def basket(cx, bottom, w) -> str:
    h = w * 0.38
    weave = "".join(path(f"M {x:g} {bottom - h:g} L {x + 8:g} {bottom:g}", line="#a8743f",
                         width=3) for x in (cx - w / 2 + k * w / 8 for k in range(1, 8)))
    body = path(f"M {cx - w / 2:g} {bottom - h:g} L {cx + w / 2:g} {bottom - h:g} "
                f"Q {cx + w * 0.45:g} {bottom:g} {cx + w * 0.35:g} {bottom:g} L {cx - w * 0.35:g} "
                f"{bottom:g} Q {cx - w * 0.45:g} {bottom:g} {cx - w / 2:g} {bottom - h:g} Z",
                fill="#d9a566", width=4)
    rim = rect(cx - w / 2 - 8, bottom - h - 12, w + 16, 22, 11, "#c48a4c",
               extra=f' stroke="{OUTLINE}" stroke-width="4"')
    blanket = path(f"M {cx - w / 2:g} {bottom - h - 6:g} Q {cx:g} {bottom - h - 40:g} "
                   f"{cx + w / 2:g} {bottom - h - 6:g} Z", fill="#b39ddb", width=3)
    return blanket, body + weave + rim


def story_puff() -> list:
    rays = "".join(path(f"M {x} 0 L {x - 140} 420", line="#fff3c4", width=40,
                        extra=' opacity="0.45"') for x in (260, 360))
    nap = (room("s7a", "#ffe9b8", "#e7c08f")
           + window(80, 40, 200, 160, window_view("s7w", 80, 40, 200, 160, "#bfe6ff", "#fff8e0",
                                                  sun(230, 90, 34)))
           + rays + cushion(380, 410, 320, "#ffd180")
           + cat(LOOKS[7], 380, 290, "s7c1", bottom=395))
    dream = (sky("s7b", 0, 0, PANEL_W, PANEL_H, "#cdb8f5", "#ffd6ec")
             + stars(71, 0, 0, PANEL_W, 220, 26, "#ffffff")
             + "".join(sparkle(x, y, 16, "#fff3b0") for x, y in ((90, 90), (560, 140), (470, 50)))
             + cloud(330, 360, 150, "#ffffff", 1)
             + cat(LOOKS[7], 330, 280, "s7c2", CLOSED, bottom=350)
             + zzz_text(470, 130, 22))
    night_sky = "#2c3a76"
    blanket, basket_front = basket(330, 410, 300)
    night = (sky("s7c", 0, 0, PANEL_W, PANEL_H, night_sky, "#4b5aa0")
             + stars(72, 0, 0, PANEL_W, 300, 40) + moon(120, 90, 46, night_sky)
             + rect(0, 330, PANEL_W, 90, 0, "#6b5a8e")
             + blanket + cat(LOOKS[7], 330, 270, "s7c3", CLOSED, bottom=390) + basket_front
             + zzz_text(450, 150, 20, "#ffffff"))
    return [nap, dream, night]


def rain(seed_x) -> str:
    return "".join(path(f"M {x} {y} l -8 22", line="#cfe3ff", width=3, extra=' opacity="0.8"')
                   for x in range(seed_x, PANEL_W, 46) for y in range(10 + x % 30, 380, 70))


def street_lamp(x, bottom) -> str:
    glow = circle(x, bottom - 250, 70, "#fff3b0", extra=' opacity="0.35"')
    pole = rect(x - 6, bottom - 250, 12, 250, 0, "#4a4f6a")
    head = path(f"M {x - 22:g} {bottom - 250:g} L {x + 22:g} {bottom - 250:g} L {x + 14:g} "
                f"{bottom - 280:g} L {x - 14:g} {bottom - 280:g} Z", fill="#ffe082", width=3)
    return glow + pole + head


def little_house(cx, bottom, s, window_colour="#ffe082") -> str:
    walls = rect(cx - s, bottom - s * 1.4, s * 2, s * 1.4, 0, "#ffccbc",
                 extra=f' stroke="{OUTLINE}" stroke-width="4"')
    roof_ = path(f"M {cx - s * 1.25:g} {bottom - s * 1.35:g} L {cx:g} {bottom - s * 2.4:g} "
                 f"L {cx + s * 1.25:g} {bottom - s * 1.35:g} Z", fill="#e57373", width=4)
    door = rect(cx - s * 0.3, bottom - s * 0.8, s * 0.6, s * 0.8, s * 0.1, "#a1887f")
    win = rect(cx + s * 0.45, bottom - s * 1.1, s * 0.4, s * 0.4, s * 0.05, window_colour)
    return walls + roof_ + door + win + circle(cx, bottom - s * 1.75, s * 0.18, window_colour)


def melon_slice(cx, bottom, s) -> str:
    return (path(f"M {cx - s:g} {bottom - s:g} A {s:g} {s:g} 0 0 0 {cx + s:g} {bottom - s:g} Z",
                 fill="#4caf50", width=3)
            + path(f"M {cx - s * 0.8:g} {bottom - s:g} A {s * 0.8:g} {s * 0.8:g} 0 0 0 "
                   f"{cx + s * 0.8:g} {bottom - s:g} Z", fill="#ff5d6c", line="none")
            + "".join(ellipse(cx + dx * s, bottom - s + dy * s, s * 0.05, s * 0.08, "#3a2a2a")
                      for dx, dy in ((-0.35, 0.3), (0, 0.45), (0.35, 0.3), (-0.15, 0.6),
                                     (0.2, 0.62))))


def master(cx, bottom, s) -> str:
    """The cat's person, kneeling with open arms."""
    skin, sweater, hair = "#ffd9b8", "#7986cb", "#5d4037"
    body = path(f"M {cx - s * 0.55:g} {bottom:g} Q {cx - s * 0.6:g} {bottom - s * 1.2:g} {cx:g} "
                f"{bottom - s * 1.25:g} Q {cx + s * 0.6:g} {bottom - s * 1.2:g} {cx + s * 0.55:g} "
                f"{bottom:g} Z", fill=sweater, width=4)
    arm = path(f"M {cx - s * 0.4:g} {bottom - s * 1.0:g} Q {cx - s * 1.1:g} {bottom - s * 0.9:g} "
               f"{cx - s * 1.2:g} {bottom - s * 0.45:g}", line=OUTLINE, width=s * 0.28)
    arm += path(f"M {cx - s * 0.4:g} {bottom - s * 1.0:g} Q {cx - s * 1.1:g} {bottom - s * 0.9:g} "
                f"{cx - s * 1.2:g} {bottom - s * 0.45:g}", line=sweater, width=s * 0.2)
    hand = circle(cx - s * 1.2, bottom - s * 0.42, s * 0.13, skin, OUTLINE, 3)
    head = circle(cx, bottom - s * 1.6, s * 0.42, skin, OUTLINE, 4)
    hair_cap = path(f"M {cx - s * 0.44:g} {bottom - s * 1.55:g} Q {cx - s * 0.45:g} "
                    f"{bottom - s * 2.1:g} {cx:g} {bottom - s * 2.05:g} Q {cx + s * 0.5:g} "
                    f"{bottom - s * 2.05:g} {cx + s * 0.44:g} {bottom - s * 1.55:g} Q {cx:g} "
                    f"{bottom - s * 1.8:g} {cx - s * 0.44:g} {bottom - s * 1.55:g} Z", fill=hair,
                    width=4)
    face = (path(f"M {cx - s * 0.2:g} {bottom - s * 1.55:g} q {s * 0.06:g} {-s * 0.06:g} "
                 f"{s * 0.12:g} 0 M {cx + s * 0.08:g} {bottom - s * 1.55:g} q {s * 0.06:g} "
                 f"{-s * 0.06:g} {s * 0.12:g} 0", width=3)
            + path(f"M {cx - s * 0.1:g} {bottom - s * 1.4:g} Q {cx:g} {bottom - s * 1.32:g} "
                   f"{cx + s * 0.1:g} {bottom - s * 1.4:g}", width=3)
            + ellipse(cx - s * 0.27, bottom - s * 1.45, s * 0.08, s * 0.05, "#ff9aa6"))
    return body + arm + hand + head + hair_cap + face


def story_dav() -> list:
    night = "#35406e"
    alone = (sky("s8a", 0, 0, PANEL_W, PANEL_H, "#2f3a66", "#59659a")
             + rect(0, 330, PANEL_W, 90, 0, "#4a4f6a") + ellipse(430, 380, 110, 16, "#7a86b8")
             + street_lamp(560, 330) + rain(20)
             + cat(with_props(8, "umbrella", "tear"), 300, 250, "s8c1", Pose(blink=0.5),
                   bottom=390))
    road = path("M 250 420 Q 330 330 470 230 L 500 230 Q 420 330 420 420 Z", fill="#e8d5b0",
                line="none")
    walk = (outdoors("s8b", "#ffd59e", "#fff0d6", "#a5d67f", horizon=230)
            + hill(300, 760, 240, 40, "#94cc72") + little_house(520, 215, 34) + road
            + tree(70, 330, 90) + melon_slice(560, 400, 50)
            + cat(LOOKS[8], 250, 280, "s8c2", bottom=400))
    home = (room("s8c", "#ffe3c2", "#d9a877")
            + window(60, 50, 150, 120, window_view("s8w", 60, 50, 150, 120, night, "#58639c",
                                                   stars(81, 60, 50, 150, 120, 8)))
            + master(470, 410, 150)
            + cat(with_props(8, "hearts"), 270, 290, "s8c3", CLOSED, bottom=400))
    return [alone, walk, home]


STORIES = {
    1: (story_brown_sugar, "#ffe9d2", "#ff8a65"),
    3: (story_bun, "#fff3dd", "#f2a65a"),
    4: (story_salted_fish, "#e3f0f8", "#5b9bef"),
    7: (story_puff, "#f3e8ff", "#a98bd6"),
    8: (story_dav, "#e9f7e3", "#6cc36f"),
}


def panel(top: float, body: str, uid: str) -> str:
    clip = (f'<clipPath id="{uid}"><rect x="0" y="0" width="{PANEL_W}" height="{PANEL_H}" '
            f'rx="28"/></clipPath>')
    frame = rect(0, 0, PANEL_W, PANEL_H, 28, "none", extra=f' stroke="{OUTLINE}" stroke-width="6"')
    shadow = rect(8, 10, PANEL_W, PANEL_H, 28, "#000000", extra=' opacity="0.1"')
    return group(shadow + clip + f'<g clip-path="url(#{uid})">{body}</g>' + frame,
                 f"translate({PANEL_X} {top})")


def story_picture(pid: int) -> str:
    draw, paper, ribbon = STORIES[pid]
    parts = [rect(0, 0, WIDTH, HEIGHT, 0, paper)]
    parts += [paw_print(x, y, 18, darker(paper, 0.06)) for x, y in
              ((60, 560), (660, 540), (70, 1000), (650, 985), (360, 1430))]
    for index, (top, scene) in enumerate(zip(PANEL_TOPS, draw())):
        parts.append(panel(top, scene, f"s{pid}p{index}"))
    steps = "".join(paw_print(WIDTH / 2 + dx, top - 10, 9, ribbon) for top in PANEL_TOPS[1:]
                    for dx in (-14, 14))
    parts.append(steps)
    paws = "".join(paw_print(360 + dx, 62, 15, "#ffffff") for dx in (-60, 0, 60))
    parts.append(banner(360, 62, 420, 64, ribbon, paws))
    return "".join(parts)


def build(ctx) -> None:
    for pid in STORIES:
        ctx.svg_to_png(f"story/story{pid}.jpg", svg_document(WIDTH, HEIGHT, story_picture(pid)),
                       WIDTH, HEIGHT)
