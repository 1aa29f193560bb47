#!/usr/bin/env python3
"""The letter sounds: the table against the words, and the acoustic bands
against takes known to be wrong.

The shipped clips themselves are held to their bands by tools/speech-check
(test speech_check, through tools/sound-table); this file shows that the
bands catch a sound said wrong, with takes made wrong on purpose out of the
shipped clips: a /f/ offered as /v/ (the voicing lost), a /p/ offered as
/b/, and a /b/ followed by its vowel ("buh"), which a phonics teacher would
never say.
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest
import wave
from array import array

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))

import phonetics  # noqa: E402
import sounds  # noqa: E402
import words  # noqa: E402
from listen import MODEL, cut_at_pauses  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")


def level1_file(letter):
    return "level1_%d.mp3" % (words.LETTERS.index(letter) + 1)


class Pieces:
    """The sound pieces of the shipped level-1 clips, decoded once."""

    def __init__(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="tb-bands-")

    def sound(self, letter):
        base = os.path.join(self.tmp.name, letter)
        subprocess.run(["lame", "--quiet", "--decode", os.path.join(ASSETS, level1_file(letter)), base + ".wav"],
                       check=True)
        pieces, _ = cut_at_pauses(base + ".wav", base)
        return pieces[1]

    def joined(self, name, *paths):
        """The pieces one after the other, with no pause between."""
        out = os.path.join(self.tmp.name, name + ".wav")
        data, rate = array("h"), None
        for p in paths:
            with wave.open(p, "rb") as w:
                rate = w.getframerate()
                part = array("h")
                part.frombytes(w.readframes(w.getnframes()))
            data += trimmed(part)
        with wave.open(out, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(data.tobytes())
        return out


def trimmed(data, level=100):
    loud = [i for i, s in enumerate(data) if abs(s) > level]
    return data[loud[0]:loud[-1] + 1] if loud else data


@unittest.skipUnless(phonetics.available(), "praat is missing (tools/install-deps --test installs it)")
class BandsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pieces = Pieces()

    @classmethod
    def tearDownClass(cls):
        cls.pieces.tmp.cleanup()

    def figures(self, path):
        return phonetics.measure(path)

    def test_the_shipped_sounds_of_a_pair_fall_in_their_own_bands(self):
        for voiced, voiceless in (("v", "f"), ("b", "p"), ("z", "s")):
            with self.subTest(pair=voiced + voiceless):
                for letter in (voiced, voiceless):
                    sound = sounds.level1(letter)
                    self.assertEqual(phonetics.out_of_band(sound, self.figures(self.pieces.sound(letter))), [],
                                     "/%s/" % letter)

    def test_a_wrong_take_leaves_its_band(self):
        # (what it is offered as, the take, the figure that must fail)
        cases = [
            ("v", lambda: self.pieces.sound("f"), "voiced"),
            ("z", lambda: self.pieces.sound("s"), "voiced"),
            ("b", lambda: self.pieces.sound("p"), "voicing at release"),
            ("b", lambda: self.pieces.joined("buh", self.pieces.sound("b"), self.pieces.sound("u")), "vowel"),
            ("s", lambda: self.pieces.sound("f"), "centroid"),
            ("m", lambda: self.pieces.sound("t"), "duration"),
        ]
        for offered, take, figure in cases:
            with self.subTest(offered=offered, figure=figure):
                errors = phonetics.out_of_band(sounds.SOUNDS[offered], self.figures(take()))
                self.assertTrue(any(e.startswith(figure + " ") for e in errors), errors)

    def test_the_pairs_differ_widely_in_voicing(self):
        for voiced, voiceless in phonetics.PAIRS:
            if voiced not in sounds.LEVEL1.values() or voiceless not in sounds.LEVEL1.values():
                continue
            with self.subTest(pair=voiced + "/" + voiceless):
                a = next(k for k, v in sounds.LEVEL1.items() if v == voiced)
                b = next(k for k, v in sounds.LEVEL1.items() if v == voiceless)
                va = phonetics.voicing(sounds.SOUNDS[voiced], self.figures(self.pieces.sound(a)))
                vb = phonetics.voicing(sounds.SOUNDS[voiceless], self.figures(self.pieces.sound(b)))
                self.assertGreaterEqual(va - vb, phonetics.PAIR_MARGIN)


class TableTest(unittest.TestCase):
    def dictionary(self):
        path = os.path.join(MODEL, "cmudict-en-us.dict")
        if not os.path.exists(path):
            self.skipTest("the listener's dictionary is missing (tools/install-deps --test installs it)")
        first = {}
        with open(path, encoding="utf-8") as f:
            for line in f:
                word, _, phones = line.strip().partition(" ")
                if "(" not in word:
                    first.setdefault(word, [re.sub(r"\d", "", p).lower() for p in phones.split()])
        return first

    def test_each_level1_sound_begins_its_word(self):
        said = self.dictionary()
        # "ice cream" begins with ice, "yo-yo" with yo.
        self.assertEqual(sounds.check(lambda word: said[re.split(r"[ -]", word)[0]]), [])

    def test_a_sound_that_does_not_begin_its_word_is_caught(self):
        said = self.dictionary()
        wrong = dict(sounds.LEVEL1, e="eh", x="k s")
        original = sounds.LEVEL1
        try:
            sounds.LEVEL1 = wrong
            errors = sounds.check(lambda word: said[re.split(r"[ -]", word)[0]])
        finally:
            sounds.LEVEL1 = original
        self.assertEqual(len(errors), 2, errors)
        self.assertTrue(any(e.startswith("e: eagle") for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
