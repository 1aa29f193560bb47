#!/usr/bin/env python3
"""Tests of the shipped-loudness measure (loudness.shipped), of
tools/loudness-table --check and of the generator's levelling
(common.finish_speech), on small clips made with sox and lame in a
temporary folder."""

import math
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))

import common  # noqa: E402
import loudness  # noqa: E402

TABLE = os.path.join(ROOT, "tools", "loudness-table")
# How far from the speech loudness a levelled clip may ship: what the
# generator allows and what ffmpeg's printout rounds away.
SPEECH_BAND = 0.25


def amplitude(lufs):
    """The amplitude of a 997 Hz sine that reads lufs (full scale: -3.01)."""
    return 10 ** ((lufs + 3.01) / 20)


def tone(out, seconds, lufs, *more):
    common.sox("-n", "-r", str(common.SAMPLE_RATE), "-c", "1", "-b", "16", out,
               "synth", "%g" % seconds, "sine", "997", "vol", "%.5f" % amplitude(lufs), *more)


def burst_then_tone(out, tmp, lufs):
    """10 ms of a full-scale square wave, then 2 s of tone at lufs: a clip
    at the speech loudness whose peak overshoots full scale once encoded."""
    burst = os.path.join(tmp, "burst.wav")
    rest = os.path.join(tmp, "rest.wav")
    common.sox("-r", str(common.SAMPLE_RATE), "-c", "1", "-n", "-b", "16", burst,
               "synth", "0.01", "square", "500", "vol", "0.999")
    tone(rest, 2.0, lufs)
    common.sox(burst, rest, out)


def mp3(wav, out):
    common.encode_mp3(wav, out)
    return out


class ShippedMeterTest(unittest.TestCase):
    def test_reads_known_signals(self):
        # (what, seconds, LUFS of the tone, expected LUFS, expected dBTP)
        short = 0.13
        cases = [
            ("two seconds of tone", 2.0, -23.0, -23.0, -20.0),
            # ffmpeg alone reads -70 from a file shorter than one block: it
            # is measured as one block, silence after it.
            ("a tone shorter than a block", short, -18.0, -18.0 + 10 * math.log10(short / 0.4), -15.0),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            for what, seconds, lufs, want_lufs, want_peak in cases:
                with self.subTest(what):
                    wav = os.path.join(tmp, "tone.wav")
                    tone(wav, seconds, lufs)
                    got_lufs, got_peak = loudness.shipped(wav)
                    self.assertAlmostEqual(got_lufs, want_lufs, delta=0.15)
                    self.assertAlmostEqual(got_peak, want_peak, delta=0.15)

    def test_decoded_overshoot_counts(self):
        # Every sample of the square wave sits under full scale; its MP3
        # rings over it, and the float decode keeps that.
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "square.wav")
            # Made at the clip's rate: sox would resample a square made at its
            # own rate, and that rings over full scale already.
            common.sox("-r", str(common.SAMPLE_RATE), "-c", "1", "-n", "-b", "16", wav,
                       "synth", "1", "square", "300", "vol", "0.98")
            self.assertLess(common.wav_peak(wav)[0], 32767)
            _, peak = loudness.shipped(mp3(wav, os.path.join(tmp, "square.mp3")))
            self.assertGreater(peak, 0.0)


