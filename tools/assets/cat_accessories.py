"""Costume pieces and held things of the cats, each drawn into the layers of the figure.

An accessory is named in a Look's extras either by a plain name ("crown") or by a tuple of the
name and its colours (("hanfu", robe, trim, sash)).
"""
import math

from assets.cat_shapes import OUTLINE, Layers, both_sides, circle, darker, ellipse, lighter, path
from assets.svg import group, star_path

GOLD = "#ffc93c"
GOLD_DARK = "#d99a1e"


def paint(extra, look, pose, uid) -> Layers:
    name, *args = (extra,) if isinstance(extra, str) else extra
    return PAINTERS[name](look, pose, *args)


def raised_paw(look, cx, cy, angle=0.0) -> str:
    colour = look.belly if look.pattern in ("tuxedo", "patches") else look.fur
    toes = (f"M {cx - 1.6:g} {cy - 3.2:g} L {cx - 1.6:g} {cy - 1.2:g} "
            f"M {cx + 1.6:g} {cy - 3.2:g} L {cx + 1.6:g} {cy - 1.2:g}")
    body = ellipse(cx, cy, 4.6, 4.1, colour, OUTLINE) + path(toes, line=darker(colour, 0.35),
                                                              width=0.8)
    return group(body, f"rotate({angle:g} {cx:g} {cy:g})") if angle else body


def heart(cx, cy, size) -> str:
    s = size
    return (f"M {cx:g} {cy + s * 0.9:g} C {cx - s * 1.6:g} {cy - s * 0.1:g} {cx - s * 0.8:g} "
            f"{cy - s * 1.3:g} {cx:g} {cy - s * 0.4:g} C {cx + s * 0.8:g} {cy - s * 1.3:g} "
            f"{cx + s * 1.6:g} {cy - s * 0.1:g} {cx:g} {cy + s * 0.9:g} Z")


# ---------------------------------------------------------------------------------------------
# neckwear


def collar_band(colour) -> str:
    return (path("M 35.5 62.5 Q 50 70.5 64.5 62.5", line=OUTLINE, width=4.4)
            + path("M 35.5 62.5 Q 50 70.5 64.5 62.5", line=colour, width=2.8))


def bell(look, pose, colour="#e8505b") -> Layers:
    charm = (circle(50, 70, 3.3, GOLD, OUTLINE, 1.0)
             + path("M 47.5 70.5 L 52.5 70.5 M 50 70.5 L 50 73", width=0.8))
    return Layers(behind_head=[collar_band(colour) + charm])


def fish_tag(look, pose) -> Layers:
    fish = path("M 45.5 71 Q 49 67.5 53 70 L 56 67.8 L 56 73.4 L 53 71.4 Q 49 74.2 45.5 71 Z",
                fill="#9fd3f0", width=0.9) + circle(47.6, 70.5, 0.6, OUTLINE)
    return Layers(behind_head=[collar_band("#3d7cc9") + fish])


def melon_scarf(look, pose) -> Layers:
    band = "M 33 60 Q 50 69 67 60 L 68.5 66.5 Q 50 76 31.5 66.5 Z"
    stripes = path("M 38 63 L 37 69.5 M 44 65 L 43.5 72 M 50 65.5 L 50 72.5 M 56 65 L 56.5 72 "
                   "M 62 63 L 63 69.5", line="#2f7d3a", width=1.6)
    slice_ = (path("M 43 72 A 7 7 0 0 0 57 72 Z", fill="#4caf50", width=1.0)
              + path("M 44.6 72 A 5.4 5.4 0 0 0 55.4 72 Z", fill="#ff5d6c", line="none")
              + circle(48, 74, 0.6, "#3a2a2a") + circle(52, 74, 0.6, "#3a2a2a")
              + circle(50, 75.8, 0.6, "#3a2a2a"))
    return Layers(behind_head=[path(band, fill="#6cc36f") + stripes + slice_])


