"""Draws one sitting cat, facing the viewer, as an SVG fragment in a 100 x 100 box.

The cat's paws touch the bottom edge of the box; ears and hats stay inside the top. Every cat of
the game is the same figure with a different Look (fur, markings, outfit) and, for the idle
animations, a different Pose (breathing, tail, blink).

Ids inside a fragment carry a prefix (uid) so that many cats can share one document, as they
do in sprite sheets and group pictures.
"""
import math
from dataclasses import dataclass

from assets.cat_accessories import paint
from assets.cat_shapes import (LINE, OUTLINE, Layers, both_sides, circle, darker, ellipse,
                               mirror_x, mix, path)
from assets.svg import group

PUPIL = "#2d2430"
BLUSH = "#ff9aa6"


@dataclass(frozen=True)
class Look:
    fur: str
    belly: str
    eyes: str = "#8cc152"
    pattern: str = "plain"  # plain, tabby, points, tips, cap, patches, bunspot, tuxedo
    marks: str = ""
    ear_inner: str = "#f6b0b0"
    nose: str = "#ef8c94"
    plump: float = 1.0
    fluffy: bool = False
    sleepy: bool = False
    lashes: bool = False
    mirror: bool = False  # markings on the other side
    silhouette: bool = False  # no face, no markings: hidden and placeholder cats
    extras: tuple = ()  # accessories, see cat_accessories.PAINTERS


@dataclass(frozen=True)
class Pose:
    breath: float = 0.0  # -1 .. 1, chest out at 1
    tail: float = 0.0  # degrees of swing around the tail root
    blink: float = 0.0  # 0 open .. 1 closed
    bob: float = 0.0  # head offset, box units (down is positive)
    sway: float = 0.0  # degrees the whole cat leans
    phase: float = 0.0  # 0 .. 1 position in the loop, for moving accessories


# ---------------------------------------------------------------------------------------------
# the figure

HEAD = ("M 21 44 C 21 27 34 19 50 19 C 66 19 79 27 79 44 "
        "C 79 58 66 65.5 50 65.5 C 34 65.5 21 58 21 44 Z")
EAR = "M 24.5 36 L 22.5 13.5 Q 23 10.5 26.5 12 L 44 22.5 Z"
EAR_INNER = "M 27.5 30.5 L 26.3 17.6 Q 26.7 15.6 28.7 16.6 L 39.5 23.6 Z"
TAIL_BASE = (68.0, 92.0)
TAIL = [((68, 92), (84, 97), (95, 88), (91, 74)), ((91, 74), (89.5, 68.5), (86, 65), (82, 63))]
TUFT = "M 24 38 L 15.5 43 L 21.5 46 L 14.5 51.5 L 22.5 53.5 L 18.5 59.5 L 28 57.5 Z"


def body_path(plump: float) -> str:
    w = 27 * plump  # half width at the bottom
    n = 14.5  # half width at the neck
    return (f"M {50 - n:g} 57 C {50 - n - 11:g} 63 {50 - w:g} 79 {50 - w + 1:g} 92 "
            f"Q {50 - w + 2:g} 98 {50 - w + 8:g} 98 L {50 + w - 8:g} 98 "
            f"Q {50 + w - 2:g} 98 {50 + w - 1:g} 92 C {50 + w:g} 79 {50 + n + 11:g} 63 "
            f"{50 + n:g} 57 Z")


def cubic(points) -> str:
    (x0, y0), rest = points[0], points[1:]
    return f"M {x0:g} {y0:g} " + curve_to(rest)


def curve_to(points) -> str:
    return "C " + " ".join(f"{x:g} {y:g}" for x, y in points)


def draw_tail(look: Look, pose: Pose) -> str:
    whole = cubic(TAIL[0]) + " " + curve_to(TAIL[1][1:])
    tip = cubic(TAIL[1])
    tip_colour = look.marks if look.pattern in ("points", "cap", "tips") else look.fur
    parts = [path(whole, line=OUTLINE, width=8.5 + 2 * LINE),
             path(whole, line=look.fur, width=8.5),
             path(tip, line=tip_colour, width=8.5)]
    if look.pattern == "tabby":
        parts.append(path("M 80 89.5 L 82 96.5 M 88 84.5 L 93.5 89.5", line=look.marks,
                          width=2.2))
    x, y = TAIL_BASE
    return group("".join(parts), f"rotate({pose.tail:g} {x:g} {y:g})")


def draw_body(look: Look, uid: str, layers: Layers) -> str:
    outline = body_path(look.plump)
    parts = [path(outline, fill=look.fur)]
    inner = [ellipse(50, 83, 12.5 * look.plump, 14, look.belly)]
    if look.fluffy:
        inner.append(path("M 36 62 Q 37.5 68.5 42 67.5 Q 45 72.5 50 70.5 Q 55 72.5 58 67.5 "
                          "Q 62.5 68.5 64 62 Z", fill=look.belly, line="none"))
    inner.append(body_markings(look))
    inner.append(ellipse(82, 86, 22, 30, "#000000", extra=' opacity="0.08"'))
    inner.append(ellipse(30, 66, 9, 6, "#ffffff", extra=' opacity="0.16"'))
    inner.extend(layers.outfit)
    parts.append(clipped(uid + "b", outline, "".join(inner)))
    parts.append(path(outline))  # outline again over the clipped inside
    return "".join(parts)


