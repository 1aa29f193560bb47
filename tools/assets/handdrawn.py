"""Our own word pictures, where the emoji artwork has none or where its
picture does not clearly show the word to a child (eagle, yarn): drawn on
the same 128 x 128 grid and in the same manner (flat colour, a lighter
highlight and a darker shade, no outlines), so they sit well beside it."""

import math


def jug():
    return (
        # handle
        '<path d="M86 44 C112 44 114 84 88 92" fill="none" stroke="#3f8fcf" stroke-width="10" stroke-linecap="round"/>'
        # body with spout
        '<path d="M40 26 L30 18 C44 16 70 16 86 22 L82 34 C96 54 98 84 86 104 C76 118 46 118 38 104 '
        'C26 84 28 54 42 36 Z" fill="#5aaee8"/>'
        # shade on the right side
        '<path d="M82 34 C96 54 98 84 86 104 C80 112 70 116 60 116 C74 104 82 80 78 36 Z" fill="#3f8fcf"/>'
        # rim and milk
        '<path d="M30 18 C44 16 70 16 86 22 L84 28 C70 24 48 24 36 26 Z" fill="#2f78b5"/>'
        '<ellipse cx="60" cy="24" rx="22" ry="3.5" fill="#ffffff"/>'
        # band and dots
        '<path d="M34 70 C50 76 76 76 92 70 L92 80 C76 86 50 86 34 80 Z" fill="#ffffff" opacity="0.85"/>'
        '<circle cx="46" cy="76" r="3" fill="#f26b5b"/><circle cx="62" cy="79" r="3" fill="#f26b5b"/>'
        '<circle cx="78" cy="77" r="3" fill="#f26b5b"/>'
        # highlight
        '<path d="M46 44 C40 56 38 70 40 86" fill="none" stroke="#ffffff" stroke-width="6" '
        'stroke-linecap="round" opacity="0.55"/>'
    )


def lily():
    # One big open bloom filling the square, seen from the front, so the
    # child sees a lily rather than a flower in a field.
    petals = ""
    for angle in range(0, 360, 60):
        petals += ('<path d="M64 62 C44 40 46 12 64 2 C82 12 84 40 64 62 Z" fill="#f48fb8" '
                   'transform="rotate(%d 64 62)"/>' % angle)
    for angle in range(30, 390, 60):
        petals += ('<path d="M64 62 C50 44 52 20 64 10 C76 20 78 44 64 62 Z" fill="#ffb3d0" '
                   'transform="rotate(%d 64 62)"/>' % angle)
    veins = "".join(
        '<path d="M64 62 L64 24" stroke="#e05f96" stroke-width="2.5" stroke-linecap="round" '
        'transform="rotate(%d 64 62)"/>' % a for a in range(0, 360, 60))
    stamens = "".join(
        '<path d="M64 62 L%s %s" stroke="#6a8f2a" stroke-width="2.5"/><ellipse cx="%s" cy="%s" rx="4" ry="2.6" '
        'fill="#b0481a"/>' % (x, y, x, y)
        for x, y in ((50, 44), (64, 38), (78, 44), (54, 54), (75, 53), (64, 48))
    )
    return (
        '<path d="M60 104 C72 112 96 116 112 110 C98 100 76 98 60 104 Z" fill="#43a047"/>'
        '<path d="M66 100 C52 110 28 114 14 108 C28 98 50 96 66 100 Z" fill="#66bb6a"/>'
        + petals
        + veins
        + '<circle cx="64" cy="62" r="9" fill="#fff3b0"/>'
        + stamens
    )


