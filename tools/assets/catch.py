"""The catch game: backgrounds and clouds, the paw sheet and its ball, life bar, clock, result
panels, star, coin, next button and the hit sparkles."""
import math
import random

from assetlib import svg_document
from assets import look as L
from assets import svg


def background_sky_svg() -> str:
    """The back layer: a warm sky with soft rays around the cat in the middle."""
    w, h = 360.0, 640.0
    cx, cy = w / 2, h - 380
    rays = []
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11.25)
        r = 900
        rays.append(f"M{cx},{cy} L{cx + r * math.cos(a0):.1f},{cy + r * math.sin(a0):.1f} "
                    f"L{cx + r * math.cos(a1):.1f},{cy + r * math.sin(a1):.1f}Z")
    return svg_document(w, h, (
        svg.defs(svg.linear("sky", [(0, "#bfe6fb"), (0.55, "#e3f5ff"), (1, "#fff2df")]),
                 svg.radial("glow", [(0, "#fffbe6", 0.95), (0.6, "#fff6d8", 0.4),
                                     (1, "#fff6d8", 0)]))
        + svg.rect(0, 0, w, h, 0, "url(#sky)")
        + svg.path(" ".join(rays), L.WHITE, extra='opacity="0.22"')
        + svg.circle(cx, cy, 170, "url(#glow)")))


def background_meadow_svg() -> str:
    """The front layer, drawn over the sky: rolling hills, a soft rug where the cat sits, and
    a string of little flags across the top. Transparent elsewhere."""
    w, h = 360.0, 640.0
    rug_y = h - 296
    twinkles = "".join(L.star(x, y, r, L.WHITE, extra='opacity="0.8"', inner_ratio=0.4)
                       for x, y, r in ((40, 150, 7), (318, 190, 6), (70, 250, 5), (296, 110, 5)))
    rng = random.Random(3)
    flowers = []
    for _ in range(26):
        x, y = rng.uniform(10, w - 10), rng.uniform(rug_y + 30, h - 10)
        if abs(x - w / 2) < 120 and y < rug_y + 60:
            continue
        color = rng.choice([L.PINK, L.WHITE, "#ffd36e", L.LAVENDER])
        flowers.append("".join(svg.circle(x + 4 * dx, y + 4 * dy, 3.4, color)
                               for dx, dy in ((0, -1), (0.95, -0.31), (0.59, 0.81),
                                              (-0.59, 0.81), (-0.95, -0.31)))
                       + svg.circle(x, y, 2.2, "#ffe08a"))
    return svg_document(w, h, (
        svg.defs(svg.linear("hillA", [(0, "#c9ecaa"), (1, "#a9dc8e")]),
                 svg.linear("hillB", [(0, "#b6e295"), (1, "#93cf7e")]))
        + svg.path(f"M-10,{rug_y - 34} Q90,{rug_y - 100} 200,{rug_y - 50} T370,{rug_y - 74} "
                   f"L370,{h + 10} L-10,{h + 10}Z", "url(#hillA)", L.LINE_SOFT, 2)
        + svg.path(f"M-10,{rug_y + 14} Q120,{rug_y - 30} 240,{rug_y + 4} T370,{rug_y - 10} "
                   f"L370,{h + 10} L-10,{h + 10}Z", "url(#hillB)", L.LINE_SOFT, 2)
        + svg.ellipse(w / 2, rug_y + 6, 110, 26, "#f9d9c2", L.LINE, 3)
        + svg.ellipse(w / 2, rug_y + 2, 92, 18, "#ffe9d6")
        + svg.ellipse(w / 2, rug_y + 2, 70, 12, "none", "#f3bfa0", 2.5, 'stroke-dasharray="7 7"')
        + "".join(flowers) + twinkles))


