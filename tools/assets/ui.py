"""Buttons, plates, panels, marks, titles and banners of the level screens."""

from draw import (INK, LETTER_FONT, WHITE, doc, fit_size, linear, round_button, shade,
                  speaker_icon, text)

# --------------------------------------------------------------- buttons


def menu_button(size):
    """Three bars: the button that opens the little menu with the level button."""
    inner = "".join('<rect x="22" y="%d" width="56" height="12" rx="6" fill="#ffffff"/>' % y for y in (24, 44, 64))
    return round_button(size, "#7a55c9", inner, "menu")


def level_button(size):
    """Four small cards, like the level selection's: back to the levels."""
    inner = "".join('<rect x="%d" y="%d" width="26" height="26" rx="6" fill="#ffffff"/>' % (x, y)
                    for x in (21, 53) for y in (21, 53))
    return round_button(size, "#2d8fd8", inner, "level")


def page_button(size, forward):
    d = "M38 22 L66 50 L38 78" if forward else "M62 22 L34 50 L62 78"
    inner = ('<path d="%s" fill="none" stroke="#ffffff" stroke-width="16" stroke-linecap="round" '
             'stroke-linejoin="round"/>' % d)
    return round_button(size, "#3aa84a" if forward else "#f08a24", inner, "page")


def replay_button(size):
    """A circular arrow: play the level again."""
    inner = ('<path d="M74 38 A28 28 0 1 0 78 62" fill="none" stroke="#ffffff" stroke-width="13" '
             'stroke-linecap="round"/>'
             '<path d="M62 18 L84 40 L56 46 Z" fill="#ffffff" stroke="#ffffff" stroke-width="6" '
             'stroke-linejoin="round"/>')
    return round_button(size, "#e8453c", inner, "replay")


def sound_button(size):
    inner = speaker_icon(10, 10, 80, "#ffffff")
    return round_button(size, "#2d8fd8", inner, "snd")


def dot(size):
    """A connection dot: a white disc in a dark ring, easy to find."""
    c = size / 2.0
    return doc(size, size,
               '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (c, c, c - 1, INK)
               + '<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (c, c, c * 0.62)
               + '<circle cx="%s" cy="%s" r="%s" fill="#f08a24"/>' % (c, c, c * 0.28))


def tick(size, right):
    c = size / 2.0
    colour = "#34b24a" if right else "#e8453c"
    if right:
        mark = ('<path d="M%s %s L%s %s L%s %s" fill="none" stroke="#ffffff" stroke-width="%s" '
                'stroke-linecap="round" stroke-linejoin="round"/>'
                % (size * 0.27, size * 0.52, size * 0.43, size * 0.68, size * 0.74, size * 0.34, size * 0.12))
    else:
        a, b = size * 0.32, size * 0.68
        mark = ('<path d="M%s %s L%s %s M%s %s L%s %s" fill="none" stroke="#ffffff" stroke-width="%s" '
                'stroke-linecap="round"/>' % (a, a, b, b, b, a, a, b, size * 0.12))
    return doc(size, size,
               '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (c, c + size * 0.03, c * 0.94, shade(colour, 0.7))
               + '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="#ffffff" stroke-width="%s"/>'
               % (c, c - size * 0.01, c * 0.86, colour, size * 0.05)
               + mark)


# ---------------------------------------------------------------- plates


def plate(width, height, colour):
    """A coloured plate of the letter board; white letters stand on it."""
    defs = linear("pl", shade(colour, 1.18), colour)
    body = (
        '<rect x="3" y="8" width="%s" height="%s" rx="26" fill="%s"/>' % (width - 6, height - 11, shade(colour, 0.7))
        + '<rect x="3" y="3" width="%s" height="%s" rx="26" fill="url(#pl)"/>' % (width - 6, height - 11)
        + '<rect x="11" y="11" width="%s" height="%s" rx="19" fill="none" stroke="#ffffff" '
        'stroke-width="3" stroke-dasharray="10 8" opacity="0.55"/>' % (width - 22, height - 27)
    )
    return doc(width, height, body, defs)


def panel(width, height, border, fill="#ffffff", radius=28):
    """A card with a coloured frame: behind pictures, names and letters."""
    body = (
        '<rect x="3" y="9" width="%s" height="%s" rx="%s" fill="%s" opacity="0.35"/>'
        % (width - 6, height - 12, radius, shade(border, 0.6))
        + '<rect x="3" y="3" width="%s" height="%s" rx="%s" fill="%s"/>' % (width - 6, height - 12, radius, border)
        + '<rect x="10" y="10" width="%s" height="%s" rx="%s" fill="%s"/>'
        % (width - 20, height - 26, max(radius - 7, 4), fill)
    )
    return doc(width, height, body)


