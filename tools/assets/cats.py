"""The cat pictures: one still picture per cat, the placeholders, the hidden cat of the cat book,
and the idle-animation sheets."""
from assetlib import svg_document

from assets.cat_drawing import OUTLINE, circle, draw_cat, ellipse, idle_pose, lighter, path
from assets.cat_looks import ANIMATIONS, HIDDEN, LOOKS, MIRELO, picture_path

PICTURE_SIZE = 360
FRAME_SIZE = 300


def cat_document(body: str, size: int) -> str:
    return svg_document(size, size, body, "0 0 100 100")


def question_mark(colour: str) -> str:
    hook = "M 44 34.5 Q 44 27.5 50 27.5 Q 56.5 27.5 56.5 33.5 Q 56.5 37.5 51.5 39.5 " \
           "Q 50 40.5 50 43.5 L 50 45"
    return path(hook, stroke=colour, width=4.2) + circle(50, 52, 2.6, colour)


def mystery_cat(look, uid: str) -> str:
    return draw_cat(look, uid=uid) + question_mark("#ffffff")


def empty_cushion() -> str:
    cloth = "#f3e6d8"
    return (ellipse(50, 86, 40, 12, cloth, OUTLINE)
            + ellipse(50, 82, 31, 7.5, lighter(cloth, 0.45), extra=' opacity="0.8"')
            + path("M 14 84 Q 10 80 13 77 M 86 84 Q 90 80 87 77", stroke=OUTLINE, width=1.2)
            + circle(50, 86, 1.6, "#d8c2ab"))


def build(ctx) -> None:
    for pid, look in LOOKS.items():
        ctx.svg_to_png(picture_path(pid), cat_document(draw_cat(look, uid=f"p{pid}"),
                                                       PICTURE_SIZE), PICTURE_SIZE, PICTURE_SIZE)
    ctx.svg_to_png("pet/catMirelo.png", cat_document(mystery_cat(MIRELO, "mirelo"),
                                                     PICTURE_SIZE), PICTURE_SIZE, PICTURE_SIZE)
    ctx.svg_to_png("pet/catEmpty.png", cat_document(empty_cushion(), PICTURE_SIZE),
                   PICTURE_SIZE, PICTURE_SIZE)
    ctx.svg_to_png("catbook/catbookQout.png", cat_document(mystery_cat(HIDDEN, "hidden"),
                                                           PICTURE_SIZE),
                   PICTURE_SIZE, PICTURE_SIZE)
    for pid, animation in ANIMATIONS.items():
        ctx.sheet(animation.sheet, idle_frames(pid, animation))


def idle_frames(pid: int, animation) -> list:
    frames = []
    for index in range(animation.frames):
        pose = idle_pose(index, animation.frames, animation.sway, animation.bounce)
        body = draw_cat(LOOKS[pid], pose, uid=f"a{pid}f{index}")
        frames.append((f"cat{pid}F{index + 1}.png", cat_document(body, FRAME_SIZE),
                       FRAME_SIZE, FRAME_SIZE))
    return frames
