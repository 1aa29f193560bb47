#!/usr/bin/env python3
"""Tests of the offline listener (tools/assets/listen.py) and of the
generator's choice of takes by it (common.best_clip).

The cuts are tested on made-up clips with a recogniser stand-in that hears
a piece by what it holds, so each case shows one way a cut can fool the
listener. The choice of sounds is tested with the real recogniser on
committed clips; it needs pocketsphinx and its US English model, lame and
sox (tools/install-deps --test)."""

import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from array import array

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))

import common  # noqa: E402
import listen  # noqa: E402
import sounds  # noqa: E402

RATE = 16000
LOUD = 0.3  # of full scale
# A soft onset, as a consonant before the vowel: 26 dB under the loud part,
# so the tight loud-frame cut (20 dB) leaves it out and the loose one keeps it.
ONSET = LOUD * 10 ** (-26 / 20)
ONSET_SECONDS = 0.04
PAUSE = 0.35


def tone(seconds, amplitude, hz=220.0):
    n = int(seconds * RATE)
    return array("h", (int(amplitude * 32767 * math.sin(2 * math.pi * hz * i / RATE)) for i in range(n)))


def quiet(seconds):
    return array("h", bytes(2 * int(seconds * RATE)))


def fixture_clip(path, parts=3):
    """A clip like level 1's: parts of a soft onset and a loud 0.25 s tone,
    with a pause between them and a short lead and tail."""
    data = quiet(0.06)
    for i in range(parts):
        if i:
            data += quiet(PAUSE)
        data += tone(ONSET_SECONDS, ONSET) + tone(0.25, LOUD)
    data += quiet(0.12)
    listen._write(path, RATE, data)


def loud_samples(data):
    return sum(1 for s in data if abs(s) > LOUD * 32767 / 2)


class StandIn(listen.Listener):
    """The listener with a rule in place of the recogniser: rule(samples)
    tells whether a piece is heard right. Every piece it is given is kept."""

    def __init__(self, rule):
        super().__init__({"letters": list(listen.LETTERS)})
        self.rule = rule
        self.pieces = []

    def _piece(self, rate, data, grammar):
        self.pieces.append(data)
        return ["t"] if self.rule(data) else ["e"]


def lead(data):
    """Seconds of silence before a piece's first sound."""
    return next((i for i, s in enumerate(data) if s), len(data)) / RATE


def starts_soft(data):
    """Whether a piece begins with the soft onset, not the loud part."""
    first = int(lead(data) * RATE)
    return max(map(abs, data[first:first + int(0.02 * RATE)]), default=0) < LOUD * 32767 / 2


# How a stand-in hears, and what the listener must make of it: (case, rule,
# heard at every cut, heard at the pause cut, the cut that fools it).
CUT_CASES = [
    ("heard right wherever it is cut", lambda d: True, True, True, None),
    ("the onset is lost at the tight loud-frame cut", starts_soft, False, True, "loud frames (20 dB)"),
    ("it needs 60 ms before the sound, as the pause cut leaves, and the cut 50 ms late leaves 50",
     lambda d: lead(d) >= 0.06, False, True, "pauses, start 50 ms later"),
    ("heard wrong at the pause cut already", lambda d: False, False, False, "pauses"),
]


class CutsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="tb-listen-test-")
        self.clip = os.path.join(self.tmp, "clip.wav")
        fixture_clip(self.clip)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_a_part_counts_only_when_heard_at_every_cut(self):
        checks = [("letters", "t"), None, ("letters", "t")]
        for case, rule, right, at_pauses, cut in CUT_CASES:
            with self.subTest(case):
                heard = StandIn(rule).hear(self.clip, checks)
                for part in (0, 2):
                    self.assertEqual(heard[part].right, right)
                    self.assertEqual(heard[part].right_at_pauses, at_pauses)
                    self.assertEqual(heard[part].cut, cut)
                    self.assertEqual(heard[part].heard, "e" if cut else "t")
                self.assertTrue(heard[1].right, "a part not checked is not heard wrong")

    def test_every_cut_is_tried_and_none_cuts_into_the_loud_frames(self):
        listener = StandIn(lambda d: True)
        listener.hear(self.clip, [("letters", "t")] * 3)
        whole = loud_samples(tone(0.25, LOUD))
        # Per part: the pause cut and two loud-frame cuts, each with moved boundaries.
        self.assertGreaterEqual(len(listener.pieces), 3 * 3 * 3)
        for piece in listener.pieces:
            self.assertEqual(loud_samples(piece), whole)
        leads = sorted({round(lead(p), 2) for p in listener.pieces})
        self.assertIn(0.0, leads, "a cut right at the loud frames")
        self.assertIn(0.05, leads, "the pause cut, its start 50 ms late")
        self.assertIn(0.1, leads, "the pause cut")

    def test_another_number_of_parts_is_heard_wrong_in_every_part(self):
        heard = StandIn(lambda d: True).hear(self.clip, [("letters", "t")] * 2)
        self.assertEqual([h.right for h in heard], [False, False])
        self.assertEqual([h.heard for h in heard], ["3 parts, not 2"] * 2)

    def test_a_single_word_is_heard_with_its_lead_and_tail_trimmed(self):
        word = os.path.join(self.tmp, "word.wav")
        fixture_clip(word, parts=1)
        listener = StandIn(lambda d: True)
        self.assertTrue(listener.hear(word, [("letters", "t")])[0].right)
        trim = int(listen.SHIFT_SECONDS * RATE)
        whole = len(listener.pieces[0])
        # The whole clip, its lead trimmed and its tail trimmed.
        self.assertEqual(sorted((round(lead(p), 2), len(p)) for p in listener.pieces),
                         [(0.01, whole - trim), (0.06, whole - trim), (0.06, whole)])
        heard = StandIn(lambda d: lead(d) >= 0.05).hear(word, [("letters", "t")])[0]
        self.assertEqual((heard.right, heard.right_at_pauses), (False, True))
        self.assertEqual(heard.cut, "whole clip, start 50 ms later")


class ChoiceStandIn(listen.Listener):
    """The listener with the letter sounds' choices; the recogniser always
    picks the made-up word of one letter."""

    def __init__(self):
        super().__init__({}, listen.sound_choices())
        self.picks = None

    def _piece(self, rate, data, grammar):
        return ["%s_%s" % (grammar, self.picks)]


class SoundChoiceTest(unittest.TestCase):
    def test_any_letter_with_the_expected_sound_is_right(self):
        listener = ChoiceStandIn()
        # (grammar, letter whose sound was picked, letter expected, right)
        cases = [
            ("level1_sounds", "k", "c", True), ("level1_sounds", "c", "k", True),
            ("level1_sounds", "j", "g", True), ("level1_sounds", "z", "x", True),
            ("level1_sounds", "s", "z", False), ("level1_sounds", "p", "b", False),
            ("prompt_sounds", "j", "g", False), ("prompt_sounds", "z", "x", False),
            ("prompt_sounds", "k", "c", True), ("prompt_sounds", "i", "e", False),
        ]
        for grammar, pick, want, right in cases:
            with self.subTest(grammar=grammar, picked=pick, expected=want):
                listener.picks = pick
                heard, ok = listener.judge(RATE, array("h"), grammar, want)
                self.assertEqual(ok, right)
                self.assertIn("(%s)" % pick, heard)

    def test_the_choice_has_one_word_per_letter_spelled_with_its_sound(self):
        listener = ChoiceStandIn()
        with open(listener.dict, encoding="utf-8") as f:
            spelled = dict(line.rstrip("\n").split(" ", 1) for line in f)
        for grammar, table in (("level1_sounds", sounds.LEVEL1), ("prompt_sounds", sounds.COMMON)):
            with open(listener.grammars[grammar], encoding="utf-8") as f:
                alternatives = f.read().split("=", 1)[1].strip(" ;\n").split(" | ")
            self.assertEqual(len(alternatives), 26)
            for word in alternatives:
                letter = word.rsplit("_", 1)[1]
                self.assertEqual(spelled[word], table[letter].upper())


def decoded(name, tmp):
    wav = os.path.join(tmp, name.replace(".", "_") + ".wav")
    subprocess.run(["lame", "--quiet", "--decode", os.path.join(ASSETS, name), wav], check=True)
    return wav


