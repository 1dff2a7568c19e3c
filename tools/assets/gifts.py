"""The nine gifts a player sets out for the cats, and the cat book's small book icon."""
from assetlib import svg_document
from assets import look as L
from assets import svg


def _doc(body) -> str:
    return svg_document(100, 100, body)


def dumbbell() -> str:
    def weight(x):
        return (svg.rect(x - 9, 30, 18, 40, 7, L.CORAL, L.LINE, 4)
                + svg.rect(x - 4, 24, 8, 52, 4, "#ff7f6e", L.LINE, 4)
                + L.shine(x - 5, 34, 3, 10, 0.8))
    return _doc(L.shadow(50, 84, 38, 5)
                + svg.group(svg.rect(24, 45, 52, 10, 5, "#cfd9e8", L.LINE, 4)
                            + weight(22) + weight(78), "rotate(-12 50 50)"))


def love_pea() -> str:
    """A green pea pod, open, holding three little hearts."""
    return _doc(
        L.shadow(50, 84, 36, 5)
        + svg.path("M10,56 Q30,30 90,36 Q80,70 36,72 Q16,72 10,56Z", "#a8dc92", L.LINE, 4)
        + svg.path("M16,56 Q36,42 84,42 Q74,62 38,64 Q22,64 16,56Z", "#d9f2c8", L.LINE_SOFT, 2.5)
        + L.heart(32, 56, 14, L.ROSE, L.LINE, 3) + L.heart(50, 53, 15, L.CORAL, L.LINE, 3)
        + L.heart(68, 50, 13, L.ROSE, L.LINE, 3)
        + svg.path("M90,36 Q96,26 92,18", "none", L.LINE, 4)
        + svg.path("M92,22 Q98,16 96,10", "none", "#8fd19e", 3))


def selfie_stick() -> str:
    return _doc(
        L.shadow(50, 88, 30, 4)
        + svg.path("M30,86 L62,34", "none", L.LINE, 10)
        + svg.path("M30,86 L62,34", "none", "#cfd9e8", 4)
        + svg.rect(24, 74, 14, 20, 6, L.LILAC, L.LINE, 4, 'transform="rotate(32 31 84)"')
        + svg.group(svg.rect(46, 10, 36, 50, 8, L.PINK, L.LINE, 4)
                    + svg.rect(51, 16, 26, 36, 4, "#dff3ff", L.LINE_SOFT, 2)
                    + svg.circle(64, 34, 7, L.BUTTER, L.LINE_SOFT, 2)
                    + svg.circle(61, 32, 1.6, L.LINE) + svg.circle(67, 32, 1.6, L.LINE)
                    + svg.path("M60,37 Q64,40 68,37", "none", L.LINE, 2),
                    "rotate(14 64 35)")
        + L.star(22, 22, 8, L.BUTTER, L.LINE, 2.5) + L.star(88, 70, 6, L.BUTTER, L.LINE, 2))


def sand_shovel() -> str:
    return _doc(
        L.shadow(50, 88, 34, 5)
        + svg.path("M20,88 Q14,72 26,70 Q40,66 50,80 Q56,92 40,92Z", L.BUTTER, L.LINE_SOFT, 3)
        + svg.group(
            svg.rect(45, 8, 10, 46, 5, L.WOOD, L.LINE, 4)
            + svg.rect(38, 6, 24, 10, 5, L.WOOD_DARK, L.LINE, 4)
            + svg.path("M32,52 L68,52 L66,76 Q50,94 34,76Z", "#7ec8f0", L.LINE, 4)
            + L.shine(38, 58, 4, 10, 0.8),
            "rotate(28 50 50)"))


def ball() -> str:
    """A beach ball: coloured segments meeting at the poles."""
    segments = "".join(
        svg.path(f"M50,12 Q{50 + bulge},50 50,88 Q{50 + bulge + width},50 50,12Z", color)
        for bulge, width, color in ((-46, 22, L.CORAL), (-24, 22, L.BUTTER), (-2, 22, L.BLUE),
                                    (20, 22, L.MINT)))
    return _doc(
        L.shadow(50, 90, 32, 5)
        + svg.defs('<clipPath id="round"><circle cx="50" cy="50" r="37"/></clipPath>')
        + svg.circle(50, 50, 37, L.WHITE)
        + svg.group(segments, extra='clip-path="url(#round)"')
        + svg.circle(50, 50, 37, "none", L.LINE, 4)
        + svg.ellipse(50, 14, 7, 4, L.WHITE, L.LINE, 3)
        + L.shine(26, 26, 12, 10, 0.8))


