"""Stamps a copy of the site's service worker anew after a test changed or added files, as the
build stamps it: the worker then takes the copy for a whole build of its own."""

import os
import subprocess

STAMP_WORKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "screen",
                            "web", "page", "stamp_worker.cmake")


def stamp(folder, added=()):
    """Stamps folder/service-worker.js from the files in `folder`; `added` are names the worker
    is to keep besides the build's own."""
    worker = os.path.join(folder, "service-worker.js")
    with open(worker) as f:
        text = f.read()
    for name in added:
        text = text.replace("\nconst files = {\n", '\nconst files = {\n  "%s": "",\n' % name, 1)
    with open(worker, "w") as f:
        f.write(text)
    subprocess.run(["cmake", "-DWORKER=" + worker, "-DSITE=" + folder, "-DOUTPUT=" + worker,
                    "-P", STAMP_WORKER], check=True)
