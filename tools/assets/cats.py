"""The cat pictures: one still picture per cat, the placeholders, the hidden cat of the cat book,
and the idle-animation sheets."""
from assetlib import svg_document

from assets.cat_drawing import Pose, draw_cat, idle_pose
from assets.cat_shapes import OUTLINE, circle, ellipse, path
from assets.cat_looks import ANIMATIONS, HIDDEN, LOOKS, MIRELO, life_sheet_path, picture_path

PICTURE_SIZE = 360
FRAME_SIZE = 300


def cat_document(body: str, size: int) -> str:
    return svg_document(size, size, body, "0 0 100 100")


def question_mark(colour: str) -> str:
    hook = "M 44 34.5 Q 44 27.5 50 27.5 Q 56.5 27.5 56.5 33.5 Q 56.5 37.5 51.5 39.5 " \
           "Q 50 40.5 50 43.5 L 50 45"
    return path(hook, line=colour, width=4.2) + circle(50, 52, 2.6, colour)


def mystery_cat(look, uid: str) -> str:
    return draw_cat(look, uid=uid) + question_mark("#ffffff")


def empty_cushion() -> str:
    """A soft round cushion, waiting for a cat."""
    side, top = "#f2c6c2", "#fde3df"
    return (ellipse(50, 89, 41, 10, side, OUTLINE)
            + path("M 9 83 L 9 89 M 91 83 L 91 89", line=OUTLINE)
            + ellipse(50, 83, 41, 11, top, OUTLINE)
            + ellipse(42, 80.5, 20, 4.5, "#ffffff", extra=' opacity="0.45"')
            + "".join(circle(x, y, 1.3, side) for x, y in ((34, 83), (50, 85.5), (66, 83),
                                                          (50, 79.5)))
            + paw_print_mark(50, 82.5))


def paw_print_mark(cx: float, cy: float) -> str:
    colour = "#f2b8b3"
    toes = "".join(ellipse(cx + dx, cy - 3.2 + dy, 1.3, 0.9, colour)
                   for dx, dy in ((-3.2, 0.8), (-1.1, 0), (1.1, 0), (3.2, 0.8)))
    return ellipse(cx, cy, 3.2, 1.9, colour) + toes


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
    for pid in LOOKS:
        ctx.sheet(life_sheet_path(pid), life_frames(pid))


# The moments of a still cat's life: its eyes shut, and its tail flicked in, then further in
# (a tail only swings inwards from where it rests, so that it stays in the picture).
LIFE_POSES = {"blink": Pose(blink=1.0), "tail1": Pose(tail=-8), "tail2": Pose(tail=-16)}


def life_frames(pid: int) -> list:
    """The still picture with one thing changed each: a blink, a tail halfway and wholly
    flicked. The game shows them for a moment now and then."""
    name = picture_path(pid)[len("pet/"):-len(".png")]
    return [(f"{name}_{moment}.png",
             cat_document(draw_cat(LOOKS[pid], pose, uid=f"l{pid}{moment}"), PICTURE_SIZE),
             PICTURE_SIZE, PICTURE_SIZE) for moment, pose in LIFE_POSES.items()]


def idle_frames(pid: int, animation) -> list:
    frames = []
    for index in range(animation.frames):
        pose = idle_pose(index, animation.frames, animation.sway, animation.bounce)
        body = draw_cat(LOOKS[pid], pose, uid=f"a{pid}f{index}")
        frames.append((f"cat{pid}F{index + 1}.png", cat_document(body, FRAME_SIZE),
                       FRAME_SIZE, FRAME_SIZE))
    return frames
