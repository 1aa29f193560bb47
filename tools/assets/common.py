"""Shared machinery of the asset generator: the asset record, running the
external tools, rasterising SVG into clean PNG files, speech and effects.

Every step here must give the same bytes on every run, so each one avoids
what would vary: PNG ancillary chunks (time stamps, background colour), sox's
dither noise (turned off), lame's tags (none are written but its own frame
header data, which depends on the input only, and the Info frame the
generator puts first, made from the encoded frames alone).
"""

import dataclasses
import os
import shutil
import struct
import subprocess
import tempfile
import wave
import zlib
from array import array
from typing import Callable, List, Optional

import listen
import loudness
import voices
from tool_run import GenerationError, run, sox  # noqa: F401 (used by the modules that import them from here)

CANVAS_W = 1024
CANVAS_H = 768

# The voice reads a little slower than its natural pace, which helps
# children who are still learning to hear the sounds of words; the other
# paces are there for a take that clips.
SPEECH_STRETCHES = (1.05, 1.07, 1.03, 1.09)
# Paces for a word the listener must hear right: wider apart, so one of
# them may come out clearer.
WORD_STRETCHES = (1.05, 1.15, 0.95, 1.25, 1.1, 1.0, 0.9, 1.2, 1.3)
SAMPLE_RATE = 22050
MP3_BITRATE = "48"
# Every speech clip plays at one loudness (EBU R128), the effects no louder.
SPEECH_LUFS = -18.0
TRUE_PEAK_DBTP = -1.0
# The longest a voice-over may last. It starts 0.5 s after its screen does
# and plays on over the screen's first moments: at three syllables a second
# with a pause at each phrase's end, the longest sentence (the main menu's
# nine syllables) needs about 3.5 s. Nothing in the game waits for a clip to
# end, and a tap that changes the screen stops it, so a longer clip holds
# nobody up; the limit keeps the instructions short.
VOICE_OVER_SECONDS = 4.0
# What MP3 encoding adds to a clip's length, at most (its frames and delay).
MP3_SLACK = 0.1
# Silence before and after each clip: short, so a tap is answered at once.
PAD_START, PAD_END = 0.04, 0.12

# Manifest wording for the sources and licences.
OWN_LICENCE = "own work, same licence as the game"
NOTO_LICENCE = "Apache-2.0 (licences/Apache-2.0.txt)"
WITH_NOTO_LICENCE = "own drawing with Noto emoji artwork under Apache-2.0 (licences/Apache-2.0.txt)"

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.dirname(HERE)
ROOT = os.path.dirname(TOOLS)


@dataclasses.dataclass
class Asset:
    """One file of assets/ and the row it gets in the manifest."""

    file: str
    kind: str  # picture | speech | effect | font
    make: Callable[[str], None]  # writes the file to the given path
    width: Optional[int] = None
    height: Optional[int] = None
    word: str = ""
    text: str = ""
    source: str = ""
    licence: str = ""
    reason: str = ""


# ---------------------------------------------------------------- pictures

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Chunks that carry the picture; everything else (tIME, tEXt, bKGD, ...)
# is dropped so that the file depends on the pixels only.
PNG_KEEP = {b"IHDR", b"PLTE", b"tRNS", b"IDAT", b"IEND"}


def png_chunks(data: bytes):
    if data[:8] != PNG_SIGNATURE:
        raise GenerationError("not a PNG file")
    i = 8
    while i < len(data):
        (n,) = struct.unpack(">I", data[i : i + 4])
        kind = data[i + 4 : i + 8]
        yield kind, data[i + 8 : i + 8 + n]
        i += 12 + n


def png_clean(data: bytes) -> bytes:
    out = [PNG_SIGNATURE]
    for kind, body in png_chunks(data):
        if kind in PNG_KEEP:
            crc = zlib.crc32(kind + body) & 0xFFFFFFFF
            out.append(struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc))
    return b"".join(out)


def png_size(path: str):
    with open(path, "rb") as f:
        data = f.read(33)
    if data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR":
        raise GenerationError("%s is not a PNG file" % path)
    return struct.unpack(">II", data[16:24])