def xylophone():
    colours = ["#e8453c", "#f08a24", "#f7c325", "#4caf50", "#2d8fd8", "#7a55c9"]
    bars = ""
    for i, c in enumerate(colours):
        x = 14 + i * 17
        top = 30 + i * 5
        bottom = 104 - i * 5
        bars += '<rect x="%d" y="%d" width="14" height="%d" rx="4" fill="%s"/>' % (x, top, bottom - top, c)
        bars += '<rect x="%d" y="%d" width="5" height="%d" rx="2.5" fill="#ffffff" opacity="0.35"/>' % (
            x + 2, top + 4, bottom - top - 8)
        bars += '<circle cx="%d" cy="%d" r="2.2" fill="#8d5a2b"/>' % (x + 7, top + 8)
        bars += '<circle cx="%d" cy="%d" r="2.2" fill="#8d5a2b"/>' % (x + 7, bottom - 8)
    return (
        # frame rails
        '<path d="M8 36 L118 56" stroke="#a0693a" stroke-width="8" stroke-linecap="round"/>'
        '<path d="M8 98 L118 82" stroke="#a0693a" stroke-width="8" stroke-linecap="round"/>'
        + bars
        # two mallets
        + '<path d="M70 124 L98 96" stroke="#c98c4f" stroke-width="5" stroke-linecap="round"/>'
        '<circle cx="100" cy="94" r="8" fill="#e8453c"/><circle cx="98" cy="92" r="3" fill="#ffffff" opacity="0.5"/>'
        '<path d="M84 126 L118 106" stroke="#c98c4f" stroke-width="5" stroke-linecap="round"/>'
        '<circle cx="120" cy="104" r="7" fill="#2d8fd8"/><circle cx="118" cy="102" r="2.5" fill="#ffffff" opacity="0.5"/>'
    )


def igloo():
    return (
        # snow ground
        '<ellipse cx="64" cy="108" rx="62" ry="13" fill="#cfe6f7"/>'
        # dome: ice is pale blue against the white snow
        '<path d="M12 106 C12 42 116 42 116 106 Z" fill="#e4f3fd"/>'
        '<path d="M86 52 C106 64 116 84 116 106 L96 106 C98 86 96 68 86 52 Z" fill="#b9dcf3"/>'
        '<path d="M12 106 C12 42 116 42 116 106" fill="none" stroke="#7fb8e0" stroke-width="3"/>'
        # block lines
        '<g fill="none" stroke="#7fb8e0" stroke-width="2.5" stroke-linecap="round">'
        '<path d="M15 90 H113"/><path d="M21 74 H107"/><path d="M34 59 H94"/>'
        '<path d="M40 90 V106"/><path d="M88 90 V106"/><path d="M30 74 V90"/><path d="M64 74 V90"/>'
        '<path d="M98 74 V90"/><path d="M50 59 V74"/><path d="M80 59 V74"/><path d="M64 47 V59"/></g>'
        # doorway
        '<path d="M42 106 V92 C42 72 86 72 86 92 V106 Z" fill="#a9d2ef"/>'
        '<path d="M51 106 V94 C51 81 77 81 77 94 V106 Z" fill="#3d6f99"/>'
        # shine on the ice
        '<path d="M28 64 C32 57 38 53 44 51" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
    )


