"""Letter names and letter sounds as the voice says them.

A letter's name is spelled for the voice ("A" alone is read as the article,
"Aitch" by some voices as the bare sound ch), so each letter has a few
spellings; only those whose phones, as the voice itself reports them, match
the expected ones are used, and a letter no spelling says right stops the
build. Of those spellings and a few paces, the take the listener hears as
the letter is kept. A letter's sound is the one sounds.py gives it, cut out of
the voice's own speech (carve.py) and kept only inside its acoustic band
(phonetics.py).
"""

import os
import tempfile

import carve
import phonetics
import sounds
import voices
from common import (WORD_STRETCHES, GenerationError, best_clip, encode_mp3, finish_speech, mp3_round_trip, sox,
                    takes)

# Spellings to try, in order, for each letter's name.
NAME_SPELLINGS = {
    "a": ["Ay", "Ae", "A."], "b": ["Bee", "Be", "B."], "c": ["See", "Cee", "Sea", "C."], "d": ["Dee", "D."],
    "e": ["Ee", "Eee", "E."], "f": ["Eff", "Ef", "F."], "g": ["Gee", "Jee", "G."],
    "h": ["Aitch", "Aych", "Eighch", "H."], "i": ["Eye", "Aye", "I."], "j": ["Jay", "J."], "k": ["Kay", "K."],
    "l": ["El", "Ell", "L."], "m": ["Em", "M."], "n": ["En", "N."], "o": ["Oh", "Owe", "O."],
    "p": ["Pee", "Pea", "P."], "q": ["Queue", "Cue", "Q."], "r": ["Are", "Ar", "R."], "s": ["Ess", "Es", "S."],
    "t": ["Tee", "Tea", "T."], "u": ["You", "Yew", "U."], "v": ["Vee", "V."],
    "w": ["Double you", "Dubble you", "Double-you", "W."], "x": ["Ex", "Ecks", "X."], "y": ["Why", "Wye", "Y."],
    "z": ["Zee", "Z."],
}

# The phones of each name (several where both are right: the vowel of
# "double" is heard either way).
NAME_PHONES = {
    "a": [["ey"]], "b": [["b", "iy"]], "c": [["s", "iy"]], "d": [["d", "iy"]], "e": [["iy"]],
    "f": [["eh", "f"]], "g": [["jh", "iy"]], "h": [["ey", "ch"]], "i": [["ay"]], "j": [["jh", "ey"]],
    "k": [["k", "ey"]], "l": [["eh", "l"]], "m": [["eh", "m"]], "n": [["eh", "n"]], "o": [["ow"]],
    "p": [["p", "iy"]], "q": [["k", "y", "uw"]], "r": [["aa", "r"]], "s": [["eh", "s"]], "t": [["t", "iy"]],
    "u": [["y", "uw"]], "v": [["v", "iy"]],
    "w": [["d", "ah", "b", "ax", "l", "y", "uw"], ["d", "ah", "b", "ah", "l", "y", "uw"],
          ["d", "ah", "b", "el", "y", "uw"], ["d", "ah", "b", "ax", "l", "y", "ax"]],
    "x": [["eh", "k", "s"]], "y": [["w", "ay"]], "z": [["z", "iy"]],
}

# Letter names are said slowly: the names of b, d, e, p, t, v and z differ
# in their first sound only.
NAME_STRETCHES = (1.2, 1.4, 1.05, 1.3, 1.1, 1.5)
# The vowels a name can begin with, and how much of a vowel's onset a
# second take of the name leaves out.
VOWELS = {"ey", "iy", "eh", "ay", "ow", "aa"}
ONSET_TRIM = 0.03
# Takes of a sound, inside its band, the clip may choose between: the
# listener hears a sound differently in each clip, so it needs a few.
SOUND_TAKES = 12
# Silence between a letter's name, its sound and the word.
PAUSE = 0.35


def name_spellings(letter, voice=None):
    """The spellings of the letter's name the voice says right, in order;
    fails when there is none."""
    voice = voice or voices.chosen()
    heard, right = [], []
    with tempfile.TemporaryDirectory() as tmp:
        for spelling in NAME_SPELLINGS[letter]:
            said = voices.spoken(voice.say(spelling, os.path.join(tmp, "name.wav")))
            if said in NAME_PHONES[letter]:
                right.append(spelling)
            else:
                heard.append("%r as %s" % (spelling, " ".join(said)))
    if not right:
        raise GenerationError("%s says no spelling of %s right: %s (wanted %s)" % (
            voice.name, letter.upper(), "; ".join(heard),
            " or ".join(" ".join(p) for p in NAME_PHONES[letter])))
    return right


