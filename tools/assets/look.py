"""The house style of the game's pictures: one warm pastel palette, soft rounded shapes and a
gentle brown outline, plus the pieces drawn in it that the generators share (text, stars,
shadows, hearts, paw prints, buttons), made of the primitives of assets.svg.

Coordinates are SVG user units; each helper returns an SVG fragment as text."""
from xml.sax.saxutils import escape

from assets.svg import defs, ellipse, group, linear, path, rect, star_path

FONT = "WenQuanYi Micro Hei"

# The palette. Text on light pictures is the game's ink colour (73, 91, 100).
INK = "#495b64"
LINE = "#8a6250"        # outline of every shape
LINE_SOFT = "#b58d78"
CREAM = "#fff7e8"
PAPER = "#fffbf3"
PEACH = "#ffd2b0"
CORAL = "#ff9a84"
PINK = "#ffc1cc"
ROSE = "#f29bb0"
BUTTER = "#ffe49a"
GOLD = "#f6ab35"
MINT = "#c4ecd0"
LEAF = "#93d3a0"
GRASS = "#b2e08f"
GRASS_DEEP = "#8ccb78"
SKY = "#cdeeff"
BLUE = "#9fd0f2"
DEEP_BLUE = "#6fa8dc"
LAVENDER = "#d8c8f4"
LILAC = "#ab90dc"
WOOD = "#e0a871"
WOOD_DARK = "#b97c4e"
CHOCO = "#8f5b3d"
CHOCO_DARK = "#6b4029"
WHITE = "#ffffff"


def text(x, y, content, size, fill=INK, weight="bold", anchor="middle", extra="") -> str:
    """A line of text whose middle lies at y (the baseline is set by hand, since the
    rasteriser does not follow dominant-baseline)."""
    baseline = y + size * 0.36
    return (f'<text x="{x:g}" y="{baseline:g}" font-family="{FONT}" font-size="{size:g}" '
            f'font-weight="{weight}" fill="{fill}" text-anchor="{anchor}" '
            f'{extra}>{escape(content)}</text>')


def star(cx, cy, outer, fill, line=None, width=0.0, inner_ratio=0.5, extra="") -> str:
    """A five-pointed star with slightly rounded tips (round line joins)."""
    return path(star_path(cx, cy, outer, outer * inner_ratio), fill, line, width, extra)


def shadow(cx, cy, rx, ry, opacity=0.18) -> str:
    """A soft ground shadow under an object, without filters: two stacked ellipses."""
    return (ellipse(cx, cy, rx, ry, "#5a3a2a", extra=f'opacity="{opacity * 0.6:g}"')
            + ellipse(cx, cy, rx * 0.75, ry * 0.7, "#5a3a2a", extra=f'opacity="{opacity * 0.6:g}"'))


def shine(x, y, w, h, opacity=0.55) -> str:
    """A small white highlight stroke, the glossy touch on rounded things."""
    return path(f"M{x:g},{y + h:g} Q{x:g},{y:g} {x + w:g},{y:g}", "none", WHITE, max(w, h) * 0.28,
                f'opacity="{opacity:g}"')


def heart(cx, cy, size, fill, line=None, width=0.0, extra="") -> str:
    s = size
    d = (f"M{cx:g},{cy + s * 0.35:g} "
         f"C{cx - s * 0.9:g},{cy - s * 0.25:g} {cx - s * 0.45:g},{cy - s * 0.85:g} "
         f"{cx:g},{cy - s * 0.4:g} "
         f"C{cx + s * 0.45:g},{cy - s * 0.85:g} {cx + s * 0.9:g},{cy - s * 0.25:g} "
         f"{cx:g},{cy + s * 0.35:g}Z")
    return path(d, fill, line, width, extra)


def paw_print(cx, cy, size, fill, rotate=0.0, opacity=1.0) -> str:
    """A cat's paw print: one big pad and four toes."""
    s = size
    parts = [ellipse(0, s * 0.18, s * 0.42, s * 0.34, fill)]
    for tx, ty, r in ((-0.42, -0.28, 0.15), (-0.15, -0.5, 0.16), (0.15, -0.5, 0.16),
                      (0.42, -0.28, 0.15)):
        parts.append(ellipse(tx * s, ty * s, r * s, r * s * 1.2, fill))
    return group("".join(parts), f"translate({cx:g},{cy:g}) rotate({rotate:g})",
                 f'opacity="{opacity:g}"')


def button(w, h, fill, dark, label="", size=0.0, label_fill=WHITE, pressed=False,
           ident="btn") -> str:
    """A rounded candy button filling a w x h box: body, darker rim below, gloss on top.
    Pressed, it sits lower and darker, without its rim."""
    line = max(w, h) * 0.025
    r = min(w, h) * 0.42
    rim = h * 0.09
    top = rim if pressed else 0.0
    body_h = h - rim - line * 2
    parts = [defs(linear(ident, [(0, WHITE, 0.35), (0.5, WHITE, 0.0)]))]
    if not pressed:
        parts.append(rect(line, line + rim, w - line * 2, body_h, r, dark, LINE, line))
    parts.append(rect(line, line + top, w - line * 2, body_h, r, dark if pressed else fill,
                      LINE, line))
    parts.append(rect(line * 2.5, line * 2 + top, w - line * 5, body_h * 0.5, r * 0.8,
                      f"url(#{ident})"))
    if label:
        parts.append(text(w / 2, line + top + body_h / 2, label, size, label_fill,
                          extra=f'stroke="{LINE}" stroke-width="{size * 0.06:g}" '
                                f'paint-order="stroke"'))
    return "".join(parts)