def letter_path(letter) -> str:
    if letter == "A":
        return "M -2.2 2.6 L 0 -2.6 L 2.2 2.6 M -1.3 0.7 L 1.3 0.7"
    return ("M -1.6 2.6 L -1.6 -2.6 L 0.4 -2.6 Q 2 -2.6 2 -1.3 Q 2 0 0.2 0 L -1.6 0 "
            "M 0.2 0 L 0.6 0 Q 2.4 0 2.4 1.3 Q 2.4 2.6 0.6 2.6 L -1.6 2.6")


def gemini(look, pose, letter, colour) -> Layers:
    badge = path(star_path(50, 71, 6.2, 3.1), fill=colour, width=1.0)
    mark = group(path(letter_path(letter), line="#ffffff", width=1.1), "translate(50 71.6)")
    return Layers(behind_head=[collar_band(colour) + badge + mark])


# ---------------------------------------------------------------------------------------------
# historical costume


def hanfu(look, pose, robe, trim, sash) -> Layers:
    cloth = [path("M 0 60 L 100 60 L 100 100 L 0 100 Z", fill=robe, line="none"),
             ellipse(19, 84, 9, 18, darker(robe, 0.12)), ellipse(81, 84, 9, 18, darker(robe, 0.12)),
             both_sides("M 30 66 Q 26 80 30.5 93", line=darker(robe, 0.3), width=1.0),
             path("M 39 56 L 61 56 L 52 73 Z", fill="#fff8ec", line="none"),
             path("M 60 56 L 65 56 L 50 77 L 46.5 74 Z", fill=trim, width=1.0),
             path("M 35 56 L 40.5 56 L 61 82 L 56 84.5 Z", fill=trim, width=1.0),
             path("M 0 84.5 L 100 84.5 L 100 90 L 0 90 Z", fill=sash, width=1.0),
             ellipse(50, 87.2, 3.4, 2.8, lighter(sash, 0.2), OUTLINE, 0.9)]
    return Layers(outfit=cloth)


def bun_pin(look, pose, pin="#2aa79b") -> Layers:
    hair = look.marks if look.pattern in ("cap", "points") else look.fur
    knot = circle(50, 16, 5.6, hair, OUTLINE)
    stick = (path("M 39.5 19.5 L 61 12", line=darker(pin, 0.3), width=2.4)
             + path("M 39.5 19.5 L 61 12", line=pin, width=1.3)
             + circle(61.5, 11.8, 1.8, pin, OUTLINE, 0.8))
    return Layers(hat=[knot + stick])


def futou(look, pose) -> Layers:
    black = "#2d2b36"
    wings = both_sides("M 66 21 L 92 17.5 Q 94 19 92 20.8 L 66 25 Z", fill=black, width=1.0)
    dome = path("M 31 27 Q 30 11 50 11 Q 70 11 69 27 Q 50 23 31 27 Z", fill=black)
    band = path("M 30.5 26.5 Q 50 22 69.5 26.5 L 69.5 30 Q 50 25.5 30.5 30 Z", fill="#4a4757",
                width=1.0)
    return Layers(hat=[wings + dome + band])


def crown(look, pose) -> Layers:
    shape = path("M 35 23 L 32.5 9 L 41.5 15.5 L 50 5.5 L 58.5 15.5 L 67.5 9 L 65 23 "
                 "Q 50 19.5 35 23 Z", fill=GOLD)
    band = path("M 35.3 20.5 Q 50 17 64.7 20.5", line=GOLD_DARK, width=1.2)
    jewels = (circle(50, 16.5, 2.2, "#e8505b", OUTLINE, 0.8) + circle(41.5, 19, 1.4, "#4fa3e0")
              + circle(58.5, 19, 1.4, "#4fa3e0"))
    tips = circle(32.5, 9, 1.6, GOLD, OUTLINE, 0.8) + circle(50, 5.5, 1.8, GOLD, OUTLINE, 0.8) + \
        circle(67.5, 9, 1.6, GOLD, OUTLINE, 0.8)
    return Layers(hat=[shape + band + jewels + tips])


