"""The kitchen: ingredient icons and their unit pictures, the kitchen's buttons, the result
panel, the six dishes and the sad steamed bun of a failed try."""
from assetlib import svg_document
from assets import look as L
from assets import svg

# Units not bought yet are drawn as pale ghosts, readable on the kitchen's blue ingredient bars.
GHOST = 'fill="#ffffff" fill-opacity="0.35" stroke="#ffffff" stroke-width="4" ' \
        'stroke-dasharray="8 6" stroke-linejoin="round" stroke-linecap="round"'


def _doc(body, size=100) -> str:
    return svg_document(size, size, body)


# Ingredient icons -------------------------------------------------------------------------------

def milk_icon() -> str:
    return _doc(
        L.shadow(50, 92, 30, 5)
        + svg.path("M30,34 L38,20 L62,20 L70,34 L70,88 Q70,92 66,92 L34,92 Q30,92 30,88Z",
                   L.WHITE, L.LINE, 4)
        + svg.rect(36, 8, 28, 14, 4, "#8ec5f0", L.LINE, 4)
        + svg.path("M30,52 Q40,46 50,52 T70,52 L70,80 L30,80Z", "#cfe8fb")
        + svg.rect(38, 56, 24, 20, 6, "#8ec5f0", L.LINE_SOFT, 2)
        + svg.ellipse(50, 66, 6, 4.5, L.WHITE)
        + svg.circle(46, 65, 1.2, L.LINE) + svg.circle(54, 65, 1.2, L.LINE)
        + L.shine(35, 38, 6, 24, 0.8))


def milk_cup(full: bool) -> str:
    glass = "M26,20 L74,20 L68,86 Q67,92 61,92 L39,92 Q33,92 32,86Z"
    if not full:
        return _doc(f'<path d="{glass}" {GHOST}/>')
    return _doc(
        svg.path(glass, "#eef7ff", L.LINE, 4)
        + svg.path("M29,40 Q40,34 50,40 T71,40 L68,86 Q67,90 61,90 L39,90 Q33,90 32,86Z",
                   L.WHITE, L.LINE_SOFT, 2)
        + L.shine(34, 46, 4, 30, 0.9)
        + svg.circle(60, 30, 5, L.WHITE, L.LINE_SOFT, 2))


def egg_icon() -> str:
    return _doc(
        L.shadow(50, 90, 36, 6)
        + svg.path("M32,86 Q12,84 14,58 Q16,30 34,28 Q52,30 52,58 Q52,84 32,86Z", "#fff6e8",
                   L.LINE, 4)
        + svg.path("M66,88 Q46,86 48,60 Q50,26 68,24 Q86,26 86,60 Q86,86 66,88Z", "#ffe5c6",
                   L.LINE, 4)
        + L.shine(24, 40, 6, 14, 0.9) + L.shine(58, 36, 6, 14, 0.9)
        + svg.path("M10,80 Q50,100 90,80 L86,92 Q50,104 14,92Z", L.WOOD, L.LINE, 4))


def egg_unit(full: bool) -> str:
    if not full:
        return _doc('<path d="M50,90 Q20,90 22,58 Q24,14 50,12 Q76,14 78,58 Q80,90 50,90Z" '
                    f'{GHOST}/>')
    return _doc(
        svg.path("M18,56 L26,48 L34,56 L42,46 L50,56 L58,46 L66,56 L74,48 L82,56 Q84,90 50,90 "
                 "Q16,90 18,56Z", "#fff3e2", L.LINE, 4)
        + svg.ellipse(50, 40, 26, 16, L.WHITE, L.LINE_SOFT, 3)
        + svg.circle(50, 40, 11, "#ffc23d", L.LINE, 3)
        + svg.circle(46, 36, 3, L.WHITE, extra='opacity="0.8"')
        + svg.path("M30,20 L34,10 L40,18 L46,8", "none", L.LINE, 3.5))


def sugar_icon() -> str:
    return _doc(
        L.shadow(50, 92, 32, 5)
        + svg.rect(24, 34, 52, 56, 14, "#fffefb", L.LINE, 4)
        + svg.rect(20, 22, 60, 16, 8, L.PINK, L.LINE, 4)
        + svg.rect(32, 50, 36, 24, 6, "#ffe1e7", L.LINE_SOFT, 2)
        + "".join(svg.rect(x, y, 7, 7, 1.5, L.WHITE, L.LINE_SOFT, 1.5)
                  for x, y in ((38, 56), (47, 60), (56, 55)))
        + L.shine(30, 42, 5, 20, 0.9))


