"""Loudness as EBU R128 measures it (ITU-R BS.1770): K-weighted mean
square over 400 ms blocks, gated at -70 LUFS and 10 LU under the ungated
mean, for mono 16-bit WAV files; and the true peak, read from a four times
oversampled copy. And both as the game ships them: shipped() reads them
with ffmpeg's ebur128 filter from the whole decoded file."""

import math
import os
import re
import tempfile
import wave
from array import array

from tool_run import GenerationError, run, sox


# Samples quieter than this (-60 dBFS) at either end are silence.
SILENT = 0.001


def read_mono(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise GenerationError("%s: expected mono 16-bit samples" % path)
        rate = w.getframerate()
        frames = w.readframes(w.getnframes())
    samples = array("h")
    samples.frombytes(frames)
    return rate, [s / 32768.0 for s in samples]


def _biquad(x, b0, b1, b2, a1, a2):
    y = []
    x1 = x2 = y1 = y2 = 0.0
    for v in x:
        o = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y.append(o)
    return y


def k_weighted(x, rate):
    # The high shelf of the head model, then the high pass (RLB curve), with
    # the coefficients worked out for this sample rate.
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    x = _biquad(x, (vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    return _biquad(x, 1.0, -2.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)


def integrated(path):
    """Integrated loudness in LUFS. A clip shorter than one block is
    measured as one block, with silence after it."""
    rate, x = read_mono(path)
    # Measured from the first to the last sound: on a clip this short the
    # silence around it moves the 400 ms blocks and with them the result.
    loud = [i for i, v in enumerate(x) if abs(v) > SILENT]
    x = x[loud[0]:loud[-1] + 1] if loud else []
    y = k_weighted(x, rate)
    block = int(round(0.4 * rate))
    step = int(round(0.1 * rate))
    if len(y) < block:
        y = y + [0.0] * (block - len(y))
    powers = []
    for start in range(0, len(y) - block + 1, step):
        powers.append(sum(v * v for v in y[start:start + block]) / block)

    def lufs(p):
        return -0.691 + 10 * math.log10(p) if p > 0 else -math.inf

    gated = [p for p in powers if lufs(p) > -70]
    if not gated:
        return -math.inf
    relative = lufs(sum(gated) / len(gated)) - 10
    gated = [p for p in gated if lufs(p) > relative]
    return lufs(sum(gated) / len(gated))


def true_peak(path):
    """True peak in dBTP, from the samples upsampled four times."""
    with tempfile.TemporaryDirectory() as tmp:
        up = os.path.join(tmp, "up.wav")
        rate, _ = read_mono(path)
        sox(path, "-b", "16", "-e", "signed-integer", up, "vol", "0.5", "rate", "-v", str(rate * 4))
        _, x = read_mono(up)
    peak = max((abs(v) for v in x), default=0.0) * 2
    return 20 * math.log10(peak) if peak > 0 else -math.inf


# ffmpeg's meter reads nothing (-70 LUFS) from a file shorter than one
# 400 ms block; such a file is measured with silence after it up to one block.
BLOCK_SECONDS = 0.4


def shipped(path):
    """Integrated loudness (LUFS) and true peak (dBTP) of a sound file as it
    ships: ffmpeg's ebur128 filter over the whole decoded file, the silence
    around the sound and the encoder's delay included, as its summary prints
    them (to 0.1). An MP3 is decoded to float, so a decoded wave that
    overshoots full scale counts in the peak."""
    decoder = ["-c:a", "mp3float"] if path.lower().endswith(".mp3") else []
    proc = run(["ffmpeg", "-nostdin", "-nostats", "-hide_banner", *decoder, "-i", path,
                "-af", "apad=whole_dur=%g,ebur128=peak=true" % BLOCK_SECONDS, "-f", "null", "-"])
    summary = proc.stderr.decode(errors="replace").rpartition("Summary:")[2]
    lufs = re.search(r"\bI:\s+(-?[\d.]+|-?inf) LUFS", summary)
    peak = re.search(r"\bPeak:\s+(-?[\d.]+|-?inf) dBFS", summary)
    if not lufs or not peak:
        raise GenerationError("%s: no loudness summary from ffmpeg:\n%s" % (path, summary.strip()))
    return float(lufs.group(1)), float(peak.group(1))