def clipped(clip_id: str, outline: str, body: str) -> str:
    return (f'<clipPath id="{clip_id}"><path d="{outline}"/></clipPath>'
            f'<g clip-path="url(#{clip_id})">{body}</g>')


def body_markings(look: Look) -> str:
    if look.silhouette:
        return ""
    if look.pattern == "tabby":
        return both_sides("M 19 72 Q 27 74 33 70 M 18 81 Q 27 83 33.5 79 M 20 90 Q 26 91 30 89",
                          line=look.marks, width=2.4)
    if look.pattern == "patches":
        x = 30 if look.mirror else 70
        return ellipse(x, 75, 11, 9, look.marks)
    if look.pattern == "cap":
        return path("M 14 56 L 86 56 L 86 64 Q 80 69 74 65 Q 68 70 62 66 L 38 66 Q 32 70 26 65 "
                    "Q 20 69 14 64 Z", fill=look.marks, line="none")
    return ""


def draw_paws(look: Look) -> str:
    colour = {"points": look.marks, "tuxedo": look.belly, "patches": look.belly}.get(
        look.pattern, look.fur)
    parts = []
    for cx in (41, 59):
        parts.append(ellipse(cx, 95, 7.5, 4.3, colour, OUTLINE))
        if not look.silhouette:
            parts.append(path(f"M {cx - 2.3:g} 93.8 L {cx - 2.3:g} 96.3 M {cx + 2.3:g} 93.8 "
                              f"L {cx + 2.3:g} 96.3", line=darker(colour, 0.35), width=0.9))
    return "".join(parts)


def draw_ears(look: Look) -> str:
    outer = look.marks if look.pattern in ("points", "cap", "tips") else look.fur
    left, right = outer, outer
    if look.pattern == "patches":
        left, right = (look.fur, look.marks) if look.mirror else (look.marks, look.fur)
    parts = [path(EAR, fill=left), path(mirror_x(EAR), fill=right)]
    if not look.silhouette:
        parts += [path(EAR_INNER, fill=look.ear_inner, line="none"),
                  path(mirror_x(EAR_INNER), fill=look.ear_inner, line="none")]
    return "".join(parts)


def head_markings(look: Look) -> str:
    m = look.marks
    if look.pattern == "tabby":
        return (path("M 50 20 L 50 29 M 43.5 21 Q 44.5 25.5 46 28 M 56.5 21 Q 55.5 25.5 54 28",
                     line=m, width=2.3)
                + both_sides("M 18 41 L 26.5 42.5 M 18.5 47 L 26.5 47", line=m, width=2.2))
    if look.pattern == "points":
        return ellipse(50, 27, 4.2, 3, m) + ellipse(50, 55, 12, 8, m, extra=' opacity="0.35"')
    if look.pattern == "tips":
        return '<rect x="45" y="22" width="10" height="8" rx="2.2" fill="%s"/>' % m
    if look.pattern == "cap":
        return path("M 12 8 L 88 8 L 88 31 Q 83 36 78 31.5 Q 73 37 67 32.5 Q 61 37.5 55.5 33 "
                    "Q 50 38 44.5 33 Q 39 37.5 33 32.5 Q 27 37 22 31.5 Q 17 36 12 31 Z",
                    fill=m, line="none")
    if look.pattern == "patches":
        x = 66 if look.mirror else 34
        return ellipse(x, 33, 14, 12, m)
    if look.pattern == "bunspot":
        return (ellipse(50, 22, 10, 6.5, m)
                + path("M 50 25 Q 49 21.5 46 19.5 M 50 25 Q 51 21.5 54 19.5 M 50 25 L 50 19",
                       line=darker(m, 0.15), width=0.9))
    if look.pattern == "tuxedo":
        return path("M 46.5 20 Q 50 17.5 53.5 20 L 56 44 Q 62 50 60 58 L 40 58 Q 38 50 44 44 Z",
                    fill=look.belly, line="none")
    return ""


def draw_head(look: Look, pose: Pose, uid: str, layers: Layers) -> str:
    parts = []
    if look.fluffy:
        parts.append(both_sides(TUFT, fill=look.fur))
    parts.append(draw_ears(look))
    parts.append(path(HEAD, fill=look.fur))
    inner = [] if look.silhouette else [head_markings(look)]
    if not look.silhouette:
        inner.append(ellipse(45.5, 55, 6, 4.6, look.belly) + ellipse(54.5, 55, 6, 4.6, look.belly))
    inner.append(ellipse(62, 66, 32, 12, "#000000", extra=' opacity="0.07"'))
    inner.append(ellipse(38, 27, 10, 5, "#ffffff", extra=' opacity="0.22"'))
    parts.append(clipped(uid + "h", HEAD, "".join(inner)))
    parts.append(path(HEAD))
    if not look.silhouette:
        parts.append(draw_face(look, pose))
    parts.extend(layers.hat)
    return group("".join(parts), f"translate(0 {pose.bob:g})" if pose.bob else "")


