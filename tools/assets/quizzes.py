"""Levels 2 to 5, the quizzes, and their summary: backgrounds, titles,
panels, plates, option pictures, letters, names, marks, counters, banners,
the word sounds, the voice-overs, the chime and the jingle."""

import letters
import scenery
import sounds
import ui
import words
from voices import SENTENCE_LICENCE, SENTENCE_SOURCE, SPEECH_LICENCE, SPEECH_SOURCE
from common import NOTO_LICENCE, OWN_LICENCE, Asset, effect_sequence, picture, speech
from sentences import sentence
from draw import RAINBOW, artwork, artwork_source, doc

OWN = "drawn for Tindlebrook (tools/assets/quizzes.py)"
UI_OWN = "drawn for Tindlebrook (tools/assets/ui.py)"

# Sizes, with the numbers that decide them (canvas units, scale 1, see the
# layout tables in layout.py):
TITLE_W, TITLE_H = 700, 96          # right of the menu button; above panels that start at y 546
PROMPT2_W, PROMPT2_H = 290, 230     # level 2 prompt panel; also both summary panels 250 apart
PROMPT_LETTER_W, PROMPT_LETTER_H = 240, 190
PLATE2_W, PLATE2_H = 270, 210       # level 2 option plates, 298 and 232 apart
OPTION2 = 144                       # with the 60 speaker beside it: 106 apart in x, so (144+60)/2 < 106
SPEAKER = 60
MARK = 64
SCORE_W, SCORE_H = 300, 90
PROMPT3 = 220                       # level 3 picture frame
PLATE3_W, PLATE3_H = 290, 116       # level 3 name plates, 328 and 130 apart
NAME_W, NAME_H = 250, 96            # level 3 names, 317 and 136 apart
PROMPT4 = 320                       # level 4 and 5 picture frame
ITEM = 260
PLATE4_W, PLATE4_H = 190, 160       # level 4 and 5 letter plates, 208 and 190 apart
TILE = 150                          # letter tiles, 205 and 196 apart
REPLAY = 150
BANNER_W, BANNER_H = 620, 66        # above the upper summary panel (top at 565)
SCORE_WORD_W, SCORE_WORD_H = 200, 56
TOTAL_W, TOTAL_H = 90, 56           # right of the right-answer count (x 458 or 448)

TITLES = {
    2: ("SecondLevel_title.png", "Find the picture for the letter", "#2d8fd8"),
    3: ("Tplayer_title.png", "Find the name of the picture", "#3aa84a"),
    4: ("Fplayer_title.png", "Find the middle sound", "#7a55c9"),
    5: ("Fifthplayer_title.png", "Find the first sound", "#f08a24"),
}
# The titles the voice says in two phrases, with a pause between them.
TITLE_PHRASES = {2: ["Find the picture", "for the letter."], 3: ["Find the name", "of the picture."]}
BACKGROUNDS = {
    2: ("bg_ipad_second.png", ("#8fd3ff", "#e3f5ff", "#7cc95a", "#a8dc8c")),
    3: ("bg_ipad_Tplayer.png", ("#cdb8ff", "#f4efff", "#79c36a", "#b3dca4")),
    4: ("bg_ipad_Fplayer.png", ("#9fe6cc", "#eefcf6", "#6cbf6a", "#a9dca0")),
    5: ("bg_ipad_FifthPlayer.png", ("#ffc9a8", "#fff3ea", "#84c95a", "#b9e08f")),
}
BANNERS = [
    ("BEGINNING_SOUNDS.png", "Beginning sounds", "#2d8fd8"),
    ("WATCH_IS_MY_NAME-.png", "What is my name?", "#3aa84a"),
    ("MIDDLE_SOUND.png", "Middle sounds", "#7a55c9"),
]


def colour_of(n):
    return RAINBOW[(n - 1) % len(RAINBOW)]


def background(level):
    top, low, hill, far = BACKGROUNDS[level][1]
    defs, body = scenery.quiz_background(top, low, hill, far)
    return doc(1024, 768, body, defs)


def square_picture(art, size):
    return doc(size, size, artwork(art, 3, 3, size - 6))


def bg(file, make, w, h, reason, word="", source=UI_OWN):
    return Asset(file, "picture", picture(make, w, h), w, h, word=word, source=source, licence=OWN_LICENCE,
                 reason=reason)


