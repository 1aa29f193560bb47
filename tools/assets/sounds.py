"""The letter sounds the game teaches, decided once here.

Level 1 says, for each letter, the sound its picture's word begins with:
the child hears "E ... ee ... eagle" and the word starts with what was just
said. The prompt letters of level 2 (alphabetN.mp3) say the letter's most
common sound instead, the one a child meets first in reading: short vowels,
hard c and g, x as in box.

Phones are in the lower-case ARPAbet the voices and the listener use; the
IPA is for people. Each sound has a class, which decides how it is made
and which acoustic band it must fall in (phonetics.py):

- vowel: voiced, held 0.35-0.6 s;
- continuant: a sound that can be held (fricatives, nasals, l and r),
  held 0.35-0.6 s, voiced through or not at all as its voicing says;
- stop: a closure and a release, short, with at most a trace of the vowel
  after it; voiced stops carry voicing at or before the release, voiceless
  ones a burst and then breath;
- affricate: a stop released into a fricative (j as in jug), short;
- glide: w and y, a voiced movement into the vowel, short.
"""

import dataclasses
import re

import words


@dataclasses.dataclass(frozen=True)
class Sound:
    phones: tuple  # ARPAbet, as the voice and the listener write them
    ipa: str
    kind: str  # vowel | continuant | stop | affricate | glide
    voiced: bool
    how: str  # how it is said, for the README and the check's report


def _s(phones, ipa, kind, voiced, how):
    return Sound(tuple(phones.split()), ipa, kind, voiced, how)


# Every sound the game says alone, by its phones.
SOUNDS = {
    "ae": _s("ae", "æ", "vowel", True, "short a, mouth open wide"),
    "eh": _s("eh", "ɛ", "vowel", True, "short e"),
    "iy": _s("iy", "iː", "vowel", True, "long e, the letter's name"),
    "ih": _s("ih", "ɪ", "vowel", True, "short i"),
    "ay": _s("ay", "aɪ", "vowel", True, "long i, the letter's name"),
    "aa": _s("aa", "ɒ", "vowel", True, "short o (the voice's nearest is the open back vowel)"),
    "aw": _s("aw", "aʊ", "vowel", True, "ow as in owl"),
    "ah": _s("ah", "ʌ", "vowel", True, "short u"),
    "b": _s("b", "b", "stop", True, "lips closed and opened, voiced"),
    "p": _s("p", "p", "stop", False, "lips closed and opened with a puff of breath"),
    "d": _s("d", "d", "stop", True, "tongue tip on the ridge, voiced"),
    "t": _s("t", "t", "stop", False, "tongue tip on the ridge with a puff of breath"),
    "g": _s("g", "ɡ", "stop", True, "back of the tongue, voiced"),
    "k": _s("k", "k", "stop", False, "back of the tongue with a puff of breath"),
    "k w": _s("k w", "kw", "stop", False, "k and then w, as qu is said"),
    "k s": _s("k s", "ks", "stop", False, "k and then s, as x ends box"),
    "jh": _s("jh", "dʒ", "affricate", True, "d released into a voiced sh"),
    "f": _s("f", "f", "continuant", False, "lower lip on the teeth, breath only"),
    "v": _s("v", "v", "continuant", True, "lower lip on the teeth, voiced"),
    "s": _s("s", "s", "continuant", False, "a hiss"),
    "z": _s("z", "z", "continuant", True, "a buzz: s with voice"),
    "hh": _s("hh", "h", "continuant", False, "a breath"),
    "l": _s("l", "l", "continuant", True, "tongue tip up, voiced"),
    "m": _s("m", "m", "continuant", True, "lips closed, humming"),
    "n": _s("n", "n", "continuant", True, "tongue tip up, humming"),
    "r": _s("r", "ɹ", "continuant", True, "r without a vowel after it"),
    "w": _s("w", "w", "glide", True, "rounded lips opening"),
    "y": _s("y", "j", "glide", True, "y as in yo-yo"),
}

# Level 1: the sound each level-1 word begins with.
LEVEL1 = {
    "a": "ae", "b": "b", "c": "k", "d": "d", "e": "iy", "f": "f", "g": "jh", "h": "hh", "i": "ay", "j": "jh",
    "k": "k", "l": "l", "m": "m", "n": "n", "o": "aw", "p": "p", "q": "k w", "r": "r", "s": "s", "t": "t",
    "u": "ah", "v": "v", "w": "w", "x": "z", "y": "y", "z": "z",
}

# Level 2's prompt letters: each letter's most common sound.
COMMON = dict(LEVEL1, e="eh", g="g", i="ih", o="aa", x="k s")

# Phones the voice's lexicon writes for a sound of the table.
SAME = {"ax": "ah"}

def level1(letter):
    return SOUNDS[LEVEL1[letter]]


def common(letter):
    return SOUNDS[COMMON[letter]]


def check(start_phones):
    """Fails (returns the errors) when a level-1 sound is not the first sound
    of its word, or a table names a sound it does not have. start_phones(word)
    gives the word's phones: the generator asks the voice, the test the
    listener's dictionary."""
    errors = []
    for letter, _, word, _ in words.LEVEL1:
        want = LEVEL1[letter].split()
        # The voice's lexicon reduces the unstressed u of umbrella to a
        # schwa; the child hears the short u either way.
        got = [SAME.get(p, p) for p in list(start_phones(word))[: len(want)]]
        if got != want:
            errors.append("%s: %s begins with /%s/, not /%s/" % (letter, word, " ".join(got), " ".join(want)))
    for table in (LEVEL1, COMMON):
        for letter, phones in table.items():
            if phones not in SOUNDS:
                errors.append("%s: no sound /%s/" % (letter, phones))
    return errors


def clip_text(letter, sound, word=None):
    """The manifest's text of a letter clip: "A. /ae/. Apple." (level 1) or
    "A. /ae/." (a prompt letter)."""
    text = "%s. /%s/." % (letter.upper(), " ".join(sound.phones))
    return text + (" %s." % word.capitalize() if word else "")


def letter_parts(text):
    """The parts of a letter clip's text: "A. /ae/. Apple." -> ("a", "ae",
    "Apple"), "A. /ae/." -> ("a", "ae", None); None for any other text."""
    m = re.fullmatch(r"([A-Z])\. /([a-z ]+)/\.(?: (.+)\.)?", text)
    if not m:
        return None
    return m.group(1).lower(), m.group(2), m.group(3)
