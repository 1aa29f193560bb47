"""The pace of the sentence clips: syllables a second over the time the
voice is heard, and a free listener (pocketsphinx with its whole US English
language model and dictionary, no grammar) that tells whether a sentence
is clear enough to be heard exactly without knowing what to expect.

The voiced time of a clip is its length less its pauses: the clip is cut
into frames of FRAME seconds; a frame is voiced when its RMS level is
within VOICED_BELOW_PEAK dB of the loudest frame's; a run of quiet frames
of at least PAUSE seconds is a pause (as are the quiet start and end),
a shorter one (a stop consonant's closure) counts as voiced.

Syllables are counted as vowel phones: the voice's own phones when the
clip is made (voices.Voice.say), the listener's dictionary when a finished
clip is checked, so the check needs no voice installed.
"""

import concurrent.futures
import math
import os
import re
import subprocess
import sys
import tempfile

import listen
from wavfile import read as read_wav, write as write_wav

# Speech for children of three to six is nearer 3 syllables a second.
MAX_RATE = 3.3
# The free listener must hear at least this many of the sentences exactly.
MIN_HEARD_FREE = 4

FRAME = 0.01
VOICED_BELOW_PEAK = 35.0
PAUSE = 0.15

# ARPAbet vowels, as flite writes them and the dictionary (upper case, with
# a stress digit) does; each is one syllable.
VOWELS = {"aa", "ae", "ah", "ao", "aw", "ax", "axr", "ay", "eh", "er", "ey", "ih", "ix", "iy", "ow",
          "oy", "uh", "uw", "ux"}

LM = os.path.join(listen.MODEL, "en-us.lm.bin")
DICT = os.path.join(listen.MODEL, "cmudict-en-us.dict")

# Clips whose first voiced part is a jingle: the voice is what follows its
# pause, and only that is timed and listened to.
JINGLE_FIRST = {"a_2.mp3"}


def voiced_spans(rate, data):
    """The voiced parts of the samples as (first, end) sample indices, in
    order; the gaps between them are the pauses."""
    hop = max(1, int(round(rate * FRAME)))
    levels = []
    for i in range(0, len(data), hop):
        frame = data[i:i + hop]
        levels.append(math.sqrt(sum(s * s for s in frame) / len(frame)))
    if not levels or max(levels) == 0:
        return []
    floor = max(levels) * 10 ** (-VOICED_BELOW_PEAK / 20)
    pause_frames = int(math.ceil(PAUSE / FRAME - 1e-9))
    spans, start, quiet = [], None, 0
    for i, level in enumerate(levels):
        if level >= floor:
            if start is None:
                start = i
            quiet = 0
        elif start is not None:
            quiet += 1
            if quiet >= pause_frames:
                spans.append((start, i - quiet + 1))
                start, quiet = None, 0
    if start is not None:
        spans.append((start, len(levels) - quiet))
    return [(a * hop, min(len(data), b * hop)) for a, b in spans]


def voiced_seconds(rate, data):
    return sum(b - a for a, b in voiced_spans(rate, data)) / float(rate)


def syllables_of_phones(phones):
    """Syllables in a list of phones (or (phone, end) pairs from Voice.say)."""
    return sum(1 for p in phones if (p[0] if isinstance(p, tuple) else p) in VOWELS)


_dictionary = None


def dictionary():
    """The listener's dictionary: word -> its first pronunciation."""
    global _dictionary
    if _dictionary is None:
        d = {}
        with open(DICT, encoding="utf-8") as f:
            for line in f:
                word, _, phones = line.strip().partition(" ")
                if "(" not in word and word not in d:
                    d[word] = phones.split()
        _dictionary = d
    return _dictionary


def syllables_of_text(text):
    """Syllables of a text by the listener's dictionary (split as listen
    splits it); a word missing from the dictionary is an error."""
    total = 0
    for word in listen.words_of(text):
        phones = dictionary().get(word)
        if phones is None:
            raise KeyError("%r is not in %s" % (word, DICT))
        total += syllables_of_phones([re.sub(r"\d", "", p).lower() for p in phones])
    return total


