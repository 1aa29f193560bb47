"""SVG building blocks shared by all pictures: documents, text in the game's
fonts, the Noto emoji artwork, round buttons and panels.

All pictures share one look: soft rounded shapes, bright but warm colours,
a darker rim under each shape instead of a black outline, and letters in
Andika, the typeface made for beginning readers.
"""

import itertools
import json
import os
import re
from xml.sax.saxutils import escape

from common import TOOLS, GenerationError

LETTER_FONT = "Andika"  # assets/Marker Felt.ttf
LABEL_FONT = "Liberation Sans"  # assets/arial.ttf

NOTO_DIR = os.path.join(TOOLS, "node_modules", "@iconify-json", "noto")

# Colours used across the pictures.
INK = "#3a3150"  # dark text, a soft aubergine rather than black
WHITE = "#ffffff"
SKY_TOP = "#7fcaf5"
SKY_LOW = "#d8f1ff"
GRASS = "#7cc95a"
GRASS_DARK = "#5aa844"
WATER = "#5ab8e8"
SUN = "#ffd43b"

# Letter colours that cycle in wordmarks and tiles; all read well on white.
RAINBOW = ["#e8453c", "#f08a24", "#e0a800", "#3aa84a", "#2d8fd8", "#7a55c9", "#d9468f"]


def doc(width: int, height: int, body: str, defs: str = "") -> str:
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        'width="%d" height="%d" viewBox="0 0 %d %d">'
        "<defs>%s</defs>%s</svg>" % (width, height, width, height, defs, body)
    )


def text(x, y, s, size, fill=INK, family=LETTER_FONT, weight="bold", anchor="middle",
         stroke=None, stroke_width=0, extra=""):
    """A line of text whose baseline sits at y; with a stroke, the stroke is
    painted under the fill so it reads as an outline."""
    attrs = 'x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" text-anchor="%s" fill="%s"' % (
        x, y, family, size, weight, anchor, fill)
    if stroke:
        attrs += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"' % (
            stroke, stroke_width)
    return "<text %s %s>%s</text>" % (attrs, extra, escape(s))


def linear(id_, top, bottom, x1=0, y1=0, x2=0, y2=1):
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (id_, x1, y1, x2, y2, top, bottom))


def radial(id_, inner, outer, cx=0.4, cy=0.35, r=0.7):
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>'
            % (id_, cx, cy, r, inner, outer))


def shade(hex_colour: str, factor: float) -> str:
    """Darkens (factor < 1) or lightens (factor > 1) a #rrggbb colour."""
    r, g, b = (int(hex_colour[i : i + 2], 16) for i in (1, 3, 5))
    if factor <= 1:
        r, g, b = (int(c * factor) for c in (r, g, b))
    else:
        t = factor - 1
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return "#%02x%02x%02x" % (min(r, 255), min(g, 255), min(b, 255))


# ------------------------------------------------------------ Noto emoji

_noto = None
_uid = itertools.count(1)


def _noto_set():
    global _noto
    if _noto is None:
        path = os.path.join(NOTO_DIR, "icons.json")
        if not os.path.exists(path):
            raise GenerationError("%s is missing: run npm ci in tools/" % path)
        with open(path, encoding="utf-8") as f:
            _noto = json.load(f)
    return _noto


def noto_exists(name: str) -> bool:
    s = _noto_set()
    return name in s["icons"] or name in s.get("aliases", {})


def noto_version() -> str:
    with open(os.path.join(NOTO_DIR, "package.json"), encoding="utf-8") as f:
        return json.load(f)["version"]


def noto(name: str, x: float, y: float, size: float, flip: bool = False) -> str:
    """The Noto emoji `name`, fitted into the square (x, y, size)."""
    s = _noto_set()
    transforms = []
    while name not in s["icons"]:
        alias = s.get("aliases", {}).get(name)
        if alias is None:
            raise GenerationError("no Noto emoji named %s" % name)
        if alias.get("hFlip"):
            transforms.append(True)
        name = alias["parent"]
    icon = s["icons"][name]
    w = icon.get("width", s.get("width", 16))
    h = icon.get("height", s.get("height", 16))
    left = icon.get("left", 0)
    top = icon.get("top", 0)
    body = icon["body"]
    # Each embedding gets its own ids, so two emoji in one picture never
    # share a gradient by accident.
    prefix = "n%d_" % next(_uid)
    ids = set(re.findall(r'\bid="([^"]+)"', body))
    for old in sorted(ids, key=len, reverse=True):
        body = re.sub(r'\bid="%s"' % re.escape(old), 'id="%s%s"' % (prefix, old), body)
        body = body.replace("url(#%s)" % old, "url(#%s%s)" % (prefix, old))
        body = body.replace('href="#%s"' % old, 'href="#%s%s"' % (prefix, old))
    # A nested viewport clips to the icon's own view box: some artwork keeps
    # spare shapes outside it that must not show.
    flipped = flip or (len(transforms) % 2 == 1)
    if flipped:
        body = '<g transform="translate(%s 0) scale(-1 1)">%s</g>' % (2 * left + w, body)
    return ('<svg x="%.3f" y="%.3f" width="%.3f" height="%.3f" viewBox="%s %s %s %s" overflow="hidden">%s</svg>'
            % (x, y, size, size, left, top, w, h, body))


