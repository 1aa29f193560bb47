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
    shown: str = ""  # the picture it shows when the screen is built

    @property
    def first(self) -> str:
        return self.shown or self.files[0]


@dataclasses.dataclass(frozen=True)
class Label:
    """A text label: drawn centred on its position, unscaled."""

    screen: str
    item: str
    text: str
    font: str  # file in assets/
    size: int
    x: float
    y: float
    colour: str = "#ffffff"


@dataclasses.dataclass(frozen=True)
class Apart:
    """Two items whose boxes must not share a point (touching overlaps)."""

    screen: str
    a: str
    b: str


PLACES: List[Place] = []
APART: List[Apart] = []
LABELS: List[Label] = []
# The full-screen background of each screen, drawn under its previews.
BACKGROUNDS: Dict[str, str] = {}


def place(screen, item, files, x, y, shown=""):
    files = (files,) if isinstance(files, str) else tuple(files)
    PLACES.append(Place(screen, item, files, x, y, shown))


def label(screen, item, text, font, size, x, y, colour="#ffffff"):
    LABELS.append(Label(screen, item, text, font, size, x, y, colour))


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


# ------------------------------------------------------------------ level 1
import words as _words  # noqa: E402

BACKGROUNDS["level 1"] = "bg_ipad.png"
L1_PICTURES = [f for _, f, _, _ in _words.LEVEL1]
PLATE_COLOURS = ["Red", "Green", "Chocolate", "Green_Yellow", "Indigo", "MediumAquaMarine", "MidumPurple",
                 "Turquoise", "MidumOrchid", "CadteBlue", "CornglowerBlue", "vaioletRed", "Magento", "Yellow"]
L1_PLATES = ["bg_pic_%s.png" % c for c in PLATE_COLOURS]
place("level 1", "menuButton", "menu.png", 45, 624)
place("level 1", "levelButton", "level.png", 120, 624)
place("level 1", "titleSprite", "Match_the_Alphabet_title_1.png", 540, 618)
place("level 1", "nextButton", "btn_next.png", 890, 620)
place("level 1", "prevButton", "btn_prev.png", 190, 620)
_L1_PLATES = [("plateL1", 146, 503), ("plateM1", 548, 503), ("plateR1", 897, 503),
              ("plateL2", 147, 304), ("plateM2", 547, 304), ("plateR2", 897, 304),
              ("plateL3", 146, 117), ("plateM3", 546, 117), ("plateR3", 897, 117)]
# Any plate colour can come to any plate, and any picture to any picture
# slot, as the pages turn: every one is checked in every place.
_PAGE0_PLATES = ["bg_pic_Red.png"] * 3 + ["bg_pic_Green.png"] * 3 + ["bg_pic_Chocolate.png"] * 3
for (_item, _x, _y), _shown in zip(_L1_PLATES, _PAGE0_PLATES):
    place("level 1", _item, L1_PLATES, _x, _y, _shown)
_L1_PICTURES = [("picture1", 541, 507, "Apple_picture.png"), ("picture3", 542, 308, "Cat_picture.png"),
                ("picture2", 545, 121, "Bird_picture.png")]
for _item, _x, _y, _shown in _L1_PICTURES:
    place("level 1", _item, L1_PICTURES, _x, _y, _shown)
for _i, (_t, _x, _y) in enumerate([("A", 136, 500), ("B", 146, 302), ("C", 146, 114),
                                   ("a", 894, 508), ("b", 886, 302), ("c", 886, 114)], 1):
    label("level 1", "letterLabel%d" % _i, _t, "Marker Felt.ttf", 72, _x, _y)
_L1_DOTS = [("dotA1", 277, 499), ("dotC1", 674, 490), ("dotA2", 277, 306), ("dotA3", 277, 107),
            ("dotB1", 408, 498), ("dotB2", 414, 306), ("dotC2", 674, 294), ("dotB3", 408, 109),
            ("dotD1", 766, 491), ("dotC3", 674, 98), ("dotD2", 766, 296), ("dotD3", 767, 99)]
for _item, _x, _y in _L1_DOTS:
    place("level 1", _item, "Ellipse.png", _x, _y)
# A line starts only on a dot outside every plate and picture.
for _dot, _, _ in _L1_DOTS:
    for _other in [p[0] for p in _L1_PLATES + _L1_PICTURES]:
        apart("level 1", _dot, _other)
