#!/usr/bin/env python3
"""The colour bleed of tools/assets/common.py: the fully transparent pixels of
a picture take the colour of the nearest shown pixel, so that a scaled
picture has no dark ring; alpha and the shown pixels stay as they were, and
the same picture gives the same bytes on every run."""

import os
import shutil
import struct
import sys
import tempfile
import unittest
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "assets"))

import common  # noqa: E402


def pixels_of(rows):
    """RGBA bytes from rows of (r, g, b, a) tuples."""
    return bytearray(v for row in rows for pixel in row for v in pixel)


def png_pixels(data):
    """Width, height and RGBA bytes of an 8-bit RGBA PNG, decoded here."""
    chunks = list(common.png_chunks(data))
    width, height = struct.unpack(">II", chunks[0][1][:8])
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    return width, height, common._unfilter(raw, width, height, 4)


CLEAR = (0, 0, 0, 0)
RED = (200, 20, 30, 255)
HALF_BLUE = (10, 40, 220, 128)


class BleedEdges(unittest.TestCase):
    def test_transparent_pixels_take_the_nearest_shown_colour(self):
        # A red pixel on the left, a half-transparent blue one on the right.
        rows = [[CLEAR] * 5 for _ in range(3)]
        rows[1][0] = RED
        rows[1][4] = HALF_BLUE
        pixels = pixels_of(rows)
        self.assertTrue(common.bleed_edges(pixels, 5, 3))
        rgb = lambda x, y: tuple(pixels[4 * (y * 5 + x) : 4 * (y * 5 + x) + 3])  # noqa: E731
        for x, y, want in [(1, 1, RED), (0, 0, RED), (1, 0, RED), (3, 1, HALF_BLUE), (4, 2, HALF_BLUE)]:
            with self.subTest(x=x, y=y):
                self.assertEqual(rgb(x, y), want[:3])
        # Alpha is untouched everywhere, and so are the shown pixels.
        self.assertEqual(pixels[3::4], pixels_of(rows)[3::4])
        self.assertEqual(tuple(pixels[4 * 5 : 4 * 5 + 4]), RED)
        self.assertEqual(tuple(pixels[4 * 9 : 4 * 9 + 4]), HALF_BLUE)

    def test_pictures_with_nothing_to_bleed_are_left_alone(self):
        for name, rows in [("all clear", [[CLEAR] * 3] * 2), ("all shown", [[RED] * 3] * 2)]:
            with self.subTest(name):
                pixels = pixels_of(rows)
                self.assertFalse(common.bleed_edges(pixels, 3, 2))
                self.assertEqual(pixels, pixels_of(rows))


@unittest.skipUnless(shutil.which("rsvg-convert"), "rsvg-convert is not installed")
class Rasterise(unittest.TestCase):
    SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 40 30">'
           '<circle cx="20" cy="15" r="9" fill="#ffffff"/><rect x="2" y="2" width="6" height="6" fill="#2080c0"/></svg>')

    def render(self, folder, name):
        out = os.path.join(folder, name)
        common.rasterise(self.SVG, 40, 30, out)
        with open(out, "rb") as f:
            return f.read()

    def test_a_white_drawing_has_no_dark_pixel_around_it_and_the_same_bytes_each_time(self):
        with tempfile.TemporaryDirectory() as tmp:
            first = self.render(tmp, "a.png")
            self.assertEqual(first, self.render(tmp, "b.png"))
        width, height, pixels = png_pixels(first)
        self.assertEqual((width, height), (40, 30))
        # Beside the white disc, the clear pixels are white: no black to blend in.
        for x, y in [(20, 4), (20, 26), (9, 15), (31, 15)]:
            with self.subTest(x=x, y=y):
                at = 4 * (y * width + x)
                self.assertEqual(pixels[at + 3], 0)
                self.assertEqual(tuple(pixels[at : at + 3]), (255, 255, 255))
        # Beside the blue square, blue.
        at = 4 * (1 * width + 4)
        self.assertEqual(tuple(pixels[at : at + 4]), (0x20, 0x80, 0xC0, 0))


if __name__ == "__main__":
    unittest.main()