def _unfilter(raw: bytes, width: int, height: int, bpp: int) -> bytearray:
    """The pixels of a non-interlaced PNG's inflated data, row after row."""
    stride = width * bpp
    pixels = bytearray(stride * height)
    prev = bytearray(stride)
    at = 0
    for y in range(height):
        kind = raw[at]
        row = bytearray(raw[at + 1 : at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                row[i] = (row[i] + row[i - bpp]) & 0xFF
        elif kind == 2:
            row = bytearray((a + b) & 0xFF for a, b in zip(row, prev))
        elif kind == 3:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = row[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                row[i] = (row[i] + pred) & 0xFF
        elif kind != 0:
            raise GenerationError("PNG row filter %d is unknown" % kind)
        pixels[y * stride : (y + 1) * stride] = row
        prev = row
    return pixels


def _filtered(pixels: bytearray, width: int, height: int, bpp: int) -> bytes:
    """The rows with the Sub or Up filter, whichever leaves smaller numbers
    (libpng's own measure); both are cheap and suit flat-coloured drawings."""
    stride = width * bpp
    out = bytearray()
    prev = bytes(stride)
    for y in range(height):
        row = pixels[y * stride : (y + 1) * stride]
        sub = bytes(row[:bpp]) + bytes((row[i] - row[i - bpp]) & 0xFF for i in range(bpp, stride))
        up = bytes((a - b) & 0xFF for a, b in zip(row, prev))
        cost = lambda data: sum(v if v < 128 else 256 - v for v in data)  # noqa: E731
        if cost(up) < cost(sub):
            out += b"\x02" + up
        else:
            out += b"\x01" + sub
        prev = row
    return bytes(out)


def bleed_edges(pixels: bytearray, width: int, height: int) -> bool:
    """Gives every fully transparent pixel of 8-bit RGBA `pixels` the colour
    of the nearest pixel that shows (breadth first, four neighbours, in a
    fixed order), leaving alpha alone. A scaled picture blends a shown edge
    with its transparent neighbours; stored black, they would ring it with a
    dark halo. Returns whether anything changed."""
    count = width * height
    alpha = pixels[3::4]
    if 0 not in alpha or not any(alpha):
        return False
    done = bytearray(1 if a else 0 for a in alpha)
    frontier = []
    for i in range(count):
        if not done[i]:
            continue
        x = i % width
        if (x > 0 and not done[i - 1]) or (x < width - 1 and not done[i + 1]) or \
                (i >= width and not done[i - width]) or (i + width < count and not done[i + width]):
            frontier.append(i)
    changed = False
    while frontier:
        grown = []
        for i in frontier:
            x = i % width
            colour = pixels[4 * i : 4 * i + 3]
            for j, inside in ((i - 1, x > 0), (i + 1, x < width - 1), (i - width, i >= width),
                              (i + width, i + width < count)):
                if inside and not done[j]:
                    done[j] = 1
                    if pixels[4 * j : 4 * j + 3] != colour:
                        pixels[4 * j : 4 * j + 3] = colour
                        changed = True
                    grown.append(j)
        frontier = grown
    return changed


def png_bleed(data: bytes) -> bytes:
    """`data` (a clean PNG) with its fully transparent pixels coloured as
    bleed_edges() does; the same bytes when it has none, or is not 8-bit
    RGBA without interlacing. The output depends on the pixels only."""
    chunks = list(png_chunks(data))
    header = chunks[0][1]
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if depth != 8 or colour != 6 or interlace != 0:
        return data
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    pixels = _unfilter(raw, width, height, 4)
    if not bleed_edges(pixels, width, height):
        return data
    body = zlib.compress(_filtered(pixels, width, height, 4), 9)
    out = [PNG_SIGNATURE]
    for kind, chunk in [(b"IHDR", header), (b"IDAT", body), (b"IEND", b"")]:
        crc = zlib.crc32(kind + chunk) & 0xFFFFFFFF
        out.append(struct.pack(">I", len(chunk)) + kind + chunk + struct.pack(">I", crc))
    return b"".join(out)


def rasterise(svg: str, width: int, height: int, out: str) -> None:
    """Renders SVG text into a PNG of exactly width x height pixels."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "picture.svg")
        raw = os.path.join(tmp, "picture.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg)
        run(["rsvg-convert", "-f", "png", "-w", str(width), "-h", str(height), "-o", raw, src])
        with open(raw, "rb") as f:
            data = png_bleed(png_clean(f.read()))
    with open(out, "wb") as f:
        f.write(data)
    got = png_size(out)
    if got != (width, height):
        raise GenerationError("%s came out %dx%d, not %dx%d" % (out, got[0], got[1], width, height))


def picture(svg_fn: Callable[[], str], width: int, height: int) -> Callable[[str], None]:
    """A make function that draws svg_fn() at the given size."""

    def make(out: str) -> None:
        rasterise(svg_fn(), width, height, out)

    return make


# ------------------------------------------------------------------- sound

def encode_mp3(wav: str, out: str) -> None:
    """Encodes wav to a constant-rate mono MP3 that opens with an Info frame.

    lame writes its own Info frame only when its whole tag fits in one
    frame: at 48 kbps and 22050 Hz a frame holds 156 bytes, less than the
    tag and the side information, so lame leaves it out without a word.
    add_info_frame puts in the short form."""
    run(["lame", "--quiet", "--noreplaygain", "-m", "m", "--cbr", "-b", MP3_BITRATE, wav, out])
    add_info_frame(out)


# Layer III bit rates (kbps) by MPEG-1 and MPEG-2/2.5, and the sample rates
# by the header's version bits (3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5).
_MP3_KBPS = {True: (0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320),
             False: (0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160)}
_MP3_RATES = {3: (44100, 48000, 32000), 2: (22050, 24000, 16000), 0: (11025, 12000, 8000)}


def mp3_frame_length(data: bytes, at: int) -> int:
    """The length in bytes of the layer III frame whose header starts at
    `at`, or 0 when there is none there."""
    if at + 4 > len(data) or data[at] != 0xFF or (data[at + 1] & 0xE6) != 0xE2:
        return 0
    version, rate, freq = (data[at + 1] >> 3) & 3, data[at + 2] >> 4, (data[at + 2] >> 2) & 3
    if version == 1 or rate in (0, 15) or freq == 3:
        return 0
    mpeg1 = version == 3
    per_frame = 144 if mpeg1 else 72
    return per_frame * _MP3_KBPS[mpeg1][rate] * 1000 // _MP3_RATES[version][freq] + ((data[at + 2] >> 1) & 1)


def add_info_frame(path: str) -> None:
    """Puts an Info frame before the first frame of a constant-rate MP3
    without tags: a silent frame of the first one's kind, its side
    information zero, holding "Info", the number of frames after it and the
    bytes of the whole file. A reader can then tell a file cut short on a
    frame boundary from a whole one. The encoder delay and padding of
    lame's longer tag are left out, so decoders cut nothing from either end
    and the file decodes to the same samples as without the frame."""
    with open(path, "rb") as f:
        data = f.read()
    count, at = 0, 0
    while at < len(data):
        length = mp3_frame_length(data, at)
        if length == 0 or at + length > len(data):
            raise GenerationError("%s: no whole MPEG audio frame at byte %d" % (path, at))
        at += length
        count += 1
    if count == 0:
        raise GenerationError("%s: no MPEG audio frames" % path)
    header = bytearray(data[:4])
    header[1] |= 0x01  # no CRC
    header[2] &= 0xFD  # no padding byte
    length = mp3_frame_length(bytes(header), 0)
    mono = (header[3] >> 6) == 3
    side = (17 if mono else 32) if (header[1] >> 3) & 3 == 3 else (9 if mono else 17)
    frame = bytes(header) + bytes(side) + b"Info" + struct.pack(">III", 0x3, count, length + len(data))
    with open(path, "wb") as f:
        f.write(frame + bytes(length - len(frame)) + data)


def wav_peak(path: str):
    """Largest absolute sample of a 16-bit WAV file and how many samples
    sit at full scale (a sign of clipping)."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise GenerationError("%s: expected 16-bit samples" % path)
        frames = w.readframes(w.getnframes())
    samples = array("h")
    samples.frombytes(frames)
    if not samples:
        return 0, 0
    peak = max(max(samples), -min(samples))
    full = sum(1 for s in samples if s >= 32767 or s <= -32767)
    return peak, full


def wav_seconds(path: str) -> float:
    with wave.open(path, "rb") as w:
        return w.getnframes() / float(w.getframerate())


def tidy_speech(raw: str, out: str) -> None:
    """Trims the silence around speech and resamples to mono 22050 Hz."""
    sox(
        raw,
        "-r", str(SAMPLE_RATE), "-c", "1", "-b", "16", out,
        "silence", "1", "0.01", "0.3%",
        "reverse", "silence", "1", "0.01", "0.3%", "reverse",
    )


# Samples at full scale that still count as clean: one lone sample touching
# the limit flattens no wave; two or more are heard as a crackle.
CLIPPED_SAMPLES_ALLOWED = 1


def wav_clips(path: str, allowed: int = 0) -> bool:
    return wav_peak(path)[1] > allowed


# How far under the true-peak ceiling the limiter holds the sample peaks:
# the wave between the samples rises a little higher.
LIMIT_BELOW = 0.2


def limit_peaks(src: str, out: str, gain: float, ceiling: float) -> None:
    """Raises src by gain dB with a look-ahead limiter (ffmpeg's alimiter,
    5 ms ahead, 50 ms release, its delay taken out) that holds the sample
    peaks LIMIT_BELOW under ceiling. Tried with 1 ms ahead, or on the four
    times oversampled wave, it left more short words with p, k or d
    misheard by the listener."""
    limit = 10 ** ((ceiling - LIMIT_BELOW) / 20)
    run(["ffmpeg", "-nostdin", "-v", "error", "-bitexact", "-i", src, "-map_metadata", "-1",
         "-af", "aformat=sample_fmts=dbl,volume=%.2fdB,alimiter=limit=%.4f:attack=5:release=50:level=0:latency=1"
                % (gain, limit),
         "-c:a", "pcm_s16le", "-fflags", "+bitexact", "-y", out])


def level_to(src: str, out: str, target: float = SPEECH_LUFS, ceiling: float = TRUE_PEAK_DBTP) -> None:
    """Sets a clip's integrated loudness to target with its true peak at
    most ceiling. Where the gain would lift the peaks past that, a limiter
    holds them (limit_peaks), so a clip with one sharp consonant is not left
    quieter than the rest."""

    gain = target - loudness.integrated(src)
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "mid.wav")
        if gain <= 0 or loudness.true_peak(src) + gain <= ceiling:
            sox(src, mid, "gain", "%.2f" % gain)
        else:
            limit_peaks(src, mid, gain, ceiling)
        peak = loudness.true_peak(mid)
        if peak > ceiling:
            sox(mid, out, "gain", "%.2f" % (ceiling - peak - 0.05))
        else:
            shutil.copyfile(mid, out)


# The shipped file may miss the loudness target by this much (ffmpeg prints
# it to 0.1 LU), and keeps its true peak this far under TRUE_PEAK_DBTP, so a
# decoder that rounds otherwise still stays under it.
SHIPPED_LUFS_TOLERANCE = 0.15
SHIPPED_PEAK_MARGIN = 0.2
SHIPPED_TRIES = 6


def level_shipped(src: str, out: str, tmp: str, target: float = SPEECH_LUFS, padded: bool = True) -> None:
    """Levels src into out (with the short pads at either end when padded)
    so that the MP3 it encodes to measures target as it ships (loudness.shipped: the
    whole decoded file, pads and encoder delay included), with its true
    peak under TRUE_PEAK_DBTP. Each try levels src by the trim-first
    measure, encodes and measures the result, and aims the next try by what
    it missed; where the decoded wave overshoots, the limiter's ceiling goes
    down by as much. Fails when no try keeps the peak under the ceiling."""

    ceiling = TRUE_PEAK_DBTP - SHIPPED_PEAK_MARGIN
    aim, limit = target, ceiling
    levelled = os.path.join(tmp, "shipped-levelled.wav")
    finished = os.path.join(tmp, "shipped-finished.wav")
    mp3 = os.path.join(tmp, "shipped.mp3")
    best = None
    # How much the shipped loudness moves per dB of aim: 1 until the limiter
    # holds the peaks, then less, as the last two tries tell.
    slope, last = 1.0, None
    for _ in range(SHIPPED_TRIES):
        level_to(src, levelled, aim, limit)
        if padded:
            pad(levelled, finished)
        else:
            shutil.copyfile(levelled, finished)
        encode_mp3(finished, mp3)
        lufs, peak = loudness.shipped(mp3)
        if peak <= ceiling and (best is None or abs(lufs - target) < best):
            best = abs(lufs - target)
            shutil.copyfile(finished, out)
            if best <= SHIPPED_LUFS_TOLERANCE:
                return
        if last is not None and aim != last[0] and limit == last[2]:
            slope = min(1.0, max(0.25, (lufs - last[1]) / (aim - last[0])))
        last = (aim, lufs, limit)
        aim += (target - lufs) / slope
        if peak > ceiling:
            limit -= peak - ceiling + 0.1
    if best is None:
        raise GenerationError("%s: the encoded clip overshoots %.1f dBTP at every level tried" % (out, ceiling))


def pad(src: str, out: str, start: float = PAD_START, end: float = PAD_END) -> None:
    sox(src, out, "pad", str(start), str(end))


def silence(out: str, seconds: float) -> None:
    sox("-n", "-r", str(SAMPLE_RATE), "-c", "1", "-b", "16", out, "trim", "0", "%.3f" % seconds)


def mp3_round_trip(wav: str, tmp: str) -> str:
    """The clip as the game hears it: encoded and decoded again."""
    mp3 = os.path.join(tmp, "check.mp3")
    back = os.path.join(tmp, "back.wav")
    encode_mp3(wav, mp3)
    run(["lame", "--quiet", "--decode", mp3, back])
    return back


def mp3_clean(wav: str, tmp: str) -> bool:
    """Whether the clip stays free of full-scale samples once encoded."""
    return wav_peak(mp3_round_trip(wav, tmp))[1] == 0


def takes(say, tmp: str, voice=None, stretches=SPEECH_STRETCHES):
    """The clean takes of say, in the order to prefer them: each spelling
    (say may be one text or a list of spellings of the same words) at each
    pace, trimmed and at the speech loudness, as (WAV file, spelling). A take
    that clips at the voice's source comes only after every clean one, and
    only if it has a lone full-scale sample."""

    voice = voice or voices.chosen()
    spellings = [say] if isinstance(say, str) else list(say)
    tmp = tempfile.mkdtemp(dir=tmp)
    raw = os.path.join(tmp, "raw.wav")
    n = 0
    for allowed in range(CLIPPED_SAMPLES_ALLOWED + 1):
        for spelling in spellings:
            for stretch in stretches:
                voice.say(spelling, raw, stretch)
                if wav_clips(raw, allowed) or (allowed and not wav_clips(raw, allowed - 1)):
                    continue
                n += 1
                trimmed = os.path.join(tmp, "take%d.trim.wav" % n)
                take = os.path.join(tmp, "take%d.wav" % n)
                tidy_speech(raw, trimmed)
                level_to(trimmed, take)
                yield take, spelling


# What a part is heard as when its piece fails its check.
OUT_OF_BAND = "outside its band"


def heard_as_meant(wav: str, tmp: str, expected) -> list:
    """Listens to a finished clip as the game plays it (encoded and decoded),
    in its parts at every cut the listener makes (listen.py); expected
    holds, per part, (grammar, text), optionally with a third item, a check
    of the part's piece as the pauses cut it (a function of its WAV file),
    or None for a part not checked. Returns a listen.Heard per part: a part
    is heard as meant (right) only when it is heard so at every cut and its
    piece passes its check. A clip the pauses cut into another number of
    parts is heard wrong in every part."""

    back = mp3_round_trip(wav, tmp)
    heard = listen.game_listener().hear(back, [e[:2] if e else None for e in expected])
    if any(e and len(e) > 2 for e in expected):
        pieces, _ = listen.cut_at_pauses(back, os.path.join(tmp, "piece"))
        for i, e in enumerate(expected):
            if e and len(e) > 2 and (len(pieces) != len(expected) or not e[2](pieces[i])):
                # Outside its band counts as wrong at every cut.
                heard[i] = listen.Heard(False, OUT_OF_BAND, "pauses", False, OUT_OF_BAND)
    return heard


def best_clip(parts, expected, out: str, tmp: str, budget: int = 40) -> None:
    """Finishes the clip made of parts (each a list of candidate takes, or
    a pause in seconds), expected holding what each part that is not a pause
    must be heard as. The first try has the first take of every part; after
    each, a part heard wrong moves on to its next take and a part heard right
    keeps its own, until every part is heard as expected at every cut.
    Failing that (no part heard wrong has a take left, or budget tries), the
    choice with the fewest pieces outside their bands is kept, then with the
    most parts heard at every cut, then with the most heard at the pause cut
    at least (the first one on a tie). As the parts move on together, the
    best take of one part may have been tried beside a poor take of another:
    so each part's own best take (by the same order) is tried together once
    more, when that choice was not tried yet, and kept if it scores higher."""
    options = [list(p) if not isinstance(p, (int, float)) else [p] for p in parts]
    spoken = [k for k, p in enumerate(parts) if not isinstance(p, (int, float))]
    if len(spoken) != len(expected):
        raise GenerationError("%s: %d parts to hear, %d expected" % (out, len(spoken), len(expected)))
    index = [0] * len(options)
    best, best_score = None, None
    # Per spoken part: its best score alone and the take that had it.
    own_best = {}
    tried = set()

    def attempt(name):
        choice = [o[k] for o, k in zip(options, index)]
        files = [c[0] if isinstance(c, tuple) else c for c in choice]
        wav = os.path.join(tmp, name)
        finish_speech(files, wav)
        tried.add(tuple(index))
        return wav, heard_as_meant(wav, tmp, expected)

    heard = []
    for i in range(budget):
        wav, heard = attempt("try%d.wav" % i)
        # A piece outside its band loses to any other choice.
        score = _clip_score(heard)
        if best_score is None or score > best_score:
            best, best_score = wav, score
        for k, h in zip(spoken, heard):
            if k not in own_best or _clip_score([h]) > own_best[k][0]:
                own_best[k] = (_clip_score([h]), index[k])
        if all(h.right for h in heard):
            break
        moved = False
        for k, h in zip(spoken, heard):
            if not h.right and index[k] + 1 < len(options[k]):
                index[k] += 1
                moved = True
        if not moved:
            break
    if best is not None and not all(h.right for h in heard):
        for k, (_, take) in own_best.items():
            index[k] = take
        if tuple(index) not in tried:
            wav, heard = attempt("own-best.wav")
            if _clip_score(heard) > best_score:
                best = wav
    if best is None:
        raise GenerationError("no take for %s" % out)
    shutil.copyfile(best, out)


def _clip_score(heard):
    """How well the parts of a try are heard, to compare tries: the pieces
    inside their bands, the parts heard at every cut, the parts heard at the
    pause cut."""
    return (sum(h.heard != OUT_OF_BAND for h in heard), sum(h.right for h in heard),
            sum(h.right_at_pauses for h in heard))


def spoken_part(say, out: str, voice=None, stretches=SPEECH_STRETCHES):
    """The first clean take of say, trimmed and at the speech loudness."""
    with tempfile.TemporaryDirectory() as tmp:
        for take, spelling in takes(say, tmp, voice, stretches):
            shutil.copyfile(take, out)
            return spelling
    raise GenerationError("speech %r clips at every pace" % (say,))


def finish_speech(parts, out: str) -> None:
    """Joins trimmed parts (WAV files and pauses in seconds), adds the short
    pads at either end and sets the whole to the speech loudness, measured
    on the file it encodes to."""
    with tempfile.TemporaryDirectory() as tmp:
        files = []
        for i, p in enumerate(parts):
            if isinstance(p, str):
                files.append(p)
            else:
                gap = os.path.join(tmp, "gap%d.wav" % i)
                silence(gap, p)
                files.append(gap)
        joined = os.path.join(tmp, "joined.wav")
        if len(files) == 1:
            shutil.copyfile(files[0], joined)
        else:
            sox(*files, joined)
        # Levelled as the file ships: the encoder drops the highest sounds,
        # which weigh in loudness, its wave can overshoot the peaks, and on
        # a short clip the pads weigh in too.
        level_shipped(joined, out, tmp)
        if not mp3_clean(out, tmp):
            raise GenerationError("%s clips once encoded" % out)


def speech(say, heard=None, longest=None) -> Callable[[str], None]:
    """A make function for a speech MP3 saying `say` (spelled for the voice;
    a list gives spellings to fall back on). With heard = (grammar, text),
    the take the listener hears as text is kept (listen.py). With longest,
    a clip longer than that many seconds is said faster to fit."""

    def make(out: str) -> None:
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "speech.wav")
            if heard is None:
                part = os.path.join(tmp, "part.wav")
                spoken_part(say, part)
                finish_speech([part], wav)
                seconds = wav_seconds(wav)
                if longest is not None and seconds > longest - MP3_SLACK:
                    # Voices keep their pauses as they stretch their sounds,
                    # so aim a little short.
                    factor = 0.97 * (longest - MP3_SLACK) / seconds
                    spoken_part(say, part, stretches=tuple(round(x * factor, 3) for x in SPEECH_STRETCHES))
                    finish_speech([part], wav)
                    if wav_seconds(wav) > longest - MP3_SLACK:
                        raise GenerationError("%s lasts %.2f s, more than %.2f" % (out, wav_seconds(wav), longest))
            else:
                best_clip([takes(say, tmp, stretches=WORD_STRETCHES)], [heard], wav, tmp)
            encode_mp3(wav, out)

    return make


def effect(*synth_args: str) -> Callable[[str], None]:
    """A make function for a synthesised effect: sox -n <wav> synth_args."""

    def make(out: str) -> None:
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "effect.wav")
            raw = os.path.join(tmp, "raw.wav")
            sox("-n", "-r", str(SAMPLE_RATE), "-c", "1", "-b", "16", raw, *synth_args)
            level_shipped(raw, wav, tmp, padded=False)
            if not mp3_clean(wav, tmp):
                raise GenerationError("effect %s clips" % out)
            encode_mp3(wav, out)

    return make


def copy_file(src: str) -> Callable[[str], None]:
    def make(out: str) -> None:
        if not os.path.exists(src):
            raise GenerationError("missing source file %s" % src)
        shutil.copyfile(src, out)

    return make


def _synth_parts(tmp, parts):
    files = []
    for i, args in enumerate(parts):
        wav = os.path.join(tmp, "part%d.wav" % i)
        sox("-n", "-r", str(SAMPLE_RATE), "-c", "1", "-b", "16", wav, *args)
        files.append(wav)
    return files


def effect_sequence(parts, finish=()):
    """A make function for an effect made of synthesised parts played one
    after the other (each part: the arguments of sox -n <wav> ...), then the
    finishing effects over the whole."""

    def make(out):
        with tempfile.TemporaryDirectory() as tmp:
            files = _synth_parts(tmp, parts)
            raw = os.path.join(tmp, "raw.wav")
            wav = os.path.join(tmp, "effect.wav")
            sox(*files, raw, *finish)
            level_shipped(raw, wav, tmp, padded=False)
            if not mp3_clean(wav, tmp):
                raise GenerationError("effect %s clips" % out)
            encode_mp3(wav, out)

    return make

