"""The app icons: Soya's face, the first cat to visit the garden, on a warm sky-blue plate with a
soft glow behind the head, as on the game's art.

- icons/icon-<N>.png for N = 16, 32, 48, 64, 128, 256, 192, 512: a rounded plate with
  see-through corners, for the desktop window and launchers and the browser's manifest;
- icons/icon-180.png: the same, full bleed, for the phones that round the corners themselves
  (and show black where a picture is see-through);
- icons/icon-maskable-512.png: full bleed, the face inside the central circle of 80% of the side
  that every launcher's mask keeps.
"""
from assetlib import svg_document

from assets import svg
from assets.cat_drawing import Pose, draw_head
from assets.cat_looks import LOOKS
from assets.cat_shapes import Layers

SIZES = (16, 32, 48, 64, 128, 180, 192, 256, 512)
FULL_BLEED = (180,)
FACE = LOOKS[2]
# The face in the cat's 100-unit box: whiskers and ear tips included.
FACE_BOX = (14.0, 10.0, 72.0, 57.0)  # x, y, w, h
SKY_TOP, SKY_BOTTOM = "#bfe6fb", "#8fcdf0"


def plate(size: float, corner: float) -> str:
    return (svg.defs(svg.linear("plate", [(0, SKY_TOP), (1, SKY_BOTTOM)]),
                     svg.radial("glow", [(0, "#fff6dc", 0.95), (0.6, "#fff6dc", 0.5),
                                         (1, "#fff6dc", 0)]))
            + svg.rect(0, 0, size, size, corner, "url(#plate)")
            + svg.circle(size / 2, size * 0.48, size * 0.42, "url(#glow)"))


def face(size: float, share: float) -> str:
    """The face scaled to share of the icon's side, centred a little low, as the ears take the
    top."""
    x, y, w, h = FACE_BOX
    scale = size * share / w
    left = (size - w * scale) / 2 - x * scale
    top = (size - h * scale) / 2 - y * scale + size * 0.02
    head = draw_head(FACE, Pose(), "icon", Layers())
    return svg.group(head, f"translate({left:g} {top:g}) scale({scale:g})")


def icon(size: int, corner_share: float, face_share: float) -> str:
    return svg_document(size, size, plate(size, size * corner_share) + face(size, face_share))


def build(ctx) -> None:
    for size in SIZES:
        corner = 0.0 if size in FULL_BLEED else 0.22
        ctx.svg_to_png(f"icons/icon-{size}.png", icon(size, corner, 0.84), size, size)
    # The safe circle has a radius of 40% of the side; the face box's corners stay inside it.
    ctx.svg_to_png("icons/icon-maskable-512.png", icon(512, 0.0, 0.62), 512, 512)
