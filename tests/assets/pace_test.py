#!/usr/bin/env python3
"""The sentence pace measure of tools/assets/pace.py on synthetic clips: a
known number of syllable-like bursts (a tone with soft edges) over a known
voiced time, with short gaps inside (counted as voiced, like a stop's
closure) and pauses (left out). Needs neither a voice nor the listener."""

import math
import os
import random
import sys
import tempfile
import unittest
from array import array

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "assets"))

import pace  # noqa: E402

RATE = 22050


def clip(plan, noise_db=-60.0, seed=1):
    """Samples for a plan of ("burst", seconds) and ("quiet", seconds)
    steps; returns them with the number of bursts and the voiced seconds
    the plan means (bursts and gaps shorter than a pause)."""
    rng = random.Random(seed)
    noise = 32767 * 10 ** (noise_db / 20)
    data = array("h")
    bursts, voiced = 0, 0.0
    inside = [i for i, (kind, _) in enumerate(plan) if kind == "burst"]
    for i, (kind, seconds) in enumerate(plan):
        n = int(round(seconds * RATE))
        if kind == "burst":
            bursts += 1
            voiced += seconds
            edge = int(0.01 * RATE)
            for k in range(n):
                ramp = min(1.0, k / edge, (n - 1 - k) / edge)
                data.append(int(16000 * ramp * math.sin(2 * math.pi * 180 * k / RATE)))
        else:
            if inside[0] < i < inside[-1] and seconds < pace.PAUSE:
                voiced += seconds
            data.extend(int(rng.uniform(-noise, noise)) for _ in range(n))
    return data, bursts, voiced


def speech(syllables, burst, gap, pause_every=0, pause=0.4, lead=0.3):
    """A sentence of syllables bursts, gap apart, with a pause after every
    pause_every of them."""
    plan = [("quiet", lead)]
    for k in range(syllables):
        if k:
            plan.append(("quiet", pause if pause_every and k % pause_every == 0 else gap))
        plan.append(("burst", burst))
    return plan + [("quiet", lead)]


class VoicedTime(unittest.TestCase):
    def test_voiced_time_leaves_out_pauses_and_keeps_short_gaps(self):
        cases = [
            ("one stretch, no gaps", speech(1, 0.8, 0.0)),
            ("short gaps inside", speech(8, 0.18, 0.08)),
            ("gaps just under a pause", speech(5, 0.2, pace.PAUSE - 0.02)),
            ("a pause after every third", speech(9, 0.2, 0.06, pause_every=3)),
            ("long pauses", speech(4, 0.25, 0.06, pause_every=1, pause=0.8)),
            ("a louder floor of noise", speech(6, 0.2, 0.07, pause_every=2)),
        ]
        for name, plan in cases:
            with self.subTest(name):
                noise = -50.0 if "noise" in name else -60.0
                data, _, voiced = clip(plan, noise)
                got = pace.voiced_seconds(RATE, data)
                # One frame at either end of each voiced part, at most.
                parts = len(pace.voiced_spans(RATE, data))
                self.assertAlmostEqual(got, voiced, delta=2 * pace.FRAME * parts + 1e-9,
                                       msg="%s: %.3f s voiced, meant %.3f" % (name, got, voiced))

    def test_pauses_split_the_clip_and_short_gaps_do_not(self):
        data, _, _ = clip(speech(9, 0.2, 0.06, pause_every=3))
        self.assertEqual(len(pace.voiced_spans(RATE, data)), 3)
        data, _, _ = clip(speech(9, 0.2, pace.PAUSE - 0.02))
        self.assertEqual(len(pace.voiced_spans(RATE, data)), 1)

    def test_silence_has_no_voiced_time(self):
        self.assertEqual(pace.voiced_seconds(RATE, array("h", [0] * RATE)), 0.0)
        self.assertEqual(pace.voiced_seconds(RATE, array("h")), 0.0)

    def test_a_jingle_before_its_pause_is_left_out(self):
        data, _, _ = clip([("quiet", 0.05), ("burst", 0.6), ("quiet", 0.25)] + speech(2, 0.3, 0.05, lead=0.1))
        voice = pace.speech_part(RATE, data, jingle_first=True)
        spans = pace.voiced_spans(RATE, voice)
        self.assertEqual(len(spans), 1)
        self.assertAlmostEqual((spans[0][1] - spans[0][0]) / RATE, 0.65, delta=2 * pace.FRAME)
        joined, _, _ = clip([("burst", 0.6), ("quiet", 0.05), ("burst", 0.3)])
        self.assertIsNone(pace.speech_part(RATE, joined, jingle_first=True))


