"""The application icon at the sizes desktops look for: the blue head of the
main menu's letter caterpillar with its red A segment, on a tile of the main
menu's sky and meadow. Drawn on a 256 unit square and rasterised to each size;
the smallest sizes leave out the antennae and the cheeks, which would only blur.
"""

import os
import struct
import tempfile

from common import OWN_LICENCE, Asset, picture, png_size, rasterise
from draw import INK, WHITE, doc, linear, radial, shade, text

OWN = "drawn for Tindlebrook (tools/assets/icons.py), after the main menu's caterpillar"

# The sizes of the hicolor icon theme's usual apps folders.
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
# The sizes Windows shows a program's icon at (lists, the taskbar, the Start
# menu, large tiles), in its .ico file.
ICO_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICO_FILE = "tindlebrook.ico"
# Below this size the icon is drawn without its fine details.
DETAIL_FROM = 48

HEAD = "#2d9be0"
SEGMENT = "#e8453c"


def file_name(size):
    return "tindlebrook_icon_%d.png" % size


def icon(size):
    detailed = size >= DETAIL_FROM
    defs = linear("sky", "#7fcaf5", "#d8f1ff") + linear("grass", "#7cc95a", "#5aa844")
    defs += radial("seg", shade(SEGMENT, 1.35), SEGMENT, 0.4, 0.3, 0.8)
    defs += radial("head", shade(HEAD, 1.4), HEAD, 0.4, 0.3, 0.8)
    defs += '<clipPath id="tile"><rect x="8" y="8" width="240" height="240" rx="52"/></clipPath>'
    body = '<g clip-path="url(#tile)">'
    body += '<rect x="0" y="0" width="256" height="256" fill="url(#sky)"/>'
    body += ('<path d="M0 188 Q64 166 128 180 T256 176 V256 H0 Z" fill="url(#grass)"/>')
    body += "</g>"
    body += ('<rect x="8" y="8" width="240" height="240" rx="52" fill="none" stroke="%s" stroke-width="6"/>'
             % shade(HEAD, 0.8))

    # The A segment, lower left, partly behind the head.
    sx, sy = 84, 158
    for fx in (-22, 22):
        body += '<ellipse cx="%s" cy="%s" rx="15" ry="10" fill="%s"/>' % (sx + fx, sy + 54, shade(SEGMENT, 0.6))
    body += '<circle cx="%s" cy="%s" r="58" fill="url(#seg)" stroke="%s" stroke-width="5"/>' % (
        sx, sy, shade(SEGMENT, 0.8))
    body += text(sx, sy + 26, "A", 74, WHITE, stroke=shade(SEGMENT, 0.6), stroke_width=7)

    # The head, upper right.
    hx, hy = 160, 104
    if detailed:
        for side in (-1, 1):
            body += ('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="7" '
                     'stroke-linecap="round"/>'
                     % (hx + side * 22, hy - 56, hx + side * 36, hy - 74, hx + side * 50, hy - 70,
                        shade(HEAD, 0.6)))
            body += '<circle cx="%s" cy="%s" r="10" fill="#ffd43b"/>' % (hx + side * 52, hy - 70)
    body += '<circle cx="%s" cy="%s" r="66" fill="url(#head)" stroke="%s" stroke-width="5"/>' % (
        hx, hy, shade(HEAD, 0.8))
    for ex in (-22, 22):
        body += '<ellipse cx="%s" cy="%s" rx="14" ry="18" fill="#ffffff"/>' % (hx + ex, hy - 12)
        body += '<circle cx="%s" cy="%s" r="8" fill="%s"/>' % (hx + ex + 2, hy - 8, INK)
        if detailed:
            body += '<circle cx="%s" cy="%s" r="3" fill="#ffffff"/>' % (hx + ex + 5, hy - 12)
    if detailed:
        body += '<circle cx="%s" cy="%s" r="10" fill="#ff8fb1" opacity="0.8"/>' % (hx - 42, hy + 16)
        body += '<circle cx="%s" cy="%s" r="10" fill="#ff8fb1" opacity="0.8"/>' % (hx + 42, hy + 16)
    body += ('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
             % (hx - 20, hy + 20, hx, hy + 40, hx + 20, hy + 20, INK))
    return doc(256, 256, body, defs)


def write_ico(out):
    """The icon at every ICO_SIZES size in one Windows icon file, each image a
    PNG as drawn for that size (Windows reads PNG images in icons since Vista)."""
    images = []
    with tempfile.TemporaryDirectory(prefix="tb-ico-") as tmp:
        for s in ICO_SIZES:
            png = os.path.join(tmp, "%d.png" % s)
            rasterise(icon(s), s, s, png)
            if png_size(png) != (s, s):
                raise ValueError("the %d pixel icon came out %dx%d" % ((s,) + png_size(png)))
            with open(png, "rb") as f:
                images.append((s, f.read()))
    # The directory, one 16-byte entry per image (0 stands for 256), then the images.
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = len(data) + 16 * len(images)
    for s, png in images:
        data += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    with open(out, "wb") as f:
        f.write(data + b"".join(png for _, png in images))


def assets():
    return [
        Asset(ICO_FILE, "icon", write_ico, source=OWN, licence=OWN_LICENCE,
              reason="the program's icon on Windows at %s pixels, built into tindlebrook.exe"
              % ", ".join(str(s) for s in ICO_SIZES)),
    ] + [
        Asset(file_name(s), "picture", picture(lambda s=s: icon(s), s, s), s, s,
              source=OWN, licence=OWN_LICENCE,
              reason="the application icon at %dx%d, for the desktop menu and the window" % (s, s))
        for s in SIZES
    ]