def cloud_svg(w, h, puffs) -> str:
    body = "".join(svg.circle(x, y, r, L.WHITE, L.LINE_SOFT, 3) for x, y, r in puffs)
    body += "".join(svg.circle(x, y, r - 1.5, L.WHITE) for x, y, r in puffs)
    return svg_document(w, h, body)


def paw_frame(pressed: bool) -> str:
    """Two big cat paws rising from the bottom of the screen; pressed, they come down and
    squash, with little bump lines."""
    w, h = 540.0, 310.0
    parts = []
    drop = 70 if pressed else 0
    squash = 0.9 if pressed else 1.0
    for side in (-1, 1):
        cx = w / 2 + side * 172
        tilt = -side * (10 if pressed else 4)
        top = 40 + drop
        arm = (f"M{-88},{h + 10} L{-84},{top + 90} Q{-92},{top} 0,{top - 6} "
               f"Q{92},{top} {84},{top + 90} L{88},{h + 10}Z")
        pads = (svg.ellipse(0, top + 84, 40, 30 * squash, L.PINK, L.LINE_SOFT, 3)
                + "".join(svg.ellipse(dx, top + dy, 15, 17 * squash, L.PINK, L.LINE_SOFT, 3)
                          for dx, dy in ((-50, 46), (-18, 26), (18, 26), (50, 46))))
        cuff = svg.path(f"M{-90},{top + 150} Q0,{top + 128} {90},{top + 150}", "none", L.LINE_SOFT,
                        4)
        parts.append(svg.group(svg.path(arm, L.PAPER, L.LINE, 5) + pads + cuff
                               + L.shine(-60, top + 10, 30, 22, 0.8),
                               f"translate({cx},0) rotate({tilt},0,{h})"))
        if pressed:
            for k in (-1, 0, 1):
                x0 = cx + k * 40
                parts.append(svg.path(f"M{x0},{top - 20} L{x0 + k * 10},{top - 44}", "none", L.GOLD,
                                      6))
    return svg_document(w, h, "".join(parts))


def ball_svg() -> str:
    """A ball of yarn peeking up from the bottom edge: a half ball with wound threads."""
    w, h = 200.0, 104.0
    r = 98.0
    cx, cy = w / 2, h + 2
    threads = "".join(
        f'<path d="M{cx - r * 0.95:.1f},{cy - k * 16:.1f} Q{cx:.1f},{cy - r * 0.6 - k * 22:.1f} '
        f'{cx + r * 0.95:.1f},{cy - k * 16:.1f}" fill="none" stroke="#e57d93" stroke-width="4" '
        f'stroke-linecap="round"/>' for k in range(0, 4))
    cross = "".join(
        f'<path d="M{cx + dx:.1f},{cy - 4} Q{cx + dx * 0.4:.1f},{cy - r * 0.7:.1f} '
        f'{cx - dx * 0.3:.1f},{cy - r + 4}" fill="none" stroke="#f7a8b9" stroke-width="4" '
        f'stroke-linecap="round"/>' for dx in (-60, -20, 30, 70))
    return svg_document(w, h, (
        svg.defs('<clipPath id="half"><rect x="0" y="0" width="200" height="104"/></clipPath>')
        + svg.group(svg.circle(cx, cy, r, L.ROSE, L.LINE, 5) + cross + threads
                    + L.shine(cx - 60, cy - 80, 34, 26, 0.6), extra='clip-path="url(#half)"')))


def life_bar_svg() -> str:
    w, h = 360.0, 52.0
    return svg_document(w, h, (
        svg.rect(2, 2, w - 4, h - 4, 22, "#7b5a6b", L.LINE, 4)
        + svg.rect(10, 6, w - 14, 34, 15, "#634555")
        + svg.path("M24,44 L336,44", "none", "#9b7a8a", 3)))


