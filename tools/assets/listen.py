"""An offline listener: pocketsphinx with its US English model, limited to
a grammar of the game's own vocabulary. The generator uses it to keep the
take of a letter name or a word that is heard as meant, and
tools/speech-check to check every clip.

A clip of several parts (a letter's name, its sound, the word) is heard
part by part, and each part at several cuts of the clip: at its pauses, at
its loud frames, and with each boundary of those moved a little earlier or
later. A part counts as heard only when it is heard right at every cut, so
a take that one lucky cut gets right is not kept. A letter's sound is heard
as a choice of the 26 letters' sounds (a grammar of one made-up word per
letter, spelled with the sound's phones)."""

import atexit
import collections
import math
import os
import re
import shutil
import subprocess
import tempfile
import threading
from array import array

from wavfile import read as _read, write as _write

MODEL = "/usr/share/pocketsphinx/model/en-us"
DECODER = "pocketsphinx_continuous"
LETTERS = "abcdefghijklmnopqrstuvwxyz"
# Written words the dictionary knows only in parts.
SPLIT = {"tindlebrook": "tindle brook", "yo-yo": "yo yo"}


def available():
    return shutil.which(DECODER) is not None and os.path.isdir(os.path.join(MODEL, "en-us"))


def words_of(text):
    text = text.lower()
    for k, v in SPLIT.items():
        text = text.replace(k, v)
    return re.findall(r"[a-z']+", text.replace("-", " "))


# A pause between the parts of a letter clip: this long and this quiet.
PAUSE_SECONDS = 0.2
PAUSE_LEVEL = 0.01  # of full scale


def _spans(rate, data):
    loud = int(PAUSE_LEVEL * 32768)
    hop = rate // 100
    frames = [max((abs(s) for s in data[i:i + hop]), default=0) > loud for i in range(0, len(data), hop)]
    spans, start, quiet = [], None, 0
    for i, on in enumerate(frames):
        if on:
            if start is None:
                start = i
            quiet = 0
        elif start is not None:
            quiet += 1
            if quiet * hop >= PAUSE_SECONDS * rate:
                spans.append((start, i - quiet + 1))
                start, quiet = None, 0
    if start is not None:
        spans.append((start, len(frames) - quiet))
    return [(a * hop, min(len(data), b * hop)) for a, b in spans]


# The other cuts of a clip: at its loud frames (those within so many dB
# of a part's loud level, the 95th percentile of its 10 ms frames: a tight
# cut and a loose one; see own_loud_spans), and every boundary of a cut moved
# SHIFT_SECONDS either way, but never into the part's loud frames by the
# loose measure: a cut through the speech itself is no cut a listener makes.
LOUD_DB = (20.0, 30.0)
SHIFT_SECONDS = 0.05
# What a piece cut at the pauses keeps of its surroundings.
SURROUNDINGS_SECONDS = 0.1
# Silence the recogniser is given before and after each piece: it hears a
# word best with a little of it at either side.
MARGIN_SECONDS = 0.1

# spans: (start, end) in samples per part, or None when the cut does not
# give the clip's number of parts (why says what it gave).
Cut = collections.namedtuple("Cut", "name spans why")
# How a part is heard: right at every cut or not, what was heard at the
# first cut that heard it wrong (or, when none did, at the pause cut) and
# the name of that cut; and whether it is right at the pause cut alone and
# what was heard there. A clip of one part has the whole clip for its
# pause cut.
Heard = collections.namedtuple("Heard", "right heard cut right_at_pauses heard_at_pauses")
# The boundary moves tried at each cut: (label, start, end) in SHIFT_SECONDS.
MOVES = [("", 0, 0), ("start %d ms earlier", -1, 0), ("start %d ms later", 1, 0),
         ("end %d ms earlier", 0, -1), ("end %d ms later", 0, 1)]


def pause_spans(rate, data):
    """The parts of a clip between its pauses, each with SURROUNDINGS_SECONDS
    of what is around it, as (start, end) in samples."""
    pad = int(SURROUNDINGS_SECONDS * rate)
    return [(max(0, a - pad), min(len(data), b + pad)) for a, b in _spans(rate, data)]


def _gaps(rate, data):
    ranges = _spans(rate, data)
    return [(ranges[i + 1][0] - ranges[i][1]) / rate for i in range(len(ranges) - 1)]


def pauses(wav):
    """The pauses between the parts of a clip, in seconds."""
    return _gaps(*_read(wav))


def cut_at_pauses(wav, base):
    """Cuts a 16-bit mono clip at its pauses (pause_spans) into files
    base_0.wav, ...; returns their paths and the pauses between them in
    seconds."""
    rate, data = _read(wav)
    out = []
    for i, (a, b) in enumerate(pause_spans(rate, data)):
        piece = "%s_%d.wav" % (base, i)
        _write(piece, rate, data[a:b])
        out.append(piece)
    return out, _gaps(rate, data)


