"""The home page: the garden, the cat house, the five home buttons, the rest bubble, the guide
finger and the soft background of the secondary scenes."""
import random

from assetlib import svg_document
from assets import look as L
from assets import svg

# The garden is drawn in the frame of the garden places: 447 units wide, 1.945 times as high,
# y measured up from the bottom. Each place is (x, y, distance).
FRAME_W = 447.0
FRAME_H = FRAME_W * 1.945
PLACES = [(84, 550, 140), (130, 130, 100), (177, 233, 115), (232, 98, 100), (360, 200, 110),
          (230, 320, 130), (290, 475, 150), (390, 520, 130), (270, 395, 140), (220, 490, 155)]
# The house is drawn by the game at (42, 162) points of a 180-point-wide screen, 80 x 83.4.
UNITS_PER_POINT = FRAME_W / 180.0
HOUSE = (42 * UNITS_PER_POINT, FRAME_H - 162 * UNITS_PER_POINT,
         80 * UNITS_PER_POINT, 83.4 * UNITS_PER_POINT)
HORIZON = 262.0
POND = (402.0, 500.0, 36.0, 15.0)
PATH_BEND = 231.0
# The wide garden, for screens wider than a phone's, shows this much more lawn and sky at each
# side: 1.43 times the garden's width in all, which the game draws it at (change both together).
WIDE_MARGIN = FRAME_W * 0.215


def _path_centre(t: float) -> float:
    """x of the middle of the garden path, from the door (t = 0) to the bottom edge (t = 1)."""
    return (HOUSE[0] + 1) * (1 - t) ** 2 + 2 * (1 - t) * t * PATH_BEND + t * t * 228


def _svg_y(units_up: float) -> float:
    return FRAME_H - units_up


def _sky(m: float) -> str:
    # The game fills a tall frame above the garden with the sky's top colour, #a9dcfa: change
    # both together.
    return (svg.defs(svg.linear("sky", [(0, "#a9dcfa"), (0.7, L.SKY), (1, "#eaf8ff")]),
                     svg.linear("lawn", [(0, "#c3e8a0"), (0.35, L.GRASS), (1, "#9fd786")]),
                     svg.linear("hill", [(0, "#bfe3a6"), (1, "#a6d891")]),
                     svg.linear("pond", [(0, "#bfe8fb"), (1, "#8cc9ee")]))
            + svg.rect(-m, 0, FRAME_W + 2 * m, HORIZON + 30, 0, "url(#sky)")
            + svg.circle(370, 120, 30, "#fff3c4", extra='opacity="0.9"')
            + svg.circle(370, 120, 42, "#fff3c4", extra='opacity="0.35"'))


def cloud_svg() -> str:
    """One cloud at size 1, in its box of 72 x 42 units. The garden's sky is clear: the game
    lets clouds of this picture drift over it."""
    return svg_document(72, 42, _cloud(36, 24, 1))


def butterfly_svg(open_wings: bool) -> str:
    """A small pink butterfly seen from above, its wings spread or folded up, in a 40 x 32
    box."""
    spread = 1.0 if open_wings else 0.45
    def wing(sign: int, top: bool) -> str:
        w = 15 * spread
        if top:
            d = (f"M20,15 Q{20 + sign * w * 0.4:g},2 {20 + sign * w:g},5 "
                 f"Q{20 + sign * (w + 3):g},14 20,17Z")
        else:
            d = (f"M20,17 Q{20 + sign * w * 0.9:g},17 {20 + sign * w * 0.8:g},27 "
                 f"Q{20 + sign * w * 0.3:g},30 20,19Z")
        return svg.path(d, L.PINK if top else "#ffc6dc", L.LINE, 1.6)
    body = svg.ellipse(20, 17, 1.8, 7, L.LINE)
    feelers = svg.path("M19,11 Q16,5 14,4 M21,11 Q24,5 26,4", "none", L.LINE, 1.2)
    spots = (svg.circle(20 - 8 * spread, 9, 2, L.WHITE, extra='opacity="0.8"')
             + svg.circle(20 + 8 * spread, 9, 2, L.WHITE, extra='opacity="0.8"'))
    return svg_document(40, 32, (wing(-1, False) + wing(1, False) + wing(-1, True)
                                 + wing(1, True) + spots + body + feelers))


