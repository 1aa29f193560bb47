"""Shared machinery of the asset generator: the asset record, running the
external tools, rasterising SVG into clean PNG files, speech and effects.

Every step here must give the same bytes on every run, so each one avoids
what would vary: PNG ancillary chunks (time stamps, background colour), sox's
dither noise (turned off), lame's tags (none are written but its own frame
header data, which depends on the input only).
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

CANVAS_W = 1024
CANVAS_H = 768

# The voice reads a little slower than its natural pace, which helps
# children who are still learning to hear the sounds of words.
SPEECH_RATES = (0.95, 0.93, 0.97, 0.91)
SAMPLE_RATE = 22050
MP3_BITRATE = "48"
SPEECH_PEAK_DB = "-3"

# Manifest wording for the sources and licences.
OWN_LICENCE = "own work, same licence as the game"
NOTO_LICENCE = "Apache-2.0 (licences/Apache-2.0.txt)"
WITH_NOTO_LICENCE = "own drawing with Noto emoji artwork under Apache-2.0 (licences/Apache-2.0.txt)"
SPEECH_SOURCE = "spoken by Festival, voice cmu_us_slt_arctic_hts"
SPEECH_LICENCE = "voice free for any use (licences/festvox-us-slt-hts.copyright.txt)"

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


class GenerationError(RuntimeError):
    pass


def run(args: List[str], **kw) -> subprocess.CompletedProcess:
    """Runs a tool and fails with its message when it fails."""
    env = dict(os.environ)
    # Fixed locale and time zone, so no tool writes something local.
    env.update({"LC_ALL": "C.UTF-8", "TZ": "UTC", "SOURCE_DATE_EPOCH": "0"})
    proc = subprocess.run(args, capture_output=True, env=env, **kw)
    if proc.returncode != 0:
        raise GenerationError(
            "command failed (%d): %s\n%s"
            % (proc.returncode, " ".join(args), proc.stderr.decode(errors="replace"))
        )
    return proc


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


def rasterise(svg: str, width: int, height: int, out: str) -> None:
    """Renders SVG text into a PNG of exactly width x height pixels."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "picture.svg")
        raw = os.path.join(tmp, "picture.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg)
        run(["rsvg-convert", "-f", "png", "-w", str(width), "-h", str(height), "-o", raw, src])
        with open(raw, "rb") as f:
            data = png_clean(f.read())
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

def sox(*args: str) -> None:
    # -R: repeatable random numbers (noise in synth), -D: no dither, so the
    # same input always gives the same samples.
    run(["sox", "-R", "-D", "-V1", *args])


def encode_mp3(wav: str, out: str) -> None:
    run(["lame", "--quiet", "--noreplaygain", "-m", "m", "--cbr", "-b", MP3_BITRATE, wav, out])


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


def festival_say(text: str, rate: float, out: str) -> None:
    """Speaks text with the cmu_us_slt_arctic_hts voice into a WAV file."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "text.txt")
        with open(src, "w", encoding="utf-8") as f:
            f.write(text + "\n")
        run(
            [
                "text2wave",
                "-eval",
                "(voice_cmu_us_slt_arctic_hts)",
                # The HTS engine's own speed control: below 1 is slower.
                "-eval",
                '(set! hts_engine_params (append hts_engine_params (list (list "-r" %.2f))))' % rate,
                "-o",
                out,
                src,
            ]
        )


def tidy_speech(raw: str, out: str, pad_start: float = 0.08, pad_end: float = 0.12) -> None:
    """Trims the silence around speech, resamples to mono 22050 Hz,
    normalises to -3 dBFS and adds short silent pads."""
    sox(
        raw,
        "-r", str(SAMPLE_RATE), "-c", "1", "-b", "16", out,
        "silence", "1", "0.01", "0.3%",
        "reverse", "silence", "1", "0.01", "0.3%", "reverse",
        "norm", SPEECH_PEAK_DB,
        "pad", str(pad_start), str(pad_end),
    )


# Samples at full scale that still count as clean: one lone sample touching
# the limit flattens no wave; two or more are heard as a crackle.
CLIPPED_SAMPLES_ALLOWED = 1


def speech_wav(say, out: str):
    """Makes a tidy speech WAV from the first spelling and rate that does
    not clip. The voice clips now and then at its source; such a clip is
    made again at another rate and, if every rate clips, with the next
    spelling of the same words (say may be one text or a list of them).
    Returns the spelling and rate used."""
    spellings = [say] if isinstance(say, str) else list(say)
    with tempfile.TemporaryDirectory() as tmp:
        # A take with no sample at full scale is preferred to one with a
        # lone such sample, whatever spelling and rate that needs.
        for allowed in range(CLIPPED_SAMPLES_ALLOWED + 1):
            for spelling in spellings:
                for rate in SPEECH_RATES:
                    raw = os.path.join(tmp, "raw.wav")
                    festival_say(spelling, rate, raw)
                    _, raw_full = wav_peak(raw)
                    if raw_full > allowed:
                        continue
                    tidy_speech(raw, out)
                    mp3 = os.path.join(tmp, "check.mp3")
                    back = os.path.join(tmp, "back.wav")
                    encode_mp3(out, mp3)
                    run(["lame", "--quiet", "--decode", mp3, back])
                    _, back_full = wav_peak(back)
                    if back_full == 0:
                        return spelling, rate
    raise GenerationError("speech %r clips at every rate" % (spellings,))


def speech(say) -> Callable[[str], None]:
    """A make function for a speech MP3 saying `say` (spelled for the voice;
    a list gives spellings to fall back on)."""

    def make(out: str) -> None:
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "speech.wav")
            speech_wav(say, wav)
            encode_mp3(wav, out)

    return make


def effect(*synth_args: str) -> Callable[[str], None]:
    """A make function for a synthesised effect: sox -n <wav> synth_args."""

    def make(out: str) -> None:
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "effect.wav")
            sox("-n", "-r", str(SAMPLE_RATE), "-c", "1", "-b", "16", wav, *synth_args)
            _, full = wav_peak(wav)
            if full:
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
            wav = os.path.join(tmp, "effect.wav")
            sox(*files, wav, *finish)
            _, full = wav_peak(wav)
            if full:
                raise GenerationError("effect %s clips" % out)
            encode_mp3(wav, out)

    return make


def jingle_then_speech(parts, say, jingle_gain="-9"):
    """A make function for a short synthesised jingle followed by speech."""

    def make(out):
        with tempfile.TemporaryDirectory() as tmp:
            files = _synth_parts(tmp, parts)
            jingle = os.path.join(tmp, "jingle.wav")
            sox(*files, jingle, "gain", "-n", jingle_gain)
            voice = os.path.join(tmp, "voice.wav")
            speech_wav(say, voice)
            wav = os.path.join(tmp, "all.wav")
            sox(jingle, voice, wav)
            _, full = wav_peak(wav)
            if full:
                raise GenerationError("%s clips" % out)
            encode_mp3(wav, out)

    return make
