"""Reading and writing the 16-bit mono WAV files the speech tools pass
between them."""

import wave
from array import array


def read(path):
    """(sample rate, samples) of a 16-bit mono WAV file."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise ValueError("%s: expected 16-bit mono samples" % path)
        rate = w.getframerate()
        data = array("h")
        data.frombytes(w.readframes(w.getnframes()))
    return rate, data


def write(path, rate, data):
    """Writes samples (an array of 16-bit values) as a mono WAV file."""
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())