def life_fill_svg() -> str:
    """The life bar's fill, stretched to any width: a vertical gradient with a highlight."""
    w, h = 64.0, 32.0
    return svg_document(w, h, (
        svg.defs(svg.linear("fill", [(0, "#ffb2c2"), (0.5, "#ff8aa6"), (1, "#f0708f")]))
        + svg.rect(0, 0, w, h, 0, "url(#fill)")
        + svg.rect(0, 4, w, 6, 0, L.WHITE, extra='opacity="0.45"')))


def clock_svg() -> str:
    return svg_document(100, 100, (
        svg.path("M20,80 L12,92 M80,80 L88,92", "none", L.LINE, 6)
        + svg.circle(22, 20, 14, L.CORAL, L.LINE, 4)
        + svg.circle(78, 20, 14, L.CORAL, L.LINE, 4)
        + svg.circle(50, 54, 38, L.CORAL, L.LINE, 5)
        + svg.circle(50, 54, 29, L.PAPER, L.LINE_SOFT, 2.5)
        + "".join(svg.circle(50 + 22 * math.cos(math.radians(a)),
                             54 + 22 * math.sin(math.radians(a)), 2.5, L.LINE_SOFT)
                  for a in range(0, 360, 90))
        + svg.path("M50,54 L50,36 M50,54 L62,60", "none", L.LINE, 5)
        + svg.circle(50, 54, 4, L.LINE)
        + L.shine(22, 30, 14, 12, 0.7)))


def star_svg() -> str:
    return svg_document(100, 100, (
        L.star(50, 54, 46, L.BUTTER, L.LINE, 6, 0.52)
        + L.star(50, 56, 30, "#ffd35e", inner_ratio=0.52)
        + L.shine(30, 34, 14, 10, 0.8)
        + svg.circle(42, 56, 3.5, L.LINE) + svg.circle(58, 56, 3.5, L.LINE)
        + svg.path("M45,64 Q50,69 55,64", "none", L.LINE, 3)))


def coin_svg() -> str:
    return svg_document(100, 100, (
        svg.circle(50, 53, 44, "#f0a530", L.LINE, 5)
        + svg.circle(50, 48, 42, L.BUTTER, L.LINE, 5)
        + svg.circle(50, 48, 31, "#ffd35e", "#e9a23b", 3)
        + L.paw_print(50, 50, 30, "#f0a530")
        + L.shine(22, 24, 16, 14, 0.8)))


def next_button_svg() -> str:
    w, h = 200.0, 100.0
    return svg_document(w, h, (
        L.button(w, h, "#9fdcae", "#6fbf86", ident="next")
        + svg.path("M62,44 L132,44 M108,24 L134,44 L108,64", "none", L.LINE, 17)
        + svg.path("M62,44 L132,44 M108,24 L134,44 L108,64", "none", L.WHITE, 8)))


def success_panel_svg() -> str:
    """The success card, 150 x 147 points at 4 pixels a point: a ribbon with three star seats,
    room for the orange title, a white tray for the gift and coins, and the next button below."""
    w, h = 600.0, 588.0
    seats = "".join(L.star(x, 80, 44, "#ffeecb", "#e9c28f", 4, 0.52,
                           'stroke-dasharray="10 7"') for x in (150, 300, 450))
    return svg_document(w, h, (
        svg.defs(svg.linear("card", [(0, "#fffaf0"), (1, "#fff0dc")]))
        + svg.rect(10, 22, w - 20, h - 32, 56, "#f2d3b6", L.LINE, 7)
        + svg.rect(10, 10, w - 20, h - 32, 56, "url(#card)", L.LINE, 7)
        + svg.path("M40,30 L560,30 Q580,30 576,60 L566,118 Q562,136 540,136 L60,136 "
                   "Q38,136 34,118 L24,60 Q20,30 40,30Z", "#ffc7cf", L.LINE, 6)
        + svg.path("M60,120 L540,120", "none", "#f7a8b9", 4, 'stroke-dasharray="14 10"')
        + seats
        + svg.rect(56, 248, 488, 176, 40, L.WHITE, L.LINE_SOFT, 4)
        + L.paw_print(60, 205, 26, "#f6dcc8", -20) + L.paw_print(540, 205, 26, "#f6dcc8", 20)
        + L.heart(96, 520, 22, "#ffd2da") + L.heart(504, 520, 22, "#ffd2da")))


