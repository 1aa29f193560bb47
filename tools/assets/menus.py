"""The main menu and the level selection: backgrounds, title picture,
wordmark, play, level and back buttons, their voice-overs and clicks."""

import scenery
from voices import SENTENCE_LICENCE, SENTENCE_SOURCE
from common import OWN_LICENCE, WITH_NOTO_LICENCE, Asset, effect, picture
from sentences import sentence
from draw import (INK, LETTER_FONT, RAINBOW, WHITE, card, doc, linear, noto, radial,
                  round_button, shade, speaker_icon, text)

OWN = "drawn for Tindlebrook (tools/assets/menus.py)"


# ------------------------------------------------------------ backgrounds

def main_background():
    defs, body = scenery.sky()
    body += scenery.sun(930, 92)
    body += scenery.cloud(120, 90, 1.1) + scenery.cloud(330, 50, 0.7) + scenery.cloud(700, 60, 0.8)
    body += scenery.far_hills(470)
    body += scenery.tree(80, 500, 1.0) + scenery.tree(960, 505, 0.9, "#4fae4a")
    body += scenery.meadow(560)
    body += scenery.brook(668, 62)
    for x, y, c in ((60, 600, "#ff8fb1"), (150, 640, "#ffd43b"), (250, 600, "#b58cff"),
                    (700, 610, "#ff8fb1"), (820, 590, "#ffffff"), (950, 630, "#b58cff"),
                    (330, 635, "#ffffff"), (620, 640, "#ffd43b")):
        body += scenery.flower(x, y, c)
    return doc(1024, 768, body, defs)


def level_background():
    defs, body = scenery.sky("sky", "#9fd8ff", "#eef8ff")
    # A rainbow over the heading, partly hidden behind the hills.
    for i, colour in enumerate(["#f26b5b", "#f7a541", "#f7d54a", "#7ccf63", "#5fb4ec", "#9c7fe0"]):
        r = 470 - i * 16
        body += ('<circle cx="512" cy="760" r="%d" fill="none" stroke="%s" stroke-width="16" '
                 'opacity="0.55"/>' % (r, colour))
    body += scenery.cloud(90, 70, 0.9) + scenery.cloud(950, 60, 0.8)
    body += scenery.far_hills(440)
    body += scenery.meadow(520)
    for x, y, c in ((40, 560, "#ff8fb1"), (990, 560, "#ffd43b"), (500, 740, "#ffffff"),
                    (960, 720, "#b58cff"), (440, 430, "#ffffff"), (985, 430, "#ff8fb1")):
        body += scenery.flower(x, y, c, 0.9)
    body += text(512, 80, "Select a level", 60, WHITE, stroke=INK, stroke_width=10)
    return doc(1024, 768, body, defs)


# ----------------------------------------------------------- title pieces

def title_picture():
    """A smiling caterpillar whose body is made of the letters A to D."""
    w, h = 600, 124
    defs = ""
    body = ""
    colours = ["#e8453c", "#f08a24", "#e0b400", "#3aa84a"]
    letters = "ABCD"
    for i, (ch, c) in enumerate(zip(letters, colours)):
        cx, cy = 70 + i * 100, 64 + (6 if i % 2 else -2)
        defs += radial("seg%d" % i, shade(c, 1.35), c, 0.4, 0.3, 0.8)
        body += '<ellipse cx="%s" cy="%s" rx="14" ry="9" fill="%s"/>' % (cx - 20, cy + 48, shade(c, 0.6))
        body += '<ellipse cx="%s" cy="%s" rx="14" ry="9" fill="%s"/>' % (cx + 20, cy + 48, shade(c, 0.6))
        body += '<circle cx="%s" cy="%s" r="54" fill="url(#seg%d)" stroke="%s" stroke-width="4"/>' % (
            cx, cy, i, shade(c, 0.8))
        body += text(cx, cy + 22, ch, 64, WHITE, stroke=shade(c, 0.6), stroke_width=6)
    hx, hy = 490, 66
    head = "#2d9be0"
    defs += radial("head", shade(head, 1.4), head, 0.4, 0.3, 0.8)
    body += ('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
             % (hx - 18, hy - 46, hx - 30, hy - 60, hx - 40, hy - 56, shade(head, 0.6)))
    body += ('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
             % (hx + 18, hy - 46, hx + 34, hy - 60, hx + 48, hy - 56, shade(head, 0.6)))
    body += '<circle cx="%s" cy="%s" r="8" fill="#ffd43b"/>' % (hx - 42, hy - 56)
    body += '<circle cx="%s" cy="%s" r="8" fill="#ffd43b"/>' % (hx + 50, hy - 56)
    body += '<circle cx="%s" cy="%s" r="54" fill="url(#head)" stroke="%s" stroke-width="4"/>' % (
        hx, hy, shade(head, 0.8))
    for ex in (-18, 18):
        body += '<ellipse cx="%s" cy="%s" rx="11" ry="14" fill="#ffffff"/>' % (hx + ex, hy - 10)
        body += '<circle cx="%s" cy="%s" r="6" fill="%s"/>' % (hx + ex + 2, hy - 7, INK)
        body += '<circle cx="%s" cy="%s" r="2" fill="#ffffff"/>' % (hx + ex + 4, hy - 10)
    body += '<circle cx="%s" cy="%s" r="8" fill="#ff8fb1" opacity="0.8"/>' % (hx - 34, hy + 12)
    body += '<circle cx="%s" cy="%s" r="8" fill="#ff8fb1" opacity="0.8"/>' % (hx + 34, hy + 12)
    body += ('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
             % (hx - 16, hy + 16, hx, hy + 32, hx + 16, hy + 16, INK))
    # A small flower in front of the caterpillar's face.
    body += scenery.flower(575, 84, "#ff8fb1", 1.1)
    return doc(w, h, body, defs)