def douli(look, pose) -> Layers:
    straw = "#e7c77f"
    hat = path("M 16 28 Q 50 1 84 28 Q 50 33 16 28 Z", fill=straw)
    weave = path("M 50 13 L 33 28.5 M 50 13 L 50 30.5 M 50 13 L 67 28.5 M 27 24 Q 50 28 73 24",
                 line=darker(straw, 0.3), width=0.9)
    knot = circle(50, 12.5, 2.2, "#d9534f", OUTLINE, 0.8)
    return Layers(hat=[hat + weave + knot])


def twin_buns(look, pose, ribbon="#e8505b") -> Layers:
    hair = look.marks or look.fur
    parts = []
    for cx in (35, 65):
        parts.append(circle(cx, 17, 6, hair, OUTLINE))
        side = -1 if cx < 50 else 1
        bow = (f"M {cx - side * 2:g} 21 L {cx + side * 5:g} 18.5 L {cx + side * 5.5:g} 24 Z")
        parts.append(path(bow, fill=ribbon, width=0.9))
    return Layers(behind_head=[], hat=parts)


def guan(look, pose) -> Layers:
    knot = circle(50, 15.5, 5.2, darker(look.fur, 0.1), OUTLINE)
    cap = path("M 45 17.5 L 46.2 10 L 53.8 10 L 55 17.5 Z", fill=GOLD, width=1.0)
    pin = path("M 39 13 L 61 13", line=GOLD_DARK, width=1.6) + circle(61.5, 13, 1.4, GOLD,
                                                                          OUTLINE, 0.7)
    return Layers(hat=[knot + cap + pin])


def buyao(look, pose) -> Layers:
    swing = 6 * math.sin(2 * math.pi * pose.phase * 2)
    stick = path("M 24 30 L 40 17", line=GOLD_DARK, width=1.6)
    flower = "".join(ellipse(33 + 3 * math.cos(a), 22.5 + 3 * math.sin(a), 2.6, 2.6,
                             "#ff8fb1", OUTLINE, 0.7)
                     for a in (k * 2 * math.pi / 5 for k in range(5))) + circle(33, 22.5, 1.6, GOLD)
    beads = ""
    for dx in (-2.5, 0.0, 2.5):
        x = 30 + dx
        beads += path(f"M {x:g} 26 L {x:g} {34 + abs(dx):g}", line=GOLD_DARK, width=0.6)
        beads += circle(x, 34.6 + abs(dx), 1.1, "#ff5d8f", OUTLINE, 0.5)
    dangles = group(beads, f"rotate({swing:.2f} 30 26)")
    return Layers(hat=[stick + dangles + flower])


def dance_ribbon(look, pose) -> Layers:
    wave = 4 * math.sin(2 * math.pi * pose.phase * 2)
    d = f"M 15 96 C 7 {70 + wave:.2f} 22 54 50 58 C 78 54 93 {70 - wave:.2f} 85 96"
    return Layers(back=[path(d, line=OUTLINE, width=5.6) + path(d, line="#ffb3cf", width=3.6)])


# ---------------------------------------------------------------------------------------------
# head pieces of the everyday cats


def headband(look, pose) -> Layers:
    band = path("M 21.5 33.5 Q 50 21 78.5 33.5 L 78.7 39 Q 50 26.5 21.3 39 Z", fill="#ef4f4f",
                width=1.1)
    stripe = path("M 21.5 36.2 Q 50 23.8 78.5 36.2", line="#ffffff", width=1.1)
    ends = path("M 78 35 L 88 30 L 86.5 35.5 Z M 78 36.5 L 87.5 40.5 L 84.5 35.5 Z",
                fill="#ef4f4f", width=1.0)
    return Layers(hat=[ends + band + stripe])