def sugar_scoop(full: bool) -> str:
    bowl = "M14,44 L66,44 Q66,76 40,78 Q14,76 14,44Z"
    handle = "M64,52 L92,30"
    if not full:
        return _doc(f'<path d="{bowl}" {GHOST}/>'
                    '<path d="M64,52 L92,30" fill="none" stroke="#ffffff" stroke-width="7" '
                    'stroke-linecap="round" stroke-opacity="0.6"/>')
    heap = "".join(svg.rect(x, y, 9, 9, 2, L.WHITE, L.LINE_SOFT, 1.6)
                   for x, y in ((18, 34), (28, 28), (38, 24), (48, 30), (54, 36), (33, 37),
                                (43, 38)))
    return _doc(
        svg.path(handle, "none", L.LINE, 12) + svg.path(handle, "none", "#ffb7c5", 6)
        + heap
        + svg.path(bowl, "#cfd9e8", L.LINE, 4)
        + svg.path("M20,50 Q24,66 36,70", "none", L.WHITE, 4, 'opacity="0.8"'))


def chocolate_icon() -> str:
    return _doc(
        L.shadow(50, 92, 34, 5)
        + svg.group(
            svg.rect(22, 14, 56, 76, 8, L.CHOCO, L.LINE, 4)
            + "".join(svg.rect(28 + c * 24, 20 + r * 22, 20, 18, 4, "#a66e4c", L.CHOCO_DARK, 2)
                      for r in range(2) for c in range(2))
            + svg.path("M22,56 L78,56 L78,82 Q78,90 70,90 L30,90 Q22,90 22,82Z", L.CORAL, L.LINE,
                       4)
            + svg.path("M22,56 L34,64 L46,56 L58,64 L70,56 L78,62", "none", L.LINE, 3)
            + L.heart(50, 76, 14, L.WHITE),
            "rotate(-8 50 50)"))


def chocolate_unit(full: bool) -> str:
    if not full:
        return _doc(f'<rect x="18" y="18" width="64" height="64" rx="10" {GHOST}/>')
    return _doc(
        svg.rect(18, 22, 64, 64, 10, L.CHOCO_DARK, L.LINE, 4)
        + svg.rect(18, 16, 64, 62, 10, L.CHOCO, L.LINE, 4)
        + svg.rect(28, 26, 44, 42, 8, "#a66e4c", L.CHOCO_DARK, 2.5)
        + L.shine(32, 30, 12, 10, 0.5))




# Buttons --------------------------------------------------------------------------------

def close_button(fill: str) -> str:
    return _doc(
        svg.circle(50, 53, 44, "#e8b9a3", L.LINE, 5)
        + svg.circle(50, 49, 42, fill, L.LINE, 5)
        + svg.path("M35,34 L65,64 M65,34 L35,64", "none", L.LINE, 13)
        + svg.path("M35,34 L65,64 M65,34 L35,64", "none", L.WHITE, 6)
        + L.shine(24, 24, 14, 12, 0.7))


def reset_button(pressed: bool) -> str:
    shift = 4 if pressed else 0
    fill = "#ffb69a" if pressed else L.PEACH
    ring = (f"M{50 + 22},{49 + shift} A22,22 0 1 1 {50 + 8},{28 + shift}")
    return _doc(
        ("" if pressed else svg.circle(50, 54, 44, "#e8b9a3", L.LINE, 5))
        + svg.circle(50, 49 + shift, 42, fill, L.LINE, 5)
        + svg.path(ring, "none", L.LINE, 12) + svg.path(ring, "none", L.WHITE, 6)
        + svg.path(f"M52,{16 + shift} L68,{28 + shift} L50,{38 + shift}Z", L.WHITE, L.LINE, 3.5)
        + ("" if pressed else L.shine(22, 26, 12, 10, 0.7)))