def wordmark():
    """The game's name, one bouncing colour per letter, on a white outline
    with a soft shadow."""
    w, h = 600, 110
    name = "Tindlebrook"

    def spans(coloured):
        out = ""
        for i, ch in enumerate(name):
            # Letters alternate 5 units up and down around the baseline.
            dy = 0 if i == 0 else (-10 if i % 2 else 10)
            fill = ' fill="%s"' % RAINBOW[i % len(RAINBOW)] if coloured else ""
            out += '<tspan dy="%d"%s>%s</tspan>' % (dy + (5 if i == 0 else 0), fill, ch)
        return out

    shadow = ('<text x="303" y="86" font-family="%s" font-size="88" font-weight="bold" text-anchor="middle" '
              'fill="%s" opacity="0.22" stroke="%s" stroke-width="12" stroke-linejoin="round">%s</text>'
              % (LETTER_FONT, INK, INK, spans(False)))
    main = ('<text x="298" y="80" font-family="%s" font-size="88" font-weight="bold" text-anchor="middle" '
            'stroke="#ffffff" stroke-width="12" stroke-linejoin="round" paint-order="stroke">%s</text>'
            % (LETTER_FONT, spans(True)))
    return doc(w, h, shadow + main)


# ---------------------------------------------------------------- buttons

def play_button():
    inner = ('<path d="M36 22 L80 50 L36 78 Z" fill="#ffffff" stroke="#ffffff" stroke-width="12" '
             'stroke-linejoin="round"/>')
    return round_button(200, "#34b24a", inner, "play")


def back_button():
    inner = ('<path d="M78 50 H28 M48 26 L24 50 L48 74" fill="none" stroke="#ffffff" stroke-width="15" '
             'stroke-linecap="round" stroke-linejoin="round"/>')
    return round_button(140, "#f08a24", inner, "back")


LEVEL_W, LEVEL_H = 290, 300
LEVEL_COLOURS = ["#e8453c", "#2d8fd8", "#3aa84a", "#7a55c9", "#f08a24"]


def _tile(x, y, size, ch, colour, fill="#ffffff", font=None):
    font = font or size * 0.78
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="4"/>'
            % (x, y, size, size, size * 0.2, fill, colour)
            + text(x + size / 2.0, y + size * 0.74, ch, font, colour))


def _hint(level):
    """The level's hint, drawn in the white window of its button
    (x 18-272, y 118-272 of the button)."""
    c = LEVEL_COLOURS[level - 1]
    if level == 1:
        # A letter joined to its picture by a drawn line.
        return (text(62, 228, "A", 88, c)
                + '<circle cx="104" cy="196" r="9" fill="%s"/>' % INK
                + '<path d="M104 196 Q140 150 176 196" fill="none" stroke="%s" stroke-width="6" '
                  'stroke-linecap="round" stroke-dasharray="2 12"/>' % INK
                + '<circle cx="176" cy="196" r="9" fill="%s"/>' % INK
                + noto(LEVEL_EMOJI[1], 184, 146, 86))
    if level == 2:
        # A letter, a speaker and the picture whose word starts with it.
        return (_tile(26, 150, 76, "b", c) + speaker_icon(104, 154, 66, c) + noto(LEVEL_EMOJI[2], 176, 142, 90))
    if level == 3:
        # A picture and its name.
        return noto(LEVEL_EMOJI[3], 95, 122, 100) + text(145, 262, "cat", 50, c)
    if level == 4:
        # A word with its middle sound picked out.
        return (noto(LEVEL_EMOJI[4], 100, 120, 90)
                + _tile(48, 214, 58, "c", "#9a93a8", font=46) + _tile(116, 214, 58, "a", c, shade(c, 1.75), 46)
                + _tile(184, 214, 58, "t", "#9a93a8", font=46))
    # A word with its beginning sound picked out.
    return (noto(LEVEL_EMOJI[5], 100, 120, 90)
            + _tile(48, 214, 58, "d", c, shade(c, 1.75), 46) + _tile(116, 214, 58, "o", "#9a93a8", font=46)
            + _tile(184, 214, 58, "g", "#9a93a8", font=46))


