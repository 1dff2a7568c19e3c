"""The drawing primitives every asset generator draws with: SVG shapes filled and, when given a
line colour, outlined with round joins and caps; groups, gradients and stars.

Coordinates are SVG user units; each function returns an SVG fragment as text. `extra` is more
attributes, written as they are."""
import math


def _more(extra: str) -> str:
    extra = extra.strip()
    return f" {extra}" if extra else ""


def outline(line, width) -> str:
    """The stroke attributes of a shape outlined in the colour line; none without a line."""
    if line is None or line == "none":
        return ""
    return (f' stroke="{line}" stroke-width="{width:g}" stroke-linejoin="round" '
            f'stroke-linecap="round"')


def rect(x, y, w, h, r, fill, line=None, width=0.0, extra="") -> str:
    """A rectangle with corners rounded by r."""
    return (f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{r:g}" ry="{r:g}" '
            f'fill="{fill}"{outline(line, width)}{_more(extra)}/>')


def circle(cx, cy, r, fill, line=None, width=0.0, extra="") -> str:
    return (f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}"{outline(line, width)}'
            f'{_more(extra)}/>')


def ellipse(cx, cy, rx, ry, fill, line=None, width=0.0, extra="") -> str:
    return (f'<ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}" fill="{fill}"'
            f'{outline(line, width)}{_more(extra)}/>')


def path(d, fill="none", line=None, width=0.0, extra="") -> str:
    return f'<path d="{d}" fill="{fill}"{outline(line, width)}{_more(extra)}/>'


def group(body, transform="", extra="") -> str:
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}{_more(extra)}>{body}</g>"


def defs(*parts) -> str:
    return f'<defs>{"".join(parts)}</defs>'


def _stops(stops) -> str:
    """Gradient stops from (offset 0..1, colour[, opacity]) tuples."""
    parts = []
    for stop in stops:
        opacity = stop[2] if len(stop) > 2 else 1
        parts.append(f'<stop offset="{stop[0]:g}" stop-color="{stop[1]}" '
                     f'stop-opacity="{opacity:g}"/>')
    return "".join(parts)


def linear(ident, stops, x1=0, y1=0, x2=0, y2=1) -> str:
    """A gradient definition, top to bottom unless told otherwise; stops are (offset 0..1,
    colour[, opacity])."""
    return (f'<linearGradient id="{ident}" x1="{x1:g}" y1="{y1:g}" x2="{x2:g}" y2="{y2:g}">'
            f'{_stops(stops)}</linearGradient>')


def radial(ident, stops, cx=0.5, cy=0.5, r=0.5) -> str:
    return (f'<radialGradient id="{ident}" cx="{cx:g}" cy="{cy:g}" r="{r:g}">{_stops(stops)}'
            f'</radialGradient>')


def star_path(cx, cy, outer, inner, points=5) -> str:
    """The outline of a star with its first point straight up, as a path's d."""
    corners = []
    for k in range(points * 2):
        radius = outer if k % 2 == 0 else inner
        angle = math.pi * k / points - math.pi / 2
        corners.append(f"{cx + radius * math.cos(angle):.2f} {cy + radius * math.sin(angle):.2f}")
    return "M " + " L ".join(corners) + " Z"