def jasmine(look, pose) -> Layers:
    cx, cy = 70, 24
    leaf = path(f"M {cx:g} {cy:g} Q {cx + 9:g} {cy + 1:g} {cx + 11:g} {cy + 7:g} "
                f"Q {cx + 3:g} {cy + 7:g} {cx:g} {cy:g} Z", fill="#7cc26b", width=0.9)
    petals = "".join(group(ellipse(cx, cy - 3.6, 2.4, 3.8, "#ffffff", OUTLINE, 0.8),
                           f"rotate({k * 72} {cx} {cy})") for k in range(5))
    return Layers(hat=[leaf + petals + circle(cx, cy, 1.8, "#ffd54a", OUTLINE, 0.6)])


def cherry(look, pose) -> Layers:
    stem = path("M 56 17 Q 57 10 62 8", line="#6b8e23", width=1.2)
    leaf = path("M 62 8 Q 67 6 68 9.5 Q 64 11 62 8 Z", fill="#8bc34a", width=0.8)
    fruit = circle(55.5, 18.5, 3.8, "#e53945", OUTLINE, 1.0) + circle(54.3, 17.2, 1.0, "#ffffff")
    return Layers(hat=[stem + leaf + fruit])


def horns(look, pose) -> Layers:
    horn = "M 39.5 23 Q 35 11 26 8.5 Q 31.5 15.5 34 24 Z"
    return Layers(hat=[both_sides(horn, fill="#f0c879", width=1.1)
                       + both_sides("M 36.4 17.5 Q 34 16 32.5 15.5", line="#c99a45", width=0.9)])


def mane(look, pose, colour="#f08a24") -> Layers:
    def ring(rx, ry, bumps, fill):
        points = []
        for k in range(bumps):
            a0 = 2 * math.pi * k / bumps
            a1 = 2 * math.pi * (k + 0.5) / bumps
            a2 = 2 * math.pi * (k + 1) / bumps
            if not points:
                points.append(f"M {50 + rx * math.cos(a0):.2f} {44 + ry * math.sin(a0):.2f}")
            bump = (50 + rx * 1.16 * math.cos(a1), 44 + ry * 1.16 * math.sin(a1))
            points.append(f"Q {bump[0]:.2f} {bump[1]:.2f} "
                          f"{50 + rx * math.cos(a2):.2f} {44 + ry * math.sin(a2):.2f}")
        return path(" ".join(points) + " Z", fill=fill)
    return Layers(behind_head=[ring(34, 28, 14, colour), ring(31, 25.5, 14, "#ffbe4d")])


def zzz(look, pose) -> Layers:
    parts = []
    for k, (x, y, s) in enumerate(((76, 20, 3.0), (83, 12, 3.8), (91, 4.5, 4.6))):
        lift = 3 * ((pose.phase + k / 3) % 1)
        fade = 0.35 + 0.65 * math.sin(math.pi * ((pose.phase + k / 3) % 1))
        d = f"M {x:g} {y - lift:.2f} L {x + s:g} {y - lift:.2f} L {x:g} {y + s - lift:.2f} " \
            f"L {x + s:g} {y + s - lift:.2f}"
        parts.append(path(d, line="#7d8fd6", width=1.3, extra=f' opacity="{fade:.2f}"'))
    return Layers(front=parts)


def bubbles(look, pose, count=5) -> Layers:
    spots = [(12, 62, 4.2, 0.0), (88, 52, 3.2, 0.35), (15, 36, 2.6, 0.6), (86, 82, 2.4, 0.15),
             (9, 84, 3.0, 0.8)][:count]
    parts = []
    for x, y, r, offset in spots:
        rise = (pose.phase + offset) % 1
        fade = math.sin(math.pi * rise) ** 0.5
        cy = y - 16 * rise
        body = (circle(x, cy, r, "#dff3ff", "#8fbfe0", 0.8, ' fill-opacity="0.45"')
                + circle(x - r * 0.35, cy - r * 0.35, r * 0.28, "#ffffff"))
        parts.append(group(body, extra=f' opacity="{fade:.2f}"'))
    return Layers(front=parts)


