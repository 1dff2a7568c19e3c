"""SVG building blocks of the cat art: colours, the primitives of assets.svg drawn with the
figure's outline, and the layers in which accessories draw themselves onto a cat."""
from dataclasses import dataclass, field

from assets import svg

OUTLINE = "#4a3a36"
LINE = 1.4  # outline width in the 100-unit box of a cat


@dataclass
class Layers:
    """Accessory drawing, by the place it takes in the stack of the figure."""
    back: list = field(default_factory=list)  # behind everything
    behind_head: list = field(default_factory=list)  # over the body, under ears and head
    outfit: list = field(default_factory=list)  # over the body, under the paws
    hat: list = field(default_factory=list)  # over the head
    front: list = field(default_factory=list)  # held things, floating things
    hands: list = field(default_factory=list)  # raised paws over held things

    def add(self, other: "Layers") -> None:
        for name in vars(self):
            getattr(self, name).extend(getattr(other, name))


def mix(colour: str, other: str, amount: float) -> str:
    """colour moved towards other by amount (0 .. 1)."""
    a = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * amount):02x}" for x, y in zip(a, b))


def darker(colour: str, amount: float = 0.25) -> str:
    return mix(colour, "#000000", amount)


def lighter(colour: str, amount: float = 0.3) -> str:
    return mix(colour, "#ffffff", amount)


def path(d: str, fill: str = "none", line=OUTLINE, width: float = LINE, extra="") -> str:
    """A path of the cat art: outlined as the figure is unless told otherwise."""
    return svg.path(d, fill, line, width, extra)


def ellipse(cx, cy, rx, ry, fill, line=None, width=LINE, extra="") -> str:
    """An ellipse of the cat art: an outline, when it has one, as wide as the figure's."""
    return svg.ellipse(cx, cy, rx, ry, fill, line, width, extra)


def circle(cx, cy, r, fill, line=None, width=LINE, extra="") -> str:
    return svg.circle(cx, cy, r, fill, line, width, extra)


def mirror_x(d: str) -> str:
    """The path d reflected about x = 50; d uses absolute commands with 'x y' pairs only."""
    # Every second number after a command letter is a y; the others are xs to flip.
    result, index = [], 0
    for token in d.replace(",", " ").split():
        if token[0].isalpha():
            result.append(token)
            index = 0
        else:
            value = float(token)
            result.append(f"{100 - value:g}" if index % 2 == 0 else token)
            index += 1
    return " ".join(result)


def both_sides(d: str, **style) -> str:
    return path(d, **style) + path(mirror_x(d), **style)