def arrow(pointing_right: bool) -> str:
    body = (svg.circle(50, 50, 44, L.BUTTER, L.LINE, 5)
            + svg.path("M40,26 L66,50 L40,74", "none", L.LINE, 14)
            + svg.path("M40,26 L66,50 L40,74", "none", L.WHITE, 7)
            + L.shine(22, 24, 12, 10, 0.7))
    return _doc(body if pointing_right else svg.group(body, "translate(100,0) scale(-1,1)"))


def _flame(x, y, s) -> str:
    return (svg.path(f"M{x},{y + 12 * s} Q{x - 11 * s},{y + 10 * s} {x - 9 * s},{y - 2 * s} "
                     f"Q{x - 6 * s},{y - 10 * s} {x},{y - 16 * s} Q{x + 2 * s},{y - 6 * s} "
                     f"{x + 7 * s},{y - 6 * s} Q{x + 11 * s},{y + 10 * s} {x},{y + 12 * s}Z",
                     "#ff9e5e", L.LINE, 3.5)
            + svg.path(f"M{x},{y + 9 * s} Q{x - 5 * s},{y + 8 * s} {x - 4 * s},{y + 2 * s} "
                       f"Q{x - 2 * s},{y - 3 * s} {x},{y - 6 * s} Q{x + 5 * s},{y + 2 * s} "
                       f"{x},{y + 9 * s}Z", "#ffe08a"))


def _snowflake(x, y, s) -> str:
    arms = []
    for a in (0, 60, 120):
        arms.append(f'<g transform="rotate({a} {x} {y})">'
                    f'<path d="M{x},{y - 14 * s} L{x},{y + 14 * s} M{x - 5 * s},{y - 10 * s} '
                    f'L{x},{y - 6 * s} L{x + 5 * s},{y - 10 * s} M{x - 5 * s},{y + 10 * s} '
                    f'L{x},{y + 6 * s} L{x + 5 * s},{y + 10 * s}" fill="none" '
                    f'stroke="{{c}}" stroke-width="{{w}}" stroke-linecap="round" '
                    f'stroke-linejoin="round"/></g>')
    under = "".join(a.replace("{c}", L.LINE).replace("{w}", f"{6 * s:g}") for a in arms)
    over = "".join(a.replace("{c}", L.WHITE).replace("{w}", f"{2.6 * s:g}") for a in arms)
    return under + over


def cook_button(kind: str, label: str, pressed: bool) -> str:
    """Bake (warm orange) or freeze (icy blue): a candy button with an icon and its word. The
    pressed picture serves both languages, so it shows the icon alone."""
    w, h = 224.0, 96.0
    fill, dark = ("#ffc38a", "#f0965a") if kind == "bake" else ("#a9dcfa", "#6fb4e6")
    body = L.button(w, h, fill, dark, pressed=pressed, ident=kind)
    top = h * 0.09 if pressed else 0
    mid = 4.5 + top + (h - h * 0.09 - 9) / 2
    icon = _flame if kind == "bake" else _snowflake
    if pressed:
        return svg_document(w, h, body + icon(w / 2, mid, 1.9))
    size = 38 if len(label) <= 2 else (32 if len(label) <= 4 else 28)
    return svg_document(w, h, (
        body + icon(44, mid, 1.5)
        + L.text(132, mid + 1, label, size, L.WHITE,
                 extra=f'stroke="{L.LINE}" stroke-width="7" paint-order="stroke"')))


def result_panel() -> str:
    """The kitchen's result card, 120 x 120 points: room for two lines of black text at the top
    (the message is centred 15 points below the card's top and may take two lines), a soft halo
    behind the dish, and the next button below."""
    s = 400.0
    rays = "".join(svg.path(f"M200,183 L{200 + 150 * dx:.0f},{183 + 150 * dy:.0f}", "none",
                            "#fff0c8", 14)
                   for dx, dy in ((1, 0), (0.71, 0.71), (0, 1), (-0.71, 0.71), (-1, 0),
                                  (-0.71, -0.71), (0, -1), (0.71, -0.71)))
    return svg_document(s, s, (
        svg.defs(svg.radial("halo", [(0, "#fff6d6"), (0.7, "#fff6d6", 0.6), (1, "#fff6d6", 0)]),
                 svg.linear("card", [(0, "#fffdf7"), (1, "#fff1dd")]))
        + svg.rect(8, 16, 384, 376, 46, "#efcdb0", L.LINE, 6)
        + svg.rect(8, 8, 384, 376, 46, "url(#card)", L.LINE, 6)
        + svg.rect(36, 13, 328, 74, 24, "#ffffff", L.LINE_SOFT, 3)
        + rays + svg.circle(200, 183, 112, "url(#halo)")
        + "".join(L.star(x, y, 10, L.BUTTER, L.LINE_SOFT, 2)
                  for x, y in ((62, 120), (340, 140), (76, 300), (330, 310)))))