def fail_panel_svg() -> str:
    """The fail card, 150 x 170 points at 4 pixels a point. With no words it tells that the cat
    got away: an empty net on the grass, paw prints running off to the right and a tail
    vanishing behind a bush, with a puff of dust."""
    w, h = 600.0, 680.0
    prints = "".join(L.paw_print(x, y, 26, "#b89a86", r, 0.75)
                     for x, y, r in ((150, 430, 70), (215, 392, 80), (285, 420, 70),
                                     (355, 380, 80), (425, 405, 70), (490, 362, 80)))
    net = (svg.path("M96,470 L238,300", "none", L.WOOD_DARK, 16)
           + svg.path("M96,470 L238,300", "none", L.WOOD, 9)
           + svg.ellipse(292, 250, 76, 56, "none", L.LINE, 8, 'transform="rotate(-25 292 250)"')
           + svg.path("M236,268 Q260,350 330,330 Q390,300 352,212", "#ffffff", L.LINE, 5,
                      'opacity="0.9"')
           + svg.path("M250,290 L346,236 M262,318 L356,262 M282,336 L352,294 M262,250 L296,322 "
                      "M298,226 L326,328 M332,214 L352,300", "none", L.LINE_SOFT, 3))
    bush = (svg.path("M436,336 C420,310 436,276 468,284 C474,246 530,240 540,276 C570,270 582,310 "
                     "560,336Z", "#a5dc92", L.LINE, 5)
            + svg.path("M470,300 Q480,290 492,296 M512,288 Q522,280 534,288", "none", "#7fbf70", 4)
            + svg.circle(456, 318, 6, L.CORAL) + svg.circle(540, 318, 5, L.PINK)
            + svg.circle(500, 270, 5, L.BUTTER))
    tail = (svg.path("M496,280 Q492,200 540,176 Q566,166 568,190 Q536,196 522,278Z", "#f3b384",
                     L.LINE, 5)
            + svg.path("M498,238 L516,240 M508,204 L526,214 M534,182 L544,196", "none",
                       "#d98b5c", 5))
    dust = "".join(svg.circle(x, y, r, "#f5ead8", L.LINE_SOFT, 3) for x, y, r in
                   ((420, 346, 16), (440, 358, 12), (402, 360, 10)))
    return svg_document(w, h, (
        svg.defs(svg.linear("card", [(0, "#eef6ff"), (1, "#fdf5ea")]),
                 svg.linear("grass", [(0, "#cdebb2"), (1, "#b2de96")]))
        + svg.rect(10, 22, w - 20, h - 32, 56, "#cfdbe6", L.LINE, 7)
        + svg.rect(10, 10, w - 20, h - 32, 56, "url(#card)", L.LINE, 7)
        + svg.path("M36,300 Q300,260 564,300 L564,520 Q564,548 536,548 L64,548 Q36,548 36,520Z",
                   "url(#grass)", L.LINE_SOFT, 4)
        + svg.circle(120, 120, 36, "#fff1c9") + svg.circle(120, 120, 48, "#fff1c9",
                                                           extra='opacity="0.4"')
        + svg.path("M360,110 Q372,92 390,100 Q378,118 360,110Z", "#a5dc92", L.LINE_SOFT, 3)
        + svg.path("M330,150 Q336,134 352,136 Q346,154 330,150Z", "#c4ecd0", L.LINE_SOFT, 3)
        + prints + tail + bush + dust + net
        + svg.path("M410,190 L450,180 M404,214 L452,214 M410,238 L446,246", "none", L.LINE_SOFT,
                   5)))