class CommittedSoundsTest(unittest.TestCase):
    """The choice of sounds with the real recogniser on level 1's held sounds."""

    @classmethod
    def setUpClass(cls):
        if not listen.available():
            raise RuntimeError("pocketsphinx and its US English model are missing (tools/install-deps --test)")
        cls.listener = listen.Listener({"letters": list(listen.LETTERS)}, listen.sound_choices())
        cls.tmp = tempfile.mkdtemp(prefix="tb-listen-test-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def test_a_held_sound_is_chosen_at_every_cut(self):
        for number, letter in ((19, "s"), (13, "m")):
            with self.subTest(letter=letter):
                wav = decoded("level1_%d.mp3" % number, self.tmp)
                heard = self.listener.hear(wav, [None, ("level1_sounds", letter), None])[1]
                self.assertTrue(heard.right, "%s heard as %s at %s" % (letter, heard.heard, heard.cut))
                self.assertEqual(heard.heard, "/%s/ (%s)" % (letter, letter))
                # The same piece is no other letter's sound.
                other = "z" if letter == "s" else "n"
                self.assertFalse(self.listener.hear(wav, [None, ("level1_sounds", other), None])[1].right)


class BestClipTest(unittest.TestCase):
    """best_clip's walk through the takes, with the listener and the
    finishing replaced: a finished try is the list of its takes."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="tb-best-clip-test-")
        self.saved = common.finish_speech, common.heard_as_meant
        self.tries = []

    def tearDown(self):
        common.finish_speech, common.heard_as_meant = self.saved
        shutil.rmtree(self.tmp)

    def run_walk(self, names_right, words_right, budget=40, names_at_pauses=()):
        def finish(files, out):
            with open(out, "w") as f:
                f.write(" ".join(str(x) for x in files))

        def heard(wav, tmp, expected):
            with open(wav) as f:
                name, _, sound, _, word = f.read().split()
            self.tries.append((name, word))
            at_pauses = name in names_right or name in names_at_pauses
            return [listen.Heard(name in names_right, name, None, at_pauses, name),
                    listen.Heard(True, "", None, True, ""),
                    listen.Heard(word in words_right, word, None, word in words_right, word)]

        common.finish_speech, common.heard_as_meant = finish, heard
        out = os.path.join(self.tmp, "out.wav")
        parts = [["n0", "n1", "n2", "n3"], 0.35, ["s"], 0.35, ["w0", "w1", "w2"]]
        common.best_clip(parts, [("letters", "a"), None, ("words", "apple")], out, self.tmp, budget)
        with open(out) as f:
            name, _, _, _, word = f.read().split()
        return (name, word), self.tries

    def test_a_part_heard_wrong_moves_on_and_a_part_heard_right_keeps_its_take(self):
        # (names heard right at every cut, words heard right, budget, names
        # heard right at the pause cut only, kept, tries)
        every = [("n0", "w0"), ("n1", "w1"), ("n2", "w1"), ("n3", "w1")]
        # When no try is heard right throughout, each part's own best take
        # is tried together once more (here the first name, as no name is
        # heard at all, and the word heard).
        own_best = every + [("n0", "w1")]
        cases = [
            ({"n0"}, {"w0"}, 40, (), ("n0", "w0"), [("n0", "w0")]),
            ({"n2"}, {"w0"}, 40, (), ("n2", "w0"), [("n0", "w0"), ("n1", "w0"), ("n2", "w0")]),
            ({"n1"}, {"w2"}, 40, (), ("n1", "w2"), [("n0", "w0"), ("n1", "w1"), ("n1", "w2")]),
            # No name is heard: the first try with the word heard is kept ...
            (set(), {"w1"}, 40, (), ("n1", "w1"), own_best),
            # ... unless a later one has the name heard at the pause cut at least.
            (set(), {"w1"}, 40, {"n0", "n2"}, ("n2", "w1"), own_best),
            # The name heard at the pauses was tried beside a word heard
            # wrong; the two best takes together beat every try.
            (set(), {"w2"}, 40, {"n0"}, ("n0", "w2"),
             [("n0", "w0"), ("n1", "w1"), ("n2", "w2"), ("n3", "w2"), ("n0", "w2")]),
            # Every choice of the best takes already tried: no try more.
            (set(), {"w0"}, 40, {"n0"}, ("n0", "w0"), [("n0", "w0"), ("n1", "w0"), ("n2", "w0"), ("n3", "w0")]),
            ({"n3"}, {"w0"}, 2, (), ("n0", "w0"), [("n0", "w0"), ("n1", "w0")]),
        ]
        for names, words, budget, paused, kept, tries in cases:
            with self.subTest(names=names, words=words, budget=budget, paused=paused):
                self.tries = []
                self.assertEqual(self.run_walk(names, words, budget, paused), (kept, tries))


if __name__ == "__main__":
    unittest.main()