class CheckTest(unittest.TestCase):
    """tools/loudness-table --check on a folder of made-up sounds: a set that
    passes, and the same set with one faulty clip added."""

    GOOD = [("even1.mp3", "speech", -18.0), ("even2.mp3", "speech", -18.6), ("even3.mp3", "speech", -17.5),
            ("even_effect.mp3", "effect", -19.0)]

    def check(self, tmp, sounds):
        with open(os.path.join(tmp, "manifest.tsv"), "w", encoding="utf-8") as f:
            f.write("file\tkind\ttext\n")
            for file, kind in sounds:
                f.write("%s\t%s\t\n" % (file, kind))
        proc = subprocess.run([TABLE, "--assets", tmp, "--check"], capture_output=True, text=True)
        return proc.returncode, [line for line in proc.stdout.splitlines() if line.startswith("FAIL")]

    def make_good(self, tmp):
        for file, _, lufs in self.GOOD:
            wav = os.path.join(tmp, "tone.wav")
            tone(wav, 2.0, lufs, "fade", "0.05", "2", "0.05")
            mp3(wav, os.path.join(tmp, file))
        return [(file, kind) for file, kind, _ in self.GOOD]

    def test_even_set_passes(self):
        with tempfile.TemporaryDirectory() as tmp:
            rc, fails = self.check(tmp, self.make_good(tmp))
            self.assertEqual((rc, fails), (0, []))

    def test_faulty_clip_fails_by_name(self):
        # (what, file, kind, how it is made, words of the failure)
        cases = [
            ("speech 3.5 LU too loud", "loud.mp3", "speech", lambda w, t: tone(w, 2.0, -14.0), "spreads"),
            ("speech 3 LU too quiet", "quiet.mp3", "speech", lambda w, t: tone(w, 2.0, -21.1), "spreads"),
            ("speech whose peak overshoots", "peaky.mp3", "speech",
             lambda w, t: burst_then_tone(w, t, -18.0), "true peak"),
            ("an effect louder than speech", "bang.mp3", "effect", lambda w, t: tone(w, 2.0, -13.0), "effect at"),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            good = self.make_good(tmp)
            for what, file, kind, make, words in cases:
                with self.subTest(what):
                    wav = os.path.join(tmp, "fault.wav")
                    make(wav, tmp)
                    mp3(wav, os.path.join(tmp, file))
                    rc, fails = self.check(tmp, good + [(file, kind)])
                    self.assertEqual(rc, 1)
                    self.assertEqual(len(fails), 1, fails)
                    self.assertTrue(fails[0].startswith("FAIL %s: " % file) and words in fails[0], fails)


class LevellingTest(unittest.TestCase):
    """The generator's speech levelling, measured on the MP3 it ships."""

    def test_clips_ship_at_the_speech_loudness_with_the_peak_held(self):
        # (what, how the trimmed part is made)
        def short_word(w, t):
            common.sox("-n", "-r", str(common.SAMPLE_RATE), "-c", "1", "-b", "16", w,
                       "synth", "0.3", "sawtooth", "140", "lowpass", "2500", "vol", "0.1")

        def plosive_then_vowel(w, t):
            # A sharp burst far above the vowel: plain gain would push it past
            # the ceiling, so the limiter must hold it.
            burst = os.path.join(t, "burst.wav")
            vowel = os.path.join(t, "vowel.wav")
            common.sox("-n", "-r", str(common.SAMPLE_RATE), "-c", "1", "-b", "16", burst,
                       "synth", "0.02", "whitenoise", "vol", "0.9")
            common.sox("-n", "-r", str(common.SAMPLE_RATE), "-c", "1", "-b", "16", vowel,
                       "synth", "0.7", "sawtooth", "120", "lowpass", "2000", "vol", "0.04")
            common.sox(burst, vowel, w)

        cases = [("a word shorter than a block, with its pads", short_word),
                 ("a plosive far over the vowel", plosive_then_vowel)]
        with tempfile.TemporaryDirectory() as tmp:
            for what, make in cases:
                with self.subTest(what):
                    part = os.path.join(tmp, "part.wav")
                    make(part, tmp)
                    shipped = []
                    for run in range(2):
                        wav = os.path.join(tmp, "clip%d.wav" % run)
                        common.finish_speech([part], wav)
                        with open(mp3(wav, os.path.join(tmp, "clip%d.mp3" % run)), "rb") as f:
                            shipped.append(f.read())
                    lufs, peak = loudness.shipped(os.path.join(tmp, "clip0.mp3"))
                    self.assertLessEqual(abs(lufs - common.SPEECH_LUFS), SPEECH_BAND, "at %.1f LUFS" % lufs)
                    self.assertLessEqual(peak, common.TRUE_PEAK_DBTP, "true peak %.1f dBTP" % peak)
                    self.assertEqual(shipped[0], shipped[1], "the same part gave other bytes")


if __name__ == "__main__":
    unittest.main()