def check_names(voice=None):
    """Fails loudly unless every letter's name has a spelling the voice says right."""
    errors = []
    for letter in sorted(NAME_SPELLINGS):
        try:
            name_spellings(letter, voice)
        except GenerationError as e:
            errors.append(str(e))
    if errors:
        raise GenerationError("letter names:\n  " + "\n  ".join(errors))


def name_takes(letter, tmp):
    """The takes of a letter's name (common.takes); after each one of a name
    that begins with a vowel, the same take with its first ONSET_TRIM
    seconds left out: the voice starts a vowel out of silence with a short
    movement of the lips that a listener hears as a b (E as "bee")."""
    starts_with_vowel = NAME_PHONES[letter][0][0] in VOWELS
    for take, spelling in takes(name_spellings(letter), tmp, stretches=NAME_STRETCHES):
        yield take, spelling
        if starts_with_vowel:
            trimmed = take[:-len(".wav")] + ".onset.wav"
            sox(take, trimmed, "trim", "%.3f" % ONSET_TRIM)
            yield trimmed, spelling


def sound_takes(sound, tmp, voice=None):
    """Takes of a sound of the table (sounds.py), cut out of the voice's own
    speech (carve.py) and at the speech loudness: those whose figures fall
    in the sound's band (phonetics.py) as made and again once encoded as a
    clip of their own, at most SOUND_TAKES; failing that, the others."""
    voice = voice or voices.chosen()
    maker, options = carve.makers(sound)
    inside, outside = [], []
    for n, option in enumerate(options):
        take = os.path.join(tmp, "sound%d.wav" % n)
        try:
            maker(sound, voice, take, tempfile.mkdtemp(dir=tmp), option)
        except GenerationError:
            continue  # a pace at which the voice leaves nothing to cut
        if phonetics.in_band(sound, take) and _in_band_shipped(sound, take, tmp):
            inside.append(take)
            if len(inside) == SOUND_TAKES:
                break
        else:
            outside.append(take)
    if not inside and not outside:
        raise GenerationError("no pace of %s gives a take of /%s/" % (voice.name, " ".join(sound.phones)))
    return inside or outside[:2]


def _in_band_shipped(sound, take, tmp):
    """Whether a take, finished and encoded as a clip of its own, is still
    inside its band: the encoder and the levelling move the figures."""
    wav = os.path.join(tempfile.mkdtemp(dir=tmp), "alone.wav")
    finish_speech([take], wav)
    return phonetics.in_band(sound, mp3_round_trip(wav, os.path.dirname(wav)))


def in_band(sound):
    """A check of a finished clip's sound piece: inside its band as shipped."""
    return lambda piece: phonetics.in_band(sound, piece)


def level1_clip(letter, word):
    """A make function for level 1's clip: the letter's name, its sound and
    the word, each said alone, with a clear pause between them. Of the
    takes of the name and the word, the first pair the listener hears right
    in the finished clip is kept."""

    def make(out):
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "clip.wav")
            sound = sounds.level1(letter)
            said_sound = sound_takes(sound, tmp)
            names = name_takes(letter, tmp)
            said = (takes([word.capitalize() + ".", word.capitalize() + "!"], tmp, stretches=WORD_STRETCHES))
            best_clip([names, PAUSE, said_sound, PAUSE, said], [("letters", letter), ("level1_sounds", letter, in_band(sound)), ("words", word)],
                      wav, tmp)
            encode_mp3(wav, out)

    return make


def letter_clip(letter):
    """A make function for the letter's name and its sound, with a clear
    pause between them: what the prompt letter says when tapped."""

    def make(out):
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "clip.wav")
            sound = sounds.common(letter)
            said_sound = sound_takes(sound, tmp)
            names = name_takes(letter, tmp)
            best_clip([names, PAUSE, said_sound], [("letters", letter), ("prompt_sounds", letter, in_band(sound))], wav, tmp)
            encode_mp3(wav, out)

    return make
