"""The sentence clips: the voice-overs of the menus and levels and the
praise after a round. They are said slowly enough for a small child
(pace.MAX_RATE syllables a second at most), with a short pause at the end
of each phrase, and each is the take that listeners hear exactly: the
game's grammar of sentences and the free listener of pace.py.

Each phrasing of the sentence is tried at the paces of STRETCHES (each
phrase at its own pace when there are several); of the takes between
MIN_RATE and pace.MAX_RATE and at most VOICE_OVER_SECONDS long, the one
both listeners hear exactly whose pace is nearest TARGET_RATE is kept.
"""

import hashlib
import itertools
import os
import shutil
import tempfile
import threading

import listen
import pace
import voices
from common import (MP3_SLACK, SPEECH_LUFS, VOICE_OVER_SECONDS, GenerationError, _synth_parts, encode_mp3,
                    finish_speech, level_to, mp3_round_trip, sox, tidy_speech, wav_clips, wav_seconds)

# Slower than the voice's own pace, which is near 5 syllables a second.
STRETCHES = tuple(round(1.2 + 0.05 * i, 2) for i in range(15))
PHRASE_STRETCHES = (1.3, 1.4, 1.5, 1.6, 1.7, 1.8)
# Nearer 3 syllables a second is how one speaks to young children; much
# slower drawls.
TARGET_RATE = 3.0
MIN_RATE = 2.2
RATE_MARGIN = 0.15
# A take heard exactly at a pace in here is kept without trying more.
GOOD_RATES = (2.7, 3.2)
# The pause at the end of a phrase, and after a jingle before the voice.
PHRASE_PAUSE = 0.25
JINGLE_PAUSE = 0.2

# Every sentence the game says: the grammar the game's listener chooses
# from, as tools/speech-check's does. Filled as the assets are listed.
SENTENCES = []

_lock = threading.Lock()
_listener = None


def grammar_listener():
    global _listener
    with _lock:
        if _listener is None:
            if not listen.available():
                raise GenerationError("pocketsphinx and its US English model are missing "
                                      "(tools/install-deps --assets installs them)")
            _listener = listen.Listener({"sentences": SENTENCES})
        return _listener


def _phrase(voice, text, stretch, tmp, cache):
    """One phrase said at stretch, trimmed and at the speech loudness: (WAV
    file, its syllables by the voice's phones, its voiced seconds), or None
    if the take clips. Each phrase and stretch is said once."""
    key = (text, stretch)
    if key not in cache:
        name = os.path.join(tmp, "p%d" % len(cache))
        raw = name + ".raw.wav"
        segments = voice.say(text, raw, stretch)
        if wav_clips(raw):
            cache[key] = None
        else:
            tidy_speech(raw, name + ".trim.wav")
            level_to(name + ".trim.wav", name + ".wav")
            with open(name + ".wav", "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
            cache[key] = (name + ".wav", pace.syllables_of_phones(segments),
                          pace.voiced_seconds(*pace.read_wav(name + ".wav")), digest)
    return cache[key]


def _paces(phrasing):
    """The stretches to say a phrasing's phrases at: one for all of a single
    phrase, each phrase its own (on a coarser step) for several."""
    if len(phrasing) == 1:
        return [(s,) for s in STRETCHES]
    return list(itertools.product(PHRASE_STRETCHES, repeat=len(phrasing)))


def candidates(phrasings, text, tmp, jingle=None):
    """The takes of the sentence in the order tried, each as (WAV file, its
    pace.Measure, heard exactly by the grammar listener, stretches,
    phrasing); stops at the first take choose() would keep in any case
    (both listeners exact, pace within GOOD_RATES). Only takes whose
    phrases, as said, come within RATE_MARGIN of the paces wanted are
    finished and listened to; a take that sounds the same as one tried is
    left out."""
    voice = voices.sentence_voice()
    cache = {}
    tried = set()
    out = []
    for phrasing in phrasings:
        for stretches in _paces(phrasing):
            said = [_phrase(voice, p, s, tmp, cache) for p, s in zip(phrasing, stretches)]
            if None in said:
                continue
            same = tuple(d for _, _, _, d in said)
            syllables = sum(s for _, s, _, _ in said)
            # The phrases alone tell the pace nearly.
            guess = pace.rate(syllables, sum(v for _, _, v, _ in said))
            if same in tried or not MIN_RATE - RATE_MARGIN <= guess <= pace.MAX_RATE + RATE_MARGIN:
                continue
            tried.add(same)
            parts = [jingle, JINGLE_PAUSE] if jingle else []
            for i, (take, _, _, _) in enumerate(said):
                parts += ([PHRASE_PAUSE] if i else []) + [take]
            wav = os.path.join(tmp, "take%d.wav" % len(tried))
            finish_speech(parts, wav)
            if wav_seconds(wav) > VOICE_OVER_SECONDS - MP3_SLACK:
                continue
            back = mp3_round_trip(wav, tmp)
            m = pace.measure(back, text, syllables, jingle_first=jingle is not None)
            hz, data = pace.read_wav(back)
            voice_only = os.path.join(tmp, "voice%d.wav" % len(tried))
            pace.write_wav(voice_only, hz, pace.speech_part(hz, data, jingle is not None))
            grammar = grammar_listener().hears(voice_only, "sentences", text)
            out.append((wav, m, grammar, stretches, phrasing))
            if grammar and m.exact and GOOD_RATES[0] <= m.rate <= GOOD_RATES[1]:
                return out
    return out


def choose(takes):
    """The take to keep: within MIN_RATE and pace.MAX_RATE, heard exactly by
    both listeners if any is, else by the most of them (the grammar listener
    first); then the pace nearest TARGET_RATE, the first tried on a tie."""
    slow = [t for t in takes if MIN_RATE <= t[1].rate <= pace.MAX_RATE]
    if not slow:
        return None
    return min(slow, key=lambda t: (-(t[2] + t[1].exact), -t[2], abs(t[1].rate - TARGET_RATE)))


def sentence(text, phrasings=None, jingle=None, jingle_below=4.0):
    """A make function for the sentence clip of text (as the manifest writes
    it). phrasings: the ways to say it for the voice, each a list of phrases
    joined by PHRASE_PAUSE (by default text as one phrase). jingle: synth
    parts played first (common.effect_sequence's), jingle_below LU under
    the voice."""
    phrasings = phrasings or [[text]]
    SENTENCES.append(text)

    def make(out):
        with tempfile.TemporaryDirectory() as tmp:
            lead = None
            if jingle:
                raw = os.path.join(tmp, "jingle.raw.wav")
                sox(*_synth_parts(tmp, jingle), raw)
                lead = os.path.join(tmp, "jingle.wav")
                level_to(raw, lead, SPEECH_LUFS - jingle_below)
            best = choose(candidates(phrasings, text, tmp, lead))
            if best is None:
                raise GenerationError("%s: no take at most %.1f syllables a second" % (out, pace.MAX_RATE))
            wav = os.path.join(tmp, "chosen.wav")
            shutil.copyfile(best[0], wav)
            encode_mp3(wav, out)

    return make