def _cloud(cx, cy, s) -> str:
    parts = [svg.ellipse(cx, cy + 4 * s, 34 * s, 12 * s, L.WHITE),
             svg.circle(cx - 14 * s, cy, 13 * s, L.WHITE),
             svg.circle(cx + 4 * s, cy - 6 * s, 17 * s, L.WHITE),
             svg.circle(cx + 20 * s, cy + 2 * s, 11 * s, L.WHITE)]
    return svg.group("".join(parts), extra='opacity="0.92"')


def _far_hills(m: float) -> str:
    """Two rows of hills; a margin m rolls them on, lower, that far beyond each side."""
    h = HORIZON
    left, right = -m, FRAME_W + m

    def hill(start_y: float, middle: str, end_y: float, rise: float) -> str:
        if not m:
            return f"M0,{start_y} {middle} L447,{h + 20} L0,{h + 20}Z"
        return (f"M{left},{start_y + 10} Q{left / 2},{start_y - rise} 0,{start_y} {middle} "
                f"Q{(447 + right) / 2},{end_y - rise} {right},{end_y + 12} L{right},{h + 20} "
                f"L{left},{h + 20}Z")
    return (svg.path(hill(h - 30, f"Q80,{h - 75} 170,{h - 38} T330,{h - 45} T447,{h - 52}",
                          h - 52, 20), "#cfe9b8")
            + svg.path(hill(h - 8, f"Q110,{h - 50} 230,{h - 14} T447,{h - 24}", h - 24, 6),
                       "url(#hill)"))


