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
    petals = ""
    for angle in range(0, 360, 60):
        petals += ('<path d="M64 52 C56 34 58 14 64 6 C70 14 72 34 64 52 Z" fill="#ff9fc4" '
                   'transform="rotate(%d 64 52)"/>' % angle)
        petals += ('<path d="M64 52 C62 40 62 22 64 12 C65 22 66 40 64 52 Z" fill="#ffd3e4" '
                   'transform="rotate(%d 64 52)"/>' % angle)
    stamens = "".join(
        '<path d="M64 52 L%s %s" stroke="#e07a00" stroke-width="2"/><circle cx="%s" cy="%s" r="3" fill="#c85a00"/>'
        % (x, y, x, y)
        for x, y in ((56, 40), (64, 36), (72, 40), (60, 44), (69, 45))
    )
    return (
        '<path d="M64 60 C62 80 64 100 62 124" fill="none" stroke="#4caf50" stroke-width="6" stroke-linecap="round"/>'
        '<path d="M62 100 C44 92 34 80 30 68 C46 72 58 82 62 100 Z" fill="#66bb6a"/>'
        '<path d="M63 110 C80 102 92 90 98 78 C82 82 68 92 63 110 Z" fill="#43a047"/>'
        + petals
        + '<circle cx="64" cy="52" r="7" fill="#fff3b0"/>'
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
    flowers = ""
    for x, y, c in ((40, 30, "#ff8fb1"), (64, 18, "#ffd43b"), (88, 30, "#b58cff")):
        flowers += '<path d="M64 66 Q%s %s %s %s" fill="none" stroke="#4caf50" stroke-width="4"/>' % (
            (64 + x) / 2, (66 + y) / 2 + 8, x, y + 6)
        flowers += "".join(
            '<ellipse cx="%s" cy="%s" rx="6" ry="9" fill="%s" transform="rotate(%d %s %s)"/>'
            % (x, y - 7, c, a, x, y) for a in range(0, 360, 72))
        flowers += '<circle cx="%s" cy="%s" r="5" fill="#f08a24"/>' % (x, y)
    return (
        '<path d="M52 64 L76 64 C76 70 70 74 72 80 C90 88 96 104 86 118 C80 124 48 124 42 118 '
        'C32 104 38 88 56 80 C58 74 52 70 52 64 Z" fill="#2d8fd8"/>'
        '<path d="M72 80 C90 88 96 104 86 118 C82 122 74 124 66 124 C80 112 84 94 72 80 Z" fill="#1f6fb0"/>'
        '<path d="M50 62 H78 V68 H50 Z" fill="#1f6fb0"/>'
        '<path d="M40 100 C52 104 76 104 90 100" fill="none" stroke="#ffd43b" stroke-width="5" stroke-linecap="round"/>'
        '<path d="M50 90 C46 98 46 106 50 112" fill="none" stroke="#ffffff" stroke-width="4" '
        'stroke-linecap="round" opacity="0.5"/>'
        + flowers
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
}