def score_panel(width, height):
    """The panel behind the round, right and wrong counters. The labels stand
    about 100 units left of its centre (round), at its centre (right) and 75
    units right of it (wrong); the cells are drawn there."""
    cx = width / 2.0
    body = ('<rect x="2" y="6" width="%s" height="%s" rx="24" fill="#3a3150" opacity="0.25"/>' % (width - 4, height - 8)
            + '<rect x="2" y="2" width="%s" height="%s" rx="24" fill="#ffffff" stroke="#f0b429" stroke-width="4"/>'
            % (width - 4, height - 8))
    cells = [(-99, 92, "#e3f0fc", None), (-2, 78, "#e0f5e3", True), (76, 70, "#fde3e1", False)]
    for off, w, fill, right in cells:
        x = cx + off - w / 2.0
        body += '<rect x="%s" y="10" width="%s" height="%s" rx="14" fill="%s"/>' % (x, w, height - 24, fill)
        if right is not None:
            colour = "#34b24a" if right else "#e8453c"
            ix, iy = x + 9, 16
            if right:
                body += ('<path d="M%s %s l4 4 l8 -9" fill="none" stroke="%s" stroke-width="3.5" '
                         'stroke-linecap="round" stroke-linejoin="round"/>' % (ix, iy + 5, colour))
            else:
                body += ('<path d="M%s %s l9 9 M%s %s l-9 9" fill="none" stroke="%s" stroke-width="3.5" '
                         'stroke-linecap="round"/>' % (ix, iy, ix + 9, iy, colour))
    return doc(width, height, body)


# ---------------------------------------------------------- titles, words


def ribbon(width, height, words, colour, max_font=None):
    """A ribbon with words on it, for titles and banners."""
    fold = min(24, width * 0.05)
    max_font = max_font or height * 0.56
    size = fit_size(words, width - 2 * fold - 40, max_font)
    dark = shade(colour, 0.68)
    body = (
        # folded ends
        '<path d="M0 %s H%s V%s H0 L%s %s Z" fill="%s"/>'
        % (height * 0.28, fold * 2, height - 4, fold * 0.9, height * 0.64, dark)
        + '<path d="M%s %s H%s L%s %s L%s %s H%s Z" fill="%s"/>'
        % (width, height * 0.28, width - fold * 2, width - fold * 2, height - 4, width, height - 4,
           width - fold * 0.9, dark)
        # the band
        + '<rect x="%s" y="2" width="%s" height="%s" rx="%s" fill="%s"/>'
        % (fold, width - 2 * fold, height - 12, (height - 12) * 0.3, colour)
        + '<rect x="%s" y="6" width="%s" height="%s" rx="%s" fill="#ffffff" opacity="0.18"/>'
        % (fold + 8, width - 2 * fold - 16, (height - 12) * 0.38, (height - 12) * 0.18)
        + text(width / 2.0, (height - 12) / 2.0 + 2 + size * 0.34, words, size, WHITE,
               stroke=shade(colour, 0.55), stroke_width=max(3, size * 0.12))
    )
    return doc(width, height, body)


def letter_pair(width, height, letter, colour):
    """The prompt letter as a capital and a small letter: "Aa"."""
    pair = letter.upper() + letter
    # Capitals rise about 0.7 em above the baseline and descenders drop
    # about 0.25 em below it: 0.85 of the height leaves room for both.
    size = min(fit_size(pair, width - 16, height * 0.85), int(height * 0.85))
    base = height * 0.5 + size * 0.22
    return doc(width, height, text(width / 2.0, base, pair, size, colour, stroke="#ffffff", stroke_width=8))


def letter_tile(size, letter, colour):
    """A small letter on a wooden-block tile."""
    body = (
        '<rect x="4" y="10" width="%s" height="%s" rx="%s" fill="%s"/>' % (size - 8, size - 14, size * 0.2, shade(colour, 0.7))
        + '<rect x="4" y="4" width="%s" height="%s" rx="%s" fill="#fffaf0" stroke="%s" stroke-width="%s"/>'
        % (size - 8, size - 14, size * 0.2, colour, size * 0.05)
        # One baseline for every letter, low enough that ascenders fit and
        # high enough that descenders (g, j, p, q, y) stay on the tile.
        + text(size / 2.0, size * 0.62, letter, size * 0.6, colour)
    )
    return doc(size, size, body)


def name_tile(width, height, word, colour):
    """A word written in small letters on a label."""
    size = fit_size(word, width - 36, height * 0.66)
    body = (
        '<rect x="3" y="8" width="%s" height="%s" rx="%s" fill="%s"/>' % (width - 6, height - 10, height * 0.3, shade(colour, 0.75))
        + '<rect x="3" y="3" width="%s" height="%s" rx="%s" fill="#ffffff" stroke="%s" stroke-width="4"/>'
        % (width - 6, height - 10, height * 0.3, colour)
        + text(width / 2.0, (height - 7) / 2.0 + 1 + size * 0.3, word, size, INK)
    )
    return doc(width, height, body)


def word_picture(width, height, words, colour, family=LETTER_FONT):
    """Words on their own, e.g. "Score" or "/ 26" on the summary."""
    size = min(fit_size(words, width - 8, height * 0.9, family), int(height * 0.9))
    return doc(width, height, text(width / 2.0, height / 2.0 + size * 0.34, words, size, colour,
                                   family=family, stroke="#ffffff", stroke_width=6))