# Dishes --------------------------------------------------------------------------------

def _plate(cx=100, cy=160, rx=84, ry=26) -> str:
    return (L.shadow(cx, cy + 14, rx, ry * 0.6)
            + svg.ellipse(cx, cy, rx, ry, L.WHITE, L.LINE, 5)
            + svg.ellipse(cx, cy - 2, rx * 0.72, ry * 0.62, "#f3eee6"))


def _dish(body) -> str:
    return svg_document(200, 200, body)


def tiramisu() -> str:
    layers = [("#f2e3c6", 0), ("#8f5b3d", 1), ("#fff3dc", 2), ("#8f5b3d", 3), ("#fff3dc", 4)]
    parts = [_plate()]
    top, bottom = 76, 150
    parts.append(svg.path(f"M36,{top} L164,{top} L164,{bottom} Q164,156 158,156 L42,156 "
                          f"Q36,156 36,{bottom}Z", "#fff3dc", L.LINE, 5))
    step = (bottom - top) / 5
    for color, i in layers:
        y = top + i * step
        parts.append(svg.rect(38, y + 2, 124, step - 2, 0, color))
    parts.append(svg.path(f"M36,{top} L164,{top} L164,{bottom} Q164,156 158,156 L42,156 "
                          f"Q36,156 36,{bottom}Z", "none", L.LINE, 5))
    parts.append(svg.rect(32, 62, 136, 18, 9, "#b07a55", L.LINE, 5))
    parts.extend(svg.circle(x, 66, 3, "#7a4a30") for x in (52, 76, 98, 124, 148))
    parts.append(svg.path("M96,38 Q106,50 100,62", "none", L.LINE, 4))
    parts.append(svg.path("M98,40 Q120,30 126,44 Q114,54 98,40Z", "#8fd19e", L.LINE, 3.5))
    parts.append(svg.circle(94, 54, 10, "#ff7f8e", L.LINE, 4))
    parts.append(L.shine(88, 48, 4, 4, 0.9))
    return _dish("".join(parts))


def macaron() -> str:
    def one(cx, cy, s, shell, cream, tilt):
        return svg.group(
            svg.ellipse(0, 12 * s, 40 * s, 16 * s, shell, L.LINE, 4.5)
            + svg.rect(-38 * s, -2 * s, 76 * s, 12 * s, 6 * s, cream, L.LINE, 4)
            + svg.path(f"M{-40 * s},{-6 * s} Q0,{-40 * s} {40 * s},{-6 * s} Q0,{6 * s} "
                       f"{-40 * s},{-6 * s}Z", shell, L.LINE, 4.5)
            + svg.path(f"M{-36 * s},{-4 * s} L{36 * s},{-4 * s}", "none", L.LINE_SOFT, 3,
                       'stroke-dasharray="3 5"')
            + L.shine(-24 * s, -26 * s, 16 * s, 8 * s, 0.7),
            f"translate({cx},{cy}) rotate({tilt})")
    return _dish(_plate() + one(66, 128, 0.95, "#bfe8c8", "#fff6e0", -8)
                 + one(136, 128, 0.95, "#d8c8f4", "#fff6e0", 8)
                 + one(100, 82, 1.0, "#ffc1cc", "#fffaf0", 0))


