"""Pieces of landscape for the full-screen backgrounds: sky, hills, the brook,
clouds, trees, flowers. Coordinates are SVG ones (y down) on 1024 x 768."""

from draw import GRASS, GRASS_DARK, SKY_LOW, SKY_TOP, SUN, WATER, linear, shade


def sky(uid="sky", top=SKY_TOP, low=SKY_LOW):
    return linear(uid, top, low), '<rect width="1024" height="768" fill="url(#%s)"/>' % uid


def cloud(x, y, s=1.0, opacity=0.95):
    return (
        '<g transform="translate(%s %s) scale(%s)" fill="#ffffff" opacity="%s">'
        '<ellipse cx="0" cy="0" rx="60" ry="26"/><circle cx="-22" cy="-14" r="26"/>'
        '<circle cx="18" cy="-22" r="32"/><circle cx="46" cy="-6" r="22"/></g>' % (x, y, s, opacity)
    )


def sun(x, y, r=48, face=True):
    rays = "".join(
        '<rect x="%s" y="%s" width="10" height="26" rx="5" fill="%s" '
        'transform="rotate(%d %s %s)"/>' % (x - 5, y - r - 34, SUN, a, x, y)
        for a in range(0, 360, 30)
    )
    out = rays + '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (x, y, r, SUN)
    if face:
        out += (
            '<circle cx="%s" cy="%s" r="5" fill="#7a4a12"/><circle cx="%s" cy="%s" r="5" fill="#7a4a12"/>'
            % (x - 15, y - 8, x + 15, y - 8)
            + '<path d="M%s %s Q%s %s %s %s" fill="none" stroke="#7a4a12" stroke-width="5" stroke-linecap="round"/>'
            % (x - 18, y + 10, x, y + 26, x + 18, y + 10)
            + '<circle cx="%s" cy="%s" r="7" fill="#ff9f6b" opacity="0.7"/><circle cx="%s" cy="%s" r="7" fill="#ff9f6b" opacity="0.7"/>'
            % (x - 28, y + 8, x + 28, y + 8)
        )
    return out


def hills(y, colour, amplitude=40, phase=0):
    """A band of rolling hills whose ridge sits around y, filled down to the
    bottom of the picture."""
    a, p = amplitude, phase
    return (
        '<path d="M0 %s C %s %s, %s %s, %s %s S %s %s, 1024 %s V768 H0 Z" fill="%s"/>'
        % (y, 170 + p, y - a, 340 + p, y + a * 0.6, 520, y - a * 0.2, 860 - p, y + a, y - a * 0.3, colour)
    )


def brook(y, width=70):
    """The winding brook across the foot of the picture."""
    top = "M-10 %s C 200 %s, 380 %s, 560 %s S 900 %s, 1034 %s" % (
        y, y - 40, y + 40, y, y - 30, y + 10)
    bottom = "L1034 %s C 900 %s, 760 %s, 560 %s S 200 %s, -10 %s Z" % (
        y + 10 + width, y - 30 + width, y + width + 30, y + width, y + width - 40, y + width)
    ripples = "".join(
        '<path d="M%s %s q14 -6 28 0" fill="none" stroke="#d6f1ff" stroke-width="4" stroke-linecap="round"/>'
        % (x, y + width / 2 + dy)
        for x, dy in ((80, -8), (250, 6), (420, 14), (610, -2), (780, -10), (930, 8))
    )
    return (
        '<path d="%s %s" fill="%s"/>' % (top, bottom, shade(WATER, 0.85))
        + '<path d="%s %s" fill="%s" transform="translate(0 -6)"/>' % (top, bottom, WATER)
        + ripples
    )


def tree(x, y, s=1.0, leaf="#58b548"):
    return (
        '<g transform="translate(%s %s) scale(%s)">'
        '<rect x="-12" y="-10" width="24" height="70" rx="8" fill="#a06a3b"/>'
        '<circle cx="0" cy="-40" r="48" fill="%s"/>'
        '<circle cx="-34" cy="-14" r="32" fill="%s"/>'
        '<circle cx="34" cy="-16" r="34" fill="%s"/>'
        '<circle cx="-14" cy="-58" r="16" fill="#ffffff" opacity="0.18"/>'
        '<circle cx="-20" cy="-30" r="6" fill="#e8453c"/><circle cx="18" cy="-48" r="6" fill="#e8453c"/>'
        '<circle cx="30" cy="-10" r="6" fill="#e8453c"/></g>'
        % (x, y, s, leaf, shade(leaf, 0.88), shade(leaf, 0.94))
    )


def flower(x, y, petal="#ff8fb1", s=1.0):
    petals = "".join(
        '<ellipse cx="0" cy="-11" rx="7" ry="11" fill="%s" transform="rotate(%d)"/>' % (petal, a)
        for a in range(0, 360, 72)
    )
    return (
        '<g transform="translate(%s %s) scale(%s)">'
        '<path d="M0 0 V30" stroke="%s" stroke-width="4" stroke-linecap="round"/>%s'
        '<circle r="7" fill="#ffd43b"/></g>' % (x, y, s, GRASS_DARK, petals)
    )


def meadow(y):
    return hills(y, GRASS, 24, 40)


def far_hills(y):
    return hills(y, shade(GRASS, 1.3), 50, -30)


def letter_wallpaper(uid="paper"):
    """Warm paper with faint letters scattered over it."""
    from draw import LETTER_FONT, RAINBOW, linear as _linear

    defs = _linear(uid, "#fff7de", "#ffe8b5")
    body = '<rect width="1024" height="768" fill="url(#%s)"/>' % uid
    seed = 7
    letters = "abcdefghijklmnopqrstuvwxyz"
    for i in range(70):
        # A small fixed linear congruential sequence: the same "random"
        # scatter on every run.
        seed = (seed * 1103515245 + 12345) % (2 ** 31)
        x = seed % 1024
        seed = (seed * 1103515245 + 12345) % (2 ** 31)
        y = 40 + seed % 720
        seed = (seed * 1103515245 + 12345) % (2 ** 31)
        angle = seed % 50 - 25
        body += ('<text x="%d" y="%d" font-family="%s" font-weight="bold" font-size="%d" fill="%s" '
                 'opacity="0.12" transform="rotate(%d %d %d)">%s</text>'
                 % (x, y, LETTER_FONT, 44 + (i * 7) % 30, RAINBOW[i % len(RAINBOW)], angle, x, y,
                    letters[(i * 11) % 26]))
    return defs, body


def quiz_background(sky_top, sky_low, hill, hill_far, sun_on=True):
    defs, body = sky("sky", sky_top, sky_low)
    if sun_on:
        body += sun(968, 58, 34, face=True)
    body += cloud(150, 60, 0.7) + cloud(880, 120, 0.55, 0.8)
    body += hills(640, hill_far, 40, -20)
    body += hills(700, hill, 26, 60)
    for x, y, c in ((40, 720, "#ff8fb1"), (300, 735, "#ffd43b"), (620, 728, "#ffffff"),
                    (990, 715, "#b58cff"), (760, 742, "#ff8fb1")):
        body += flower(x, y, c, 0.8)
    return defs, body
