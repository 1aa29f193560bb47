#!/usr/bin/env python3
"""Puts the finished page together: the built code, script and data file, the
page's own files, site.json (names, sizes and the data file's checksum, which
the page checks) and the service worker with the list of every file. The
code, script and data file also get a gzip copy beside them (NAME.gz), for a
server that sends files compressed (tools/web-serve does; so do the usual
web servers given the copies, e.g. nginx's gzip_static)."""

import argparse
import gzip
import hashlib
import json
import shutil
from pathlib import Path


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, type=Path, help="the folder the page goes into")
    parser.add_argument("--built", required=True, type=Path, help="where emcc wrote tindlebrook.js/.wasm/.data")
    parser.add_argument("page", nargs="+", type=Path, help="the page's own files")
    args = parser.parse_args()

    out: Path = args.out
    out.mkdir(parents=True, exist_ok=True)
    built = {name: args.built / name for name in ("tindlebrook.js", "tindlebrook.wasm", "tindlebrook.data")}
    for path in list(built.values()) + args.page:
        if not path.is_file():
            raise SystemExit(f"make-site: {path} is missing")

    files = {}
    for path in list(built.values()) + args.page:
        if path.name == "sw.js":
            continue
        shutil.copyfile(path, out / path.name)
        files[path.name] = (out / path.name).read_bytes()

    def entry(name: str) -> dict:
        data = files[name]
        return {"name": name, "size": len(data), "sha256": hashlib.sha256(data).hexdigest()}

    site = {
        "script": entry("tindlebrook.js"),
        "wasm": entry("tindlebrook.wasm"),
        "data": entry("tindlebrook.data"),
    }
    site_json = json.dumps(site, indent=2) + "\n"
    files["site.json"] = site_json.encode()

    version = hashlib.sha256()
    for name in sorted(files):
        version.update(name.encode() + b"\0" + hashlib.sha256(files[name]).digest())
    cached = ["./"] + sorted(files)
    worker = next(p for p in args.page if p.name == "sw.js").read_text()
    # Fetched by the page through the worker, which keeps them as they pass;
    # the script is not: the page asks for it early (index.html preloads it).
    passing = sorted([site["wasm"]["name"], site["data"]["name"]])
    worker = (
        worker.replace("@VERSION@", version.hexdigest()[:16])
        .replace("@FILES@", json.dumps(cached))
        .replace("@PASSING@", json.dumps(passing))
    )
    (out / "sw.js").write_text(worker)
    compressed = set()
    for name in built:
        # No name or time stamp in the header: the same file gives the same bytes.
        (out / (name + ".gz")).write_bytes(gzip.compress(files[name], compresslevel=9, mtime=0))
        compressed.add(name + ".gz")
    # Written last: its presence says the page is complete.
    (out / "site.json").write_text(site_json)
    # Files of an earlier build that this one no longer has would be copied to
    # a server with the rest.
    for stale in out.iterdir():
        if stale.is_file() and stale.name not in files and stale.name not in compressed and stale.name != "sw.js":
            stale.unlink()


if __name__ == "__main__":
    main()
