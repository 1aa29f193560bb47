#!/usr/bin/env python3
"""A kill in the middle of play loses at most the answer being written.

Plays level 2 in the real window (on an Xvfb of its own, clicked with
xdotool) with `--record` into a temporary folder and a fixed seed, and kills
the game with SIGKILL: once a while after an answer, once at the very moment
of one. Then a cut-off last line is left in the journal, as a power cut in the
middle of a write leaves it, and a third run plays on after it. After each run
the record is read back, from the journal and through the game's own reader
(`--progress-report`): every answer given before the last of a run must be
there in order, with the letters asked and chosen and the judgement the
headless run of the same seed gives; no line may be damaged but the cut one,
which the reader skips with one warning naming the file and the line.

Where to click is read from the headless run's `dump` (the boxes of the play
button, the level button and the options); which option is right, from its
`state`.

Usage: record-kill.py TINDLEBROOK ASSET_DIR
Xvfb and xdotool are taken from $XVFB and $XDOTOOL, or from the PATH.
"""

import csv
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SEED = 5
# Each answer pauses input for 1.5 s (the quiz's input pause), and the next
# round comes after 1 s; a click after this long is taken.
AFTER_ANSWER = 1.9
JUDGED = re.compile(r"^[0-9]+\.[0-9]{3} log (corresct|Wrong)$")
CLICKED = re.compile(r"^[0-9]+\.[0-9]{3} sound click\.mp3$")
DUMP = re.compile(r"^(\S+) \S+ .* visible=([01]) .* box=([-0-9.]+),([-0-9.]+),([-0-9.]+),([-0-9.]+) ")
ANSWER_LINE = re.compile(r"^answer [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]+\.[0-9] 2 ([a-z]) ([a-z]) (right|wrong) first "
                         r"[0-9]+\.[0-9]$")
START_LINE = re.compile(r"^start [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]+\.[0-9] 2$")
HEADER_LINE = re.compile(r"^tindlebrook-journal 1 [0-9]+$")


START = ("start",)


class Failure(Exception):
    pass


def letter(number):
    return chr(ord("a") + number - 1)


class Headless:
    """The headless game with the window run's seed and settings: where things are, and which answers come."""

    def __init__(self, binary, assets, env):
        self.binary = binary
        self.assets = assets
        self.env = env

    def run(self, script):
        out = subprocess.run([self.binary, "--headless", "--seed", str(SEED), "--practice", "off", "--assets",
                              self.assets, "--script", "-"], input=script, env=self.env, capture_output=True,
                             text=True, timeout=120)
        if out.returncode != 0:
            raise Failure(f"the headless run failed ({out.returncode}): {out.stderr}")
        return out.stdout

    def last_dump(self, script):
        """The centres of the visible nodes in the last `dump`, by name (layout units)."""
        lines = self.run(script + "dump\n").splitlines()
        centres = {}
        for line in lines:
            m = DUMP.match(line)
            if m and m.group(2) == "1":
                x, y, w, h = (float(v) for v in m.group(3, 4, 5, 6))
                centres[m.group(1)] = (x + w / 2, y + h / 2)
        return centres

    def last_state(self, script):
        fields = {}
        for line in self.run(script + "state\n").splitlines():
            if line.startswith("screen="):
                fields = {}
            key, eq, value = line.partition("=")
            if eq:
                fields[key] = value
        return fields


def plan_level2(headless, choices):
    """The clicks of a run (layout points) and the answers they give, from headless runs of the same seed.

    `choices` says for each round whether to answer right or wrong. Returns
    (play point, level point, [(option point, (asked, given, right))...])."""
    nav = "wait 1\n"
    play = headless.last_dump(nav)["playButton"]
    nav += f"tap {play[0]:g} {play[1]:g}\nwait 2\n"
    level = headless.last_dump(nav)["levelButton2"]
    nav += f"tap {level[0]:g} {level[1]:g}\nwait 3\n"
    options = headless.last_dump(nav)
    answers = []
    script = nav
    for right in choices:
        state = headless.last_state(script)
        if state.get("screen") != "SecodLevel":
            raise Failure(f"the headless run is not in level 2 but in {state.get('screen')}")
        ids = [int(v) for v in state["optionId"].split(",")]
        slot = int(state["answerSlot"]) if right else int(state["answerSlot"]) % 4 + 1
        point = options[f"optionPicture{slot}"]
        answers.append((point, (letter(int(state["answerId"])), letter(ids[slot - 1]), right)))
        script += f"tap {point[0]:g} {point[1]:g}\nwait {AFTER_ANSWER}\n"
    return play, level, answers