def vase():
    # A flower vase: a bunch of three flowers standing in it, a flared lip
    # on a narrow neck, a wide round body with a patterned band, and a foot,
    # so it reads as a vase and not as a jug or a bottle.
    def flower(x, y, petal, dark, r=7.0, n=5):
        out = ""
        for i in range(n):
            a = math.radians(-90 + i * 360.0 / n)
            out += '<circle cx="%.1f" cy="%.1f" r="%s" fill="%s"/>' % (x + math.cos(a) * r, y + math.sin(a) * r,
                                                                       r * 0.95, petal)
        return out + ('<circle cx="%s" cy="%s" r="%.1f" fill="#ffd43b"/><circle cx="%s" cy="%s" r="%.1f" fill="%s" '
                      'opacity="0.5"/>' % (x, y, r * 0.62, x + r * 0.18, y + r * 0.2, r * 0.3, dark))

    blue, light, dark = "#2d8fd8", "#6bb4ec", "#1f6fb0"
    return (
        # stems and leaves
        '<g fill="none" stroke="#3a9a3e" stroke-width="3.5" stroke-linecap="round">'
        '<path d="M64 50 V22"/><path d="M60 50 C56 40 46 34 34 30"/><path d="M68 50 C72 40 82 34 94 30"/></g>'
        '<path d="M63 40 C54 38 48 32 46 24 C54 26 60 30 63 40 Z" fill="#4caf50"/>'
        '<path d="M66 36 C74 34 80 28 82 20 C74 22 68 28 66 36 Z" fill="#43a047"/>'
        # three flowers
        + flower(34, 28, "#e8453c", "#b0281f", 8.5)
        + flower(94, 28, "#9b6bdc", "#6a3fb0", 8.5)
        + flower(64, 17, "#f06fa0", "#c23a70", 9.5)
        # body: a narrow neck swelling to a wide round belly, on a foot
        + '<path d="M46 108 H82 L86 122 C78 125 50 125 42 122 Z" fill="%s"/>' % dark
        + '<path d="M54 54 H74 C74 62 76 66 82 70 C102 78 110 96 96 110 C88 116 40 116 32 110 '
        'C18 96 26 78 46 70 C52 66 54 62 54 54 Z" fill="%s"/>' % blue
        + '<path d="M82 70 C102 78 110 96 96 110 C90 114 80 115 70 116 C92 104 96 84 82 70 Z" fill="%s"/>' % dark
        # flared lip with the dark opening the stems stand in
        + '<path d="M46 46 C50 50 54 52 54 56 H74 C74 52 78 50 82 46 Z" fill="%s"/>' % blue
        + '<ellipse cx="64" cy="46" rx="18" ry="4.5" fill="%s"/>' % dark
        + '<ellipse cx="64" cy="46" rx="12" ry="2.6" fill="#164f80"/>'
        # patterned band round the belly: a yellow stripe with red zigzag
        + '<path d="M27 84 C47 92 81 92 101 84 L102.5 96 C83 104 45 104 25.5 96 Z" fill="#ffd43b"/>'
        + '<path d="%s" fill="none" stroke="#e8453c" stroke-width="2.6" stroke-linejoin="round"/>'
        % ("M" + " L".join("%d %.1f" % (x, 96 - 6 * ((x - 64) / 39.0) ** 2 + (2.6 if i % 2 else -2.6))
                           for i, x in enumerate(range(28, 104, 6))))
        + '<path d="M27 84 C47 92 81 92 101 84" fill="none" stroke="%s" stroke-width="2"/>' % dark
        + '<path d="M25.5 96 C45 104 83 104 102.5 96" fill="none" stroke="%s" stroke-width="2"/>' % dark
        + ('<path d="M60 60 C60 64 58 67 54 70" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
           % light)
        # shine
        + '<path d="M36 78 C31 86 30 100 34 106" fill="none" stroke="#ffffff" stroke-width="5" '
        'stroke-linecap="round" opacity="0.45"/>'
    )


def queen():
    # A grown-up queen: a tall gold crown with jewels, a red robe with a white
    # fur collar, and a sceptre, so she reads as a queen, not a princess.
    return (
        # robe
        '<path d="M20 128 C20 98 36 84 64 84 C92 84 108 98 108 128 Z" fill="#c62828"/>'
        '<path d="M64 84 C92 84 108 98 108 128 H84 C84 106 78 92 64 84 Z" fill="#9f1f1f"/>'
        # fur collar with spots
        '<path d="M34 92 C44 104 84 104 94 92 C90 86 80 82 64 82 C48 82 38 86 34 92 Z" fill="#ffffff"/>'
        '<path d="M58 100 L64 128 L70 100 Z" fill="#ffffff"/>'
        + "".join('<path d="M%s %s l2 4 l-4 0 Z" fill="#3a3150"/>' % (x, y)
                  for x, y in ((44, 92), (54, 96), (74, 96), (84, 92), (64, 106), (64, 118)))
        # hair, face, neck
        + '<path d="M36 62 C34 40 44 30 64 30 C84 30 94 40 92 62 C92 76 86 84 80 86 H48 C42 84 36 76 36 62 Z" '
        'fill="#8d5524"/>'
        '<rect x="56" y="70" width="16" height="14" fill="#f2c29b"/>'
        '<ellipse cx="64" cy="58" rx="20" ry="22" fill="#ffd6b0"/>'
        '<path d="M44 50 C50 38 78 38 84 50 C78 44 50 44 44 50 Z" fill="#8d5524"/>'
        '<circle cx="56" cy="58" r="2.8" fill="#3a3150"/><circle cx="72" cy="58" r="2.8" fill="#3a3150"/>'
        '<path d="M57 68 C61 72 67 72 71 68" fill="none" stroke="#c0504d" stroke-width="2.6" stroke-linecap="round"/>'
        '<circle cx="51" cy="65" r="3.5" fill="#f4a0a0" opacity="0.6"/><circle cx="77" cy="65" r="3.5" '
        'fill="#f4a0a0" opacity="0.6"/>'
        # crown: a band and five points, jewels
        '<path d="M40 40 L38 12 L50 26 L57 6 L64 22 L71 6 L78 26 L90 12 L88 40 Z" fill="#f7c325"/>'
        '<path d="M64 22 L71 6 L78 26 L90 12 L88 40 H64 Z" fill="#e0a800"/>'
        '<rect x="38" y="34" width="52" height="9" rx="3" fill="#e0a800"/>'
        '<circle cx="64" cy="38.5" r="3.6" fill="#e53935"/><circle cx="50" cy="38.5" r="2.8" fill="#2d8fd8"/>'
        '<circle cx="78" cy="38.5" r="2.8" fill="#2d8fd8"/>'
        + "".join('<circle cx="%s" cy="%s" r="2.6" fill="#ffffff"/>' % (x, y)
                  for x, y in ((38, 12), (57, 6), (71, 6), (90, 12)))
        # sceptre
        + '<path d="M104 124 L112 64" stroke="#e0a800" stroke-width="5" stroke-linecap="round"/>'
        '<circle cx="112" cy="60" r="6" fill="#f7c325"/><circle cx="110" cy="58" r="2" fill="#ffffff"/>'
    )


