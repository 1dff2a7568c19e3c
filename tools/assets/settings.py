"""The settings: the gear on the home page, the pill of each control and the little pictures of
what the controls do (sound on and off, language, a copy of the progress kept, a file loaded,
the photo, the load undone)."""
import math

from assetlib import svg_document
from assets import look as L
from assets import svg


def _gear_path(cx, cy, outer, inner, teeth) -> str:
    """A cog: `teeth` flat-topped teeth between the two radii."""
    points = []
    step = 2 * math.pi / teeth
    for tooth in range(teeth):
        start = tooth * step
        for angle, radius in ((start, inner), (start + step * 0.18, outer),
                              (start + step * 0.5, outer), (start + step * 0.68, inner)):
            points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in points) + "Z"


def gear_button_svg() -> str:
    """The home page's settings button, in the round frame of the other home buttons."""
    return svg_document(100, 100, (
        svg.circle(50, 52, 44, L.LAVENDER, L.LINE, 4)
        + svg.circle(50, 48, 36, "#f1ebfc", L.LINE_SOFT, 2.5)
        + svg.path(_gear_path(50, 48, 27, 20, 8), L.WHITE, L.LINE, 3.5)
        + svg.circle(50, 48, 8, L.LILAC, L.LINE, 3)
        + L.shine(30, 24, 14, 10)))


def row_svg() -> str:
    """A control of the settings: a light candy pill with a soft rim below and a gloss on top,
    drawn at 560 x 96 for the 140 x 24 points the game shows it at."""
    w, h, line, rim = 560.0, 96.0, 4.0, 8.0
    body_h = h - rim - line * 2
    return svg_document(w, h, (
        svg.defs(svg.linear("gloss", [(0, L.WHITE, 0.7), (1, L.WHITE, 0.0)]))
        + svg.rect(line, line + rim, w - line * 2, body_h, body_h / 2, "#f0c9a4", L.LINE_SOFT,
                   line)
        + svg.rect(line, line, w - line * 2, body_h, body_h / 2, "#fff0e0", L.LINE_SOFT, line)
        + svg.rect(line * 6, line * 2.5, w - line * 12, body_h * 0.42, body_h * 0.21,
                   "url(#gloss)")))


def _icon(body: str) -> str:
    return svg_document(100, 100, body)


def sound_on_svg() -> str:
    return _icon(_speaker() + svg.path("M66,36 Q76,50 66,64 M76,28 Q92,50 76,72", "none",
                                       L.LINE, 6))


def sound_off_svg() -> str:
    return _icon(_speaker() + svg.path("M66,38 L88,62 M88,38 L66,62", "none", L.CORAL, 7))


def _speaker() -> str:
    return svg.path("M14,38 L32,38 L54,18 L54,82 L32,62 L14,62Z", L.BUTTER, L.LINE, 5)


def language_svg() -> str:
    """A globe with a speech bubble's tail: the game's words in another tongue."""
    return _icon(
        svg.circle(50, 50, 38, L.SKY, L.LINE, 5)
        + svg.ellipse(50, 50, 16, 38, "none", L.LINE, 4)
        + svg.path("M12,50 L88,50 M20,30 Q50,38 80,30 M20,70 Q50,62 80,70", "none", L.LINE, 4))


def save_svg() -> str:
    """An arrow down into a box: a copy kept."""
    return _icon(
        svg.path("M16,56 L16,84 L84,84 L84,56", "none", L.LINE, 6)
        + svg.path("M40,12 L60,12 L60,40 L74,40 L50,66 L26,40 L40,40Z", L.MINT, L.LINE, 5))


def load_svg() -> str:
    """A folder with an arrow coming out of it: a file brought in."""
    return _icon(
        svg.path("M10,30 L38,30 L46,38 L90,38 L90,86 L10,86Z", L.PEACH, L.LINE, 5)
        + svg.path("M50,78 L50,50 M38,62 L50,50 L62,62", "none", L.LINE, 6))


def photo_svg() -> str:
    """A camera."""
    return _icon(
        svg.path("M34,24 L66,24 L72,34 L88,34 Q92,34 92,40 L92,80 Q92,86 86,86 L14,86 "
                 "Q8,86 8,80 L8,40 Q8,34 14,34 L28,34Z", L.PINK, L.LINE, 5)
        + svg.circle(50, 58, 18, L.WHITE, L.LINE, 5)
        + svg.circle(50, 58, 8, L.BLUE)
        + svg.circle(78, 46, 4, L.GOLD))


def undo_svg() -> str:
    """A curled arrow back: the progress as it was before the load."""
    return _icon(
        svg.path("M30,40 L70,40 Q88,40 88,60 Q88,80 70,80 L40,80", "none", L.LINE, 7)
        + svg.path("M34,20 L12,40 L34,60Z", L.BUTTER, L.LINE, 5))


def build(ctx) -> None:
    ctx.svg_to_png("homepage/homepage_settings.png", gear_button_svg(), 128, 128)
    ctx.svg_to_png("settings/settings_row.png", row_svg(), 560, 96)
    for name, drawing in (("sound_on", sound_on_svg), ("sound_off", sound_off_svg),
                          ("language", language_svg), ("save", save_svg), ("load", load_svg),
                          ("photo", photo_svg), ("undo", undo_svg)):
        ctx.svg_to_png(f"settings/settings_{name}.png", drawing(), 64, 64)