def assets():
    out = []
    for level, (file, (top, _, _, _)) in BACKGROUNDS.items():
        out.append(bg(file, lambda l=level: background(l), 1024, 768,
                      "full-screen background of level %d, stretched by scaleW and scaleH: exactly the "
                      "1024x768 canvas" % level, source=OWN))
    for level, (file, words_shown, colour) in TITLES.items():
        out.append(bg(file, lambda w=words_shown, c=colour: ui.ribbon(TITLE_W, TITLE_H, w, c), TITLE_W, TITLE_H,
                      "the task in words, right of the menu button and above the panels and plates",
                      word=words_shown))

    # Level 2 and the summary panels.
    out += [
        bg("Second_bg_alphabet.png", lambda: ui.panel(PROMPT2_W, PROMPT2_H, "#2d8fd8"), PROMPT2_W, PROMPT2_H,
           "frame of the prompt letter, between the level button and the first plate; on the summary the "
           "same panel twice, 250 apart, so 230 high keeps them apart"),
        bg("White_bg_picture.png", lambda: ui.panel(PLATE2_W, PLATE2_H, "#9ad0f5"), PLATE2_W, PLATE2_H,
           "plate under an option picture and its speaker; the plates stand 298 and 232 apart"),
        bg("img_sound.png", lambda: ui.sound_button(SPEAKER), SPEAKER, SPEAKER,
           "speaker beside each option picture; 60 with the 144 pictures keeps 4 units between them"),
        bg("right_tick.png", lambda: ui.tick(MARK, True), MARK, MARK, "answer mark flashed beside the option"),
        bg("wrong_tick.png", lambda: ui.tick(MARK, False), MARK, MARK, "answer mark flashed beside the option"),
        bg("bg_question.png", lambda: ui.score_panel(SCORE_W, SCORE_H), SCORE_W, SCORE_H,
           "panel behind the round, right and wrong counters, which stand about 100 left of its centre, "
           "at its centre and 75 right of it"),
    ]
    for n in range(1, 27):
        letter = words.LETTERS[n - 1]
        out.append(Asset("alphabet%d.png" % n, "picture",
                         picture(lambda l=letter, c=colour_of(n): ui.letter_pair(PROMPT_LETTER_W, PROMPT_LETTER_H, l, c),
                                 PROMPT_LETTER_W, PROMPT_LETTER_H),
                         PROMPT_LETTER_W, PROMPT_LETTER_H, word=letter.upper() + letter, source=OWN,
                         licence=OWN_LICENCE, reason="the prompt letter of level 2, inside its panel"))
    for n, (word, art) in enumerate(words.LEVEL2, 1):
        hand = art.startswith("hand:")
        out.append(Asset("alphabet1_%d.png" % n, "picture",
                         picture(lambda a=art: square_picture(a, OPTION2), OPTION2, OPTION2), OPTION2, OPTION2,
                         word=word, source=artwork_source(art), licence=OWN_LICENCE if hand else NOTO_LICENCE,
                         reason="option picture of level 2 and prompt of level 3; 144 keeps the options "
                                "apart and leaves room for the speakers beside them"))

    # Level 3.
    out += [
        bg("Tplayer_bg_pic.png", lambda: ui.panel(PROMPT3, PROMPT3, "#3aa84a"), PROMPT3, PROMPT3,
           "frame of the prompt picture, between the level button and the name plates"),
        bg("Tplayer_bg_name_level.png", lambda: ui.panel(PLATE3_W, PLATE3_H, "#a5dba0", "#f3fbf2", 24),
           PLATE3_W, PLATE3_H, "plate under a name; the plates stand 328 and 130 apart"),
    ]
    for n, (word, _) in enumerate(words.LEVEL2, 1):
        out.append(Asset("Name1_%d.png" % n, "picture",
                         picture(lambda w=word: ui.name_tile(NAME_W, NAME_H, w, "#3aa84a"), NAME_W, NAME_H),
                         NAME_W, NAME_H, word=word, source=OWN, licence=OWN_LICENCE,
                         reason="option name of level 3; the names stand 317 and 136 apart"))

    # Levels 4 and 5.
    out += [
        bg("Fplayer_bg_pic.png", lambda: ui.panel(PROMPT4, PROMPT4, "#7a55c9"), PROMPT4, PROMPT4,
           "frame of the word picture, left of the score panel and the letter plates"),
        bg("Fplayer_bg_Middle_level.png", lambda: ui.panel(PLATE4_W, PLATE4_H, "#c9b8f0", "#f7f3ff", 24),
           PLATE4_W, PLATE4_H, "plate under a letter; the plates stand 208 and 190 apart"),
    ]
    for n, (word, art) in enumerate(words.ITEMS, 1):
        hand = art.startswith("hand:")
        out.append(Asset("Middle1_%d.png" % n, "picture",
                         picture(lambda a=art: square_picture(a, ITEM), ITEM, ITEM), ITEM, ITEM,
                         word=word, source=artwork_source(art), licence=OWN_LICENCE if hand else NOTO_LICENCE,
                         reason="the word picture of levels 4 and 5, inside its frame"))
    for n in range(1, 27):
        letter = words.LETTERS[n - 1]
        out.append(Asset("Words1_%d.png" % n, "picture",
                         picture(lambda l=letter, c=colour_of(n): ui.letter_tile(TILE, l, c), TILE, TILE),
                         TILE, TILE, word=letter, source=OWN, licence=OWN_LICENCE,
                         reason="option letter of levels 4 and 5; the letters stand 205 and 196 apart"))

    # The summary.
    for file, words_shown, colour in BANNERS:
        out.append(bg(file, lambda w=words_shown, c=colour: ui.ribbon(BANNER_W, BANNER_H, w, c), BANNER_W, BANNER_H,
                      "summary banner above the upper panel", word=words_shown))
    out += [
        bg("REPLAY.png", lambda: ui.replay_button(REPLAY), REPLAY, REPLAY, "replay button inside the lower panel"),
        bg("score.png", lambda: ui.word_picture(SCORE_WORD_W, SCORE_WORD_H, "Score", "#e8453c"),
           SCORE_WORD_W, SCORE_WORD_H, "the word over the right-answer count in the upper panel", word="Score",
           source=OWN),
        bg("score_26.png", lambda: ui.word_picture(TOTAL_W, TOTAL_H, "/ 26", "#3a3150"), TOTAL_W, TOTAL_H,
           "the total right of the count, which ends about x 485", word="/ 26", source=OWN),
        bg("20_img.png", lambda: ui.word_picture(TOTAL_W, TOTAL_H, "/ 20", "#3a3150"), TOTAL_W, TOTAL_H,
           "the total right of the count, which ends about x 475", word="/ 20", source=OWN),
    ]

    # Sounds.
    for n, (word, _) in enumerate(words.LEVEL2, 1):
        out.append(Asset("%s_1.mp3" % words.LETTERS[n - 1], "speech", speech([word.capitalize() + ".", word.capitalize() + "!"], heard=("words", word)),
                         word=word, text=word.capitalize() + ".", source=SPEECH_SOURCE, licence=SPEECH_LICENCE))
    # What a tap on the prompt says: in level 2 the letter's name and sound,
    # in levels 4 and 5 the item's word (level 3 says the word of "%s_1.mp3").
    for n in range(1, 27):
        letter = words.LETTERS[n - 1]
        out.append(Asset("alphabet%d.mp3" % n, "speech", letters.letter_clip(letter),
                         word=letter, text=sounds.clip_text(letter, sounds.common(letter)),
                         source=SPEECH_SOURCE, licence=SPEECH_LICENCE))
    for n, (word, _) in enumerate(words.ITEMS, 1):
        out.append(Asset("Middle1_%d.mp3" % n, "speech",
                         speech([word.capitalize() + ".", word.capitalize() + "!"], heard=("words", word)),
                         word=word, text=word.capitalize() + ".", source=SPEECH_SOURCE, licence=SPEECH_LICENCE))
    for level, (_, words_shown, _) in TITLES.items():
        out.append(Asset("level%d_title.mp3" % level, "speech", sentence(words_shown + ".", ([TITLE_PHRASES[level]] if level in TITLE_PHRASES else []) + [[words_shown + "."]]), text=words_shown + ".",
                         source=SENTENCE_SOURCE, licence=SENTENCE_LICENCE))
    # C5 E5 G5 C6, quick and bright, then the voice.
    notes = [("0.11", "523.25"), ("0.11", "659.25"), ("0.11", "783.99"), ("0.34", "1046.5")]
    jingle = [["synth", d, "triangle", f, "fade", "q", "0.005", d, "0.06"] for d, f in notes]
    out.append(Asset("a_2.mp3", "speech", sentence("Well done!", jingle=jingle), text="Well done!",
                     source="jingle synthesised with sox, then " + SENTENCE_SOURCE, licence=SENTENCE_LICENCE))
    out.append(Asset("correct.mp3", "effect",
                     effect_sequence([["synth", "0.14", "sine", "783.99", "sine", "1567.98", "remix", "1,2",
                                       "fade", "q", "0.004", "0.14", "0.05"],
                                      ["synth", "0.42", "sine", "1046.5", "sine", "2093", "remix", "1,2",
                                       "fade", "q", "0.004", "0.42", "0.36"]],
                                     ["gain", "-n", "-5"]),
                     source="synthesised with sox (two-note chime, G5 then C6)", licence=OWN_LICENCE))
    return out
