"""The offline voices the generator can speak with: Festival's voices and
flite's voices, as Debian packs them. Each voice speaks text or a list of
phones into a WAV file and tells which phones it said, so the generator can
check the letter names against the voice's own pronunciation.

Phones are written in the lower-case ARPAbet both engines use (ey, ch, iy),
without stress marks.
"""

import os
import re
import tempfile

from tool_run import GenerationError, run


class Voice:
    """One voice: its name in the tables, how it is credited and licensed."""

    name = ""
    package = ""
    source = ""
    licence_file = ""  # licence text in assets/licences/

    def say(self, text, out, stretch=1.0):
        """Speaks text into out (a WAV file); returns the phones said as
        (phone, end time in seconds) pairs, pauses included."""
        raise NotImplementedError

    def say_phones(self, phones, out, stretch=1.0):
        """Speaks a list of phones (pauses around them added) into out."""
        raise NotImplementedError

    credit = ""  # the paragraph in CREDITS.md

    @property
    def copyright_file(self):
        return "/usr/share/doc/%s/copyright" % self.package

    @property
    def licence(self):
        return "voice free for any use (licences/%s)" % self.licence_file


def _segments(text):
    """Phones and end times from flite's -psdur output: "pau:0.261 ey:0.449"."""
    out = []
    for tok in text.split():
        m = re.fullmatch(r"([a-z]+):([0-9.]+)", tok)
        if m:
            out.append((m.group(1), float(m.group(2))))
    return out


class FliteVoice(Voice):
    def __init__(self, voice):
        self.voice = voice
        self.name = "flite_" + voice
        self.package = "flite"
        self.source = "spoken by flite, voice cmu_us_%s" % voice
        self.licence_file = "flite.copyright.txt"
        self.credit = (
            "Spoken by flite, the small speech synthesiser of Carnegie Mellon "
            "University, with its cmu_us_%s voice (Debian package flite; Copyright 1999-2001 Language "
            "Technologies Institute, Carnegie Mellon University). The voices are under flite's own "
            "licence, which allows use and distribution without restriction provided the copyright "
            "notice is kept; then trimmed, paused and levelled with sox and encoded with lame." % voice)

    def _run(self, flag, what, out, stretch):
        proc = run(["flite", "-voice", self.voice, "--setf", "duration_stretch=%.3f" % stretch,
                    flag, what, "-psdur", "-o", out])
        segs = _segments(proc.stdout.decode())
        if not segs:
            raise GenerationError("flite %s said no phones for %r" % (self.voice, what))
        return segs

    def say(self, text, out, stretch=1.0):
        return self._run("-t", text, out, stretch)

    def say_phones(self, phones, out, stretch=1.0):
        return self._run("-p", " ".join(["pau"] + list(phones) + ["pau"]), out, stretch)


class FestivalVoice(Voice):
    def __init__(self, name, voice, package, licence_file, hts=False):
        self.name = name
        self.voice = voice
        self.package = package
        self.hts = hts
        self.source = "spoken by Festival, voice %s" % voice
        self.licence_file = licence_file
        self.credit = (
            "Spoken by the Festival speech synthesis system with the %s voice "
            "(Debian packages festival and %s), whose licence permits use for any purpose; then "
            "trimmed, paused and levelled with sox and encoded with lame." % (voice, package))

    def _run(self, utterance, out, stretch):
        if self.hts:
            # The HTS engine's own speed control: above 1 is slower.
            speed = '(set! hts_engine_params (append hts_engine_params (list (list "-r" %.3f))))' % (1 / stretch)
        else:
            speed = "(Parameter.set 'Duration_Stretch %.3f)" % stretch
        script = (
            "(voice_%s)\n%s\n(set! utt %s)\n(utt.synth utt)\n(utt.save.wave utt \"%s\" 'riff)\n"
            '(mapcar (lambda (s) (format t "%%s:%%f " (item.name s) (item.feat s "end"))) '
            "(utt.relation.items utt 'Segment))\n"
            % (self.voice, speed, utterance, out)
        )
        with tempfile.TemporaryDirectory() as tmp:
            src = os.path.join(tmp, "say.scm")
            with open(src, "w", encoding="utf-8") as f:
                f.write(script)
            proc = run(["festival", "--batch", src])
        segs = _segments(proc.stdout.decode())
        if not segs or not os.path.exists(out):
            raise GenerationError("festival %s said nothing for %s" % (self.voice, utterance))
        return segs

    def say(self, text, out, stretch=1.0):
        if '"' in text or "\\" in text:
            raise GenerationError("text for the voice holds a quote: %r" % text)
        return self._run('(Utterance Text "%s")' % text, out, stretch)

    def say_phones(self, phones, out, stretch=1.0):
        for p in phones:
            if not re.fullmatch(r"[a-z]+", p):
                raise GenerationError("not a phone: %r" % p)
        # A made-up word whose only pronunciation is the phones: every
        # Festival voice, HTS ones too, says a word from its lexicon.
        entry = '(lex.add.entry (list "tbphones" nil (list (list (list %s) 0))))' % " ".join(
            "'" + p for p in phones)
        return self._run('(begin %s (Utterance Text "tbphones"))' % entry, out, stretch)


VOICES = [
    FestivalVoice("festival_slt_hts", "cmu_us_slt_arctic_hts", "festvox-us-slt-hts",
                  "festvox-us-slt-hts.copyright.txt", hts=True),
    FestivalVoice("festival_kal", "kal_diphone", "festvox-kallpc16k", "festvox-kallpc16k.copyright.txt"),
    FestivalVoice("festival_ked", "ked_diphone", "festvox-kdlpc16k", "festvox-kdlpc16k.copyright.txt"),
    FliteVoice("awb"),
    FliteVoice("rms"),
    FliteVoice("slt"),
    FliteVoice("kal16"),
]
BY_NAME = {v.name: v for v in VOICES}

# The voice of the game, chosen by the recogniser's rates over all the
# game's texts (docs/speech-check.md has the table per voice).
CHOSEN = "flite_awb"
# The voice of the eight sentences (the instructions and the praise). At a
# small child's pace (3 syllables a second) the listener without a grammar
# hears one of them exactly in the game's voice, whose accent the US English
# model hears badly; this voice it hears in five (docs/speech-check.md).
# Every letter name, sound and word keeps the game's voice.
SENTENCE_VOICE = "festival_slt_hts"


def chosen():
    return BY_NAME[os.environ.get("TB_VOICE", CHOSEN)]


def sentence_voice():
    return BY_NAME[os.environ.get("TB_SENTENCE_VOICE", os.environ.get("TB_VOICE", SENTENCE_VOICE))]


def spoken(segments):
    """The phones of a segment list without pauses."""
    return [p for p, _ in segments if p not in ("pau", "h#", "sil")]


# How the speech files are credited in the manifest.
SPEECH_SOURCE = chosen().source
SPEECH_LICENCE = chosen().licence
SENTENCE_SOURCE = sentence_voice().source
SENTENCE_LICENCE = sentence_voice().licence