def sparkle_svg() -> str:
    """The texture of one hit sparkle: a soft round glow with a small four-point twinkle."""
    return svg_document(64, 64, (
        svg.defs(svg.radial("glow", [(0, L.WHITE, 1), (0.35, L.WHITE, 0.75), (1, L.WHITE, 0)]))
        + svg.circle(32, 32, 32, "url(#glow)")
        + svg.path("M32,6 Q35,29 58,32 Q35,35 32,58 Q29,35 6,32 Q29,29 32,6Z", L.WHITE)))


def hit_particles() -> dict:
    """A short burst of golden and white sparkles around the tap, ending by itself."""
    return {
        "maxParticles": 36, "duration": 0.15, "emitterType": 0,
        "angle": 90.0, "angleVariance": 180.0, "speed": 100.0, "speedVariance": 40.0,
        "gravityx": 0.0, "gravityy": -60.0,
        "radialAcceleration": -40.0, "radialAccelVariance": 10.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 30.0,
        "particleLifespan": 0.4, "particleLifespanVariance": 0.1,
        "startParticleSize": 14.0, "startParticleSizeVariance": 5.0,
        "finishParticleSize": 3.0, "finishParticleSizeVariance": 2.0,
        "rotationStart": 0.0, "rotationStartVariance": 180.0,
        "rotationEnd": 90.0, "rotationEndVariance": 90.0,
        "startColorRed": 1.0, "startColorGreen": 0.8, "startColorBlue": 0.32,
        "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.12,
        "startColorVarianceBlue": 0.3, "startColorVarianceAlpha": 0.0,
        "finishColorRed": 1.0, "finishColorGreen": 0.72, "finishColorBlue": 0.25,
        "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.1,
        "finishColorVarianceBlue": 0.2, "finishColorVarianceAlpha": 0.0,
        "sourcePositionVariancex": 6.0, "sourcePositionVariancey": 6.0,
        "blendFuncSource": 770, "blendFuncDestination": 771,
        "textureFileName": "catchHitCircle.png",
    }


def build(ctx) -> None:
    ctx.svg_to_png("catch/catchBG1.png", background_sky_svg(), 720, 1280)
    ctx.svg_to_png("catch/catchBG2.png", background_meadow_svg(), 720, 1280)
    ctx.svg_to_png("catch/catchBGCloud.png",
                   cloud_svg(177, 100, [(40, 66, 28), (88, 48, 38), (136, 64, 30), (90, 72, 24)]),
                   177, 100)
    ctx.svg_to_png("catch/catchBGCloud2.png",
                   cloud_svg(200, 120, [(42, 80, 30), (90, 54, 44), (146, 70, 36), (100, 86, 28)]),
                   200, 120)
    ctx.sheet("catch/catFootAll.plist", [("catchCatfoot.png", paw_frame(False), 540, 310),
                                         ("catchCatfoot2.png", paw_frame(True), 540, 310)])
    ctx.svg_to_png("catch/catchFootBall.png", ball_svg(), 240, 125)
    ctx.svg_to_png("catch/catchLife.png", life_bar_svg(), 360, 52)
    ctx.svg_to_png("catch/catchLifeChange.png", life_fill_svg(), 64, 32)
    ctx.svg_to_png("catch/catchClock.png", clock_svg(), 96, 96)
    ctx.svg_to_png("catch/catchSuccess.png", success_panel_svg(), 600, 588)
    ctx.svg_to_png("catch/catchFail.png", fail_panel_svg(), 600, 680)
    ctx.svg_to_png("catch/catchSuccessStar.png", star_svg(), 96, 96)
    ctx.svg_to_png("catch/catchCoin.png", coin_svg(), 64, 64)
    ctx.svg_to_png("catch/catchNextButton.png", next_button_svg(), 200, 100)
    ctx.svg_to_png("catch/catchHitCircle.png", sparkle_svg(), 64, 64)
    ctx.plist("catch/catchHitCircle.plist", hit_particles())