class RateCheck(unittest.TestCase):
    def measured(self, plan, exact=True):
        """The Measure of a synthetic clip written to and read from a WAV file."""
        data, bursts, _ = clip(plan)
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "clip.wav")
            pace.write_wav(wav, RATE, data)
            hz, back = pace.read_wav(wav)
        text = "one two"
        return pace.Measure(bursts, pace.voiced_seconds(hz, back), text.split() if exact else ["one"], text)

    def failures(self, measures):
        with open(os.devnull, "w") as out:
            return pace.report(measures, out)

    def test_fast_clips_fail_and_slow_ones_pass(self):
        cases = [
            # name, plan, over the limit
            ("the voice's own pace, 5 a second", speech(10, 0.14, 0.06), True),
            ("fast words between long pauses", speech(8, 0.16, 0.05, pause_every=2, pause=0.7), True),
            ("just over the limit", speech(9, 0.25, 0.05), True),
            ("a child's pace, 3 a second", speech(9, 0.28, 0.05), False),
            ("slow, with pauses", speech(8, 0.3, 0.05, pause_every=4), False),
        ]
        for name, plan, fast in cases:
            with self.subTest(name):
                m = self.measured(plan)
                self.assertEqual(m.rate > pace.MAX_RATE, fast, "%s: %.2f syllables a second" % (name, m.rate))
                failures = self.failures({"clip.mp3": m})
                self.assertEqual(bool(failures), fast, failures)
                if fast:
                    self.assertIn("clip.mp3", failures[0])

    def test_pauses_do_not_slow_a_fast_clip_down(self):
        # Over the clip's whole length this would be under the limit.
        plan = speech(8, 0.16, 0.05, pause_every=2, pause=0.7)
        data, bursts, _ = clip(plan)
        self.assertLess(bursts / (len(data) / RATE), pace.MAX_RATE)
        self.assertGreater(self.measured(plan).rate, pace.MAX_RATE)

    def test_too_few_heard_exactly_fails(self):
        slow = speech(6, 0.3, 0.05)
        for exact, fails in ((0, True), (pace.MIN_HEARD_FREE - 1, True), (pace.MIN_HEARD_FREE, False), (8, False)):
            with self.subTest(exact=exact):
                measures = {"s%d.mp3" % i: self.measured(slow, i < exact) for i in range(8)}
                self.assertEqual(bool(self.failures(measures)), fails)


@unittest.skipUnless(os.path.exists(pace.DICT), "the listener's dictionary is not installed")
class DictionarySyllables(unittest.TestCase):
    def test_syllables_are_the_vowels_of_each_word(self):
        cases = [("Tindlebrook, let's learn the alphabet!", 9), ("Select a level.", 5),
                 ("Match each letter to its picture.", 8), ("Well done!", 2), ("Find the first sound.", 4)]
        for text, syllables in cases:
            with self.subTest(text):
                self.assertEqual(pace.syllables_of_text(text), syllables)

    def test_an_unknown_word_is_an_error(self):
        with self.assertRaises(KeyError):
            pace.syllables_of_text("Zqxv.")


if __name__ == "__main__":
    unittest.main()