for _row in "123":
    apart("level 1", "plateL" + _row, "plateM" + _row)
    apart("level 1", "plateM" + _row, "plateR" + _row)
    apart("level 1", "plateL" + _row, "plateR" + _row)
# The top bar: a tap on one button must not also land on its neighbour
# (all of them are tested for every touch), and the bar keeps off the board.
for _a, _b in [("menuButton", "levelButton"), ("levelButton", "prevButton"), ("prevButton", "titleSprite"),
               ("titleSprite", "nextButton"), ("menuButton", "plateL1"), ("prevButton", "plateL1"),
               ("titleSprite", "plateM1"), ("nextButton", "plateR1")]:
    apart("level 1", _a, _b)

# ---------------------------------------------------------------- quizzes
# Levels 2 to 5 on a 1024 x 768 design: scale factors 1, iphone_Y 0. The
# option pictures are built at scale 1 and pulse back to scaleMean = 1.
LETTER_PICTURES = ["alphabet1_%d.png" % n for n in range(1, 27)]
PROMPT_LETTERS = ["alphabet%d.png" % n for n in range(1, 27)]
NAMES = ["Name1_%d.png" % n for n in range(1, 27)]
ITEM_PICTURES = ["Middle1_%d.png" % n for n in range(1, 21)]
LETTER_TILES = ["Words1_%d.png" % n for n in range(1, 27)]
MARKS = ["right_tick.png", "wrong_tick.png"]


def _quiz(screen, background, title, title_x, panel, panel_xy, prompt, prompt_xy, plate, plates,
          options, option_xy, marks, score_xy, labels):
    BACKGROUNDS[screen] = background
    place(screen, "menuButton", "menu.png", 50, 621)
    place(screen, "levelButton", "level.png", 50, 519 + 26)
    place(screen, "titleSprite", title, title_x, 618)
    place(screen, "promptPanel", panel, *panel_xy)
    place(screen, "promptPicture", prompt, *prompt_xy)
    for i, xy in enumerate(plates, 1):
        place(screen, "optionPlate%d" % i, plate, *xy)
    for i, xy in enumerate(option_xy, 1):
        # At build, option i shows the picture numbered i.
        place(screen, "optionPicture%d" % i, options, *xy, shown=options[i - 1])
    for i, xy in enumerate(marks, 1):
        # Empty at build; the preview shows where each tick flashes.
        place(screen, "answerMark%d" % i, MARKS, *xy, shown=MARKS[i % 2])
    place(screen, "scorePanel", "bg_question.png", *score_xy)
    # The counters as they stand with the most digits: round 26, 26 right.
    for item, text, size, x, y in labels:
        label(screen, item, text, "arial.ttf", size, x, y, "#000000")
    apart(screen, "menuButton", "levelButton")
    for i in range(1, 5):
        for j in range(i + 1, 5):
            apart(screen, "optionPicture%d" % i, "optionPicture%d" % j)
            # Not required by the game, but plates that overlap look untidy.
            apart(screen, "optionPlate%d" % i, "optionPlate%d" % j)
    for a, b in [("titleSprite", "promptPanel"), ("titleSprite", "optionPlate1"), ("titleSprite", "optionPlate2"),
                 ("levelButton", "promptPanel"), ("scorePanel", "promptPanel"), ("scorePanel", "optionPlate1"),
                 ("scorePanel", "optionPlate3"), ("menuButton", "titleSprite")]:
        apart(screen, a, b)


_quiz("level 2", "bg_ipad_second.png", "SecondLevel_title.png", 530,
      "Second_bg_alphabet.png", (238, 431), PROMPT_LETTERS, (238, 428),
      "White_bg_picture.png", [(532, 434), (830, 434), (529, 202), (833, 202)],
      LETTER_PICTURES, [(833, 440), (535, 432), (832, 201), (517, 201)],
      [(945, 374), (635, 367), (945, 139), (635, 127)], (230, 207),
      [("questionLabel", "Q26", 40, 140, 202), ("rightLabel", "26", 45, 229, 206), ("wrongLabel", "26", 40, 304, 206)])