class Window:
    """One run of the game in the window, its trace read as it comes."""

    def __init__(self, binary, assets, record, env, work, name):
        self.trace_path = os.path.join(work, f"{name}.trace")
        self.stderr_path = os.path.join(work, f"{name}.stderr")
        self.env = env
        with open(self.trace_path, "w") as out, open(self.stderr_path, "w") as err:
            self.proc = subprocess.Popen([binary, "--trace", "--seed", str(SEED), "--practice", "off", "--assets",
                                          assets, "--record", record], stdout=out, stderr=err, env=env)
        self.window = None
        self.size = None

    def trace(self):
        with open(self.trace_path) as f:
            return f.read().splitlines()

    def count(self, pattern):
        return sum(1 for line in self.trace() if pattern.match(line))

    def has(self, text):
        return any(line.split(" ", 1)[-1] == text for line in self.trace())

    def alive(self):
        return self.proc.poll() is None

    def wait_for(self, seconds, test, poll=0.05):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if not self.alive():
                raise Failure(f"the game exited early, with {self.proc.returncode}")
            if test():
                return True
            time.sleep(poll)
        return test()

    def xdotool(self, *args):
        return subprocess.run([os.environ.get("XDOTOOL", "xdotool"), *args], env=self.env, capture_output=True,
                              text=True, timeout=30)

    def find(self):
        def found():
            out = self.xdotool("search", "--onlyvisible", "--name", "^Tindlebrook$").stdout.split()
            if out:
                self.window = out[0]
            return bool(out)

        if not self.wait_for(30, found, poll=0.1):
            raise Failure("no window titled Tindlebrook appeared")
        geometry = self.xdotool("getwindowgeometry", "--shell", self.window).stdout
        values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
        self.size = (int(values["WIDTH"]), int(values["HEIGHT"]))

    def click(self, point):
        """Clicks a layout point (the design area of 1024 x 768 fills the window; y points up)."""
        x = round(point[0] * self.size[0] / 1024)
        y = round((768 - point[1]) * self.size[1] / 768)
        # mousemove --sync waits for the pointer to arrive, forever if it is
        # there already: each click starts from the corner, outside the window.
        self.xdotool("mousemove", "0", "0")
        out = self.xdotool("mousemove", "--sync", "--window", self.window, str(x), str(y), "click", "1")
        if out.returncode != 0:
            raise Failure(f"xdotool could not click: {out.stderr}")

    def click_until(self, point, done, what, tries=3, seconds=3.0):
        """Clicks until `done` holds: a click while the window is still being mapped can be lost."""
        for _ in range(tries):
            self.click(point)
            if self.wait_for(seconds, done):
                return
        raise Failure(f"the game did not take the click {what}")

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()

    def stop(self):
        if self.alive():
            self.kill()


def journal_lines(record):
    try:
        with open(os.path.join(record, "journal"), "rb") as f:
            return f.read().decode("utf-8", "replace").split("\n")
    except FileNotFoundError:
        there = sorted(os.listdir(record)) if os.path.isdir(record) else "no folder"
        raise Failure(f"there is no journal in {record}: {there}") from None