# ---------------------------------------------------------------------------------------------
# zodiac things


def water_jar(look, pose) -> Layers:
    blue = "#86c5ee"
    jar = path("M 42 70 L 58 70 L 57 73.5 Q 66.5 78 64.5 88 Q 62.5 96.5 50 96.5 "
               "Q 37.5 96.5 35.5 88 Q 33.5 78 43 73.5 Z", fill=blue)
    rim = ellipse(50, 70, 8.6, 2.2, darker(blue, 0.2), OUTLINE, 1.0)
    wave = path("M 37 84 Q 40 81.5 43 84 T 49 84 T 55 84 T 61 84 T 64 83", line="#ffffff",
                width=1.3)
    ripple = 1.5 * math.sin(2 * math.pi * pose.phase * 2)
    water = (path(f"M 47 68.5 Q 46 {63 + ripple:.2f} 50 {60.5 + ripple:.2f} Q 54 {63 + ripple:.2f}"
                  f" 53 68.5 Z", fill="#bfe6ff", width=0.9)
             + circle(44, 62 - ripple, 1.2, "#bfe6ff", OUTLINE, 0.6)
             + circle(57, 61 + ripple, 1.0, "#bfe6ff", OUTLINE, 0.6))
    shine = ellipse(42, 80, 1.6, 4, "#ffffff", extra=' opacity="0.5"')
    return Layers(front=[water + jar + rim + wave + shine],
                  hands=[raised_paw(look, 36.5, 80, -15), raised_paw(look, 63.5, 80, 15)])


def scales(look, pose) -> Layers:
    tilt = 6 * math.sin(2 * math.pi * pose.phase)
    post = path("M 50 72 L 50 93", line=GOLD_DARK, width=3.6) + path("M 50 72 L 50 93",
                                                                     line=GOLD, width=2.2)
    foot = path("M 41 97 Q 50 89 59 97 Z", fill=GOLD, width=1.0)
    pans = ""
    for x in (19, 81):
        pans += path(f"M {x:g} 72 L {x - 7:g} 85 M {x:g} 72 L {x + 7:g} 85", line=GOLD_DARK,
                     width=0.8)
        pans += path(f"M {x - 9:g} 85 Q {x:g} 93 {x + 9:g} 85 Z", fill=GOLD, width=1.1)
    beam = group(path("M 17 72 L 83 72", line=OUTLINE, width=3.6)
                 + path("M 17 72 L 83 72", line=GOLD, width=2.2) + pans,
                 f"rotate({tilt:.2f} 50 72)")
    top = circle(50, 70.5, 2.6, GOLD, OUTLINE, 0.9)
    return Layers(front=[post + foot + beam + top],
                  hands=[raised_paw(look, 45.5, 83, -10), raised_paw(look, 54.5, 83, 10)])


def crab_claw() -> str:
    return ("M -6 4 C -9.5 -4 -6.5 -11.5 -1 -12.5 L -1.8 -5.2 L 1.6 -4.8 L 3.2 -11.5 "
            "C 8.5 -9.5 9.5 -2 6 4 C 3 8.5 -3 8.5 -6 4 Z")


def claws(look, pose) -> Layers:
    snap = 5 * math.sin(2 * math.pi * pose.phase * 2)
    red = "#f0604d"
    parts = []
    for x, angle in ((21, -22 - snap), (79, 22 + snap)):
        claw = path(crab_claw(), fill=red) + ellipse(-2, -1, 2, 3, "#ffffff",
                                                     extra=' opacity="0.35"')
        parts.append(group(claw, f"translate({x} 68) rotate({angle:.2f})"))
        arm_x = 30 if x < 50 else 70
        parts.append(raised_paw(look, arm_x, 75, angle / 2))
    return Layers(hands=parts)


