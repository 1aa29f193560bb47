"""Letter sounds cut out of the voice's own speech.

Said alone, the voice loses the voicing of v, z, b and j and clips its m;
inside a word it says them well. So each voiced consonant and each stop is
said inside a carrier (a vowel before it and after it), slowly, and cut out
at the voice's own phone timings, in the voice's own timbre:

- voiced held sounds (v, z, m, n, l and r) keep their steady middle,
  lengthened by overlap-add with Praat to about HELD seconds and brought to
  an even loudness, so a child hears one sound held;
- stops keep their closure (a voiced stop's voice bar with it), the release
  and, for p, t and k, the breath after it, then at most a trace of the
  vowel, so no "uh" follows;
- j keeps its voiced closure and release, w and y their movement into the
  vowel.

Vowels and the voiceless held sounds (f, s, h) are said alone, as the voice
says them well that way, and held from the end of its rise.

Most sounds are finished at the speech loudness; a few are finished under
it, as they are quieter than the vowels in speech too (UNDER: h and the k
of k and q).
"""

import math
import os
from array import array

from common import GenerationError, SAMPLE_RATE, SPEECH_LUFS, level_to, run, sox, wav_seconds
from wavfile import read as _read, write as _write

HERE = os.path.dirname(os.path.abspath(__file__))
LENGTHEN = os.path.join(HERE, "lengthen.praat")

# How long a held sound lasts, in seconds.
HELD = 0.45
# Overlap-add lengthens well up to about this factor at a time.
LENGTHEN_STEP = 2.0
# Closure kept before a stop's release: a voiced stop's voice bar needs more.
CLOSURE_VOICED, CLOSURE_VOICELESS = 0.07, 0.03
# The trace of vowel after a stop: enough for the lips' or tongue's
# movement to be heard, too short to be heard as a vowel.
VOWEL_TRACE = 0.025
# How long the voice takes to rise into a sound said alone.
ONSET = 0.04
# Fades at either end of a piece, so it starts and stops without a click.
FADE_IN, FADE_OUT = 0.02, 0.04


def _timed(voice, phones, stretch, raw):
    """Says the phones (pauses around them); returns (phone, start, end)."""
    segs = voice.say_phones(phones, raw, stretch)
    out, start = [], 0.0
    for phone, end in segs:
        out.append((phone, start, end))
        start = end
    said = [p for p, _, _ in out if p != "pau"]
    if said != list(phones):
        raise GenerationError("%s said %s for %s" % (voice.name, " ".join(said), " ".join(phones)))
    return [s for s in out if s[0] != "pau"]


def _cut(src, out, start, end):
    rate, data = _read(src)
    a, b = max(0, int(start * rate)), min(len(data), int(end * rate))
    if b - a < rate // 100:
        raise GenerationError("%s: nothing to cut between %.3f and %.3f" % (src, start, end))
    _write(out, rate, data[a:b])


def _release(path, start, end, tmp):
    """The time of a stop's release between start and end, as Praat finds
    it (phonetics.praat: the high band's steepest rise)."""
    import phonetics

    piece = os.path.join(tmp, "release.wav")
    _cut(path, piece, start, end)
    figures = phonetics.measure(piece)
    return start + figures["start"] + figures["burst"]


def _lengthen(src, out, factor, tmp):
    """Lengthens by overlap-add (Praat), in steps it does well."""
    current = src
    step = 0
    while factor > 1.001:
        f = min(LENGTHEN_STEP, factor)
        step += 1
        nxt = os.path.join(tmp, "long%d.wav" % step)
        run(["praat", "--run", LENGTHEN, os.path.abspath(current), os.path.abspath(nxt), "%.4f" % f])
        current, factor = nxt, factor / f
    rate, data = _read(current)
    _write(out, rate, data)