def tub():
    # A round wooden wash tub, wide and low: staves held by two iron hoops,
    # a handle standing up on each side, soapy water with foam to the brim
    # and bubbles rising from it. Low and wide with side handles, so it is
    # not a bucket (tall, one handle over the top) or a pot.
    wood, light, dark, line = "#c98c4f", "#e2aa6e", "#9a6432", "#7f4f24"
    iron, iron_light = "#56616b", "#8d99a3"

    def side(t):
        # x of the tub's left and right sides, t of the way from rim to foot
        return 12 + 10 * t, 116 - 10 * t

    def bubble(x, y, r):
        return ('<circle cx="%s" cy="%s" r="%s" fill="#e3f3fd" stroke="#6aaedc" stroke-width="1.8"/>'
                '<path d="M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f" fill="none" stroke="#ffffff" '
                'stroke-width="%.1f" stroke-linecap="round"/>'
                % (x, y, r, x - r * 0.55, y - r * 0.1, r * 0.55, r * 0.55, x - r * 0.1, y - r * 0.55,
                   max(1.2, r * 0.22)))

    def hoop(y, t):
        l, r = side(t)
        return ('<path d="M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f L%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z" '
                'fill="%s"/>'
                '<path d="M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="1.6"/>'
                % (l, y, l + 20, y + 9, r - 20, y + 9, r, y, r - 0.8, y + 7, r - 20, y + 16, l + 20, y + 16, l + 0.8,
                   y + 7, iron, l + 1, y + 2, l + 20, y + 10.5, r - 20, y + 10.5, r - 1, y + 2, iron_light))

    # staves: lines from under the rim to the foot, closer together below
    staves = "".join('<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="2"/>'
                     % (x, 68 + 6 * (1 - ((x - 64) / 54.0) ** 2),
                        64 + (x - 64) * 0.8, 106 + 7 * (1 - ((x - 64) / 54.0) ** 2), line)
                     for x in range(22, 112, 12))
    # a handle: an outer stave reaching above the rim, its hand hole cut out
    lug = ('<path d="M%s 70 L%s 40 C%s 35 %s 35 %s 40 L%s 70 Z M%s 46 C%s 43 %s 43 %s 46 L%s 52 C%s 55 %s 55 %s 52 Z" '
           'fill="%s" fill-rule="evenodd"/>')
    return (
        '<ellipse cx="64" cy="116" rx="50" ry="7" fill="#3a3150" opacity="0.18"/>'
        # handles: a stave on each side standing above the rim, with a hand hole
        + lug % (10, 8, 10, 26, 28, 30, 13, 15, 21, 23, 22, 21, 15, 14, dark)
        + lug % (118, 120, 118, 102, 100, 98, 115, 113, 107, 105, 106, 107, 113, 114, dark)
        # body, a little narrower at the foot
        + '<path d="M10 62 L22 108 C40 118 88 118 106 108 L118 62 Z" fill="%s"/>' % wood
        + '<path d="M92 66 L118 62 L106 108 C102 110.5 96 112.5 88 113.8 C94 98 95 80 92 66 Z" fill="%s"/>' % dark
        + staves
        + '<path d="M26 70 L33 104" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.7"/>' % light
        + hoop(74, 0.26) + hoop(96, 0.74)
        # rim, soapy water, foam and bubbles
        + '<ellipse cx="64" cy="62" rx="54" ry="11" fill="%s"/>' % light
        + '<ellipse cx="64" cy="62.5" rx="48" ry="8" fill="#4fa3e0"/>'
        + "".join(bubble(x, y, r) for x, y, r in (
            (30, 58, 7), (42, 54, 9), (58, 52, 10), (74, 53, 9), (88, 55, 8), (99, 59, 5.5), (50, 60, 6),
            (66, 60, 6), (82, 61, 5)))
        + "".join(bubble(x, y, r) for x, y, r in ((40, 34, 6), (62, 30, 8), (84, 36, 5.5), (52, 14, 5), (76, 16, 4)))
    )


