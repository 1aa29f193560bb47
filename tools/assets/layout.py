"""Where the screens place the pictures, and the rules their sizes must keep.

Positions are on the 1024 x 768 canvas, origin bottom left, y up; each
picture is centred on its position and drawn at its own pixel size. The
generator checks every rule before it writes anything, and writes each
picture's box and nearest neighbour into the manifest as the reason for its
size. tests/assets checks the same rules again on the committed files.
"""

import dataclasses
from typing import Dict, List, Tuple

from common import CANVAS_H, CANVAS_W, GenerationError


@dataclasses.dataclass(frozen=True)
class Place:
    screen: str
    item: str  # the screen's name for the sprite
    files: Tuple[str, ...]  # every picture the sprite can show
    x: float
    y: float


@dataclasses.dataclass(frozen=True)
class Apart:
    """Two items whose boxes must not share a point (touching overlaps)."""

    screen: str
    a: str
    b: str


PLACES: List[Place] = []
APART: List[Apart] = []
# The full-screen background of each screen, drawn under its previews.
BACKGROUNDS: Dict[str, str] = {}


def place(screen, item, files, x, y):
    files = (files,) if isinstance(files, str) else tuple(files)
    PLACES.append(Place(screen, item, files, x, y))


def apart(screen, a, b):
    APART.append(Apart(screen, a, b))


# ---------------------------------------------------------------- main menu
BACKGROUNDS["main menu"] = "main_bg_ipad.png"
place("main menu", "titlePicture", "Main_title_pic.png", 490, 572)
place("main menu", "wordmark", "Main_Wordmoss.png", 473, 452)
place("main menu", "playButton", "btn_play.png", 468, 274)
apart("main menu", "titlePicture", "playButton")
apart("main menu", "wordmark", "playButton")
# Not required by the screen, but the two pictures read better side by side
# than one over the other.
apart("main menu", "titlePicture", "wordmark")

# ---------------------------------------------------------- level selection
BACKGROUNDS["level selection"] = "LevelScreen_bg_ipad.png"
_LEVEL_BUTTONS = [
    ("levelButton1", "lvl_1.png", 166, 510),
    ("levelButton2", "lvl_2.png", 506, 510),
    ("levelButton3", "lvl_3.png", 824, 510),
    ("levelButton4", "lvl_4.png", 326, 170),
    ("levelButton5", "lvl_5.png", 706, 170),
    ("backButton", "btn_bck.png", 100, 100),
]
for _item, _file, _x, _y in _LEVEL_BUTTONS:
    place("level selection", _item, _file, _x, _y)
for _i, _a in enumerate(_LEVEL_BUTTONS):
    for _b in _LEVEL_BUTTONS[_i + 1 :]:
        apart("level selection", _a[0], _b[0])


Box = Tuple[float, float, float, float]  # left, bottom, right, top


def box(p: Place, file: str, sizes: Dict[str, Tuple[int, int]]) -> Box:
    w, h = sizes[file]
    return (p.x - w / 2.0, p.y - h / 2.0, p.x + w / 2.0, p.y + h / 2.0)


def gap(a: Box, b: Box) -> float:
    """Distance by which two boxes miss each other (<= 0: they overlap)."""
    dx = max(b[0] - a[2], a[0] - b[2])
    dy = max(b[1] - a[3], a[1] - b[3])
    return max(dx, dy)


def _find(screen, item) -> Place:
    for p in PLACES:
        if p.screen == screen and p.item == item:
            return p
    raise KeyError((screen, item))


def _nearest(p: Place, file: str, sizes):
    """Smallest gap between p showing file and the items it must keep from."""
    near = []
    for rule in APART:
        if rule.screen != p.screen or p.item not in (rule.a, rule.b):
            continue
        other = _find(p.screen, rule.b if rule.a == p.item else rule.a)
        for f in other.files:
            if f in sizes:
                near.append((gap(box(p, file, sizes), box(other, f, sizes)), other.item))
    return min(near) if near else None


def check(sizes: Dict[str, Tuple[int, int]]) -> List[str]:
    """All broken rules, as messages (empty when the layout holds)."""
    errors = []
    for p in PLACES:
        for f in p.files:
            if f not in sizes:
                errors.append("%s: %s has no size" % (p.screen, f))
                continue
            l, b, r, t = box(p, f, sizes)
            if l < 0 or b < 0 or r > CANVAS_W or t > CANVAS_H:
                errors.append("%s: %s (%s) leaves the canvas" % (p.screen, p.item, f))
    for rule in APART:
        pa, pb = _find(rule.screen, rule.a), _find(rule.screen, rule.b)
        for fa in pa.files:
            for fb in pb.files:
                if fa in sizes and fb in sizes and gap(box(pa, fa, sizes), box(pb, fb, sizes)) <= 0:
                    errors.append("%s: %s (%s) overlaps %s (%s)" % (rule.screen, rule.a, fa, rule.b, fb))
    return errors


def _fmt(v: float) -> str:
    return ("%.1f" % v).rstrip("0").rstrip(".")


def describe(file: str, sizes: Dict[str, Tuple[int, int]]) -> str:
    """Where the file stands on each screen and how far it keeps from the
    items it must not touch."""
    parts = []
    for p in PLACES:
        if file not in p.files:
            continue
        l, b, r, t = box(p, file, sizes)
        s = "%s %s at (%s, %s): box x %s-%s, y %s-%s" % (
            p.screen, p.item, _fmt(p.x), _fmt(p.y), _fmt(l), _fmt(r), _fmt(b), _fmt(t))
        near = _nearest(p, file, sizes)
        if near:
            s += ", %s clear of %s" % (_fmt(near[0]), near[1])
        parts.append(s)
    return "; ".join(parts)


def verify(sizes: Dict[str, Tuple[int, int]]) -> None:
    errors = check(sizes)
    if errors:
        raise GenerationError("layout broken:\n  " + "\n  ".join(errors))
