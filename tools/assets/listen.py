"""An offline listener: pocketsphinx with its US English model, limited to
a grammar of the game's own vocabulary. The generator uses it to keep the
take of a letter name or a word that is heard as meant, and
tools/speech-check to check every clip."""

import atexit
import os
import re
import shutil
import subprocess
import tempfile
import wave
from array import array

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


def _read(path):
    with wave.open(path, "rb") as w:
        rate = w.getframerate()
        data = array("h")
        data.frombytes(w.readframes(w.getnframes()))
    return rate, data


def _write(path, rate, data):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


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


def cut_at_pauses(wav, base):
    """Cuts a 16-bit mono clip at its pauses into files base_0.wav, ...
    (each with 0.1 s of its surroundings); returns their paths and the
    pauses between them in seconds."""
    rate, data = _read(wav)
    ranges = _spans(rate, data)
    pauses = [(ranges[i + 1][0] - ranges[i][1]) / rate for i in range(len(ranges) - 1)]
    pieces = []
    pad = rate // 10
    for i, (a, b) in enumerate(ranges):
        piece = "%s_%d.wav" % (base, i)
        _write(piece, rate, data[max(0, a - pad):b + pad])
        pieces.append(piece)
    return pieces, pauses


def _run(args):
    proc = subprocess.run(args, capture_output=True, text=True)
    if proc.returncode != 0:
        raise RuntimeError("%s failed: %s" % (" ".join(args), proc.stderr.strip()))
    return proc.stdout


class Listener:
    """grammars: name -> list of texts; each grammar accepts exactly one of them."""

    def __init__(self, grammars):
        self.tmp = tempfile.mkdtemp(prefix="tb-listen-")
        atexit.register(shutil.rmtree, self.tmp, True)
        choices = {name: sorted({" ".join(words_of(t)) for t in texts}) for name, texts in grammars.items()}
        known = {w for texts in choices.values() for t in texts for w in t.split()}
        self.dict = os.path.join(self.tmp, "game.dict")
        with open(os.path.join(MODEL, "cmudict-en-us.dict"), encoding="utf-8") as src, \
                open(self.dict, "w", encoding="utf-8") as out:
            for line in src:
                if re.sub(r"\(\d+\)$", "", line.split(" ", 1)[0]) in known:
                    out.write(line)
        self.grammars = {}
        for name, texts in choices.items():
            path = os.path.join(self.tmp, name + ".gram")
            with open(path, "w", encoding="utf-8") as f:
                f.write("#JSGF V1.0;\ngrammar %s;\npublic <say> = %s;\n" % (name, " | ".join(texts)))
            self.grammars[name] = path

    def _prepared(self, wav):
        """wav as the model wants it: 16 kHz mono, with a little silence around."""
        fd, out = tempfile.mkstemp(suffix=".wav", dir=self.tmp)
        os.close(fd)
        _run(["sox", "-D", "-V1", wav, "-r", "16000", "-c", "1", "-b", "16", out, "pad", "0.1", "0.1"])
        return out

    def words(self, wav, grammar):
        ready = self._prepared(wav)
        try:
            return _run([DECODER, "-infile", ready, "-hmm", os.path.join(MODEL, "en-us"), "-dict", self.dict,
                         "-jsgf", self.grammars[grammar], "-logfn", "/dev/null"]).split()
        finally:
            os.remove(ready)

    def phones(self, wav):
        ready = self._prepared(wav)
        try:
            out = _run([DECODER, "-infile", ready, "-hmm", os.path.join(MODEL, "en-us"),
                        "-allphone", os.path.join(MODEL, "en-us-phone.lm.bin"), "-backtrace", "yes",
                        "-beam", "1e-20", "-pbeam", "1e-20", "-lw", "2.0", "-logfn", "/dev/null"])
        finally:
            os.remove(ready)
        return [p for p in out.split() if p != "SIL" and not p.startswith("+")]

    def hears(self, wav, grammar, text):
        return self.words(wav, grammar) == words_of(text)


_game = None
_game_lock = __import__("threading").Lock()


def game_listener():
    """The listener for the game's letters and words (words.py)."""
    global _game
    with _game_lock:
        if _game is None:
            import words

            if not available():
                raise RuntimeError("pocketsphinx and its US English model are missing "
                                   "(tools/install-deps --assets installs them)")
            texts = [w for _, _, w, _ in words.LEVEL1] + [w for w, _ in words.LEVEL2] + [w for w, _ in words.ITEMS]
            _game = Listener({"letters": list(LETTERS), "words": texts})
        return _game