def pan():
    return (
        # handle
        '<path d="M84 80 L120 116" stroke="#5d4037" stroke-width="14" stroke-linecap="round"/>'
        '<path d="M84 80 L96 92" stroke="#616161" stroke-width="12" stroke-linecap="round"/>'
        '<circle cx="114" cy="110" r="2.5" fill="#3e2723"/>'
        # pan seen from above
        '<circle cx="56" cy="56" r="48" fill="#424242"/>'
        '<circle cx="56" cy="56" r="40" fill="#616161"/>'
        '<circle cx="56" cy="56" r="34" fill="#757575"/>'
        '<path d="M32 40 C38 30 48 26 58 26" fill="none" stroke="#ffffff" stroke-width="5" '
        'stroke-linecap="round" opacity="0.35"/>'
    )


def eagle():
    # A bald eagle from the front with its wings spread wide: white head
    # turned to the side so the hooked yellow beak shows, dark brown body and
    # wings, a white tail and yellow feet with their talons.
    def feather(x, y, deg, length, colour, width=7):
        a = math.radians(deg)
        cx, cy = x + math.cos(a) * length / 2, y + math.sin(a) * length / 2
        return ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%s" fill="%s" transform="rotate(%.1f %.1f %.1f)"/>'
                % (cx, cy, length / 2, width, colour, deg, cx, cy))

    def wing(side):
        # Long flight feathers fanned out from the wrist and shorter ones
        # along the wing's back edge; their round tips give the wing its
        # fingered edge. Drawn for the left wing and mirrored.
        m = (lambda x: x) if side < 0 else (lambda x: 128 - x)
        d = (lambda deg: deg) if side < 0 else (lambda deg: 180 - deg)
        out = ""
        for i, (deg, length) in enumerate(((232, 34), (216, 38), (200, 40), (184, 38), (168, 34))):
            out += feather(m(32), 36, d(deg), length, "#2b1a0c" if i % 2 else "#3a2413", 6.5)
        for x, y, deg, length in ((31, 42, 165, 32), (30, 48, 160, 30), (36, 54, 146, 30), (42, 60, 130, 28),
                                  (48, 66, 116, 24)):
            out += feather(m(x), y, d(deg), length, "#2b1a0c", 7)
        # the covert feathers over the roots, lighter along the leading edge
        out += ('<path d="M%s 54 C%s 42 %s 26 %s 18 C%s 24 %s 36 %s 46 C%s 56 %s 66 %s 80 Z" fill="#5a3a22"/>'
                % tuple(m(v) for v in (54, 46, 32, 20, 16, 18, 26, 34, 44, 54)))
        out += ('<path d="M%s 52 C%s 42 %s 28 %s 20" fill="none" stroke="#7d5031" stroke-width="5" '
                'stroke-linecap="round"/>' % tuple(m(v) for v in (53, 45, 32, 21)))
        return out

    return (
        wing(-1) + wing(1)
        # white tail fanned out under the body
        + '<path d="M56 88 L40 118 C52 126 76 126 88 118 L72 88 Z" fill="#ffffff"/>'
        '<path d="M64 100 V122 M58 100 L50 121 M70 100 L78 121" stroke="#d5dbe3" stroke-width="2"/>'
        # body
        '<path d="M50 54 C44 66 46 86 54 96 C60 100 68 100 74 96 C82 86 84 66 78 54 Z" fill="#5a3a22"/>'
        '<path d="M70 56 C78 66 80 84 74 96 C70 99 66 100 62 100 C72 90 74 72 70 56 Z" fill="#452c18"/>'
        '<path d="M54 66 C52 74 53 82 56 88" fill="none" stroke="#7d5031" stroke-width="4" stroke-linecap="round"/>'
        # feathered legs
        '<path d="M50 84 C48 94 52 102 58 104 C62 100 62 92 60 86 Z" fill="#452c18"/>'
        '<path d="M78 84 C80 94 76 102 70 104 C66 100 66 92 68 86 Z" fill="#452c18"/>'
        # yellow feet, three toes each with a dark hooked talon
        + "".join(
            '<path d="M%s 102 V106 M%s 106 L%s 112 M%s 106 L%s 114 M%s 106 L%s 112" stroke="#f7c325" '
            'stroke-width="5" stroke-linecap="round"/>'
            '<path d="M%s 112 q-1 4 2 6 M%s 114 q-1 4 2 6 M%s 112 q-1 4 2 6" fill="none" stroke="#2b2438" '
            'stroke-width="2.6" stroke-linecap="round"/>'
            % (x, x, x - 7, x, x, x, x + 7, x - 7.5, x - 0.5, x + 6.5)
            for x in (57, 71))
        # white head and neck, the feathers ending in points on the body
        + '<path d="M50 40 C50 26 60 20 68 20 C78 20 84 28 82 40 C82 46 80 50 80 54 L75 60 L71 55 L67 61 L63 55 '
        'L59 61 L55 55 L50 59 C50 52 50 46 50 40 Z" fill="#ffffff"/>'
        '<path d="M74 22 C82 26 84 36 82 44 C80 50 80 54 80 54 L75 60 L72 56 C76 46 78 32 74 22 Z" fill="#e3e8ef"/>'
        # hooked yellow beak
        '<path d="M56 30 C48 28 38 31 36 40 C35 45 37 49 40 50 C40 46 42 44 46 44 L57 45 Z" fill="#f7c325"/>'
        '<path d="M57 40 L45 41 C41 41 39 44 40 50 C40 46 42 44 46 44 L57 45 Z" fill="#e0a800"/>'
        '<circle cx="50" cy="34" r="1.3" fill="#8a6a00"/>'
        # eye with a stern brow
        '<circle cx="62" cy="33" r="3.4" fill="#3a3150"/><circle cx="61" cy="32" r="1.2" fill="#ffffff"/>'
        '<path d="M56 28 C60 27 64 27 68 29" fill="none" stroke="#b8c0cc" stroke-width="2.4" stroke-linecap="round"/>'
    )


