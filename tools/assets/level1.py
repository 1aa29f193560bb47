"""Level 1, alphabet matching: the board's background, title, top-bar
buttons, plates, dots, the 26 letter pictures and the letter sounds."""

import layout
import letters
import scenery
import sounds
import ui
import words
from common import NOTO_LICENCE, OWN_LICENCE, Asset, picture
from sentences import sentence
from voices import SENTENCE_LICENCE, SENTENCE_SOURCE, SPEECH_LICENCE, SPEECH_SOURCE
from draw import artwork, artwork_source, doc

OWN = "drawn for Tindlebrook (tools/assets/level1.py)"
UI_OWN = "drawn for Tindlebrook (tools/assets/ui.py)"

TITLE = "Match each letter to its picture"

# Sizes, with the numbers that decide them (canvas units, scale 1):
# plates: the dots between the columns sit at x 277, 408/414, 674, 766/767
# around plates centred at 146/147, 546-548 and 897; 200 wide leaves the
# dot boxes (36 wide) 3 to 10 clear; 150 high keeps the rows (199 and 187
# apart) and the top bar (from y 585) apart.
PLATE_W, PLATE_H = 200, 150
PICTURE = 150  # within the middle plate, clear of the dots beside it
DOT = 36  # as big as fits between plate edges: easy to start a line on
BAR_BUTTON = 68  # menu and level buttons 75 apart; level and previous 70 apart
PAGE_BUTTON = 70
TITLE_W, TITLE_H = 600, 76  # between the page buttons, above the top plates

# Plate colours by the names in their file names.
PLATE_COLOURS = {
    "Red": "#e53935", "Green": "#2e9d44", "Chocolate": "#c0601c", "Green_Yellow": "#76b01a",
    "Indigo": "#4b2a9a", "MediumAquaMarine": "#22a383", "MidumPurple": "#8a63d2", "Turquoise": "#13a3a0",
    "MidumOrchid": "#b04fc4", "CadteBlue": "#4a8a9c", "CornglowerBlue": "#4f7fe0", "vaioletRed": "#c7287a",
    "Magento": "#cf1d9f", "Yellow": "#d49a00",
}


def background():
    defs, body = scenery.letter_wallpaper()
    return doc(1024, 768, body, defs)


def title():
    return ui.ribbon(TITLE_W, TITLE_H, TITLE, "#e8453c")


def letter_picture(art):
    return doc(PICTURE, PICTURE, artwork(art, 4, 4, PICTURE - 8))


def assets():
    out = [
        Asset("bg_ipad.png", "picture", picture(background, 1024, 768), 1024, 768, source=OWN, licence=OWN_LICENCE,
              reason="full-screen background, stretched by scaleW and scaleH: exactly the 1024x768 canvas"),
        Asset("Match_the_Alphabet_title_1.png", "picture", picture(title, TITLE_W, TITLE_H), TITLE_W, TITLE_H,
              word=TITLE, source=OWN, licence=OWN_LICENCE,
              reason="the task in words, as wide as fits between the page buttons and low enough to stay "
                     "above the top row of plates"),
        Asset("menu.png", "picture", picture(lambda: ui.menu_button(BAR_BUTTON), BAR_BUTTON, BAR_BUTTON),
              BAR_BUTTON, BAR_BUTTON, source=UI_OWN, licence=OWN_LICENCE,
              reason="round button that shows the level button; 68 keeps it apart from the level button, "
                     "75 units away in level 1 and 76 in the quizzes"),
        Asset("level.png", "picture", picture(lambda: ui.level_button(BAR_BUTTON), BAR_BUTTON, BAR_BUTTON),
              BAR_BUTTON, BAR_BUTTON, source=UI_OWN, licence=OWN_LICENCE,
              reason="back to the level selection; the size of the menu button, clear of it and of the "
                     "previous-page button"),
        Asset("btn_next.png", "picture", picture(lambda: ui.page_button(PAGE_BUTTON, True), PAGE_BUTTON, PAGE_BUTTON),
              PAGE_BUTTON, PAGE_BUTTON, source=UI_OWN, licence=OWN_LICENCE,
              reason="next page; right of the title and above the top-right plate"),
        Asset("btn_prev.png", "picture", picture(lambda: ui.page_button(PAGE_BUTTON, False), PAGE_BUTTON, PAGE_BUTTON),
              PAGE_BUTTON, PAGE_BUTTON, source=UI_OWN, licence=OWN_LICENCE,
              reason="previous page; between the level button and the title"),
        Asset("Ellipse.png", "picture", picture(lambda: ui.dot(DOT), DOT, DOT), DOT, DOT, source=UI_OWN,
              licence=OWN_LICENCE,
              reason="connection dot, as large as fits between the plates so a finger finds it"),
    ]
    for name in layout.PLATE_COLOURS:
        colour = PLATE_COLOURS[name]
        out.append(Asset("bg_pic_%s.png" % name, "picture",
                         picture(lambda c=colour: ui.plate(PLATE_W, PLATE_H, c), PLATE_W, PLATE_H),
                         PLATE_W, PLATE_H, word=name.replace("_", " "), source=UI_OWN + ", colour %s" % colour,
                         licence=OWN_LICENCE,
                         reason="board plate; 200 wide keeps every dot box outside it, 150 high keeps the "
                                "rows and the top bar apart"))
    for k, (letter, file, word, art) in enumerate(words.LEVEL1, 1):
        hand = art.startswith("hand:")
        out.append(Asset(file, "picture", picture(lambda a=art: letter_picture(a), PICTURE, PICTURE),
                         PICTURE, PICTURE, word=word, source=artwork_source(art),
                         licence=OWN_LICENCE if hand else NOTO_LICENCE,
                         reason="the picture for %s on the middle plate, clear of the dots on either side"
                                % letter.upper()))
    for k, (letter, _, word, _) in enumerate(words.LEVEL1, 1):
        out.append(Asset("level1_%d.mp3" % k, "speech", letters.level1_clip(letter, word),
                         word=word, text=sounds.clip_text(letter, sounds.level1(letter), word),
                         source=SPEECH_SOURCE, licence=SPEECH_LICENCE))
    out.append(Asset("level1_title.mp3", "speech", sentence(TITLE + ".", [["Match each letter", "to its picture."], [TITLE + "."]]), text=TITLE + ".",
                     source=SENTENCE_SOURCE, licence=SENTENCE_LICENCE))
    return out

