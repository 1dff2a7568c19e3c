"""Who the cats are: the look of every cat of the game, by pet id, and which cats have an idle
animation. The families keep their fur across their costumed and zodiac variants."""
from dataclasses import dataclass, replace

from assets.cat_drawing import Look

BROWN_SUGAR = Look(fur="#7a5238", belly="#e8bf8e", eyes="#f2b233", ear_inner="#e9a19a",
                   nose="#d97b83")
SOYA = Look(fur="#f3e0b5", belly="#fff8ea", eyes="#69a9e8", pattern="points", marks="#b0804f")
BUN = Look(fur="#fffaf2", belly="#ffffff", eyes="#c58b4b", pattern="bunspot", marks="#f2bd7a",
           plump=1.14)
SALTED_FISH = Look(fur="#a3b1be", belly="#eef2f5", eyes="#c6d94a", pattern="tabby",
                   marks="#66778a")
PUDDING = Look(fur="#ffd66b", belly="#fff4d2", eyes="#8a5a2b", pattern="cap", marks="#b8652b")
JASMINE = Look(fur="#ffffff", belly="#ffffff", eyes="#5cc28c", pattern="patches",
               marks="#8f919e")
PUFF = Look(fur="#f5dcab", belly="#fff5e0", eyes="#b07b4a", fluffy=True, sleepy=True,
            ear_inner="#f3b3a5")
DAV = Look(fur="#f4a04e", belly="#fff1de", eyes="#6cbf4b", pattern="tabby", marks="#cf6d22",
           plump=1.16)
BUBBLE = Look(fur="#bcc6ea", belly="#f7f8ff", eyes="#7a6fd8", ear_inner="#f4b6cc")
KING = Look(fur="#3d3a45", belly="#ffffff", eyes="#ffcf3a", pattern="tuxedo",
            ear_inner="#e79aa4")
BEAUTY = Look(fur="#fff7f9", belly="#ffffff", eyes="#e07aa6", lashes=True, ear_inner="#ffb3c8",
              nose="#ff8fa8")
TOFU = Look(fur="#fbf9f1", belly="#ffffff", eyes="#7aa4d6", pattern="tips", marks="#cfd6e2")

MIRELO = Look(fur="#b9bcc4", belly="#b9bcc4", silhouette=True)
HIDDEN = Look(fur="#d3d6dd", belly="#d3d6dd", silhouette=True)


def costume(base, *extras, **changes):
    return replace(base, extras=tuple(extras), **changes)


LOOKS = {
    1: costume(BROWN_SUGAR, "headband"),
    2: costume(SOYA, "bell"),
    3: costume(BUN),
    4: costume(SALTED_FISH, "fish_tag"),
    5: costume(PUDDING, "cherry"),
    6: costume(JASMINE, "jasmine"),
    7: costume(PUFF, "zzz"),
    8: costume(DAV, "melon_scarf"),
    9: costume(BUBBLE, "bubbles"),
    10: costume(BUBBLE, ("hanfu", "#5cb8b2", "#f7e3a3", "#e0735a"), "bun_pin", ("bubbles", 2)),
    11: costume(SALTED_FISH, ("hanfu", "#4f7cc0", "#dfe8f5", "#2f4f8a"), "futou"),
    12: costume(KING, ("hanfu", "#f4c542", "#c8372d", "#c8372d"), "crown"),
    13: costume(PUFF, ("hanfu", "#a98bd6", "#f5e6ff", "#7c5cb8"), ("bun_pin", "#d36ba0"), "zzz"),
    14: costume(SOYA, ("hanfu", "#9cc48a", "#f4ecd2", "#6b8e4e"), "douli"),
    15: costume(PUDDING, ("hanfu", "#ef6f6f", "#ffe3b8", "#b84848"), "twin_buns"),
    16: costume(BROWN_SUGAR, ("hanfu", "#37474f", "#d9a441", "#8b1e2a"), "guan"),
    17: costume(BEAUTY, "dance_ribbon", ("hanfu", "#ffb3cf", "#fff0c8", "#e0608f"), "buyao"),
    18: costume(JASMINE, "horns", ("bell", "#6aa84f")),
    19: costume(BROWN_SUGAR, "water_jar"),
    20: costume(BUBBLE, ("gemini", "A", "#5b8def"), ("bubbles", 2)),
    21: costume(BUBBLE, ("gemini", "B", "#ef6fa3"), ("bubbles", 2), fur="#c7bde8"),
    22: costume(BUN, "mane"),
    23: costume(DAV, "melon_scarf", "scales"),
    24: costume(TOFU, "claws"),
    25: costume(SALTED_FISH, "love_bow"),
}

PICTURES = {1: "cat0A", 2: "cat1B", 3: "cat2C", 4: "cat3D", 5: "cat4E", 6: "cat5F", 7: "cat6G",
            8: "cat7H", 9: "cat8I", 10: "cat9A", 11: "cat10B", 12: "cat11C", 13: "cat12D",
            14: "cat13E", 15: "cat14F", 16: "cat15G", 17: "cat16H"}


def picture_path(pid: int) -> str:
    return f"pet/{PICTURES.get(pid, f'cat{pid}')}.png"


def life_sheet_path(pid: int) -> str:
    """The sheet of the moments a still cat blinks or flicks its tail, named after its picture
    ("pet/cat4E.png" -> "catlife/cat4E_life.plist"), as the game finds it. A folder of their own:
    a first visit in the browser need not wait for them."""
    name = picture_path(pid)[len("pet/"):-len(".png")]
    return f"catlife/{name}_life.plist"


@dataclass(frozen=True)
class Animation:
    sheet: str
    frames: int
    sway: float = 0.0  # degrees of leaning side to side
    bounce: float = 0.0  # box units of hopping


ANIMATIONS = {
    1: Animation("catsport/sportCatA.plist", 15, bounce=2.0),
    4: Animation("catsport/sportCat3D.plist", 24),
    6: Animation("catsport/sportCat5F.plist", 20, sway=2.0),
    8: Animation("catsport/sportCatH.plist", 28),
    9: Animation("catsport/sportCat8I.plist", 32),
    13: Animation("catsport/sportCat2D.plist", 23, sway=1.5),
    17: Animation("catsport/sportCat2H.plist", 22, sway=3.0),
    21: Animation("catsport/sportCat21.plist", 6),
}

GROUPS = {"A": range(1, 10), "B": range(10, 18), "C": range(18, 26)}