def _crossings(c1, r1, c2, r2):
    """The two points where two circles cross, or None."""
    (x1, y1), (x2, y2) = c1, c2
    d = math.hypot(x2 - x1, y2 - y1)
    if d >= r1 + r2 or d <= abs(r1 - r2):
        return None
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(max(r1 * r1 - a * a, 0.0))
    mx, my = x1 + a * (x2 - x1) / d, y1 + a * (y2 - y1) / d
    return ((mx + h * (y2 - y1) / d, my - h * (x2 - x1) / d),
            (mx - h * (y2 - y1) / d, my + h * (x2 - x1) / d))


def _toward(centre, radius, point):
    """The point of the circle nearest to `point`."""
    dx, dy = point[0] - centre[0], point[1] - centre[1]
    d = math.hypot(dx, dy)
    return centre[0] + radius * dx / d, centre[1] + radius * dy / d


def _arc(centre, radius, start, end, through):
    """An SVG arc command along the circle from start to end that passes
    through the point `through` of the circle."""
    def angle(p):
        return math.atan2(p[1] - centre[1], p[0] - centre[0])

    turn = (angle(end) - angle(start)) % (2 * math.pi)
    via = (angle(through) - angle(start)) % (2 * math.pi)
    sweep = 1 if via < turn else 0  # 1: the way of growing angles
    travel = turn if sweep else 2 * math.pi - turn
    return "A%.1f %.1f 0 %d %d %.1f %.1f" % (radius, radius, 1 if travel > math.pi else 0, sweep, end[0], end[1])


def _strand(centre, radius, ball, ball_r):
    """The part of the circle (centre, radius) inside the ball, as a path;
    empty when they do not cross."""
    cross = _crossings(centre, radius, ball, ball_r)
    if cross is None:
        return ""
    p, q = cross
    return "M%.1f %.1f %s" % (p[0], p[1], _arc(centre, radius, p, q, _toward(centre, radius, ball)))


