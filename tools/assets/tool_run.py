"""Running the generator's external tools, the lowest layer of the asset
tools: every other module may import it, and it imports none of them.

    run(["lame", "--quiet", wav, mp3])   # raises GenerationError on failure
    sox(wav, out, "gain", "-3")          # sox with repeatable output
"""

import os
import subprocess
from typing import List


class GenerationError(RuntimeError):
    pass


def run(args: List[str], **kw) -> subprocess.CompletedProcess:
    """Runs a tool and fails with its message when it fails."""
    env = dict(os.environ)
    # Fixed locale and time zone, so no tool writes something local.
    env.update({"LC_ALL": "C.UTF-8", "TZ": "UTC", "SOURCE_DATE_EPOCH": "0"})
    proc = subprocess.run(args, capture_output=True, env=env, **kw)
    if proc.returncode != 0:
        raise GenerationError(
            "command failed (%d): %s\n%s"
            % (proc.returncode, " ".join(args), proc.stderr.decode(errors="replace"))
        )
    return proc


def sox(*args: str) -> None:
    # -R: repeatable random numbers (noise in synth), -D: no dither, so the
    # same input always gives the same samples.
    run(["sox", "-R", "-D", "-V1", *args])