def _fence(m: float) -> str:
    parts = []
    y = HORIZON - 6
    parts.append(svg.rect(-m, y + 8, FRAME_W + 2 * m, 5, 2, "#fff4e4", L.LINE_SOFT, 1.2))
    parts.append(svg.rect(-m, y + 20, FRAME_W + 2 * m, 5, 2, "#fff4e4", L.LINE_SOFT, 1.2))
    for x in range(6 - 20 * int(m // 20), int(447 + m), 20):
        parts.append(svg.path(f"M{x},{y + 30} L{x},{y + 2} L{x + 5},{y - 4} L{x + 10},{y + 2} "
                              f"L{x + 10},{y + 30}Z", "#fffaf0", L.LINE_SOFT, 1.2))
    return "".join(parts)


def _lawn(m: float) -> str:
    top = HORIZON + 22

    def stripe(i: int) -> str:
        y = top + i * 120
        d = (f"M0,{y + 60} Q220,{y + 30} 447,{y + 70} L447,{y + 115} Q220,{y + 80} "
             f"0,{y + 110}Z")
        if m:
            # Beyond the sides the stripe runs on with the slope it had at the edge.
            d += (f" M{-m},{y + 60 + m * 0.14} L0,{y + 60} L0,{y + 110} "
                  f"L{-m},{y + 110 + m * 0.14}Z M447,{y + 70} L{447 + m},{y + 70 + m * 0.18} "
                  f"L{447 + m},{y + 115 + m * 0.16} L447,{y + 115}Z")
        return svg.path(d, L.WHITE, extra='opacity="0.09"')
    return (svg.rect(-m, top, FRAME_W + 2 * m, FRAME_H - top, 0, "url(#lawn)")
            # gentle mowing stripes give the lawn depth
            + "".join(stripe(i) for i in range(5)))


def _path() -> str:
    door_x = HOUSE[0] + 6
    door_y = HOUSE[1] + HOUSE[3] / 2 - 12
    d = (f"M{door_x - 16},{door_y} C{door_x - 20},{door_y + 90} 150,640 170,720 "
         f"S190,830 168,{FRAME_H + 4} L292,{FRAME_H + 4} C300,820 260,740 230,690 "
         f"S{door_x + 30},{door_y + 70} {door_x + 18},{door_y}Z")
    stones = []
    rng = random.Random(7)
    for i in range(26):
        t = i / 25.0
        cx = _path_centre(t)
        cy = door_y + 12 + t * (FRAME_H - door_y - 20)
        s = 5 + 11 * t
        cx += rng.uniform(-5, 5) * (0.5 + t)
        stones.append(svg.ellipse(cx, cy, s * 1.2, s * 0.55, "#f6e3c6", L.LINE_SOFT, 0.9))
    return svg.path(d, "#f3ddb9", L.LINE_SOFT, 1.6) + "".join(stones)


def _pond() -> str:
    cx, cy, rx, ry = POND
    return (svg.ellipse(cx, cy, rx + 5, ry + 4, "#d9c7a5", L.LINE_SOFT, 1.2)
            + svg.ellipse(cx, cy, rx, ry, "url(#pond)", L.LINE_SOFT, 1)
            + svg.ellipse(cx - 12, cy - 4, 10, 2.4, L.WHITE, extra='opacity="0.6"')
            + svg.ellipse(cx + 14, cy + 4, 8, 3, "#8fd19e", "#6fa77a", 0.8)
            + svg.circle(cx + 17, cy + 1.5, 2.2, L.PINK))


def _tree(x, y, s) -> str:
    return (L.shadow(x, y + 2, 30 * s, 7 * s)
            + svg.path(f"M{x - 5 * s},{y} L{x - 3 * s},{y - 40 * s} L{x + 3 * s},{y - 40 * s} "
                       f"L{x + 5 * s},{y}Z", L.WOOD_DARK, L.LINE, 1.4)
            + svg.circle(x - 16 * s, y - 50 * s, 20 * s, "#8fcf8c", L.LINE, 1.4)
            + svg.circle(x + 16 * s, y - 52 * s, 21 * s, "#8fcf8c", L.LINE, 1.4)
            + svg.circle(x, y - 72 * s, 24 * s, "#9edb97", L.LINE, 1.4)
            + svg.circle(x - 7 * s, y - 78 * s, 8 * s, L.WHITE, extra='opacity="0.25"')
            + svg.circle(x + 12 * s, y - 56 * s, 3 * s, L.CORAL)
            + svg.circle(x - 12 * s, y - 66 * s, 3 * s, L.CORAL)
            + svg.circle(x + 4 * s, y - 86 * s, 3 * s, L.CORAL))


def _bush(x, y, s, tint="#a5dc92") -> str:
    return (L.shadow(x, y, 24 * s, 5 * s)
            + svg.path(f"M{x - 24 * s},{y} C{x - 30 * s},{y - 18 * s} {x - 14 * s},{y - 26 * s} "
                       f"{x - 6 * s},{y - 20 * s} "
                       f"C{x - 2 * s},{y - 32 * s} {x + 18 * s},{y - 30 * s} "
                       f"{x + 16 * s},{y - 16 * s} C{x + 30 * s},{y - 16 * s} {x + 30 * s},{y} "
                       f"{x + 24 * s},{y}Z", tint, L.LINE, 1.3))


def _flower(x, y, s, petal) -> str:
    petals = "".join(svg.circle(x + 3.2 * s * dx, y + 3.2 * s * dy, 2.6 * s, petal)
                     for dx, dy in ((0, -1), (0.95, -0.31), (0.59, 0.81), (-0.59, 0.81),
                                    (-0.95, -0.31)))
    return (svg.path(f"M{x},{y + 2 * s} L{x},{y + 9 * s}", "none", "#6fae6a", 1.1 * s)
            + petals + svg.circle(x, y, 1.7 * s, "#ffe08a"))


def _tuft(x, y, s) -> str:
    return svg.path(f"M{x - 4 * s},{y} Q{x - 4 * s},{y - 5 * s} {x - 6 * s},{y - 8 * s} "
                    f"M{x},{y} Q{x},{y - 7 * s} {x + 1 * s},{y - 10 * s} "
                    f"M{x + 4 * s},{y} Q{x + 4 * s},{y - 5 * s} {x + 7 * s},{y - 7 * s}",
                    "none", "#7fbf70", 1.2 * s)


def _place_patches() -> str:
    """A lighter round clearing of grass under each garden place, where a cat stands."""
    parts = []
    for x, y, distance in PLACES:
        k = 100.0 / distance
        cy = _svg_y(y)
        parts.append(svg.ellipse(x, cy, 34 * k, 10 * k, "#d4f0b8", extra='opacity="0.9"'))
        parts.append(svg.ellipse(x, cy, 24 * k, 6.5 * k, "#e2f6cc", extra='opacity="0.9"'))
    return "".join(parts)


def _free(x, y, margin) -> bool:
    """Whether (x, y) in picture coordinates is clear of places, house, path and pond."""
    for px, py, distance in PLACES:
        k = 100.0 / distance
        if abs(x - px) < 40 * k + margin and abs(y - _svg_y(py)) < 14 * k + margin + 6:
            return False
    hx, hy, hw, hh = HOUSE
    if abs(x - hx) < hw / 2 + margin and hy - hh / 2 - margin < y < hy + hh / 2 + 14 + margin:
        return False
    t = (y - (HOUSE[1] + HOUSE[3] / 2)) / (FRAME_H - HOUSE[1] - HOUSE[3] / 2)
    if 0 <= t <= 1:
        if abs(x - _path_centre(t)) < 22 + 50 * t + margin:
            return False
    cx, cy, rx, ry = POND
    if abs(x - cx) < rx + 8 + margin and abs(y - cy) < ry + 8 + margin:
        return False
    return y > HORIZON + 34


def _scatter() -> str:
    rng = random.Random(2024)
    parts = []
    colors = [L.PINK, L.WHITE, "#ffd36e", L.LAVENDER, "#ffb38a"]
    for _ in range(900):
        if len(parts) > 150:
            break
        x, y = rng.uniform(8, FRAME_W - 8), rng.uniform(HORIZON + 40, FRAME_H - 10)
        if not _free(x, y, 4):
            continue
        depth = 0.55 + 0.65 * (y - HORIZON) / (FRAME_H - HORIZON)
        if rng.random() < 0.45:
            color = rng.choice(colors)
            for _i in range(rng.randint(1, 3)):
                parts.append(_flower(x + rng.uniform(-7, 7) * depth,
                                     y + rng.uniform(-4, 4) * depth, depth, color))
        else:
            parts.append(_tuft(x, y, depth))
    return "".join(parts)


def _border(m: float) -> str:
    """A low flower border along the bottom edge, where the slots of the home page sit."""
    edge = f"Q110,{FRAME_H - 38} 224,{FRAME_H - 28} T447,{FRAME_H - 30}"
    top = f"M0,{FRAME_H - 26} {edge}"
    if m:
        top = (f"M{-m},{FRAME_H - 30} Q{-m / 2},{FRAME_H - 22} 0,{FRAME_H - 26} {edge} "
               f"Q{447 + m / 2},{FRAME_H - 38} {447 + m},{FRAME_H - 27}")
    parts = [svg.path(f"{top} L{447 + m:g},{FRAME_H} L{-m:g},{FRAME_H}Z", "#86c777", L.LINE, 1.3)]
    parts += [_flower(x, FRAME_H - 26, 1.3, c) for x, c in
              ((-70, L.PINK), (-34, "#ffd36e"), (470, L.WHITE), (510, L.PINK)) if m]
    rng = random.Random(5)
    for i in range(16):
        x = 12 + i * 28 + rng.uniform(-4, 4)
        if 166 < x < 296:
            continue
        parts.append(_flower(x, FRAME_H - 26 + rng.uniform(-3, 3), 1.3,
                             rng.choice([L.PINK, L.WHITE, "#ffd36e", "#ffb38a"])))
    return "".join(parts)


def _wide_sides() -> str:
    """What grows on the wide garden's extra lawn at each side."""
    m, h = WIDE_MARGIN, HORIZON
    rng = random.Random(11)
    parts = [_bush(-40, h + 46, 0.9), _bush(490, h + 42, 0.8, "#b2e29c"),
             _tree(-55, 430, 1.1), _tree(500, 480, 0.9),
             _bush(-50, 700, 1.2, "#b2e29c"), _bush(495, 640, 1.1)]
    for side in (-m, FRAME_W):
        for _ in range(26):
            x, y = side + rng.uniform(8, m - 8), rng.uniform(h + 60, FRAME_H - 40)
            depth = 0.55 + 0.65 * (y - h) / (FRAME_H - h)
            if rng.random() < 0.45:
                parts.append(_flower(x, y, depth, rng.choice([L.PINK, L.WHITE, "#ffd36e"])))
            else:
                parts.append(_tuft(x, y, depth))
    return "".join(parts)


def garden_svg(m: float = 0) -> str:
    """The garden in the frame of its places; a margin m shows that much more of its lawn and
    sky at each side, the garden's own part drawn the same."""
    body = (_sky(m) + _far_hills(m) + _fence(m) + _lawn(m) + (_wide_sides() if m else "")
            + _bush(30, HORIZON + 44, 1.0) + _bush(186, HORIZON + 40, 0.8, "#b2e29c")
            + _bush(330, HORIZON + 46, 0.9)
            + _tree(420, 330, 1.0) + _tree(24, 312, 0.8)
            + _path() + _place_patches() + _pond() + _scatter()
            + _bush(28, 660, 1.1) + _bush(430, 760, 1.0, "#b2e29c") + _bush(20, 790, 0.8)
            + _border(m))
    if not m:
        return svg_document(FRAME_W, round(FRAME_H, 2), body)
    width = round(FRAME_W + 2 * m, 2)
    return svg_document(width, round(FRAME_H, 2), body,
                        f"{-round(m, 2)} 0 {width} {round(FRAME_H, 2)}")


def house_svg() -> str:
    """The cat house: a round-roofed wooden house with cat ears, a round door and a window."""
    w, h = 240.0, 250.0
    line = 5.0
    roof = "M22,118 Q20,74 60,50 L62,8 L98,34 Q120,26 142,34 L178,8 L180,50 Q220,74 218,118Z"
    body = (L.shadow(120, 238, 110, 12, 0.22)
            + svg.rect(34, 100, 172, 136, 22, L.PEACH, L.LINE, line)
            # wood planks
            + "".join(svg.path(f"M40,{y} L200,{y}", "none", "#e9b58f", 3) for y in (132, 164, 196))
            + svg.path(roof, L.CORAL, L.LINE, line)
            + svg.path("M68,22 L70,48 L88,36Z", L.PINK)
            + svg.path("M172,22 L170,48 L152,36Z", L.PINK)
            + svg.path("M34,112 Q120,86 206,112", "none", "#e07f6c", 5)
            # round door
            + svg.path("M92,236 L92,178 Q92,146 120,146 Q148,146 148,178 L148,236Z", "#b97c4e",
                       L.LINE, line)
            + svg.path("M101,234 L101,180 Q101,156 120,156 Q139,156 139,180 L139,234Z", "#8f5b3d")
            + L.paw_print(120, 196, 18, "#e0a871")
            # window with a heart
            + svg.circle(174, 150, 19, "#cdeeff", L.LINE, 4)
            + svg.path("M174,131 L174,169 M155,150 L193,150", "none", L.LINE, 3)
            + svg.circle(66, 150, 19, "#cdeeff", L.LINE, 4)
            + svg.path("M66,131 L66,169 M47,150 L85,150", "none", L.LINE, 3)
            # name plate and a heart on the roof
            + L.heart(120, 72, 22, "#fff3f5", L.LINE, 3.5)
            + svg.rect(26, 228, 188, 14, 7, L.WOOD, L.LINE, 4)
            + svg.path("M66,232 L66,228 M120,232 L120,228 M174,232 L174,228", "none", L.LINE, 2))
    return svg_document(w, h, body)


def placehold_svg() -> str:
    dash = 'stroke-dasharray="6 6"'
    return svg_document(100, 100, (
        svg.circle(50, 52, 44, "#ffe1c9", L.LINE, 4)
        + svg.circle(50, 48, 36, L.CREAM, L.LINE_SOFT, 2.5)
        + svg.circle(50, 48, 27, "none", L.LINE_SOFT, 2.5, dash)
        + svg.path("M50,36 L50,60 M38,48 L62,48", "none", "#e0b79d", 5)
        + L.shine(28, 22, 18, 12)))


def foodbtn_svg() -> str:
    return svg_document(100, 100, (
        svg.circle(50, 52, 44, "#ffd38a", L.LINE, 4)
        + svg.circle(50, 48, 36, L.CREAM, L.LINE_SOFT, 2.5)
        # an empty plate with fork and spoon, so the slot reads as "food" when nothing is out
        + svg.ellipse(50, 54, 24, 10, L.WHITE, L.LINE_SOFT, 2.5)
        + svg.ellipse(50, 53, 15, 5.5, "#f3eee6")
        + svg.path("M18,30 L18,52 M14,30 L14,40 Q18,44 22,40 L22,30", "none", L.LINE_SOFT, 2.5)
        + svg.ellipse(82, 36, 4.5, 6.5, "none", L.LINE_SOFT, 2.5)
        + svg.path("M82,43 L82,60", "none", L.LINE_SOFT, 2.5)
        + L.shine(28, 22, 18, 12)))


def bell_svg() -> str:
    return svg_document(100, 100, (
        svg.circle(50, 52, 44, "#bfe3ff", L.LINE, 4)
        + svg.circle(50, 48, 36, "#e6f5ff", L.LINE_SOFT, 2.5)
        + svg.path("M50,20 Q70,20 71,44 L73,60 L80,67 L20,67 L27,60 L29,44 Q30,20 50,20Z",
                   L.BUTTER, L.LINE, 3.5)
        + svg.circle(50, 71, 6, L.GOLD, L.LINE, 3)
        + svg.path("M40,30 Q36,38 36,48", "none", L.WHITE, 4, 'opacity="0.8"')
        + svg.circle(50, 18, 4, L.GOLD, L.LINE, 2.5)
        + svg.path("M84,30 Q88,38 84,46 M16,30 Q12,38 16,46", "none", L.LINE_SOFT, 3)))


def book_svg() -> str:
    return svg_document(100, 100, (
        svg.circle(50, 52, 44, "#ffc8d3", L.LINE, 4)
        + svg.circle(50, 48, 36, "#fff0f3", L.LINE_SOFT, 2.5)
        + svg.path("M50,30 Q36,22 20,26 L20,70 Q36,66 50,74 Q64,66 80,70 L80,26 Q64,22 50,30Z",
                   L.WHITE, L.LINE, 3.5)
        + svg.path("M50,30 L50,74", "none", L.LINE, 3)
        + svg.path("M26,36 Q36,34 44,38 M26,46 Q36,44 44,48 M56,38 Q64,34 74,36", "none",
                   L.LINE_SOFT, 2.5)
        + L.paw_print(65, 52, 13, L.ROSE)))


def need_rest_svg() -> str:
    """The rest bubble, stretched wide by the game: a soft speech cloud with a small tail."""
    w, h = 260.0, 64.0
    return svg_document(w, h, (
        svg.path("M18,4 L242,4 Q256,4 256,18 L256,40 Q256,52 242,52 L140,52 L128,62 L118,52 "
                 "L18,52 Q4,52 4,40 L4,18 Q4,4 18,4Z", L.PAPER, L.LINE, 3)
        + svg.path("M16,12 L90,12", "none", L.WHITE, 4)))


def guide_finger_svg() -> str:
    """The marker of the guides: a cat's paw under a bold arrow pointing up at the spot."""
    return svg_document(120, 120, (
        svg.path("M60,6 L92,40 L74,40 L74,56 L46,56 L46,40 L28,40Z", L.BUTTER, L.LINE, 5)
        + svg.path("M56,16 L40,33", "none", L.WHITE, 4, 'opacity="0.8"')
        + svg.ellipse(60, 92, 30, 24, L.PAPER, L.LINE, 5)
        + svg.ellipse(34, 70, 11, 12, L.PAPER, L.LINE, 4.5)
        + svg.ellipse(52, 62, 11, 12, L.PAPER, L.LINE, 4.5)
        + svg.ellipse(70, 62, 11, 12, L.PAPER, L.LINE, 4.5)
        + svg.ellipse(87, 70, 11, 12, L.PAPER, L.LINE, 4.5)
        + svg.ellipse(60, 96, 15, 11, L.PINK)
        + "".join(svg.ellipse(x, y, 5, 5.5, L.PINK)
                  for x, y in ((34, 71), (52, 63), (70, 63), (87, 71)))))


def bell_bg_svg() -> str:
    """The background of the secondary scenes: a light cream with a faint pattern of paws,
    hearts and dots, so the ink-coloured texts read well on it."""
    w, h = 360.0, 640.0
    rng = random.Random(11)
    motifs = []
    step = 60
    for row in range(-1, int(h / step) + 2):
        for col in range(-1, int(w / step) + 2):
            x = col * step + (step / 2 if row % 2 else 0)
            y = row * step
            kind = (row + col) % 3
            if kind == 0:
                motifs.append(L.paw_print(x, y, 14, "#f4dcc6", rng.uniform(-25, 25)))
            elif kind == 1:
                motifs.append(L.heart(x, y, 10, "#f9d9dd"))
            else:
                motifs.append(svg.circle(x, y, 3.2, "#f2e2c4"))
    return svg_document(w, h, (
        svg.defs(svg.linear("paper", [(0, "#fffaf1"), (1, "#fff1df")]))
        + svg.rect(0, 0, w, h, 0, "url(#paper)")
        + "".join(motifs)))


def build(ctx) -> None:
    ctx.svg_to_png("homepage/homepage_bg.png", garden_svg(), 720, 1400)
    ctx.svg_to_png("homepage/homepage_bg_wide.png", garden_svg(WIDE_MARGIN), 1030, 1400)
    ctx.svg_to_png("homepage/homepage_cloud.png", cloud_svg(), 144, 84)
    ctx.svg_to_png("homepage/homepage_butterfly_open.png", butterfly_svg(True), 80, 64)
    ctx.svg_to_png("homepage/homepage_butterfly_shut.png", butterfly_svg(False), 80, 64)
    ctx.svg_to_png("homepage/homepage_house.png", house_svg(), 336, 350)
    ctx.svg_to_png("homepage/homepage_placehold.png", placehold_svg(), 128, 128)
    ctx.svg_to_png("homepage/homepage_foodbtn.png", foodbtn_svg(), 128, 128)
    ctx.svg_to_png("homepage/homepage_bell.png", bell_svg(), 128, 128)
    ctx.svg_to_png("homepage/homepage_book.png", book_svg(), 128, 128)
    ctx.svg_to_png("homepage/homepage_needRest.png", need_rest_svg(), 260, 64)
    ctx.svg_to_png("homepage/homepage_guidefinger.png", guide_finger_svg(), 120, 120)
    ctx.svg_to_png("homepage/homepage_bellBG.png", bell_bg_svg(), 720, 1280)