def read_journal(record):
    """The journal's events in order (a level's start as START, an answer as (asked, given, right)), and its
    damaged lines as (line number, text)."""
    lines = journal_lines(record)
    if not HEADER_LINE.match(lines[0]):
        raise Failure(f"the journal's first line is {lines[0]!r}")
    answers, damaged = [], []
    for number, line in enumerate(lines[1:], start=2):
        # An empty line is where a game ended a line another one cut short;
        # after the last newline there is nothing, or a line cut short.
        if line == "":
            continue
        m = ANSWER_LINE.match(line)
        if START_LINE.match(line):
            answers.append(START)
        elif m:
            answers.append((m.group(1), m.group(2), m.group(3) == "right"))
        else:
            damaged.append((number, line))
    return answers, damaged


def progress_report(binary, record, work, env):
    """The game's own reading of the record: letters met in level 2 with meetings and first tries right, and
    its warnings."""
    out_csv = os.path.join(work, "progress.csv")
    out = subprocess.run([binary, "--progress-report", out_csv, "--record", record], env=env, capture_output=True,
                         text=True, timeout=60)
    if out.returncode != 0:
        raise Failure(f"--progress-report failed ({out.returncode}): {out.stderr}")
    met = {}
    skills = set()
    with open(out_csv, newline="") as f:
        rows = list(csv.reader(f))
    for skill, name, _state, meetings, right, _day in rows[1:]:
        if int(meetings) > 0:
            skills.add(skill)
            met[name] = (int(meetings), int(right))
    if len(skills) > 1:
        raise Failure(f"answers of level 2 alone show in more than one skill: {sorted(skills)}")
    warnings = [line for line in out.stderr.splitlines() if line.strip()]
    return met, warnings


def tally(events):
    met = {}
    for asked, _given, right in (e for e in events if e != START):
        meetings, first_right = met.get(asked, (0, 0))
        met[asked] = (meetings + 1, first_right + (1 if right else 0))
    return met


def check_record(binary, record, work, env, given, maybe, damaged_line=None):
    """The journal holds `given` in order, then perhaps `maybe` (the answer a kill met), and nothing damaged but
    `damaged_line`; the game's reader agrees and warns of that line alone."""
    answers, damaged = read_journal(record)
    if answers not in (given, given + maybe):
        raise Failure(f"the journal's events are {answers}, wanted {given}" +
                      (f" and perhaps {maybe}" if maybe else ""))
    wanted_damage = [] if damaged_line is None else [damaged_line]
    if [number for number, _ in damaged] != wanted_damage:
        raise Failure(f"damaged journal lines {damaged}, wanted {wanted_damage or 'none'}")
    met, warnings = progress_report(binary, record, work, env)
    if met != tally(answers):
        raise Failure(f"the progress report shows {met}, the journal {tally(answers)}")
    journal = os.path.join(record, "journal")
    if damaged_line is None:
        if warnings:
            raise Failure(f"the reader warned of an undamaged record: {warnings}")
    elif len(warnings) != 1 or f"{journal}, line {damaged_line}:" not in warnings[0]:
        raise Failure(f"wanted one warning naming {journal}, line {damaged_line}; got {warnings}")
    return answers


def play(binary, assets, record, env, work, name, plan, kill_at_answer):
    """Plays the planned answers in the window; kills the game a while after the last one, or, with
    `kill_at_answer`, the moment the last one is clicked. Returns the answers surely given."""
    play_point, level_point, answers = plan
    game = Window(binary, assets, record, env, work, name)
    try:
        game.find()
        if not game.wait_for(10, lambda: game.has("scene MainScreen")):
            raise Failure("the main menu did not start")
        game.click_until(play_point, lambda: game.has("scene LevelScreen"), "on the play button")
        time.sleep(1.0)
        game.click_until(level_point, lambda: game.has("scene SecodLevel"), "on level 2")
        time.sleep(1.5)
        for n, (point, _expected) in enumerate(answers):
            last = n == len(answers) - 1
            if last and kill_at_answer:
                clicks = game.count(CLICKED)
                game.click(point)
                if not game.wait_for(5, lambda: game.count(CLICKED) > clicks, poll=0.001):
                    raise Failure(f"answer {n + 1} was not taken")
                game.kill()
                break
            judged = game.count(JUDGED)
            game.click_until(point, lambda: game.count(JUDGED) > judged, f"on answer {n + 1}",
                             tries=1 if n else 3)
            if game.count(JUDGED) != judged + 1:
                raise Failure(f"one click on answer {n + 1} gave {game.count(JUDGED) - judged} answers")
            time.sleep(AFTER_ANSWER)
        if game.alive():
            game.kill()
        marks = [line.split()[-1] for line in game.trace() if JUDGED.match(line)]
        wanted = ["corresct" if right else "Wrong" for _, (_, _, right) in answers]
        if marks != wanted[:len(marks)] or len(marks) < len(answers) - (1 if kill_at_answer else 0):
            raise Failure(f"the window judged {marks}, the headless run {wanted}")
    except Failure:
        print(f"--- trace of {name}", file=sys.stderr)
        print("\n".join(game.trace()), file=sys.stderr)
        with open(game.stderr_path) as f:
            print(f"--- standard error of {name}\n{f.read()}", file=sys.stderr)
        raise
    finally:
        game.stop()
    # The quiz tells the record that the level started as it shows its first round.
    expected = [START] + [e for _, e in answers]
    return (expected[:-1], expected[-1:]) if kill_at_answer else (expected, [])


