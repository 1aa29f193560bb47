#!/usr/bin/env python3
"""Regenerates every file of assets/: pictures, speech, effects, fonts, the
manifest, the credits and the licence texts.

    python3 tools/assets/build.py [--out DIR] [--jobs N] [--only GLOB]

The output depends only on the sources in tools/assets, the Noto package in
tools/node_modules and the Debian packages the generator uses, so two runs
give the same bytes.
"""

import argparse
import concurrent.futures
import fnmatch
import os
import shutil
import sys
import tempfile

# Keep the source folder free of compiled caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import credits  # noqa: E402
import fonts  # noqa: E402
import icons  # noqa: E402
import layout  # noqa: E402
import level1  # noqa: E402
import letters  # noqa: E402
import menus  # noqa: E402
import quizzes  # noqa: E402
import sounds  # noqa: E402
import words  # noqa: E402
from common import ROOT, GenerationError, png_size  # noqa: E402

MANIFEST_COLUMNS = ["file", "kind", "width", "height", "word", "text", "source", "licence", "reason"]
KINDS = {"picture", "speech", "effect", "font", "icon"}
# Files in the output folder that the generator writes besides the assets.
OWN_FILES = {"manifest.tsv", "CREDITS.md"}
LICENCE_DIR = "licences"


def collect():
    errors = words.check()
    if errors:
        raise GenerationError("words broken:\n  " + "\n  ".join(errors))
    assets = menus.assets() + level1.assets() + quizzes.assets() + fonts.assets() + icons.assets()
    seen = set()
    for a in assets:
        if a.file in seen:
            raise GenerationError("%s is made twice" % a.file)
        if a.kind not in KINDS:
            raise GenerationError("%s: unknown kind %s" % (a.file, a.kind))
        if (a.kind == "picture") != (a.width is not None and a.height is not None):
            raise GenerationError("%s: pictures and only pictures have a size" % a.file)
        seen.add(a.file)
    return assets


def voice_start(word):
    """The phones the game's voice says a word with."""
    import voices

    with tempfile.TemporaryDirectory() as tmp:
        return voices.spoken(voices.chosen().say(word, os.path.join(tmp, "word.wav")))


def manifest_rows(assets, sizes):
    rows = ["\t".join(MANIFEST_COLUMNS)]
    for a in assets:
        reason = a.reason
        where = layout.describe(a.file, sizes)
        if where:
            reason = "%s; %s" % (reason, where) if reason else where
        fields = [a.file, a.kind, "" if a.width is None else str(a.width),
                  "" if a.height is None else str(a.height), a.word, a.text, a.source, a.licence, reason]
        for f in fields:
            if "\t" in f or "\n" in f:
                raise GenerationError("%s: a manifest field holds a tab or a line break" % a.file)
        rows.append("\t".join(fields))
    return "\n".join(rows) + "\n"


def make_one(asset, staging):
    path = os.path.join(staging, asset.file)
    asset.make(path)
    if asset.kind == "picture":
        got = png_size(path)
        if got != (asset.width, asset.height):
            raise GenerationError("%s is %dx%d, declared %dx%d" % (asset.file, got[0], got[1],
                                                                  asset.width, asset.height))
    return asset.file


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--only", help="regenerate only the files matching this glob (for drawing work)")
    args = ap.parse_args(argv)

    assets = collect()
    sizes = {a.file: (a.width, a.height) for a in assets if a.kind == "picture"}
    layout.verify(sizes)
    letters.check_names()
    errors = sounds.check(voice_start)
    if errors:
        raise GenerationError("the voice says the words otherwise:\n  " + "\n  ".join(errors))
    chosen = [a for a in assets if not args.only or fnmatch.fnmatch(a.file, args.only)]
    if not chosen:
        raise GenerationError("nothing matches %s" % args.only)

    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="tb-assets-") as staging:
        failures = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            futures = {pool.submit(make_one, a, staging): a for a in chosen}
            for fut in concurrent.futures.as_completed(futures):
                try:
                    fut.result()
                except Exception as e:  # report every failed file, not just the first
                    failures.append("%s: %s" % (futures[fut].file, e))
        if failures:
            raise GenerationError("\n".join(sorted(failures)))
        for a in chosen:
            shutil.move(os.path.join(staging, a.file), os.path.join(args.out, a.file))

    if not args.only:
        keep = {a.file for a in assets} | OWN_FILES | {LICENCE_DIR}
        for name in sorted(os.listdir(args.out)):
            if name not in keep:
                path = os.path.join(args.out, name)
                print("removing stale %s" % name)
                if os.path.isdir(path):
                    shutil.rmtree(path)
                else:
                    os.remove(path)
    with open(os.path.join(args.out, "manifest.tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.write(manifest_rows(assets, sizes))
    credits.write(args.out, assets)
    print("%d of %d assets written to %s" % (len(chosen), len(assets), args.out))


if __name__ == "__main__":
    try:
        main()
    except GenerationError as e:
        print("make-assets: %s" % e, file=sys.stderr)
        sys.exit(1)