def _levels(rate, data):
    hop = rate // 100
    levels = []
    for i in range(0, len(data), hop):
        frame = data[i:i + hop]
        power = sum(s * s for s in frame) / len(frame)
        levels.append(10 * math.log10(power / 32768.0 ** 2 + 1e-12))
    return hop, levels


def loud_spans(rate, data, parts, below):
    """The clip's frames within below dB of its loud level grouped into parts: runs of loud frames, joined
    across the shortest gaps until there are as many as parts, as (start,
    end) in samples; None when there are fewer runs than parts."""
    hop, levels = _levels(rate, data)
    if not levels:
        return None
    ranked = sorted(levels)
    floor = ranked[int(0.95 * (len(ranked) - 1))] - below
    runs, start = [], None
    for i, level in enumerate(levels + [-math.inf]):
        if level >= floor and start is None:
            start = i
        elif level < floor and start is not None:
            runs.append((start, i))
            start = None
    if len(runs) < parts:
        return None
    while len(runs) > parts:
        k = min(range(len(runs) - 1), key=lambda j: (runs[j + 1][0] - runs[j][1], j))
        runs[k:k + 2] = [(runs[k][0], runs[k + 1][1])]
    return [(a * hop, min(len(data), b * hop)) for a, b in runs]


def own_loud_spans(rate, data, spans, below):
    """Each part's own loud frames: within each of spans (the pause cut),
    from its first to its last frame within below dB of that part's loud
    level. A letter's sound is said alone, after a pause, and a stop is far
    quieter than the name before it: measured against the whole clip, its
    closure and burst would be cut away and only its trace of vowel left."""
    out = []
    for a, b in spans:
        found = loud_spans(rate, data[a:b], 1, below)
        if found is None:
            return None
        out.append((a + found[0][0], a + found[0][1]))
    return out


def cuts(rate, data, parts):
    """The cuts of a clip into parts, the pause cut first, and the loud
    frames of each part by the loose measure (None when they cannot be told
    apart). A clip of one part is cut at its ends only. Where the pauses
    give the parts, the loud frames are each part's own."""
    if parts == 1:
        return [Cut("whole clip", [(0, len(data))], "")], loud_spans(rate, data, parts, max(LOUD_DB))
    paused = pause_spans(rate, data)
    out = [Cut("pauses", paused if len(paused) == parts else None, "%d parts, not %d" % (len(paused), parts))]

    def loud(below):
        if len(paused) == parts:
            return own_loud_spans(rate, data, paused, below)
        return loud_spans(rate, data, parts, below)

    for below in LOUD_DB:
        out.append(Cut("loud frames (%g dB)" % below, loud(below), "fewer than %d runs of loud frames" % parts))
    return out, loud(max(LOUD_DB))


def pieces(rate, data, cut, part, keep=None):
    """The pieces of one part at one cut, its boundaries moved: (name of
    the cut, start, end) in samples, each distinct piece once. keep, the
    part's loud frames as (start, end), stays whole in every piece."""
    shift = int(SHIFT_SECONDS * rate)
    a, b = cut.spans[part]
    out, seen = [], set()
    for label, da, db in MOVES:
        start = min(max(0, a + da * shift), len(data))
        end = min(max(start, b + db * shift), len(data))
        if keep is not None:
            start, end = min(start, max(a, keep[0])), max(end, min(b, keep[1]))
        if (start, end) not in seen:
            seen.add((start, end))
            out.append((cut.name + (", " + label % (SHIFT_SECONDS * 1000) if label else ""), start, end))
    return out


def _run(args):
    proc = subprocess.run(args, capture_output=True, text=True)
    if proc.returncode != 0:
        raise RuntimeError("%s failed: %s" % (" ".join(args), proc.stderr.strip()))
    return proc.stdout


# The sounds that open with a release, and may be heard with the trace of
# vowel after it.
RELEASED = {"b", "d", "g", "p", "t", "k", "jh"}