def start_xvfb():
    """An X server of the test's own; it picks a free display and names it on a pipe."""
    read_end, write_end = os.pipe()
    proc = subprocess.Popen([os.environ.get("XVFB", "Xvfb"), "-displayfd", str(write_end), "-screen", "0",
                             "1280x1024x24", "-nolisten", "tcp"], pass_fds=[write_end], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise Failure("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return proc, ":" + number.decode().strip()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    binary, assets = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    work = tempfile.mkdtemp(prefix="tb-record-kill-")
    record = os.path.join(work, "record")
    xvfb = None
    # On X11, SDL leaves D-Bus's global state behind at exit, which a
    # sanitizer build would report as leaks (see window-smoke.sh); the game
    # is killed here in any case.
    env = dict(os.environ, SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS=(os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":"))
    # The settings file and the default record go to a home of the test's own.
    env = {k: v for k, v in env.items() if k not in ("XDG_CONFIG_HOME", "XDG_DATA_HOME")}
    env["HOME"] = os.path.join(work, "home")
    try:
        xvfb, display = start_xvfb()
        env["DISPLAY"] = display
        headless = Headless(binary, assets, env)

        # A kill a while after the third answer: all three are kept.
        given, maybe = play(binary, assets, record, env, work, "first",
                            plan_level2(headless, [True, False, True]), kill_at_answer=False)
        kept = check_record(binary, record, work, env, given, maybe)
        print(f"killed after {len(given) - 1} answers: all kept")

        # A kill the moment the second answer is clicked: the first is kept,
        # the second perhaps.
        given, maybe = play(binary, assets, record, env, work, "second",
                            plan_level2(headless, [False, True]), kill_at_answer=True)
        before = len(kept)
        kept = check_record(binary, record, work, env, kept + given, maybe)
        print(f"killed at an answer: {len(kept) - before - 1} of {len(given) + len(maybe) - 1} answers of the run kept")

        # A power cut in the middle of a write: the line being written is cut
        # off. The next game ends it and appends after it; the reader skips
        # it with one warning.
        lines = journal_lines(record)
        cut_line = len(lines)
        with open(os.path.join(record, "journal"), "ab") as f:
            f.write(b"answer 2026-01-01 4.2 2 m")
        given, maybe = play(binary, assets, record, env, work, "third",
                            plan_level2(headless, [True, True]), kill_at_answer=False)
        kept = check_record(binary, record, work, env, kept + given, maybe, damaged_line=cut_line)
        print(f"after a line cut short: the next game appended its start and {len(given) - 1} answers; "
              f"one warning for line {cut_line}")
    except Failure as e:
        print(f"record kill test: {e}", file=sys.stderr)
        if os.path.exists(os.path.join(record, "journal")):
            print("--- journal\n" + "\n".join(journal_lines(record)), file=sys.stderr)
        return 1
    finally:
        if xvfb is not None:
            xvfb.kill()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    print("record kill test: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
