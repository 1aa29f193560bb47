#!/usr/bin/env python3
"""Puts the bare SDL2 page together: its index.html and the built script,
code and data file, each of those three with a gzip copy beside it as the
game's page has (web/make-site.py), so both are sent alike."""

import argparse
import gzip
import shutil
from pathlib import Path


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, type=Path, help="the folder the page goes into")
    parser.add_argument("--built", required=True, type=Path, help="where emcc wrote bare.js/.wasm/.data")
    parser.add_argument("--page", required=True, type=Path, help="the page's index.html")
    args = parser.parse_args()

    args.out.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(args.page, args.out / "index.html")
    for name in ("bare.js", "bare.wasm", "bare.data"):
        data = (args.built / name).read_bytes()
        (args.out / name).write_bytes(data)
        (args.out / (name + ".gz")).write_bytes(gzip.compress(data, compresslevel=9, mtime=0))


if __name__ == "__main__":
    main()