def _lens(ball, ball_r, centre, radius):
    """The part of the ball inside the circle (centre, radius), as a path."""
    p, q = _crossings(ball, ball_r, centre, radius)
    return "M%.1f %.1f %s %s Z" % (p[0], p[1], _arc(ball, ball_r, p, q, _toward(ball, ball_r, centre)),
                                   _arc(centre, radius, q, p, _toward(centre, radius, ball)))


def _crescent(ball, ball_r, centre, radius, towards):
    """The part of the ball outside the circle (centre, radius), on the side
    of the point `towards`, as a path."""
    p, q = _crossings(ball, ball_r, centre, radius)
    return "M%.1f %.1f %s %s Z" % (p[0], p[1], _arc(ball, ball_r, p, q, _toward(ball, ball_r, towards)),
                                   _arc(centre, radius, q, p, _toward(centre, radius, towards)))


def yarn():
    # A round ball of wool with the wound strands showing in two crossing
    # bands, a loose end, and two knitting needles stuck through it.
    ball, r = (62, 72), 40
    base, light, dark = "#e2457a", "#f57ea5", "#a8264f"
    needles = ""
    for (kx, ky), (tx, ty) in (((24, 12), (100, 114)), ((102, 10), (26, 116))):
        length = math.hypot(tx - kx, ty - ky)
        ux, uy = (tx - kx) / length, (ty - ky) / length
        bx, by = tx - ux * 9, ty - uy * 9
        needles += ('<path d="M%.1f %.1f L%.1f %.1f" stroke="#8c9ba8" stroke-width="5.5"/>'
                    '<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="#8c9ba8"/>'
                    '<path d="M%.1f %.1f L%.1f %.1f" stroke="#c3ced8" stroke-width="1.8" stroke-linecap="round"/>'
                    '<circle cx="%.1f" cy="%.1f" r="7" fill="#f08a24"/><circle cx="%.1f" cy="%.1f" r="2.4" '
                    'fill="#ffffff" opacity="0.6"/>'
                    % (kx, ky, bx, by, bx - uy * 2.75, by + ux * 2.75, tx, ty, bx + uy * 2.75, by - ux * 2.75,
                       kx + ux * 8 - uy * 1.2, ky + uy * 8 + ux * 1.2, kx + ux * 30 - uy * 1.2,
                       ky + uy * 30 + ux * 1.2, kx, ky, kx - 2, ky - 2))
    inner = r - 1.2  # strands end just inside the ball's edge

    def band(centre, radii):
        return "".join('<path d="%s" fill="none" stroke="%s" stroke-width="2.6"/>'
                       % (_strand(centre, rad, ball, inner), dark if i % 2 == 0 else light)
                       for i, rad in enumerate(radii))

    # under: strands wound from the top left to the bottom right; over
    # them on the upper left, a band wound across them
    c1 = (150, -20)
    c2, r2 = (-14, 4), 92
    return (
        needles
        # loose end
        + '<path d="M78 106 C88 120 104 124 114 116 C120 111 118 104 112 104" fill="none" stroke="%s" '
        'stroke-width="4" stroke-linecap="round"/>' % base
        + '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (ball[0], ball[1], r, base)
        + band(c1, range(64, 180, 5))
        + '<path d="%s" fill="%s"/>' % (_lens(ball, r, c2, r2), base)
        + band(c2, range(r2 - 4, 40, -5))
        + '<path d="%s" fill="none" stroke="%s" stroke-width="3.5"/>' % (_strand(c2, r2, ball, inner), dark)
        # shade on the lower right, shine on the upper left
        + '<path d="%s" fill="%s" opacity="0.35"/>' % (_crescent(ball, r, (56, 64), 38, (110, 120)), dark)
        + '<path d="M38 56 C42 46 48 40 56 37" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" '
        'opacity="0.45"/>'
    )


DRAWINGS = {
    "jug": jug,
    "lily": lily,
    "xylophone": xylophone,
    "igloo": igloo,
    "vase": vase,
    "pan": pan,
    "queen": queen,
    "tub": tub,
    "eagle": eagle,
    "yarn": yarn,
}
