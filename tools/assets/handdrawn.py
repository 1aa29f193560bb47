"""Our own word pictures where the emoji artwork has none: drawn on the same
128 x 128 grid and in the same manner (flat colour, a lighter highlight and
a darker shade, no outlines), so they sit well beside it."""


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
    # A tall round vase fills most of the square; one flower stands in it.
    return (
        '<path d="M64 40 C62 28 62 18 64 10" fill="none" stroke="#4caf50" stroke-width="4" stroke-linecap="round"/>'
        '<path d="M63 28 C54 22 50 16 50 10 C58 12 62 18 63 28 Z" fill="#66bb6a"/>'
        + "".join('<ellipse cx="64" cy="4" rx="4.5" ry="6.5" fill="#ff8fb1" transform="rotate(%d 64 10)"/>' % a
                  for a in range(0, 360, 72))
        + '<circle cx="64" cy="10" r="4" fill="#f08a24"/>'
        # neck, lip and body
        '<path d="M48 34 H80 L78 42 C76 50 74 54 76 60 C104 70 112 96 98 114 C90 124 38 124 30 114 '
        'C16 96 24 70 52 60 C54 54 52 50 50 42 Z" fill="#2d8fd8"/>'
        '<path d="M76 60 C104 70 112 96 98 114 C92 121 80 124 66 124 C90 110 96 80 76 60 Z" fill="#1f6fb0"/>'
        '<rect x="44" y="30" width="40" height="9" rx="4.5" fill="#1f6fb0"/>'
        '<path d="M28 92 C48 100 80 100 100 92" fill="none" stroke="#ffd43b" stroke-width="7" stroke-linecap="round"/>'
        '<path d="M30 78 C50 86 78 86 98 78" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" '
        'stroke-dasharray="1 9" opacity="0.9"/>'
        '<path d="M40 76 C34 88 34 100 40 110" fill="none" stroke="#ffffff" stroke-width="6" '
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
    # A plain round wash tub of grey metal with two handles and suds on top:
    # no taps, no shower, no feet, nothing of a bath.
    return (
        '<ellipse cx="64" cy="112" rx="50" ry="8" fill="#3a3150" opacity="0.18"/>'
        # handles
        '<path d="M14 56 C2 56 2 74 16 74" fill="none" stroke="#546e7a" stroke-width="7" stroke-linecap="round"/>'
        '<path d="M114 56 C126 56 126 74 112 74" fill="none" stroke="#546e7a" stroke-width="7" '
        'stroke-linecap="round"/>'
        # body, a little narrower at the foot
        '<path d="M14 50 H114 L104 106 C100 114 28 114 24 106 Z" fill="#90a4ae"/>'
        '<path d="M84 50 H114 L104 106 C102 110 94 112 84 113 C92 96 92 70 84 50 Z" fill="#607d8b"/>'
        # ribs of the metal
        '<path d="M18 70 C44 76 84 76 110 70" fill="none" stroke="#546e7a" stroke-width="4"/>'
        '<path d="M22 92 C46 98 82 98 106 92" fill="none" stroke="#546e7a" stroke-width="4"/>'
        # rim, water and suds
        '<ellipse cx="64" cy="50" rx="52" ry="11" fill="#78909c"/>'
        '<ellipse cx="64" cy="50" rx="45" ry="7.5" fill="#4fa3e0"/>'
        + "".join('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" stroke="#b0bec5" stroke-width="1.5"/>' % c
                  for c in ((40, 44, 9), (54, 38, 11), (70, 40, 10), (86, 44, 8), (62, 48, 7), (30, 50, 5)))
        # shine
        + '<path d="M30 62 C30 74 32 86 36 98" fill="none" stroke="#ffffff" stroke-width="5" '
        'stroke-linecap="round" opacity="0.5"/>'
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


DRAWINGS = {
    "jug": jug,
    "lily": lily,
    "xylophone": xylophone,
    "igloo": igloo,
    "vase": vase,
    "pan": pan,
    "queen": queen,
    "tub": tub,
}