# ------------------------------------------------------- shapes and buttons

def round_button(size: int, colour: str, inner: str, uid: str = "b") -> str:
    """A round, raised button filling a size x size picture: a darker rim
    below, the face with a soft highlight, a white ring; `inner` is drawn in
    a 100 x 100 box centred on the face."""
    c = size / 2.0
    r = size / 2.0 - size * 0.04
    face = r * 0.93
    defs = radial(uid + "f", shade(colour, 1.35), colour, 0.42, 0.3, 0.75)
    body = (
        '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (c, c + size * 0.03, r, shade(colour, 0.72))
        + '<circle cx="%s" cy="%s" r="%s" fill="url(#%sf)" stroke="#ffffff" stroke-width="%s"/>'
        % (c, c - size * 0.01, face, uid, size * 0.035)
        + '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.2"/>'
        % (c, c - face * 0.62, face * 0.55, face * 0.22)
        + '<g transform="translate(%s %s) scale(%s)">%s</g>'
        % (c - face * 0.62, c - size * 0.01 - face * 0.62, face * 1.24 / 100.0, inner)
    )
    return doc(size, size, body, defs)


def card(width, height, colour, radius=30, rim=8, uid="c"):
    """A rounded card with a darker rim at its foot, as SVG elements."""
    defs = linear(uid + "g", shade(colour, 1.25), colour)
    body = (
        '<rect x="2" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>'
        % (rim + 2, width - 4, height - rim - 4, radius, shade(colour, 0.7))
        + '<rect x="2" y="2" width="%s" height="%s" rx="%s" fill="url(#%sg)"/>'
        % (width - 4, height - rim - 4, radius, uid)
    )
    return defs, body


def speaker_icon(x, y, size, colour="#2d8fd8"):
    """A loudspeaker with two sound waves, in a size x size box."""
    s = size / 100.0
    return (
        '<g transform="translate(%s %s) scale(%s)">' % (x, y, s)
        + '<path d="M12 38 H30 L52 18 V82 L30 62 H12 Z" fill="%s" stroke="%s" stroke-width="6" '
        'stroke-linejoin="round"/>' % (colour, colour)
        + '<path d="M64 36 Q74 50 64 64" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
        % colour
        + '<path d="M74 24 Q92 50 74 76" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
        % colour
        + "</g>"
    )


# ------------------------------------------------------------ text metrics

FONT_FILES = {
    LETTER_FONT: "/usr/share/fonts/truetype/andika/Andika-Bold.ttf",
    LABEL_FONT: "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
}
_metrics = {}