def scarf() -> str:
    """A knitted scarf wound into a loop, with its two fringed ends hanging down."""
    ribs = "".join(svg.path(f"M{x},30 Q{x + 2},40 {x},50", "none", "#ff7f6e", 2.5)
                   for x in (22, 32, 42, 58, 68, 78))
    return _doc(
        L.shadow(50, 92, 34, 5)
        + svg.path("M46,50 L40,84 L56,86 L60,52Z", "#ff8a78", L.LINE, 4)
        + svg.path("M58,50 L70,80 L84,74 L70,46Z", L.CORAL, L.LINE, 4)
        + svg.path("M40,84 L38,92 M46,85 L45,93 M52,86 L52,94 M70,80 L70,88 M76,78 L78,85 "
                   "M82,75 L85,82", "none", L.LINE, 3)
        + svg.path("M42,68 L58,70 M64,64 L76,58", "none", L.WHITE, 3.5, 'opacity="0.7"')
        + svg.ellipse(50, 40, 38, 20, L.CORAL, L.LINE, 4)
        + svg.ellipse(50, 36, 20, 7, "#c9705f", L.LINE, 3.5)
        + ribs
        + svg.ellipse(50, 36, 20, 7, "#c9705f", L.LINE, 3.5)
        + svg.path("M20,46 Q50,62 80,46", "none", L.WHITE, 3.5, 'opacity="0.6"'))


def handkerchief() -> str:
    """A square kerchief folded into a triangle, with polka dots and a knot."""
    dots = "".join(svg.circle(x, y, 3.2, L.WHITE) for x, y in
                   ((30, 34), (46, 34), (62, 34), (78, 34), (38, 46), (54, 46), (70, 46),
                    (46, 58), (62, 58), (54, 70)))
    return _doc(
        L.shadow(50, 88, 32, 5)
        + svg.path("M14,26 L86,26 L54,84 Q50,90 46,84Z", L.LILAC, L.LINE, 4)
        + dots
        + svg.path("M14,26 Q8,16 18,14 Q24,22 14,26Z M86,26 Q92,16 82,14 Q76,22 86,26Z",
                   "#c6b0ee", L.LINE, 3.5)
        + svg.path("M18,30 L82,30", "none", L.WHITE, 3, 'stroke-dasharray="4 5" opacity="0.8"'))


def salted_fish() -> str:
    return _doc(
        L.shadow(50, 86, 40, 5)
        + svg.group(
            svg.path("M10,50 Q30,28 62,34 Q74,36 80,44 L94,32 Q90,50 94,68 L80,56 Q72,66 60,68 "
                     "Q30,72 10,50Z", "#cfe0ee", L.LINE, 4)
            + svg.path("M34,40 Q40,50 34,62 M46,38 Q52,50 46,64 M58,38 Q64,50 58,64", "none",
                       "#a9c2d8", 3)
            + svg.circle(22, 47, 4.5, L.WHITE, L.LINE, 2.5) + svg.circle(22, 47, 1.8, L.LINE)
            + svg.path("M12,55 Q16,58 20,56", "none", L.LINE, 2.5)
            + svg.path("M40,32 Q48,22 58,32", "#a9c2d8", L.LINE, 3)
            + "".join(svg.rect(x, y, 3, 3, 0.6, L.WHITE, L.LINE_SOFT, 0.8)
                      for x, y in ((66, 44), (70, 52), (60, 56), (50, 46))),
            "rotate(-10 50 50)"))


def barbell() -> str:
    def plates(x, side):
        return (svg.rect(x - 6, 22, 12, 56, 5, L.LILAC, L.LINE, 4)
                + svg.rect(x + side * 9 - 4, 30, 8, 40, 4, "#c6b0ee", L.LINE, 4))
    return _doc(L.shadow(50, 86, 44, 5)
                + svg.rect(6, 46, 88, 8, 4, "#cfd9e8", L.LINE, 3.5)
                + plates(24, -1) + plates(76, 1)
                + svg.rect(40, 45, 20, 10, 3, "#ffd35e", L.LINE, 3)
                + L.shine(20, 26, 3, 10, 0.8) + L.shine(72, 26, 3, 10, 0.8))


def book_icon() -> str:
    """The cat book's small button that opens a cat's story picture."""
    return _doc(
        svg.rect(12, 14, 76, 74, 12, L.CORAL, L.LINE, 6)
        + svg.rect(22, 14, 62, 64, 8, L.PAPER, L.LINE, 5)
        + svg.path("M22,14 L22,88", "none", L.LINE, 5)
        + L.paw_print(54, 48, 26, L.ROSE)
        + svg.path("M70,14 L70,34 L76,28 L82,34 L82,14", "#ffd35e", L.LINE, 3.5))


GIFTS = [dumbbell, love_pea, selfie_stick, sand_shovel, ball, scarf, handkerchief, salted_fish,
         barbell]


def build(ctx) -> None:
    for gid, draw in enumerate(GIFTS, start=1):
        ctx.svg_to_png(f"gift/gift{gid}.png", draw(), 200, 200)
    ctx.svg_to_png("catbook/catbookBook.png", book_icon(), 64, 64)