def galaxy() -> str:
    """Toamasina, the galaxy dessert: a glossy violet-blue dome full of stars."""
    stars = "".join(L.star(x, y, r, L.WHITE, inner_ratio=0.45)
                    for x, y, r in ((74, 96, 5), (112, 74, 4), (128, 112, 6), (90, 124, 3.5),
                                    (140, 88, 3), (62, 122, 3)))
    return _dish(
        svg.defs(svg.linear("gal", [(0, "#8c7ee6"), (0.5, "#6b8fe0"), (1, "#c59be8")], 0, 0, 1, 1))
        + _plate()
        + svg.path("M30,150 Q30,44 100,44 Q170,44 170,150Z", "url(#gal)", L.LINE, 5)
        + svg.path("M44,118 Q80,96 100,110 T156,104", "none", "#ffc1e3", 6, 'opacity="0.8"')
        + stars
        + svg.rect(26, 142, 148, 14, 7, "#ffd6ea", L.LINE, 4)
        + L.shine(52, 62, 24, 30, 0.7)
        + svg.circle(100, 40, 9, L.BUTTER, L.LINE, 4))


def cotton_ice_cream() -> str:
    """Cotton ice cream: fluffy shaved ice heaped like a cloud in a bowl."""
    fluff = "".join(svg.circle(x, y, r, c, L.LINE, 4.5) for x, y, r, c in
                    ((62, 92, 30, "#fff3f6"), (138, 92, 30, "#eef8ff"), (100, 66, 36, "#fffafc"),
                     (80, 110, 26, "#fde3ea"), (122, 110, 26, "#e5f3ff")))
    cover = "".join(svg.circle(x, y, r - 2.5, c) for x, y, r, c in
                    ((62, 92, 30, "#fff3f6"), (138, 92, 30, "#eef8ff"), (100, 66, 36, "#fffafc"),
                     (80, 110, 26, "#fde3ea"), (122, 110, 26, "#e5f3ff")))
    return _dish(
        L.shadow(100, 170, 70, 9)
        + fluff + cover
        + svg.path("M30,116 L170,116 Q164,164 100,166 Q36,164 30,116Z", "#a9dcfa", L.LINE, 5)
        + svg.path("M44,128 Q100,140 156,128", "none", L.WHITE, 5, 'opacity="0.8"')
        + svg.circle(100, 34, 10, "#ff7f8e", L.LINE, 4)
        + svg.path("M100,24 Q104,14 112,12", "none", L.LINE, 3.5)
        + L.shine(84, 48, 10, 8, 0.9))


def coco_banana() -> str:
    """Coco banana: a banana boat with cocoa sauce and a scoop of cream."""
    return _dish(
        _plate(100, 150, 88, 26)
        + svg.path("M26,120 Q100,170 176,110 Q180,104 172,104 Q100,140 32,108 Q24,108 26,120Z",
                   "#ffe07a", L.LINE, 5)
        + svg.path("M36,110 Q100,134 168,104 Q150,96 100,108 Q62,112 36,110Z", "#fff4c2", L.LINE,
                   4)
        + svg.path("M44,110 L58,100 L70,114 L84,102 L96,116 L110,102 L124,114 L138,100 L152,110",
                   "none", L.CHOCO, 7)
        + svg.circle(72, 92, 16, "#fff8ee", L.LINE, 4)
        + svg.circle(128, 90, 16, "#ffe1e7", L.LINE, 4)
        + svg.circle(100, 82, 20, "#a66e4c", L.LINE, 4.5)
        + svg.circle(100, 56, 8, "#ff7f8e", L.LINE, 3.5)
        + svg.path("M176,110 L184,102", "none", L.LINE, 5)
        + L.shine(90, 70, 8, 6, 0.8))


def creme_brulee() -> str:
    """Crème brûlée: a ramekin with a caramelised top, cracked by a spoon."""
    return _dish(
        L.shadow(100, 168, 74, 10)
        + svg.path("M26,90 L174,90 L166,150 Q164,162 150,162 L50,162 Q36,162 34,150Z", L.WHITE,
                   L.LINE, 5)
        + "".join(svg.path(f"M{x},{98} L{x + 2},{154}", "none", "#e8e0d4", 4)
                  for x in (46, 66, 86, 106, 126, 146))
        + svg.ellipse(100, 90, 76, 22, "#f7f3ec", L.LINE, 5)
        + svg.ellipse(100, 90, 64, 16, "#f0a64a", L.LINE_SOFT, 3)
        + svg.ellipse(92, 86, 30, 6, "#ffc86e", extra='opacity="0.8"')
        + svg.path("M104,84 L114,92 L124,86 M112,92 L110,100", "none", "#b4682a", 2.6)
        + svg.path("M132,40 L118,82", "none", L.LINE, 10) + svg.path("M132,40 L118,82", "none",
                                                                   "#dfe6ee", 5)
        + svg.ellipse(114, 88, 9, 6, "#dfe6ee", L.LINE, 3.5)
        + svg.circle(66, 84, 6, "#ff7f8e", L.LINE, 3)
        + svg.path("M66,78 Q70,70 78,70", "none", "#8fd19e", 4))


