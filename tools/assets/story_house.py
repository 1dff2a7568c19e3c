"""The story house: the table the speaking cat sits at, a notice on the wall, a window, and the
dark border behind the story's light text."""
from assetlib import svg_document
from assets import look as L
from assets import svg


def table_svg() -> str:
    """A long wooden table across the screen with a lace cloth; a teacup and a flower pot sit
    at its right end, leaving the left free for the cat."""
    w, h = 600.0, 163.0
    scallops = "".join(svg.circle(60 + i * 30, 58, 15, L.WHITE, L.LINE_SOFT, 3) for i in range(17))
    return svg_document(w, h, (
        svg.rect(40, 90, 24, 80, 6, L.WOOD_DARK, L.LINE, 5)
        + svg.rect(536, 90, 24, 80, 6, L.WOOD_DARK, L.LINE, 5)
        + svg.rect(14, 30, 572, 40, 16, L.WOOD, L.LINE, 5)
        + svg.rect(44, 34, 512, 30, 8, L.PAPER, L.LINE_SOFT, 3)
        + scallops
        + svg.rect(44, 34, 512, 24, 6, L.PAPER)
        + svg.path("M56,46 L544,46", "none", "#f6c9d2", 4, 'stroke-dasharray="10 10"')
        + svg.path("M20,74 L580,74", "none", "#c98d5c", 6)
        + svg.rect(14, 66, 572, 24, 10, L.WOOD_DARK, L.LINE, 5)
        # teacup with steam
        + svg.path("M436,36 L484,36 Q482,60 460,62 Q438,60 436,36Z", L.WHITE, L.LINE, 4)
        + svg.path("M484,40 Q496,40 494,50 Q490,56 480,54", "none", L.LINE, 4)
        + svg.ellipse(460, 64, 30, 5, L.PINK, L.LINE, 3)
        + L.heart(460, 48, 10, L.ROSE)
        + svg.path("M452,28 Q446,18 454,10 M466,28 Q460,18 468,10", "none", "#d9c2b4", 4)
        # flower pot
        + svg.path("M520,40 L550,40 L546,62 L524,62Z", L.CORAL, L.LINE, 4)
        + svg.path("M535,40 L535,18", "none", "#6fae6a", 4)
        + "".join(svg.circle(535 + dx, 14 + dy, 6, L.BUTTER, L.LINE, 2.5)
                  for dx, dy in ((-7, 0), (7, 0), (0, -7), (0, 7)))
        + svg.circle(535, 14, 4, L.CORAL)))


def post_svg() -> str:
    """A little notice pinned on the wall: a card with a paw and a few lines."""
    w, h = 120.0, 146.0
    return svg_document(w, h, (
        svg.rect(10, 18, 100, 120, 12, "#e7c39a", L.LINE, 5)
        + svg.rect(20, 28, 80, 100, 8, L.PAPER, L.LINE_SOFT, 3,
                   'transform="rotate(-3 60 78)"')
        + L.paw_print(60, 64, 30, L.ROSE, -8)
        + svg.path("M34,98 L86,96 M34,110 L76,108", "none", L.LINE_SOFT, 4)
        + svg.circle(60, 20, 9, L.CORAL, L.LINE, 4)
        + L.shine(54, 14, 4, 3, 0.9)))


def window_svg() -> str:
    """An arched window with a starry evening sky and tied-back curtains."""
    w, h = 160.0, 215.0
    return svg_document(w, h, (
        svg.defs(svg.linear("dusk", [(0, "#8fb8ea"), (1, "#f9c7cf")]))
        + svg.path("M20,200 L20,80 Q20,14 80,14 Q140,14 140,80 L140,200Z", "url(#dusk)", L.LINE,
                   6)
        + svg.circle(108, 56, 12, "#fff4c4")
        + svg.circle(114, 52, 10, "#b6cdf0")
        + "".join(L.star(x, y, r, L.WHITE, inner_ratio=0.45)
                  for x, y, r in ((50, 50, 5), (72, 86, 4), (100, 110, 5), (46, 120, 3.5)))
        + svg.path("M80,16 L80,200 M20,110 L140,110", "none", L.WOOD, 7)
        + svg.path("M20,200 L20,80 Q20,14 80,14 Q140,14 140,80 L140,200Z", "none", L.LINE, 6)
        + svg.path("M12,20 Q40,90 18,150 Q10,170 10,200 L8,200 L8,20Z", L.PINK, L.LINE, 4)
        + svg.path("M148,20 Q120,90 142,150 Q150,170 150,200 L152,200 L152,20Z", L.PINK, L.LINE,
                   4)
        + svg.rect(4, 10, 152, 12, 6, L.WOOD_DARK, L.LINE, 4)
        + svg.rect(6, 196, 148, 14, 6, L.WOOD, L.LINE, 4)))


def border_svg() -> str:
    """The story text box: a dark plum panel with a soft light inner line and a paw in the
    corner; the light story text reads well on it."""
    w, h = 600.0, 333.0
    return svg_document(w, h, (
        svg.rect(8, 14, w - 16, h - 22, 36, "#3e2c36", extra='opacity="0.35"')
        + svg.rect(8, 8, w - 16, h - 22, 36, "#5b4152", L.LINE, 6)
        + svg.rect(22, 22, w - 44, h - 50, 26, "none", "#8d6e80", 3, 'stroke-dasharray="12 10"')
        + L.paw_print(w - 52, h - 48, 26, "#7a5d6e", 12)
        + L.heart(46, 44, 14, "#7a5d6e")))


def next_cue_svg() -> str:
    """The small light arrow in the text box's corner that says a tap goes on with the story."""
    w, h = 60.0, 52.0
    arrow = "M10,12 Q10,6 16,6 L44,6 Q50,6 50,12 Q50,15 47,19 L33,40 Q30,45 27,40 L13,19 " \
            "Q10,15 10,12Z"
    return svg_document(w, h, (
        svg.path(arrow, "#3e2c36", extra='opacity="0.35" transform="translate(0 4)"')
        + svg.path(arrow, "#fff4e4", L.LINE_SOFT, 3)
        + L.shine(22, 13, 6, 3, 0.8)))


def build(ctx) -> None:
    ctx.svg_to_png("storyHouse/story_table.png", table_svg(), 600, 163)
    ctx.svg_to_png("storyHouse/story_post.png", post_svg(), 120, 146)
    ctx.svg_to_png("storyHouse/story_window.png", window_svg(), 160, 215)
    ctx.svg_to_png("storyHouse/story_border.png", border_svg(), 600, 333)
    ctx.svg_to_png("storyHouse/story_next.png", next_cue_svg(), 60, 52)
