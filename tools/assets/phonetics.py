"""Acoustic figures of a sound piece, measured with Praat (phonetics.praat),
and the bands each class of letter sound must fall in.

The bands are written once, here, beside the classes of sounds.py. The
generator keeps only takes inside their band, and the asset check holds the
shipped clips to the same bands, measured on the pieces cut out of the
decoded MP3 files.
"""

import os
import shutil
import subprocess

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "phonetics.praat")

FIGURES = ["start", "duration", "voiced", "pitch", "intensity", "drift", "burst", "rise", "voicebar", "onset", "vot",
           "aspiration", "vowel", "centroid"]


def available():
    return shutil.which("praat") is not None


def measure(wav):
    """The figures of phonetics.praat for one mono WAV file, as a dict (the
    intensity contour as a list of five numbers)."""
    proc = subprocess.run(["praat", "--run", SCRIPT, os.path.abspath(wav)], capture_output=True, text=True)
    if proc.returncode != 0:
        raise RuntimeError("praat could not measure %s: %s" % (wav, proc.stderr.strip()))
    out = {}
    for line in proc.stdout.splitlines():
        name, _, value = line.partition("=")
        if name == "intensity":
            out[name] = [float(v) for v in value.split(",")]
        elif name in FIGURES:
            out[name] = float(value)
    missing = [f for f in FIGURES if f not in out]
    if missing:
        raise RuntimeError("praat gave no %s for %s" % (", ".join(missing), wav))
    return out


# The bands: (figure, lowest, highest) per class and voicing. A figure
# outside its band is a sound said wrong. Held sounds last 0.35-0.6 s at an
# even loudness; stops are short with at most a trace of vowel after the
# release; voiced sounds are voiced through, voiceless ones not at all.
HELD = [("duration", 0.35, 0.6), ("drift", 0, 6.0)]
BANDS = {
    # Voiced through but for the fades at either end.
    ("vowel", True): HELD + [("voiced", 0.85, 1.0)],
    ("continuant", True): HELD + [("voiced", 0.7, 1.0)],
    ("continuant", False): HELD + [("voiced", 0.0, 0.1)],
    # b d g: voiced at the release, or a voice bar before it; the vowel
    # after the release at most about 50 ms.
    ("stop", True): [("duration", 0.05, 0.25), ("vowel", 0.0, 0.06), ("voicing at release", 0.5, 1.0)],
    # p t k: a burst, then at least 40 ms of breath with no voicing, then
    # at most a trace of vowel.
    ("stop", False): [("duration", 0.05, 0.4), ("rise", 6.0, 99.0), ("vot", 0.04, 1.0), ("vowel", 0.0, 0.06)],
    # j: a voiced closure (ch has none) and voicing through half of it at
    # least; the voice lets the friction itself go breathy.
    ("affricate", True): [("duration", 0.1, 0.35), ("voicebar", 0.6, 1.0), ("voiced", 0.5, 1.0)],
    ("glide", True): [("duration", 0.12, 0.4), ("voiced", 0.9, 1.0)],
}

# Pairs that differ only in voicing, and the least difference in voiced
# fraction (or, for stops, voicing at the release) between them.
PAIRS = [("b", "p"), ("d", "t"), ("g", "k"), ("v", "f"), ("z", "s")]
PAIR_MARGIN = 0.5


def voicing(sound, figures):
    """How voiced a piece is, the one number the pairs are told apart by:
    for a stop the voicing at its release (the voice bar before it or the
    voicing right after it), for every other sound its voiced fraction."""
    if sound.kind == "stop":
        right_after = 1.0 if figures["vot"] <= 0.02 else 0.0
        return max(figures["voicebar"], right_after)
    return figures["voiced"]


# Sounds of two phones: k w keeps the w's voiced movement, longer than a
# stop's trace of vowel.
BANDS_OF = {
    # s is a hiss: its noise sits high.
    ("s",): HELD + [("voiced", 0.0, 0.1), ("centroid", 3000, 11025)],
    ("k", "w"): [("duration", 0.1, 0.4), ("rise", 6.0, 99.0), ("vot", 0.03, 1.0), ("vowel", 0.0, 0.15)],
}


def band(sound):
    return BANDS_OF.get(sound.phones) or BANDS[(sound.kind, sound.voiced)]


def in_band(sound, wav):
    """Whether the piece in a WAV file falls inside its sound's band."""
    return not out_of_band(sound, measure(wav))


def out_of_band(sound, figures):
    """The figures of a piece that leave its sound's band, as messages."""
    errors = []
    for name, low, high in band(sound):
        value = voicing(sound, figures) if name == "voicing at release" else figures[name]
        if not low <= value <= high:
            errors.append("%s %.3f outside %.3g-%.3g" % (name, value, low, high))
    return errors