def _font_metrics(family):
    """Advance widths by character from the font's cmap and hmtx tables,
    in units of the em."""
    if family in _metrics:
        return _metrics[family]
    import struct

    with open(FONT_FILES[family], "rb") as f:
        data = f.read()
    num = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(num):
        tag, _, off, length = struct.unpack(">4sIII", data[12 + 16 * i : 28 + 16 * i])
        tables[tag.decode("latin-1")] = (off, length)
    head = tables["head"][0]
    units = struct.unpack(">H", data[head + 18 : head + 20])[0]
    hhea = tables["hhea"][0]
    n_hmetrics = struct.unpack(">H", data[hhea + 34 : hhea + 36])[0]
    hmtx = tables["hmtx"][0]
    advances = [struct.unpack(">H", data[hmtx + 4 * i : hmtx + 4 * i + 2])[0] for i in range(n_hmetrics)]
    cmap = tables["cmap"][0]
    glyph_of = {}
    n_sub = struct.unpack(">H", data[cmap + 2 : cmap + 4])[0]
    for i in range(n_sub):
        pid, eid, off = struct.unpack(">HHI", data[cmap + 4 + 8 * i : cmap + 12 + 8 * i])
        sub = cmap + off
        if struct.unpack(">H", data[sub : sub + 2])[0] != 4 or (pid, eid) not in ((3, 1), (0, 3), (0, 4)):
            continue
        segx2 = struct.unpack(">H", data[sub + 6 : sub + 8])[0]
        seg = segx2 // 2
        ends = struct.unpack(">%dH" % seg, data[sub + 14 : sub + 14 + segx2])
        starts = struct.unpack(">%dH" % seg, data[sub + 16 + segx2 : sub + 16 + 2 * segx2])
        deltas = struct.unpack(">%dh" % seg, data[sub + 16 + 2 * segx2 : sub + 16 + 3 * segx2])
        ro_at = sub + 16 + 3 * segx2
        offsets = struct.unpack(">%dH" % seg, data[ro_at : ro_at + segx2])
        for s in range(seg):
            for code in range(starts[s], min(ends[s], 0x24F) + 1):
                if offsets[s] == 0:
                    g = (code + deltas[s]) & 0xFFFF
                else:
                    at = ro_at + 2 * s + offsets[s] + 2 * (code - starts[s])
                    g = struct.unpack(">H", data[at : at + 2])[0]
                    if g:
                        g = (g + deltas[s]) & 0xFFFF
                glyph_of[chr(code)] = g
        break
    widths = {ch: advances[min(g, n_hmetrics - 1)] / float(units) for ch, g in glyph_of.items()}
    _metrics[family] = widths
    return widths


def text_width(s, size, family=LETTER_FONT):
    """Width of a line of text at the given font size (no kerning)."""
    w = _font_metrics(family)
    return sum(w.get(ch, 0.6) for ch in s) * size


def fit_size(s, max_width, max_size, family=LETTER_FONT):
    """The largest font size up to max_size at which s fits max_width."""
    width = text_width(s, 1.0, family)
    return min(max_size, int(max_width / width)) if width else max_size


OUTLINE = "#5b5470"  # a soft dark aubergine, like the text


def outlined(svg, size, uid):
    """svg with a dark outline around its shape, about 2 % of size wide."""
    r = max(1.0, size * 0.02)
    return ('<filter id="%s" x="-10%%" y="-10%%" width="120%%" height="120%%">'
            '<feMorphology in="SourceAlpha" operator="dilate" radius="%.2f" result="grown"/>'
            '<feFlood flood-color="%s"/><feComposite in2="grown" operator="in"/>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
            '<g filter="url(#%s)">%s</g>' % (uid, r, OUTLINE, uid, svg))


def artwork(name, x, y, size):
    """A word picture's artwork: "hand:NAME" for our own drawings, else a
    Noto emoji name; fitted into the square (x, y, size). Pictures pale on
    white get an outline (words.OUTLINED)."""
    import words

    pale = name in words.OUTLINED
    if pale:
        # Room for the outline inside the square.
        x, y, size = x + size * 0.025, y + size * 0.025, size * 0.95
    if name.startswith("hand:"):
        import handdrawn

        drawing = handdrawn.DRAWINGS[name[5:]]()
        svg = ('<svg x="%.3f" y="%.3f" width="%.3f" height="%.3f" viewBox="0 0 128 128" overflow="hidden">%s</svg>'
               % (x, y, size, size, drawing))
    else:
        svg = noto(name, x, y, size)
    return outlined(svg, size, "ol%d" % next(_uid)) if pale else svg


def artwork_source(name):
    if name.startswith("hand:"):
        return "drawn for Tindlebrook (tools/assets/handdrawn.py: %s)" % name[5:]
    return "Noto emoji %s (@iconify-json/noto %s)" % (name, noto_version())


def font_vmetrics(family):
    """Ascent and descent (positive, below the baseline) in ems, from hhea."""
    import struct

    with open(FONT_FILES[family], "rb") as f:
        data = f.read()
    num = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(num):
        tag, _, off, _ = struct.unpack(">4sIII", data[12 + 16 * i : 28 + 16 * i])
        tables[tag.decode("latin-1")] = off
    units = struct.unpack(">H", data[tables["head"] + 18 : tables["head"] + 20])[0]
    ascent, descent = struct.unpack(">hh", data[tables["hhea"] + 4 : tables["hhea"] + 8])
    return ascent / float(units), -descent / float(units)
