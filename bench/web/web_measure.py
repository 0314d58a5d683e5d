"""Figures of the web version in headless chromium on localhost; asserts nothing.

Usage: /usr/bin/python3 web_measure.py SITE_DIR TWIN_PROGRAM
Prints: the sizes of the module and its script, raw and gzipped; the time from navigation to
the title on the canvas; the CPU of the whole browser over 10 s at a waiting prompt and on a
blank page in the same browser; the time from a key event to the frame that shows it."""

import gzip
import os
import re
import statistics
import sys
import time

for folder in (("tests", "browser"), ("scripts",)):
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                    *folder))
import serve_static as serve  # noqa: E402
from session import Session, Twin, fnv  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def sizes(site):
    for name in ("kvr-trainer.wasm", "kvr-trainer.js"):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        print("%-18s %7d bytes, %6d gzipped" % (name, len(data), len(gzip.compress(data, 9))))


def tree_cpu(pid):
    """CPU seconds of a process and each of its descendants, by process id."""
    stats = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                # Chromium's children rewrite their command line into one string.
                kind = re.search(rb"--type=([\w-]+)", f.read())
        except OSError:
            continue
        stats[int(entry)] = (int(fields[1]), (int(fields[11]) + int(fields[12])) / TICKS,
                             kind.group(1).decode() if kind else "browser")
    tree = {pid}
    grown = True
    while grown:
        grown = False
        for p, (parent, _, _) in stats.items():
            if parent in tree and p not in tree:
                tree.add(p)
                grown = True
    return {p: stats[p][1:] for p in tree if p in stats}


def cpu_over(pid, seconds):
    """CPU seconds the browser's processes used over the next `seconds`, by process kind;
    only processes alive all along count."""
    before = tree_cpu(pid)
    time.sleep(seconds)
    after = tree_cpu(pid)
    used = {}
    for p, (cpu, kind) in after.items():
        if p in before:
            used[kind] = used.get(kind, 0) + cpu - before[p][0]
    return used


def title_time(url, title_hash):
    times = []
    for _ in range(5):
        with Session(url) as s:
            s.open()
            s.page.wait_for("kvrTest.pictureHash() === %d" % title_hash)
            times.append(s.page.evaluate("kvrTest.presents[kvrTest.presents.length - 1]"))
    print("navigation to title: median %.0f ms, %.0f to %.0f ms over %d loads" %
          (statistics.median(times), min(times), max(times), len(times)))


def idle_cpu(url, title_hash):
    with Session(url) as s:
        s.open()
        s.page.wait_for("kvrTest.pictureHash() === %d" % title_hash)
        time.sleep(1)
        prompt = cpu_over(s.browser.process.pid, 10)
    with Session("about:blank") as s:
        s.page.send("Page.navigate", url="about:blank")
        time.sleep(1)
        blank = cpu_over(s.browser.process.pid, 10)
    for name, used in (("waiting prompt", prompt), ("blank page", blank)):
        print("browser CPU over 10 s, %s: %.2f %% of a core (%s)" %
              (name, sum(used.values()) * 10,
               ", ".join("%s %.2f" % (k, v * 10) for k, v in sorted(used.items()))))
    print("ratio prompt / blank: %.2f" % (sum(prompt.values()) / max(sum(blank.values()), 1e-9)))


FRAME_TIMES = """(() => {
    const frames = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function(...args) {
        put.apply(this, args);
        requestAnimationFrame((t) => frames.push(performance.now()));
    };
    window.kvrFrames = frames;
})()"""


def key_to_frame(url, title_hash):
    """Escape and n in turn at the title's continue bar: each redraws the prompt bar."""
    with Session(url) as s:
        s.open()
        s.page.wait_for("kvrTest.pictureHash() === %d" % title_hash)
        s.page.evaluate(FRAME_TIMES)
        delays = []
        for n in range(40):
            frames = s.page.evaluate("kvrFrames.length")
            s.key("esc" if n % 2 == 0 else "n")
            s.page.wait_for("kvrFrames.length > %d" % frames)
            time.sleep(0.15)
            key_at = s.page.evaluate("kvrTest.keys[kvrTest.keys.length - 1].at")
            frame_at = s.page.evaluate("kvrFrames.find((t) => t >= %r)" % key_at)
            delays.append(frame_at - key_at)
    print("key event to frame: median %.1f ms, at most %.1f ms over %d keys" %
          (statistics.median(delays), max(delays), len(delays)))


def main():
    site, twin_program = sys.argv[1:3]
    server = serve.start(site)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    title = Twin(twin_program).shots(["#title"])["title"][0]
    title_hash = fnv(title)
    sizes(site)
    title_time(url, title_hash)
    idle_cpu(url, title_hash)
    key_to_frame(url, title_hash)


if __name__ == "__main__":
    main()