def level_button(level):
    c = LEVEL_COLOURS[level - 1]
    defs, body = card(LEVEL_W, LEVEL_H, c, 34, 10, "lv")
    body += '<rect x="18" y="118" width="254" height="158" rx="22" fill="#ffffff"/>'
    body += '<circle cx="145" cy="62" r="50" fill="#ffffff" stroke="%s" stroke-width="5"/>' % shade(c, 0.75)
    body += text(145, 90, str(level), 80, c)
    body += _hint(level)
    return doc(LEVEL_W, LEVEL_H, body, defs)


LEVEL_EMOJI = {1: "red-apple", 2: "bus", 3: "cat", 4: "cat", 5: "dog"}

LEVEL_HINTS = {
    1: "matching a letter to its picture",
    2: "a letter, a speaker and a picture: beginning sounds",
    3: "a picture and its name",
    4: "the middle letter of a word",
    5: "the first letter of a word",
}


# ------------------------------------------------------------------ list

def assets():
    out = [
        Asset("main_bg_ipad.png", "picture", picture(main_background, 1024, 768), 1024, 768,
              source=OWN, licence=OWN_LICENCE,
              reason="full-screen background, stretched by scaleW and scaleH: exactly the 1024x768 canvas"),
        Asset("Main_title_pic.png", "picture", picture(title_picture, 600, 124), 600, 124,
              source=OWN, licence=OWN_LICENCE,
              reason="wide and low so it sits between the top edge and the wordmark"),
        Asset("Main_Wordmoss.png", "picture", picture(wordmark, 600, 110), 600, 110, word="Tindlebrook",
              source=OWN, licence=OWN_LICENCE,
              reason="the name as large as fits between the title picture and the play button"),
        Asset("btn_play.png", "picture", picture(play_button, 200, 200), 200, 200,
              source=OWN, licence=OWN_LICENCE,
              reason="the one button of the screen, big for a small finger, below the wordmark"),
        Asset("MainScreentitle.mp3", "speech",
              sentence("Tindlebrook, let's learn the alphabet!",
                       [["Tindle brook,", "let's learn the alphabet!"], ["Tindle brook, let's learn the alphabet!"]]),
              text="Tindlebrook, let's learn the alphabet!",
              source=SENTENCE_SOURCE, licence=SENTENCE_LICENCE),
        Asset("play_btn_click.mp3", "effect",
              effect("synth", "0.16", "sine", "520-1560", "sine", "1040-3120",
                     "remix", "1,2", "fade", "q", "0.005", "0.16", "0.12", "gain", "-n", "-4"),
              source="synthesised with sox (rising bright pop)", licence=OWN_LICENCE),
        Asset("LevelScreen_bg_ipad.png", "picture", picture(level_background, 1024, 768), 1024, 768,
              word="Select a level", source=OWN, licence=OWN_LICENCE,
              reason="full-screen background, stretched by scaleW and scaleH: exactly the 1024x768 canvas"),
    ]
    for level in range(1, 6):
        out.append(Asset("lvl_%d.png" % level, "picture", picture(lambda l=level: level_button(l), LEVEL_W, LEVEL_H),
                         LEVEL_W, LEVEL_H, word=str(level), source=OWN + "; hint picture Noto emoji " + LEVEL_EMOJI[level],
                         licence=WITH_NOTO_LICENCE,
                         reason="level %d button, its number over a hint (%s); 290 wide keeps a gap "
                                "between the top-row buttons 318 apart, 300 high a gap between the rows 340 apart"
                                % (level, LEVEL_HINTS[level])))
    out += [
        Asset("btn_bck.png", "picture", picture(back_button, 140, 140), 140, 140,
              source=OWN, licence=OWN_LICENCE,
              reason="back arrow in the bottom-left corner, small enough to stay clear of level button 4"),
        Asset("Select_a_level.mp3", "speech", sentence("Select a level."), text="Select a level.",
              source=SENTENCE_SOURCE, licence=SENTENCE_LICENCE),
        Asset("click.mp3", "effect",
              effect("synth", "0.07", "sine", "900-420", "fade", "q", "0.002", "0.07", "0.06",
                     "lowpass", "2500", "gain", "-n", "-9"),
              source="synthesised with sox (soft wooden tock)", licence=OWN_LICENCE),
    ]
    return out