def sad_bun() -> str:
    """The dish of a failed try: a little steamed bun looking sad, with a tear."""
    return _dish(
        _plate(100, 158, 84, 24)
        + svg.path("M30,140 Q26,86 70,66 Q86,52 100,46 Q114,52 130,66 Q174,86 170,140 "
                   "Q170,154 150,154 L50,154 Q30,154 30,140Z", "#fffaf2", L.LINE, 5)
        + svg.path("M100,46 Q92,60 84,64 M100,46 Q108,60 116,64 M100,46 L100,62", "none",
                   L.LINE_SOFT, 3.5)
        + svg.path("M70,108 Q78,102 86,108 M114,108 Q122,102 130,108", "none", L.LINE, 4.5)
        + svg.path("M86,130 Q100,120 114,130", "none", L.LINE, 4.5)
        + svg.path("M128,114 Q124,124 128,128 Q134,124 128,114Z", "#9fd0f2", L.LINE, 2.5)
        + svg.ellipse(62, 122, 8, 5, L.PINK) + svg.ellipse(138, 122, 8, 5, L.PINK)
        + svg.path("M40,40 Q48,30 42,20 M156,36 Q164,26 158,16", "none", "#cdd6e0", 4))


def build(ctx) -> None:
    png = ctx.svg_to_png
    png("cooking/cooking_milk.png", milk_icon(), 100, 100)
    png("cooking/cooking_milk_cup_empty.png", milk_cup(False), 80, 80)
    png("cooking/cooking_milk_cup.png", milk_cup(True), 80, 80)
    png("cooking/cooking_egg2.png", egg_icon(), 100, 100)
    png("cooking/cooking_egg.png", egg_unit(False), 80, 80)
    png("cooking/cooking_egg_broke.png", egg_unit(True), 80, 80)
    png("cooking/cooking_sugar.png", sugar_icon(), 100, 100)
    png("cooking/cooking_sugar_scoop_empty.png", sugar_scoop(False), 80, 80)
    png("cooking/cooking_sugar_scoop.png", sugar_scoop(True), 80, 80)
    png("cooking/cooking_chocolate.png", chocolate_icon(), 100, 100)
    png("cooking/cooking_chocolate_empty.png", chocolate_unit(False), 80, 80)
    png("cooking/cooking_chocolate_full.png", chocolate_unit(True), 80, 80)
    # Buttons shown at their own size are drawn for the largest content scale (4.27 px a point).
    png("cooking/cooking_closeButton.png", close_button("#ffd2b0"), 104, 104)
    png("pet/closeButton.png", close_button(L.PINK), 104, 104)
    png("cooking/cooking_reset.png", reset_button(False), 84, 84)
    png("cooking/cooking_reset_select.png", reset_button(True), 84, 84)
    png("cooking/cooking_left.png", arrow(False), 64, 64)
    png("cooking/cooking_right.png", arrow(True), 64, 64)
    for kind, zh, en in (("bake", "烘焙", "Bake"), ("freeze", "冰冻", "Freeze")):
        png(f"cooking/{kind}Button.png", cook_button(kind, zh, False), 224, 96)
        png(f"cooking/{kind}Button_en.png", cook_button(kind, en, False), 224, 96)
        png(f"cooking/{kind}Button_select.png", cook_button(kind, "", True), 224, 96)
    png("cooking/cookSuccessBg.png", result_panel(), 400, 400)
    for name, draw in (("tilamisu", tiramisu), ("macaroon", macaron),
                       ("temaxinglang", galaxy), ("iceCream", cotton_ice_cream),
                       ("cocobanana", coco_banana), ("sugaregg", creme_brulee),
                       ("baozi", sad_bun)):
        png(f"cooking/food_{name}.png", draw(), 240, 240)