for _i, _xy in enumerate([(942, 520), (641, 523), (948, 286), (641, 283)], 1):
    place("level 2", "speakerIcon%d" % _i, "img_sound.png", *_xy)
# A speaker icon is a button of its own beside its picture.
for _i in range(1, 5):
    for _j in range(1, 5):
        apart("level 2", "speakerIcon%d" % _i, "optionPicture%d" % _j)

_quiz("level 3", "bg_ipad_Tplayer.png", "Tplayer_title.png", 530,
      "Tplayer_bg_pic.png", (220, 300), LETTER_PICTURES, (208, 296),
      "Tplayer_bg_name_level.png", [(532, 370), (860, 370), (529, 240), (860, 240)],
      NAMES, [(833 + 20, 374), (526 + 10, 374), (833 + 20, 238), (514 + 10, 238)],
      [(979, 335), (659, 337), (979, 203), (659, 203)], (540, 500),
      [("questionLabel", "Q26", 40, 432, 496), ("rightLabel", "26", 40, 538, 501), ("wrongLabel", "26", 40, 615, 501)])

_quiz("level 4", "bg_ipad_Fplayer.png", "Fplayer_title.png", 530,
      "Fplayer_bg_pic.png", (220, 270), ITEM_PICTURES, (208 + 5, 296 - 30),
      "Fplayer_bg_Middle_level.png", [(532 + 120, 370), (860, 370), (529 + 120, 180), (860, 180)],
      LETTER_TILES, [(843 + 18, 374), (526 + 130, 374), (843 + 18, 178), (518 + 130, 178)],
      [(920, 325), (708, 325), (920, 138), (708, 138)], (540, 500),
      [("questionLabel", "Q20", 40, 432, 496), ("rightLabel", "20", 40, 538, 501), ("wrongLabel", "20", 40, 615, 501)])

_quiz("level 5", "bg_ipad_FifthPlayer.png", "Fifthplayer_title.png", 540,
      "Fplayer_bg_pic.png", (220, 270), ITEM_PICTURES, (208 + 5, 296 - 30),
      "Fplayer_bg_Middle_level.png", [(532 + 120, 370), (860, 370), (529 + 120, 180), (860, 180)],
      LETTER_TILES, [(843 + 20, 374), (526 + 130, 374), (843 + 20, 178), (518 + 130, 178)],
      [(920, 325), (708, 325), (920, 138), (708, 138)], (540, 500),
      [("questionLabel", "Q20", 40, 432, 501), ("rightLabel", "20", 45, 538, 501), ("wrongLabel", "20", 40, 615, 501)])

# ---------------------------------------------------------------- summary
SUMMARY_BANNERS = {"level 2": "BEGINNING_SOUNDS.png", "level 3": "WATCH_IS_MY_NAME-.png",
                   "level 4": "MIDDLE_SOUND.png", "level 5": "BEGINNING_SOUNDS.png"}
SUMMARY_TOTALS = {"level 2": "score_26.png", "level 3": "score_26.png",
                  "level 4": "20_img.png", "level 5": "20_img.png"}
for _level, _banner in SUMMARY_BANNERS.items():
    _s = _level + " summary"
    BACKGROUNDS[_s] = BACKGROUNDS[_level]
    place(_s, "menuButton", "menu.png", 50, 621)
    place(_s, "levelButton", "level.png", 50, 519 + 26)
    place(_s, "upperPanel", "Second_bg_alphabet.png", 494, 450)
    place(_s, "lowerPanel", "Second_bg_alphabet.png", 494, 200)
    place(_s, "summaryBanner", _banner, 494, 600)
    place(_s, "replayButton", "REPLAY.png", 496, 190)
    place(_s, "scoreWord", "score.png", 490, 503)
    place(_s, "scoreTotal", SUMMARY_TOTALS[_level], 530, 443)
    label(_s, "rightLabel", "26" if _level in ("level 2", "level 3") else "20", "arial.ttf",
          45 if _level in ("level 2", "level 5") else 40, 458 if _level == "level 2" else 448, 442, "#000000")
    for _a, _b in [("upperPanel", "lowerPanel"), ("summaryBanner", "upperPanel"), ("levelButton", "upperPanel"),
                   ("menuButton", "summaryBanner"), ("scoreWord", "scoreTotal"), ("menuButton", "levelButton")]:
        apart(_s, _a, _b)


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