def love_bow(look, pose) -> Layers:
    pull = 1.5 * math.sin(2 * math.pi * pose.phase)
    bow = path("M 33 57 Q 14 77 33 97", line="#8a5a3c", width=3.4) + \
        path("M 33 57 Q 14 77 33 97", line="#c98b5a", width=2.0)
    string = path(f"M 33 57 L {36 + pull:.2f} 77 L 33 97", line="#f5f0e6", width=0.8)
    arrow = path(f"M {36 + pull:.2f} 77 L 71 68", line="#7a5238", width=1.6)
    tip = group(path(heart(0, 0, 3.6), fill="#ff5d8f", width=0.9),
                "translate(74.1 67.2) rotate(75.5)")
    feathers = path(f"M {37 + pull:.2f} 77 L {33.5 + pull:.2f} 74 M {37 + pull:.2f} 77 "
                    f"L {34 + pull:.2f} 80", line="#ff8fb1", width=1.4)
    return Layers(front=[bow + string + arrow + feathers + tip],
                  hands=[raised_paw(look, 31, 77), raised_paw(look, 62, 71, 10)])


# ---------------------------------------------------------------------------------------------
# things of the story pictures


def jump_rope(look, pose) -> Layers:
    rope = path("M 22 74 C 0 -36 100 -36 78 74", line="#ff7a59", width=1.8)
    grips = path("M 20 78 L 24 70 M 80 78 L 76 70", line="#3d7cc9", width=3.2)
    return Layers(back=[rope], hands=[grips, raised_paw(look, 22, 74, -20),
                                      raised_paw(look, 78, 74, 20)])


def drop(cx, cy, size, colour) -> str:
    s = size
    return path(f"M {cx:g} {cy - s:g} Q {cx + s * 0.9:g} {cy + s * 0.1:g} {cx + s * 0.6:g} "
                f"{cy + s * 0.55:g} Q {cx:g} {cy + s * 1.1:g} {cx - s * 0.6:g} {cy + s * 0.55:g} "
                f"Q {cx - s * 0.9:g} {cy + s * 0.1:g} {cx:g} {cy - s:g} Z", fill=colour, width=0.8)


def sweat(look, pose) -> Layers:
    return Layers(front=[drop(16, 24, 4, "#9fd8f5"), drop(10, 34, 2.6, "#9fd8f5")])


def tear(look, pose) -> Layers:
    return Layers(front=[drop(35.5, 53, 2.6, "#9fd8f5")])


def bun_bowl(look, pose) -> Layers:
    buns = ""
    for cx, cy in ((38, 79), (62, 79), (50, 74)):
        buns += path(f"M {cx - 9:g} {cy + 3:g} Q {cx - 9:g} {cy - 8:g} {cx:g} {cy - 8.5:g} "
                     f"Q {cx + 9:g} {cy - 8:g} {cx + 9:g} {cy + 3:g} Z", fill="#fffaf0", width=1.1)
        buns += path(f"M {cx:g} {cy - 4:g} L {cx - 3:g} {cy - 7.5:g} M {cx:g} {cy - 4:g} "
                     f"L {cx + 3:g} {cy - 7.5:g} M {cx:g} {cy - 4:g} L {cx:g} {cy - 8.3:g}",
                     line="#d9c3a0", width=0.8)
    bowl = path("M 24 81 L 76 81 Q 74 98.5 50 98.5 Q 26 98.5 24 81 Z", fill="#f5f8ff")
    rim = path("M 24 81 L 76 81", line="#4f7cc0", width=2.6)
    waves = path("M 31 89 Q 35 86 39 89 T 47 89 T 55 89 T 63 89 T 69 89", line="#4f7cc0",
                 width=1.0)
    return Layers(front=[buns + bowl + rim + waves])


