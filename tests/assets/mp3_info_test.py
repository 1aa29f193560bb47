#!/usr/bin/env python3
"""The generator's MP3 files (tools/assets/common.py, encode_mp3): each one
opens with an Info frame that counts the frames after it and the file's
bytes, so a file cut short, even on a frame boundary, can be told from a
whole one; the Info frame adds no sound for the decoders the speech tools
use, and the same WAV gives the same bytes. Needs sox, lame and ffmpeg."""

import os
import struct
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "assets"))

import common  # noqa: E402

# Layer III bit rates (kbps) of MPEG-2 and 2.5, and their sample rates.
KBPS = (0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160)
RATES = {2: (22050, 24000, 16000), 0: (11025, 12000, 8000)}


def frames(data):
    """(offset, length) of each MPEG-2 layer III frame, as far as they go."""
    out, at = [], 0
    while at + 4 <= len(data) and data[at] == 0xFF and (data[at + 1] & 0xE6) == 0xE2:
        version = (data[at + 1] >> 3) & 3
        length = 72 * KBPS[data[at + 2] >> 4] * 1000 // RATES[version][(data[at + 2] >> 2) & 3] + ((data[at + 2] >> 1) & 1)
        out.append((at, length))
        at += length
    return out


def decoded(mp3, tmp, name):
    """The samples lame and ffmpeg (the loudness meter's float decoder)
    decode from the file."""
    wav = os.path.join(tmp, name + ".wav")
    raw = os.path.join(tmp, name + ".f32")
    subprocess.run(["lame", "--quiet", "--decode", mp3, wav], check=True)
    subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-c:a", "mp3float", "-i", mp3, "-f", "f32le", "-y", raw],
                   check=True)
    with open(wav, "rb") as w, open(raw, "rb") as f:
        return w.read(), f.read()


class EncodedClip(unittest.TestCase):
    def setUp(self):
        self.tmp_dir = tempfile.TemporaryDirectory()
        self.tmp = self.tmp_dir.name
        self.wav = os.path.join(self.tmp, "tone.wav")
        # A tone that changes, so no two frames are alike.
        common.sox("-n", "-r", str(common.SAMPLE_RATE), "-c", "1", "-b", "16", self.wav,
                   "synth", "0.9", "sine", "300-900", "gain", "-6")
        self.mp3 = os.path.join(self.tmp, "tone.mp3")
        common.encode_mp3(self.wav, self.mp3)
        with open(self.mp3, "rb") as f:
            self.data = f.read()

    def tearDown(self):
        self.tmp_dir.cleanup()

    def test_the_first_frame_is_an_info_frame_counting_the_rest_and_the_bytes(self):
        found = frames(self.data)
        self.assertGreater(len(found), 10)
        self.assertEqual(sum(length for _, length in found), len(self.data), "frames up to the end")
        first = self.data[:found[0][1]]
        # MPEG-2 mono: 4 header bytes and 9 of side information.
        self.assertEqual(first[13:17], b"Info", first[:40].hex())
        flags, count, size = struct.unpack(">III", first[17:29])
        self.assertEqual(flags & 3, 3, "frames and bytes are given")
        self.assertEqual(count, len(found) - 1)
        self.assertEqual(size, len(self.data))

    def test_the_info_frame_adds_no_sound(self):
        found = frames(self.data)
        bare = os.path.join(self.tmp, "bare.mp3")
        with open(bare, "wb") as f:
            f.write(self.data[found[0][1]:])
        with_info = decoded(self.mp3, self.tmp, "with")
        without = decoded(bare, self.tmp, "without")
        self.assertEqual(len(with_info[0]), len(without[0]), "lame decodes as many samples")
        self.assertEqual(with_info[0], without[0], "lame")
        self.assertEqual(with_info[1], without[1], "ffmpeg")

    def test_the_same_wav_gives_the_same_bytes(self):
        again = os.path.join(self.tmp, "again.mp3")
        common.encode_mp3(self.wav, again)
        with open(again, "rb") as f:
            self.assertEqual(f.read(), self.data)


if __name__ == "__main__":
    unittest.main()