def draw_face(look: Look, pose: Pose) -> str:
    parts = [ellipse(31, 53.5, 4.2, 2.6, BLUSH, extra=' opacity="0.5"'),
             ellipse(69, 53.5, 4.2, 2.6, BLUSH, extra=' opacity="0.5"')]
    for cx in (39.0, 61.0):
        parts.append(draw_eye(look, pose, cx, 44.5))
    parts.append(path("M 47.8 51 Q 50 50 52.2 51 Q 51.8 53.2 50 53.8 Q 48.2 53.2 47.8 51 Z",
                      fill=look.nose, width=0.8))
    parts.append(path("M 50 53.8 Q 50 56.8 47 56.4 M 50 53.8 Q 50 56.8 53 56.4", width=0.95))
    whisker = "M 29 52 L 15.5 49.5 M 29 54.5 L 15.5 55.5"
    parts.append(both_sides(whisker, line=mix(OUTLINE, look.fur, 0.25), width=0.7))
    return "".join(parts)


def draw_eye(look: Look, pose: Pose, cx: float, cy: float) -> str:
    rx, ry = 5.6, 6.6
    if pose.blink >= 0.85:
        return path(f"M {cx - 5:g} {cy:g} Q {cx:g} {cy + 3.5:g} {cx + 5:g} {cy:g}", width=1.3)
    ry *= 1 - 0.6 * pose.blink
    parts = [ellipse(cx, cy, rx, ry, look.eyes, OUTLINE, 1.0),
             ellipse(cx, cy + 0.4 * ry / 6.6, 3.5, 5.1 * ry / 6.6, PUPIL),
             circle(cx - 1.7, cy - 2.4 * ry / 6.6, 1.9, "#ffffff"),
             circle(cx + 1.8, cy + 2.3 * ry / 6.6, 0.9, "#ffffff")]
    if look.sleepy:
        # Heavy, drooping lids over the upper half of the eye: a drowsy cat.
        lid_y = cy + 0.9
        lid = f"M {cx - rx - 0.6:g} {lid_y:g} A {rx + 0.6:g} {ry + 1.8:g} 0 0 1 " \
              f"{cx + rx + 0.6:g} {lid_y:g} Q {cx:g} {lid_y + 2.2:g} {cx - rx - 0.6:g} {lid_y:g} Z"
        parts.append(path(lid, fill=darker(look.fur, 0.05), line="none"))
        parts.append(path(f"M {cx - rx - 0.3:g} {lid_y:g} Q {cx:g} {lid_y + 2.2:g} "
                          f"{cx + rx + 0.3:g} {lid_y:g}", width=1.3))
    if look.lashes:
        side = -1 if cx < 50 else 1
        x = cx + side * rx * 0.85
        parts.append(path(f"M {x:g} {cy - 3:g} L {x + side * 2.6:g} {cy - 5:g} M {x - side:g} "
                          f"{cy - 4.8:g} L {x + side * 1.2:g} {cy - 7.4:g}", width=1.0))
    return "".join(parts)


def draw_cat(look: Look, pose: Pose = Pose(), uid: str = "cat") -> str:
    """The whole cat as an SVG fragment in the box 0 0 100 100."""
    layers = Layers()
    for name in look.extras:
        layers.add(paint(name, look, pose, uid))
    breath = 1 + 0.022 * pose.breath
    widen = 1 + 0.012 * pose.breath
    body = group(draw_body(look, uid, layers) + draw_paws(look),
                 f"translate(50 98) scale({widen:.4f} {breath:.4f}) translate(-50 -98)")
    head = draw_head(look, pose, uid, layers)
    parts = (layers.back + [draw_tail(look, pose), body] + layers.behind_head + [head]
             + layers.front + layers.hands)
    lean = f"rotate({pose.sway:g} 50 98)" if pose.sway else ""
    return group("".join(parts), lean)


def idle_pose(frame: int, count: int, sway: float = 0.0, bounce: float = 0.0) -> Pose:
    """Pose of frame (0 .. count-1) of a looping idle animation of count frames at 0.17 s each.

    Breathing and tail swing run whole cycles per loop, so the last frame leads into the
    first; the cat blinks once, in the middle of the loop. The tail only swings inwards, from
    where it rests in the still picture, so that it stays inside the frame."""
    seconds = count * 0.17
    t = frame / count
    breaths = max(1, round(seconds / 2.0))
    swings = max(1, round(seconds / 2.8))
    middle = count // 2
    distance = abs(frame - middle)
    blink = 1.0 if distance == 0 else (0.5 if distance == 1 and count >= 12 else 0.0)
    wave = math.sin(2 * math.pi * breaths * t)
    return Pose(breath=wave,
                tail=-7 + 7 * math.sin(2 * math.pi * swings * t),
                blink=blink,
                bob=-0.8 * wave - bounce * abs(math.sin(2 * math.pi * breaths * t)),
                sway=sway * math.sin(2 * math.pi * swings * t),
                phase=t)