def fishing_rod(look, pose) -> Layers:
    rod = path("M 56 86 L 104 22", line="#8a5a3c", width=2.2)
    line = path("M 104 22 Q 112 60 110 98", line="#f5f5f5", width=0.6)
    bob = circle(110, 98, 2, "#e8505b", OUTLINE, 0.6)
    return Layers(front=[rod + line + bob],
                  hands=[raised_paw(look, 57, 84, 10), raised_paw(look, 66, 74, 20)])


def held_fish(look, pose) -> Layers:
    fish = (path("M 32 80 Q 46 68 62 78 L 72 71 L 70 80 L 72 89 L 62 82 Q 46 92 32 80 Z",
                 fill="#ffb45e")
            + path("M 45 74.5 Q 48 80 45 85.5 M 51 74 Q 54 80 51 86", line="#e08a2e", width=1.0)
            + circle(37.5, 78.5, 1.4, OUTLINE) + circle(37.1, 78.1, 0.5, "#ffffff"))
    return Layers(front=[fish], hands=[raised_paw(look, 40, 86, -10),
                                       raised_paw(look, 60, 86, 10)])


def umbrella(look, pose) -> Layers:
    canopy = ("M 2 8 Q 6 -16 50 -18 Q 94 -16 98 8 Q 91 3 83.5 8 Q 75 2 66.5 8 Q 58 2 50 8 "
              "Q 42 2 33.5 8 Q 25 2 16.5 8 Q 9 3 2 8 Z")
    ribs = path("M 50 -18 L 33.5 8 M 50 -18 L 66.5 8 M 50 -18 L 16.5 8 M 50 -18 L 83.5 8",
                line="#2f6db5", width=0.8)
    # The shaft runs behind the cat down to the paw that holds it.
    shaft = path("M 50 -22 L 70 82", line="#6d4c41", width=1.8)
    return Layers(back=[shaft, path(canopy, fill="#5b9bef") + ribs],
                  hands=[raised_paw(look, 70, 80, 10)])


def hearts(look, pose) -> Layers:
    parts = [path(heart(x, y, s), fill="#ff6f91", width=0.9)
             for x, y, s in ((14, 22, 4.2), (86, 16, 5.0), (92, 42, 3.4))]
    return Layers(front=parts)


def thought(look, pose) -> Layers:
    bubble = (circle(76, 20, 1.8, "#ffffff", OUTLINE, 0.8) + circle(82, 12, 3, "#ffffff", OUTLINE,
                                                                     0.8)
              + ellipse(94, -4, 11, 9, "#ffffff", OUTLINE, 1.0))
    mark = (path("M 90.5 -7.5 Q 90.5 -11 94 -11 Q 97.5 -11 97.5 -8 Q 97.5 -6 94.5 -4.8 L 94 -2",
                 line="#5b9bef", width=1.8) + circle(94, 1.6, 1.1, "#5b9bef"))
    return Layers(front=[bubble + mark])


PAINTERS = {
    "bell": bell,
    "bun_bowl": bun_bowl,
    "bubbles": bubbles,
    "bun_pin": bun_pin,
    "buyao": buyao,
    "cherry": cherry,
    "claws": claws,
    "crown": crown,
    "dance_ribbon": dance_ribbon,
    "douli": douli,
    "fish_tag": fish_tag,
    "fishing_rod": fishing_rod,
    "futou": futou,
    "gemini": gemini,
    "guan": guan,
    "hanfu": hanfu,
    "headband": headband,
    "hearts": hearts,
    "held_fish": held_fish,
    "horns": horns,
    "jasmine": jasmine,
    "jump_rope": jump_rope,
    "love_bow": love_bow,
    "mane": mane,
    "melon_scarf": melon_scarf,
    "scales": scales,
    "sweat": sweat,
    "tear": tear,
    "thought": thought,
    "twin_buns": twin_buns,
    "umbrella": umbrella,
    "water_jar": water_jar,
    "zzz": zzz,
}
