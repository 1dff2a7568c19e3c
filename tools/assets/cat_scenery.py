"""Backgrounds and props for the bigger cat pictures (book pages, story pictures), drawn in the
pixel coordinates of the picture."""
import math
import random

from assets.cat_drawing import Pose, draw_cat
from assets.cat_shapes import OUTLINE, circle, darker, ellipse, lighter, path
from assets.svg import defs, group, linear, rect


def sky(gid: str, x, y, w, h, top: str, bottom: str) -> str:
    return defs(linear(gid, [(0, top), (1, bottom)])) + rect(x, y, w, h, 0, f"url(#{gid})")


def cloud(cx, cy, size, colour="#ffffff", opacity=0.95) -> str:
    s = size
    bumps = [(-0.9, 0.15, 0.55), (-0.35, -0.2, 0.7), (0.35, -0.1, 0.62), (0.95, 0.2, 0.45)]
    body = "".join(circle(cx + dx * s, cy + dy * s, r * s, colour) for dx, dy, r in bumps)
    body += rect(cx - 1.2 * s, cy, 2.4 * s, 0.5 * s, 0.25 * s, colour)
    return group(body, extra=f' opacity="{opacity:g}"')


def sun(cx, cy, r) -> str:
    rays = "".join(
        path(f"M {cx + 1.25 * r * math.cos(a):.1f} {cy + 1.25 * r * math.sin(a):.1f} "
             f"L {cx + 1.6 * r * math.cos(a):.1f} {cy + 1.6 * r * math.sin(a):.1f}",
             line="#ffcf4d", width=r * 0.14)
        for a in (k * math.pi / 6 for k in range(12)))
    return rays + circle(cx, cy, r, "#ffd95e", "#f3b43a", r * 0.06)


def moon(cx, cy, r, background) -> str:
    return circle(cx, cy, r, "#fff3c4") + circle(cx + r * 0.45, cy - r * 0.25, r * 0.85, background)


def stars(seed, x, y, w, h, count, colour="#fff6d6") -> str:
    rng = random.Random(seed)
    parts = []
    for _ in range(count):
        sx, sy, r = x + rng.random() * w, y + rng.random() * h, 1.2 + rng.random() * 2.8
        if rng.random() < 0.25:
            parts.append(sparkle(sx, sy, r * 2.2, colour))
        else:
            opacity = 0.5 + rng.random() / 2
            parts.append(circle(sx, sy, r, colour, extra=f' opacity="{opacity:.2f}"'))
    return "".join(parts)


def sparkle(cx, cy, r, colour) -> str:
    q = r * 0.22
    return path(f"M {cx:g} {cy - r:g} Q {cx + q:g} {cy - q:g} {cx + r:g} {cy:g} Q {cx + q:g} "
                f"{cy + q:g} {cx:g} {cy + r:g} Q {cx - q:g} {cy + q:g} {cx - r:g} {cy:g} "
                f"Q {cx - q:g} {cy - q:g} {cx:g} {cy - r:g} Z", fill=colour, line="none")


def hill(x0, x1, base, height, colour) -> str:
    mid = (x0 + x1) / 2
    return path(f"M {x0:g} {base:g} Q {mid:g} {base - 2 * height:g} {x1:g} {base:g} Z",
                fill=colour, line="none")


def ground(x, y, w, h, colour, wave=14) -> str:
    top = f"M {x:g} {y:g} "
    steps = 6
    for k in range(steps):
        x1 = x + w * (k + 0.5) / steps
        x2 = x + w * (k + 1) / steps
        top += f"Q {x1:g} {y - wave * (1 if k % 2 else -1):g} {x2:g} {y:g} "
    return path(top + f"L {x + w:g} {y + h:g} L {x:g} {y + h:g} Z", fill=colour, line="none")


def flower(cx, cy, r, petal, centre="#ffd54a") -> str:
    petals = "".join(circle(cx + r * math.cos(a), cy + r * math.sin(a), r * 0.75, petal)
                     for a in (k * 2 * math.pi / 5 - math.pi / 2 for k in range(5)))
    return path(f"M {cx:g} {cy + r:g} L {cx:g} {cy + r * 4:g}", line="#5d9e4a",
                width=r * 0.35) + petals + circle(cx, cy, r * 0.6, centre)


def meadow_flowers(seed, x, y, w, h, count) -> str:
    rng = random.Random(seed)
    colours = ["#ff8fb1", "#ffffff", "#ffd54a", "#b39ddb", "#ff9f68"]
    return "".join(flower(x + rng.random() * w, y + rng.random() * h, 5 + rng.random() * 4,
                          rng.choice(colours)) for _ in range(count))