def rate(syllables, seconds):
    return syllables / seconds if seconds > 0 else float("inf")


def speech_part(rate_hz, data, jingle_first=False):
    """The samples of the voice: all of them, or after a leading jingle
    (from just before the second voiced part). None when a clip said to
    start with a jingle has no pause after it."""
    if not jingle_first:
        return data
    spans = voiced_spans(rate_hz, data)
    if len(spans) < 2:
        return None
    lead = int(0.1 * rate_hz)
    return data[max(spans[0][1], spans[1][0] - lead):]


def free_words(wav):
    """What the free listener hears in a WAV file, as lower-case words."""
    fd, ready = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    try:
        subprocess.run(["sox", "-D", "-V1", wav, "-r", "16000", "-c", "1", "-b", "16", ready, "pad", "0.1", "0.1"],
                       check=True, capture_output=True)
        proc = subprocess.run([listen.DECODER, "-infile", ready, "-hmm", os.path.join(listen.MODEL, "en-us"),
                               "-lm", LM, "-dict", DICT, "-logfn", "/dev/null"],
                              capture_output=True, text=True, check=True)
    finally:
        os.remove(ready)
    return [re.sub(r"\(\d+\)$", "", w) for w in proc.stdout.split()]


class Measure:
    """A sentence clip's pace and what the free listener hears of it."""

    def __init__(self, syllables, seconds, heard, text):
        self.syllables = syllables
        self.seconds = seconds
        self.heard = heard
        self.exact = heard == listen.words_of(text)

    @property
    def rate(self):
        return rate(self.syllables, self.seconds)


def measure(wav, text, syllables=None, jingle_first=False):
    """Measures a 16-bit mono clip of text: syllables from the dictionary
    unless given (the voice's count), voiced time, the free listener."""
    if syllables is None:
        syllables = syllables_of_text(text)
    hz, data = read_wav(wav)
    part = speech_part(hz, data, jingle_first)
    if part is None:
        return Measure(syllables, 0.0, ["(no pause after the jingle)"], text)
    with tempfile.TemporaryDirectory() as tmp:
        speech = os.path.join(tmp, "speech.wav")
        write_wav(speech, hz, part)
        return Measure(syllables, voiced_seconds(hz, part), free_words(speech), text)


def report(measures, out):
    """Prints one line per sentence clip ({file: Measure}) and the totals;
    returns the failures: clips over MAX_RATE, and too few heard exactly."""
    failures = []
    for file in sorted(measures):
        m = measures[file]
        print("%-4s pace %-22s %4.2f syll/s (%d in %.2f s)  free listener: %s%s"
              % ("ok" if m.rate <= MAX_RATE else "FAST", file, m.rate, m.syllables, m.seconds,
                 "exact" if m.exact else "heard", "" if m.exact else " '%s'" % " ".join(m.heard)), file=out)
        if m.rate > MAX_RATE:
            failures.append("%s says %.2f syllables a second, more than %.1f" % (file, m.rate, MAX_RATE))
    heard = sum(m.exact for m in measures.values())
    print("sentences heard exactly by the free listener: %d/%d" % (heard, len(measures)), file=out)
    if measures and heard < min(MIN_HEARD_FREE, len(measures)):
        failures.append("the free listener hears only %d of the sentences exactly, fewer than %d"
                        % (heard, MIN_HEARD_FREE))
    return failures


def check_clips(assets, clips, jobs=1, out=sys.stdout):
    """Decodes and measures the sentence clips (file -> text) of an assets
    folder, prints the report and returns its failures."""
    def one(item):
        file, text = item
        with tempfile.TemporaryDirectory(prefix="tb-pace-") as tmp:
            wav = os.path.join(tmp, "clip.wav")
            subprocess.run(["lame", "--quiet", "--decode", os.path.join(assets, file), wav], check=True,
                           capture_output=True)
            return file, measure(wav, text, jingle_first=file in JINGLE_FIRST)

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        measures = dict(pool.map(one, sorted(clips.items())))
    return report(measures, out)