def _even(src, out, window=0.03):
    """Brings a held sound to an even loudness: each moment's gain is the
    piece's middle level over its own (at most 4 times either way)."""
    rate, data = _read(src)
    n = len(data)
    half = max(1, int(window * rate / 2))
    hop = max(1, rate // 200)
    levels = []
    for c in range(0, n, hop):
        seg = data[max(0, c - half):min(n, c + half)]
        levels.append(math.sqrt(sum(s * s for s in seg) / max(1, len(seg))) + 1.0)
    target = sorted(levels)[len(levels) // 2]
    gains = [min(4.0, max(0.25, target / v)) for v in levels]
    result = array("h")
    for i, s in enumerate(data):
        k = i / hop
        k0 = min(len(gains) - 1, int(k))
        k1 = min(len(gains) - 1, k0 + 1)
        g = gains[k0] + (gains[k1] - gains[k0]) * (k - k0)
        result.append(max(-32767, min(32767, int(round(s * g)))))
    _write(out, rate, result)


def _finish(src, out, tmp, fade_in=FADE_IN, under=0.0):
    """At the game's rate, faded at either end, at the speech loudness (or
    under dB below it)."""
    mid = os.path.join(tmp, "finish.wav")
    sox(src, "-r", str(SAMPLE_RATE), "-c", "1", "-b", "16", mid)
    faded = os.path.join(tmp, "faded.wav")
    # A short piece gets shorter fades, a third of it each at most.
    third = wav_seconds(mid) / 3
    sox(mid, faded, "fade", "t", "%.3f" % min(fade_in, third), "-0", "%.3f" % min(FADE_OUT, third))
    level_to(faded, out, SPEECH_LUFS - under)


def held_alone(sound, voice, out, tmp, option=(1.0, 0.0)):
    """A vowel or a voiceless held sound, said alone and paced to HELD;
    option is the pace and how many dB under the speech loudness it is
    finished (UNDER)."""
    stretch, under = option
    raw = os.path.join(tmp, "alone.wav")
    phone = sound.phones[0]
    (_, a, b), = _timed(voice, [phone], 1.0, raw)
    pace = max(1.0, HELD / (b - a)) * stretch
    (_, a, b), = _timed(voice, [phone], pace * (HELD + ONSET) / HELD, raw)
    part = os.path.join(tmp, "alone.part.wav")
    # The voice's own rise out of silence is left out: the fade-in is the
    # onset, and the sound is held from there.
    _cut(raw, part, a + ONSET, b)
    even = os.path.join(tmp, "alone.even.wav")
    _even(part, even)
    _finish(even, out, tmp, under=under)


def held_between(sound, voice, out, tmp, option=(("ax", "ax"), 3.0)):
    """A voiced held sound from between two vowels: its steady middle,
    lengthened to HELD at an even loudness."""
    (before, after), stretch = option
    raw = os.path.join(tmp, "between.wav")
    phone = sound.phones[0]
    _, (_, a, b), _ = _timed(voice, [before, phone, after], stretch, raw)
    # Leave out the fifths that move from and into the vowels.
    a, b = a + 0.2 * (b - a), b - 0.2 * (b - a)
    part = os.path.join(tmp, "between.part.wav")
    _cut(raw, part, a, b)
    long = os.path.join(tmp, "between.long.wav")
    _lengthen(part, long, HELD / (b - a), tmp)
    even = os.path.join(tmp, "between.even.wav")
    _even(long, even)
    _finish(even, out, tmp)


def stop(sound, voice, out, tmp, option=(1.5, VOWEL_TRACE, ("ax", "ah"), 0.0)):
    """A stop (k w and k s too): closure, release, the breath of a voiceless
    one, a trace of what follows. A voiced stop is said between two vowels,
    which keeps its voicing. option: the pace, the trace of vowel kept, the
    vowels around a voiced stop and how many dB under the speech loudness
    it is finished (UNDER)."""
    stretch, trace, (before, after), under = option
    raw = os.path.join(tmp, "stop.wav")
    first = sound.phones[0]
    rest = list(sound.phones[1:])
    if sound.voiced:
        carrier = [before, first] + rest + [after]
        segs = _timed(voice, carrier, stretch, raw)[1:]
    else:
        # Said first, a voiceless stop has its full breath.
        carrier = [first] + rest + ["ah"] if rest != ["s"] else ["ax", first, "s", "ax"]
        segs = _timed(voice, carrier, stretch, raw)
        if carrier[0] == "ax":
            segs = segs[1:]
    _, a, b = segs[0]
    # The closure is quietest in the stop's own second half.
    release = _release(raw, a + 0.5 * (b - a), segs[1][1] + 0.015, tmp)
    closure = CLOSURE_VOICED if sound.voiced else CLOSURE_VOICELESS
    start = _closure(raw, a, release, closure) if sound.voiced else release - closure
    if rest:
        # The second sound is kept whole: w moving into the vowel, s held.
        end = segs[len(rest)][2] + (trace if rest == ["w"] else -0.02)
    else:
        end = _voicing_onset(raw, release, segs[1][2], tmp) + trace
    part = os.path.join(tmp, "stop.part.wav")
    _cut(raw, part, start, end)
    # A voiced stop's voice bar is quiet and short: no long fade over it.
    _finish(part, out, tmp, fade_in=0.005 if sound.voiced else FADE_IN, under=under)


def _closure(raw, a, release, longest):
    """Where a voiced stop's closure starts: the first moment, at most
    longest before the release, after which the vowel before it has died
    down to a voice bar (under a third of its level)."""
    rate, data = _read(raw)
    hop = rate // 200
    first = max(int(a * rate), int((release - longest) * rate))
    last = int((release - 0.02) * rate)
    if last <= first:
        return release - 0.02
    env = [max(abs(v) for v in data[i:i + hop]) for i in range(first, last, hop)]
    top = max(env)
    for k, v in enumerate(env):
        if v < top / 3:
            return (first + k * hop) / rate
    return last / rate


def _voicing_onset(raw, release, limit, tmp):
    """When the vowel's voicing starts after a release (Praat's pitch)."""
    import phonetics

    piece = os.path.join(tmp, "onset.wav")
    _cut(raw, piece, release - 0.005, limit)
    figures = phonetics.measure(piece)
    return release - 0.005 + figures["onset"]


def affricate(sound, voice, out, tmp, option=(("ax", "ah"), 1.5)):
    """j: the voiced closure and its release into a voiced sh."""
    (before, after), stretch = option
    raw = os.path.join(tmp, "affricate.wav")
    _, (_, a, b), _ = _timed(voice, [before, sound.phones[0], after], stretch, raw)
    part = os.path.join(tmp, "affricate.part.wav")
    _cut(raw, part, a, b + 0.02)
    _finish(part, out, tmp)


def glide(sound, voice, out, tmp, stretch=1.5):
    """w or y: the glide and its movement into the vowel."""
    raw = os.path.join(tmp, "glide.wav")
    _, (_, a, b), _ = _timed(voice, ["ax", sound.phones[0], "ah"], stretch, raw)
    part = os.path.join(tmp, "glide.part.wav")
    _cut(raw, part, a + 0.3 * (b - a), b + 0.05)
    _finish(part, out, tmp)


def _options(carriers, paces):
    return tuple((c, p) for p in paces for c in carriers)


# The vowels a voiced consonant is said between: the voice keeps its voicing
# better after some of them.
BETWEEN = (("ax", "ax"), ("eh", "ah"), ("ax", "ah"), ("ah", "ah"), ("iy", "iy"))


# The vowels a voiced stop is said between, best first. Between the open
# vowels of "ah, ba" the voice keeps its voice bar through the closure of b,
# and the trace of vowel after it is no ee.
STOP_BETWEEN = (("ax", "ah"), ("eh", "ah"), ("ah", "ah"), ("ax", "iy"))
STOP_BETWEEN_OF = {("b",): (("ae", "aa"),) + STOP_BETWEEN}
# How far under the speech loudness a sound is finished, in dB, loudest
# first. In speech a breath is far quieter than the vowels around it: held
# at their loudness, the h is heard as the puff after a p. The burst and
# breath of a k are quieter than a vowel too: at the vowels' loudness the
# k's breath is heard as the vowel after it, and the k of q drowns in its w.
UNDER = {("hh",): (21.0, 24.0, 27.0), ("k",): (8.0, 12.0), ("k", "w"): (8.0, 12.0)}


def makers(sound):
    """How the sound is made: (maker, options to try), best first. An
    option is a pace and how far under the speech loudness (a sound said
    alone); the vowels around the sound and a pace (a voiced held sound,
    j); a pace, the trace of vowel kept, the vowels around and how far
    under (a stop); or a pace (w and y)."""
    if sound.kind == "vowel" or (sound.kind == "continuant" and not sound.voiced):
        return held_alone, tuple((p, u) for u in UNDER.get(sound.phones, (0.0,)) for p in (1.0, 1.1, 0.95, 1.2))
    if sound.kind == "continuant":
        return held_between, _options(BETWEEN, (3.0, 2.5, 3.5, 2.0))
    if sound.kind == "stop":
        carriers = STOP_BETWEEN_OF.get(sound.phones, STOP_BETWEEN) if sound.voiced else (("", ""),)
        return stop, tuple((p, t, c, u) for c in carriers for t in (VOWEL_TRACE, 0.015, 0.02, 0.028)
                           for p in (1.5, 1.2, 2.0, 1.0, 2.5) for u in UNDER.get(sound.phones, (0.0,)))
    if sound.kind == "affricate":
        return affricate, _options(BETWEEN, (1.5, 1.2, 2.0, 1.0))
    return glide, (1.5, 2.0, 1.2, 2.5)