class Listener:
    """grammars: name -> list of texts; each grammar accepts exactly one of
    them. choices: name -> {letter: phones}, a grammar of one made-up word
    per letter, said as those phones (lower-case ARPAbet, space apart)."""

    def __init__(self, grammars, choices=None):
        self.tmp = tempfile.mkdtemp(prefix="tb-listen-")
        atexit.register(shutil.rmtree, self.tmp, True)
        choices = choices or {}
        texts = {name: sorted({" ".join(words_of(t)) for t in ts}) for name, ts in grammars.items()}
        known = {w for ts in texts.values() for t in ts for w in t.split()}
        self.dict = os.path.join(self.tmp, "game.dict")
        # A made-up word per letter and grammar: the letter's sound there.
        self.choices = {name: {"%s_%s" % (name, letter): (letter, tuple(phones.split()))
                               for letter, phones in sorted(table.items())}
                        for name, table in choices.items()}
        with open(os.path.join(MODEL, "cmudict-en-us.dict"), encoding="utf-8") as src, \
                open(self.dict, "w", encoding="utf-8") as out:
            for line in src:
                if re.sub(r"\(\d+\)$", "", line.split(" ", 1)[0]) in known:
                    out.write(line)
            for table in self.choices.values():
                for token, (_, phones) in table.items():
                    out.write("%s %s\n" % (token, " ".join(p.upper() for p in phones)))
                    if phones[0] in RELEASED and phones[-1] != "s":
                        # A stop is said with the trace of vowel its
                        # release runs into; the model knows no stop
                        # without one.
                        out.write("%s(2) %s AH\n" % (token, " ".join(p.upper() for p in phones)))
        alternatives = dict(texts)
        alternatives.update({name: list(table) for name, table in self.choices.items()})
        self.grammars = {}
        for name, alts in alternatives.items():
            path = os.path.join(self.tmp, name + ".gram")
            with open(path, "w", encoding="utf-8") as f:
                f.write("#JSGF V1.0;\ngrammar %s;\npublic <say> = %s;\n" % (name, " | ".join(alts)))
            self.grammars[name] = path

    def _decode(self, ready, grammar):
        return _run([DECODER, "-infile", ready, "-hmm", os.path.join(MODEL, "en-us"), "-dict", self.dict,
                     "-jsgf", self.grammars[grammar], "-logfn", "/dev/null"]).split()

    def _samples(self, wav):
        """The clip as the model wants it: 16 kHz mono, 16-bit samples."""
        fd, out = tempfile.mkstemp(suffix=".wav", dir=self.tmp)
        os.close(fd)
        try:
            _run(["sox", "-D", "-V1", wav, "-r", "16000", "-c", "1", "-b", "16", out])
            return _read(out)
        finally:
            os.remove(out)

    def words(self, wav, grammar):
        """What the grammar hears in a whole clip, as words."""
        rate, data = self._samples(wav)
        return self._piece(rate, data, grammar)

    def _piece(self, rate, data, grammar):
        margin = array("h", bytes(2 * int(MARGIN_SECONDS * rate)))
        fd, ready = tempfile.mkstemp(suffix=".wav", dir=self.tmp)
        os.close(fd)
        try:
            _write(ready, rate, margin + data + margin)
            return self._decode(ready, grammar)
        finally:
            os.remove(ready)

    def judge(self, rate, data, grammar, text):
        """Hears samples with a grammar: (what was heard, whether it is
        text). For a choice of sounds, text is the letter, and any letter
        with the same sound is right."""
        heard = self._piece(rate, data, grammar)
        table = self.choices.get(grammar)
        if table is None:
            return " ".join(heard), heard == words_of(text)
        heard = [re.sub(r"\(\d+\)$", "", w) for w in heard]
        said = [table[w] for w in heard if w in table]
        want = dict(table.values())[text]
        return " ".join("/%s/ (%s)" % (" ".join(p), l) for l, p in said), [p for _, p in said] == [want]

    def hear(self, wav, checks):
        """Hears a clip of len(checks) parts at every cut (cuts()); checks
        holds, per part, (grammar, text), or None for a part not heard.
        Returns a Heard per part. Each part is heard at the pause cut first
        and then at the others until one hears it wrong."""
        rate, data = self._samples(wav)
        everywhere, loud = cuts(rate, data, len(checks))
        results = []
        for part, check in enumerate(checks):
            if check is None:
                results.append(Heard(True, "", None, True, ""))
                continue
            first, wrong = None, None
            for cut in everywhere:
                if cut.spans is None:
                    tries = [(cut.name, None, None)]
                else:
                    tries = pieces(rate, data, cut, part, loud[part] if loud else None)
                for name, start, end in tries:
                    if start is None:
                        heard, right = cut.why, False
                    else:
                        heard, right = self.judge(rate, data[start:end], *check)
                    if first is None:
                        first = (right, heard)
                    if not right:
                        wrong = Heard(False, heard, name, *first)
                        break
                if wrong:
                    break
            results.append(wrong or Heard(True, first[1], None, *first))
        return results

    def hears(self, wav, grammar, text):
        """Whether a clip of one part is heard as text at every cut."""
        return self.hear(wav, [(grammar, text)])[0].right


_game = None
_game_lock = threading.Lock()


def sound_choices():
    """The two choices of the letters' sounds (sounds.py): level 1's and the
    prompt letters'."""
    import sounds

    return {"level1_sounds": sounds.LEVEL1, "prompt_sounds": sounds.COMMON}


def game_listener():
    """The listener for the game's letters, words (words.py) and letter sounds."""
    global _game
    with _game_lock:
        if _game is None:
            import words

            if not available():
                raise RuntimeError("pocketsphinx and its US English model are missing "
                                   "(tools/install-deps --assets installs them)")
            texts = [w for _, _, w, _ in words.LEVEL1] + [w for w, _ in words.LEVEL2] + [w for w, _ in words.ITEMS]
            _game = Listener({"letters": list(LETTERS), "words": texts}, sound_choices())
        return _game