def tree(x, base, size, leaves="#7cc26b") -> str:
    trunk = rect(x - size * 0.09, base - size * 0.9, size * 0.18, size * 0.9, size * 0.05,
                 "#9b6b43")
    crown = (circle(x, base - size * 1.2, size * 0.55, leaves)
             + circle(x - size * 0.4, base - size * 0.9, size * 0.4, darker(leaves, 0.08))
             + circle(x + size * 0.42, base - size * 0.95, size * 0.42, lighter(leaves, 0.1)))
    return trunk + crown


def fence(x, y, w, post_h, colour="#fff3e0") -> str:
    parts = [rect(x, y + post_h * 0.3, w, post_h * 0.12, 0, colour),
             rect(x, y + post_h * 0.65, w, post_h * 0.12, 0, colour)]
    step = post_h * 0.45
    count = int(w / step)
    for k in range(count + 1):
        px = x + k * step
        parts.append(path(f"M {px:g} {y + post_h:g} L {px:g} {y + 8:g} L {px + 8:g} {y:g} "
                          f"L {px + 16:g} {y + 8:g} L {px + 16:g} {y + post_h:g} Z", fill=colour,
                          line=darker(colour, 0.25), width=2))
    return "".join(parts)


def lantern(cx, top, size, colour="#e8453c") -> str:
    s = size
    return (path(f"M {cx:g} {top:g} L {cx:g} {top + s * 0.4:g}", line="#6d4c41", width=s * 0.05)
            + rect(cx - s * 0.25, top + s * 0.4, s * 0.5, s * 0.1, 0, "#f2b632")
            + ellipse(cx, top + s * 0.95, s * 0.5, s * 0.5, colour, darker(colour, 0.3), s * 0.04)
            + path(f"M {cx:g} {top + s * 0.45:g} Q {cx - s * 0.5:g} {top + s * 0.95:g} {cx:g} "
                   f"{top + s * 1.45:g} Q {cx + s * 0.5:g} {top + s * 0.95:g} {cx:g} "
                   f"{top + s * 0.45:g}", line=darker(colour, 0.25), width=s * 0.03)
            + rect(cx - s * 0.25, top + s * 1.4, s * 0.5, s * 0.1, 0, "#f2b632")
            + path(f"M {cx:g} {top + s * 1.5:g} L {cx:g} {top + s * 1.85:g}", line="#f2b632",
                   width=s * 0.07))


def paw_print(cx, cy, s, colour) -> str:
    return (ellipse(cx, cy + s * 0.25, s * 0.5, s * 0.4, colour)
            + "".join(circle(cx + dx * s, cy + dy * s, s * 0.2, colour)
                      for dx, dy in ((-0.5, -0.3), (-0.18, -0.6), (0.18, -0.6), (0.5, -0.3))))


def banner(cx, cy, w, h, colour, decoration: str) -> str:
    """A ribbon with folded ends across the top of a picture; decoration sits in the middle."""
    fold = h * 0.5
    left, right = cx - w / 2, cx + w / 2
    dark = darker(colour, 0.25)
    ends = (path(f"M {left + fold:g} {cy - h * 0.1:g} L {left - fold:g} {cy - h * 0.1:g} "
                 f"L {left - fold * 0.3:g} {cy + h * 0.45:g} L {left - fold:g} {cy + h:g} "
                 f"L {left + fold:g} {cy + h:g} Z", fill=dark, line=OUTLINE, width=3)
            + path(f"M {right - fold:g} {cy - h * 0.1:g} L {right + fold:g} {cy - h * 0.1:g} "
                   f"L {right + fold * 0.3:g} {cy + h * 0.45:g} L {right + fold:g} {cy + h:g} "
                   f"L {right - fold:g} {cy + h:g} Z", fill=dark, line=OUTLINE, width=3))
    band = path(f"M {left:g} {cy - h / 2:g} Q {cx:g} {cy - h * 0.85:g} {right:g} {cy - h / 2:g} "
                f"L {right:g} {cy + h / 2:g} Q {cx:g} {cy + h * 0.15:g} {left:g} {cy + h / 2:g} Z",
                fill=colour, line=OUTLINE, width=3)
    stitch = path(f"M {left + 10:g} {cy - h / 2 + 8:g} Q {cx:g} {cy - h * 0.85 + 8:g} "
                  f"{right - 10:g} {cy - h / 2 + 8:g}", line="#ffffff", width=2,
                  extra=' stroke-dasharray="8 7" opacity="0.7"')
    return ends + band + stitch + decoration


def placed_cat(look, x, bottom, size, uid, pose=None, flip=False) -> str:
    """A cat whose box is size pixels wide, centred at x, standing on the line y = bottom."""
    scale = size / 100
    mirror = " translate(100 0) scale(-1 1)" if flip else ""
    shadow = ellipse(x, bottom - size * 0.01, size * 0.36, size * 0.05, "#000000",
                     extra=' opacity="0.12"')
    body = draw_cat(look, pose or Pose(), uid)
    return shadow + group(body, f"translate({x - size / 2:g} {bottom - size:g}) "
                                f"scale({scale:g}){mirror}")
