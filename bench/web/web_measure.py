"""Figures of the web version in headless chromium on localhost; asserts nothing.

Usage: /usr/bin/python3 web_measure.py SITE_DIR TWIN_PROGRAM [ROUNDS]
Prints: the sizes of the module and its script, raw, gzipped and with brotli; the time from
navigation to the title on the canvas, also at a cheap phone's speed (DevTools CPU throttling,
cold and warm); the CPU of the whole browser over 10 s at a waiting prompt, before and after
the first key, and on a blank page; the browser's CPU per key beside a floor page, beside one
that also rings a bell per key, and beside one that also enlarges the picture into a canvas
like the page's and redraws the prompt bar's rows per key, at a small and a 4K output, in
interleaved rounds, each also by the browser's processes and the renderer's audio thread; from a key to its bell coming out of the audio output, on the page and
on the floor page with a bell; the time from a key event to the enlarged rows drawn
and to the frame that shows them made, at full speed and throttled 4 and 6 times, at 6x also
beside floor pages that make the same frame the least way (the animation frame alone, smaller
canvases and one of the page's size with the same rows changed; the page and the last also
on the GPU path, on SwiftShader), and from
the first key after the title to its frame; from the page's timers while it pauses (key a at
the vessel question, over and over), how late after each clock tick it wakes, how often it
wakes, whether short timers are held to 4 ms, and the browser's CPU meanwhile."""

import base64
import gzip
import math
import os
import re
import shutil
import statistics
import sys
import tempfile
import time

try:
    import brotli
except ImportError:  # python3-brotli
    brotli = None

for folder in (("tests", "browser"), ("scripts",)):
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                    *folder))
import chromium  # noqa: E402
import engines  # noqa: E402
import serve_static as serve  # noqa: E402
from session import HARNESS, TICK, Session, Twin, fnv  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def sizes(site):
    for name in ("kvr-trainer.wasm", "kvr-trainer.js"):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        squeezed = ", %6d brotli" % len(brotli.compress(data, quality=11)) if brotli else ""
        print("%-18s %7d bytes, %6d gzipped%s" % (name, len(data), len(gzip.compress(data, 9)),
                                                 squeezed))


def tree_cpu(pid):
    """CPU seconds of a process and each of its descendants, by process id."""
    stats = {}
    for p in [pid] + chromium.descendants(pid):
        try:
            with open("/proc/%d/stat" % p) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open("/proc/%d/cmdline" % p, "rb") as f:
                # Chromium's children rewrite their command line into one string.
                kind = re.search(rb"--type=([\w-]+)", f.read())
        except OSError:
            continue
        stats[p] = ((int(fields[11]) + int(fields[12])) / TICKS,
                    kind.group(1).decode() if kind else "browser")
    return stats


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


def throttle(s, rate):
    s.page.send("Emulation.setCPUThrottlingRate", rate=rate)


def time_to_title(s, title_hash):
    s.page.wait_for("kvrTest.pictureHash() === %d" % title_hash, timeout=30)
    return s.page.evaluate("kvrTest.presents[kvrTest.presents.length - 1]")


def title_time(url, title_hash, rate=1):
    """Cold: a fresh browser each time; warm: the same browser loading the page again, from
    its caches."""
    cold, warm = [], []
    for _ in range(5):
        with Session(url) as s:
            throttle(s, rate)
            s.open()
            cold.append(time_to_title(s, title_hash))
            s.open()
            warm.append(time_to_title(s, title_hash))
    speed = "" if rate == 1 else " at %dx CPU throttling" % rate
    for name, times in (("cold", cold), ("warm", warm)):
        print("navigation to title%s, %s: median %.0f ms, %.0f to %.0f ms over %d loads" %
              (speed, name, statistics.median(times), min(times), max(times), len(times)))


def idle_cpu(url, title_hash):
    with Session(url) as s:
        s.open()
        s.page.wait_for("kvrTest.pictureHash() === %d" % title_hash)
        time.sleep(1)
        prompt = cpu_over(s.browser.process.pid, 10)
        # The first key lets the page's audio start; the next prompt waits with it.
        s.key("space")
        time.sleep(2)
        after_key = cpu_over(s.browser.process.pid, 10)
    with Session("about:blank") as s:
        s.page.send("Page.navigate", url="about:blank")
        time.sleep(1)
        blank = cpu_over(s.browser.process.pid, 10)
    for name, used in (("waiting prompt", prompt), ("waiting prompt after the first key",
                                                    after_key), ("blank page", blank)):
        print("browser CPU over 10 s, %s: %.2f %% of a core (%s)" %
              (name, sum(used.values()) * 10,
               ", ".join("%s %.2f" % (k, v * 10) for k, v in sorted(used.items()))))
    print("ratio prompt / blank: %.2f" % (sum(prompt.values()) / max(sum(blank.values()), 1e-9)))


# In the page's clock, the moment each drawing of the enlarged picture ends, and the moment
# the page's thread is done with the frame that shows it: its style, layout, paint and the
# canvas handed to the compositor. A message posted while the frame is made comes after it.
DRAWN_TIMES = """(() => {
    const drawn = [], made = [];
    const channel = new MessageChannel();
    channel.port1.onmessage = () => made.push(performance.now());
    const draw = CanvasRenderingContext2D.prototype.drawImage;
    CanvasRenderingContext2D.prototype.drawImage = function(...args) {
        draw.apply(this, args);
        drawn.push(performance.now());
        channel.port2.postMessage(0);
    };
    window.kvrDrawn = drawn;
    window.kvrMade = made;
})()"""


# The same in a worker that draws the enlarged picture, its moments in the page's clock (the
# page's time origin given): once it has drawn, the frame goes from its thread straight to
# the compositor, and a message posted at the drawing comes after it has been handed over.
WORKER_DRAWN_TIMES = """((origin) => {
    const drawn = [], made = [];
    const now = () => performance.timeOrigin + performance.now() - origin;
    const channel = new MessageChannel();
    channel.port1.onmessage = () => made.push(now());
    const draw = OffscreenCanvasRenderingContext2D.prototype.drawImage;
    OffscreenCanvasRenderingContext2D.prototype.drawImage = function(...args) {
        draw.apply(this, args);
        drawn.push(now());
        channel.port2.postMessage(0);
    };
    self.kvrDrawn = drawn;
    self.kvrMade = made;
})(%r)"""


class FrameProbe:
    """The moments a page draws its enlarged rows and makes the frame that shows them, on the
    page's thread (DRAWN_TIMES) or in the page's worker where one draws (WORKER_DRAWN_TIMES).
    DevTools' CPU throttling slows the page's thread only: a worker runs at full speed."""

    def __init__(self, s):
        self.s = s
        workers = s.page.workers()
        self.worker = workers[0] if workers else None
        if self.worker:
            # Once the worker's canvas has taken the place of the page's own.
            s.page.wait_for("""(() => {
                try { document.getElementById('enlarged-picture').getContext('2d'); }
                catch (error) { return true; }
                return false; })()""")
            origin = s.page.evaluate("performance.timeOrigin")
            s.page.evaluate_in(self.worker, WORKER_DRAWN_TIMES % origin)
        else:
            s.page.evaluate(DRAWN_TIMES)

    def evaluate(self, expression):
        if self.worker:
            return self.s.page.evaluate_in(self.worker, expression)
        return self.s.page.evaluate(expression)

    def frames(self):
        return self.evaluate("kvrMade.length")

    def wait_for_frame_after(self, count, timeout=10):
        end = time.monotonic() + timeout
        while self.frames() <= count:
            if time.monotonic() > end:
                raise TimeoutError("no frame made")
            time.sleep(0.02)

    def wait_for_frame_since(self, at, timeout=10):
        end = time.monotonic() + timeout
        while not self.evaluate("kvrMade.some((t) => t >= %r)" % at):
            if time.monotonic() > end:
                raise TimeoutError("no frame made")
            time.sleep(0.02)

    def since(self, at):
        """From `at` (the page's clock) to the first drawing and the first frame after it."""
        return [self.evaluate("%s.find((t) => t >= %r)" % (name, at)) - at
                for name in ("kvrDrawn", "kvrMade")]


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


def key_to_frame_times(url, ready, rate, keys=60, gpu=False, width=1280, height=960):
    """Escape and n in turn, 0.15 s apart: from each key event to the end of drawing the
    enlarged rows, and to the end of the work on the frame that shows them (FrameProbe)."""
    with Session(url, width, height, gpu=gpu) as s:
        s.open()
        if ready:
            s.page.wait_for(ready)
        # Past the page's second whole drawing of a new canvas, which no key should meet.
        time.sleep(0.5)
        probe = FrameProbe(s)
        throttle(s, rate)
        drawn, made = [], []
        for n in range(keys):
            count = probe.frames()
            s.key("esc" if n % 2 == 0 else "n")
            probe.wait_for_frame_after(count)
            time.sleep(0.15)
            key_at = s.page.evaluate("kvrTest.keys[kvrTest.keys.length - 1].at")
            to_drawn, to_made = probe.since(key_at)
            drawn.append(to_drawn)
            made.append(to_made)
    return drawn, made


def print_key_times(times, what, rate, goal=False):
    print("key event to %s at %dx CPU throttling: median %.1f ms, 95th percentile %.1f ms, "
          "at most %.1f ms over %d keys%s" %
          (what, rate, statistics.median(times), percentile(times, 0.95), max(times), len(times),
           " (goal: 95th percentile under 16.7 ms)" if goal else ""))


def key_to_frame(url, title_hash, rate, keys=60):
    """Each key at the title's continue bar redraws the prompt bar."""
    drawn, made = key_to_frame_times(url, "kvrTest.pictureHash() === %d" % title_hash, rate,
                                     keys)
    print_key_times(drawn, "rows drawn", rate)
    print_key_times(made, "frame made", rate, rate == 6)


# The least a page does to show a key in the picture: at a key it changes the prompt bar's
# rows in a 640x350 canvas and, at the next animation frame, draws them enlarged into a canvas
# of `factor` times that size, which the browser smooths down to the 4:3 box, as the page's
# window shows it; with factor 0 it draws into a hidden canvas of one pixel instead, so the
# frame shows nothing new: the animation frame's wait and the browser's frame alone.
FRAME_FLOOR_PAGE = """<!DOCTYPE html>
<meta charset="utf-8"><title>floor</title>
<style>html, body { margin: 0; height: 100%%; background: #000; overflow: hidden; }
canvas { position: absolute; }</style>
<canvas id="program-picture" width="640" height="350" hidden></canvas>
<canvas id="enlarged-picture"%s></canvas>
<script>
"use strict";
const factor = %d, first = 319, end = 336;
const picture = document.getElementById("program-picture");
const rows = picture.getContext("2d");
const shown = document.getElementById("enlarged-picture");
const context = shown.getContext("2d", {alpha: false});
if (factor) {
  shown.width = 640 * factor;
  shown.height = 350 * factor;
  const w = Math.min(innerWidth, innerHeight * 4 / 3), h = w * 3 / 4;
  Object.assign(shown.style, {left: (innerWidth - w) / 2 + "px",
                              top: (innerHeight - h) / 2 + "px", width: w + "px",
                              height: h + "px"});
} else {
  shown.width = shown.height = 1;
}
context.imageSmoothingEnabled = false;
let keys = 0;
window.addEventListener("keydown", (event) => {
  event.preventDefault();
  rows.fillStyle = ++keys %% 2 ? "#aaa" : "#00a";
  rows.fillRect(0, first, 640, end - first);
  requestAnimationFrame(() => {
    if (factor) {
      context.drawImage(picture, 0, first, 640, end - first, 0, first * factor, 640 * factor,
                        (end - first) * factor);
    } else {
      context.drawImage(picture, 0, 0, 1, 1, 0, 0, 1, 1);
    }
  });
});
window.Module = {pressKey: () => true};
</script>
"""

FRAME_FLOORS = (("the animation frame alone", 0), ("a 640x350 canvas", 1),
                ("a 1280x700 canvas", 2), ("a 1920x1050 canvas", 3))


# The same through a worker, as the page draws where the browser lets it: the canvas's
# control handed to the worker, and at a key the changed rows sent there, which draws them
# enlarged at once.
FRAME_FLOOR_WORKER_PAGE = """<!DOCTYPE html>
<meta charset="utf-8"><title>floor</title>
<style>html, body { margin: 0; height: 100%%; background: #000; overflow: hidden; }
canvas { position: absolute; }</style>
<canvas id="program-picture" width="640" height="350" hidden></canvas>
<canvas id="enlarged-picture"></canvas>
<script>
"use strict";
const factor = %d, first = 319, end = 336;
const picture = document.getElementById("program-picture");
const rows = picture.getContext("2d");
const shown = document.getElementById("enlarged-picture");
shown.width = 640 * factor;
shown.height = 350 * factor;
const w = Math.min(innerWidth, innerHeight * 4 / 3), h = w * 3 / 4;
Object.assign(shown.style, {left: (innerWidth - w) / 2 + "px", top: (innerHeight - h) / 2 + "px",
                            width: w + "px", height: h + "px"});
const worker = new Worker("worker.js");
const canvas = shown.transferControlToOffscreen();
worker.postMessage({canvas: canvas, factor: factor}, [canvas]);
let keys = 0;
window.addEventListener("keydown", (event) => {
  event.preventDefault();
  rows.fillStyle = ++keys %% 2 ? "#aaa" : "#00a";
  rows.fillRect(0, first, 640, end - first);
  const bytes = rows.getImageData(0, first, 640, end - first).data;
  worker.postMessage({first: first, rows: bytes.buffer}, [bytes.buffer]);
});
window.Module = {pressKey: () => true};
</script>
"""

FRAME_FLOOR_WORKER = """"use strict";
const picture = new OffscreenCanvas(640, 350), rows = picture.getContext("2d");
let shown, factor;
onmessage = (event) => {
  const m = event.data;
  if (m.canvas) {
    shown = m.canvas.getContext("2d", {alpha: false});
    factor = m.factor;
    return;
  }
  const count = m.rows.byteLength / 2560;
  rows.putImageData(new ImageData(new Uint8ClampedArray(m.rows), 640, count), 0, m.first);
  shown.imageSmoothingEnabled = false;
  shown.drawImage(picture, 0, m.first, 640, count, 0, m.first * factor, 640 * factor,
                  count * factor);
};
"""


def frame_floor_site(factor, worker=False):
    folder = tempfile.mkdtemp(prefix="kvr-frame-floor-")
    with open(os.path.join(folder, "index.html"), "w") as f:
        if worker:
            f.write(FRAME_FLOOR_WORKER_PAGE % factor)
        else:
            f.write(FRAME_FLOOR_PAGE % (" hidden" if factor == 0 else "", factor))
    if worker:
        with open(os.path.join(folder, "worker.js"), "w") as f:
            f.write(FRAME_FLOOR_WORKER)
    return folder


def load_average():
    with open("/proc/loadavg") as load:
        return float(load.read().split()[0])


def key_to_frame_at_sizes(url, title_hash, floors, rate, rounds, keys=60):
    """Key to frame made for the page and floor pages at outputs of several sizes, all in the
    same interleaved rounds; `floors`: {(width, height): {name: address, or (address, what
    to wait for as the page's title)}}. Prints each page's
    median and 95th percentile, the page's 95th percentile against each floor's at its size,
    and the load average over the rounds."""
    ready = "kvrTest.pictureHash() === %d" % title_hash
    runs = []
    for size, pages in floors.items():
        runs.append((size, None, url, ready))
        runs += [(size, name) + (page if isinstance(page, tuple) else (page, None))
                 for name, page in pages.items()]
    found = {(size, name): [] for size, name, _, _ in runs}
    loads = [load_average()]
    for n in range(rounds):
        for size, name, address, wait in (runs if n % 2 == 0 else runs[::-1]):
            found[(size, name)] += key_to_frame_times(address, wait, rate, keys,
                                                      width=size[0], height=size[1])[1]
            loads.append(load_average())
        progress("round %d of %d done" % (n + 1, rounds))
    for size, name, _, _ in runs:
        times = found[(size, name)]
        page_p95 = percentile(found[(size, None)], 0.95)
        print("key event to frame made at %dx CPU throttling at %dx%d, %s: median %.1f ms, 95th "
              "percentile %.1f ms%s, at most %.1f ms over %d keys in %d rounds%s" %
              (rate, size[0], size[1], name or "the page", statistics.median(times),
               percentile(times, 0.95),
               "" if name else " (goal: under 16.7 ms, or within 1.2 times the floor's)",
               max(times), len(times), rounds,
               ", the page's against it %.2f" % (page_p95 / percentile(times, 0.95))
               if name else ""))
    print("  load average over those rounds %.1f-%.1f" % (min(loads), max(loads)))


def key_to_frame_floors(url, title_hash, floors, rate, rounds, keys=60, gpu=False):
    """Key to frame made for the page beside each floor page in `floors` ({name: address}),
    in the same interleaved rounds; with `gpu` on the GPU path (SwiftShader)."""
    runs = [(None, url, "kvrTest.pictureHash() === %d" % title_hash)] + \
        [(name, address, None) for name, address in floors.items()]
    found = {name: [] for name, _, _ in runs}
    for n in range(rounds):
        for name, address, ready in (runs if n % 2 == 0 else runs[::-1]):
            found[name] += key_to_frame_times(address, ready, rate, keys, gpu)[1]
    for name, _, _ in runs:
        times = found[name]
        print("key event to frame made at %dx CPU throttling%s, %s: median %.1f ms, 95th "
              "percentile %.1f ms, at most %.1f ms over %d keys in %d rounds" %
              (rate, " on the GPU path (SwiftShader)" if gpu else "", name or "the page",
               statistics.median(times), percentile(times, 0.95), max(times), len(times),
               rounds))


def first_key_to_frame(url, title_hash, width, height, loads=5):
    """The first key after the title, 1.5 s after it shows, in a fresh browser each time: from
    the key event to the frame made."""
    delays = []
    for _ in range(loads):
        with Session(url, width, height) as s:
            s.open()
            s.page.wait_for("kvrTest.pictureHash() === %d" % title_hash)
            probe = FrameProbe(s)
            time.sleep(1.5)
            s.key("esc")
            s.page.wait_for("kvrTest.keys.length")
            key_at = s.page.evaluate("kvrTest.keys[0].at")
            probe.wait_for_frame_since(key_at)
            delays.append(probe.since(key_at)[1])
    print("first key to frame made at %dx%d: median %.1f ms, %.1f to %.1f ms over %d loads" %
          (width, height, statistics.median(delays), min(delays), max(delays), loads))


FLOOR_PAGE = """<!DOCTYPE html>
<meta charset="utf-8"><title>floor</title>
<style>html, body { margin: 0; height: 100%; background: #000; overflow: hidden; }
canvas { position: absolute; }</style>
<canvas id="program-picture" width="640" height="350"></canvas>
<script src="floor.js"></script>
"""

# The least a page does to show the picture: put it on a canvas once, shown at 4:3 in the
# largest box of the window, and take keys.
FLOOR_SCRIPT = """"use strict";
const canvas = document.getElementById("program-picture");
const bytes = Uint8ClampedArray.from(atob("%s"), (c) => c.charCodeAt(0));
canvas.getContext("2d").putImageData(new ImageData(bytes, 640, 350), 0, 0);
const w = Math.min(innerWidth, innerHeight * 4 / 3), h = w * 3 / 4;
Object.assign(canvas.style, {left: (innerWidth - w) / 2 + "px", top: (innerHeight - h) / 2 + "px",
                             width: w + "px", height: h + "px"});
window.addEventListener("keydown", (event) => event.preventDefault());
"""


# The same, ringing a bell at every key the least a page does: an audio context made at load
# and resumed at the first key, one buffer of the bell's length made once, started per key.
FLOOR_BELL_SCRIPT = """
const audio = new AudioContext({latencyHint: "interactive"});
const bell = audio.createBuffer(1, Math.round(0.1 * audio.sampleRate), audio.sampleRate);
const samples = bell.getChannelData(0);
for (let i = 0; i < samples.length; ++i) {
    samples[i] = 0.3 * Math.sin(2 * Math.PI * 800 * i / audio.sampleRate);
}
window.addEventListener("keydown", () => {
    if (audio.state !== "running") audio.resume();
    const source = audio.createBufferSource();
    source.buffer = bell;
    source.connect(audio.destination);
    source.start();
});
"""


# The least a page does that still does what the program's page must do at each key here:
# the picture enlarged by a whole factor, without smoothing, into a canvas of the size the
# page's has, shown in the box the page's takes (both from the address, as read from the
# page: ?w=&h= the canvas, &x=&y=&bw=&bh= the box in CSS pixels); at each key the prompt
# bar's rows drawn again, the other of its two looks each time, straight from the key's event;
# and the same bell as FLOOR_BELL_SCRIPT rings.
ROWS_FLOOR_PAGE = """<!DOCTYPE html>
<meta charset="utf-8"><title>floor</title>
<style>html, body { margin: 0; height: 100%; background: #000; overflow: hidden; }
canvas { position: absolute; display: block; }</style>
<canvas id="enlarged-picture"></canvas>
<script src="floor.js"></script>
"""

ROWS_FLOOR_SCRIPT = """"use strict";
const asked = new URLSearchParams(location.search);
const canvas = document.getElementById("enlarged-picture");
canvas.width = +asked.get("w");
canvas.height = +asked.get("h");
Object.assign(canvas.style, {left: asked.get("x") + "px", top: asked.get("y") + "px",
                             width: asked.get("bw") + "px", height: asked.get("bh") + "px"});
const k = canvas.width / 640;
const shown = canvas.getContext("2d", {alpha: false});
shown.imageSmoothingEnabled = false;
const bytes = (text) => Uint8ClampedArray.from(atob(text), (c) => c.charCodeAt(0));
const first = %d, count = %d;
let looks = null, next = 1;
Promise.all([createImageBitmap(new ImageData(bytes("%s"), 640, 350)),
             createImageBitmap(new ImageData(bytes("%s"), 640, count)),
             createImageBitmap(new ImageData(bytes("%s"), 640, count))]).then((made) => {
    const whole = () => shown.drawImage(made[0], 0, 0, 640 * k, 350 * k);
    whole();
    // A new canvas's second frame costs the browser far more than later ones: paid now.
    requestAnimationFrame(() => requestAnimationFrame(whole));
    looks = made.slice(1);
});
window.addEventListener("keydown", (event) => {
    event.preventDefault();
    if (!looks) return;
    shown.drawImage(looks[next], 0, first * k, 640 * k, count * k);
    next = 1 - next;
});
"""


def floor_site(title, bell=False, bar=None):
    """A floor page's files; `bar`: (first row, the same rows in another look) for the page
    that redraws the prompt bar at every key, which always rings the bell."""
    folder = tempfile.mkdtemp(prefix="kvr-floor-page-")
    encoded = lambda data: base64.b64encode(data).decode()
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write(ROWS_FLOOR_PAGE if bar else FLOOR_PAGE)
    with open(os.path.join(folder, "floor.js"), "w") as f:
        if bar:
            first, other = bar
            count = len(other) // (640 * 4)
            rows = title[first * 640 * 4:(first + count) * 640 * 4]
            f.write(ROWS_FLOOR_SCRIPT % (first, count, encoded(title), encoded(rows),
                                         encoded(other)))
        else:
            f.write(FLOOR_SCRIPT % encoded(title))
        if bell or bar:
            f.write(FLOOR_BELL_SCRIPT)
    return folder


# The renderer's thread that renders a running audio context, by the name chromium gives it.
AUDIO_THREAD = "AudioOutputDevi"


def cpu_parts(pid):
    """CPU seconds of the browser's processes and of each renderer's audio thread, keyed by
    (process, thread or 0), each with the part of the browser it counts for: the process's
    kind, a utility process by the service it runs."""
    parts = {}
    for p, (cpu, kind) in tree_cpu(pid).items():
        if kind == "utility":
            try:
                with open("/proc/%d/cmdline" % p, "rb") as f:
                    service = re.search(rb"--utility-sub-type=(\w+)", f.read())
            except OSError:
                continue
            kind = service.group(1).decode() + " service" if service else kind
        parts[(p, 0)] = (cpu, kind)
        if kind != "renderer":
            continue
        try:
            threads = os.listdir("/proc/%d/task" % p)
        except OSError:
            continue
        for t in threads:
            try:
                with open("/proc/%d/task/%s/stat" % (p, t)) as f:
                    name, fields = f.read().split("(", 1)[1].rsplit(")", 1)
            except OSError:
                continue
            if name == AUDIO_THREAD:
                fields = fields.split()
                parts[(p, int(t))] = ((int(fields[11]) + int(fields[12])) / TICKS,
                                      "renderer's audio thread")
    return parts


def open_and_settle(s, url, ready):
    """The page at `url` once `ready` holds, or a floor page (`ready` None) once loaded, and a
    second more for what its start left running."""
    if ready:
        s.open()
        s.page.wait_for(ready)
    else:
        s.page.send("Page.navigate", url=url)
        s.page.wait_for("document.readyState === 'complete'")
    time.sleep(1)


def escape_and_n(s, keys, spacing):
    """Escape and n in turn at the title's continue bar, `spacing` s apart."""
    for n in range(keys):
        s.key("esc" if n % 2 == 0 else "n")
        time.sleep(spacing)


def cpu_per_key(url, ready, width, height, keys=60, spacing=0.15):
    """The whole browser's CPU over `keys` keys at the title, `spacing` s apart, per key, and
    its parts ({part: ms}; the renderer's without its audio thread). Only processes alive all
    along count; an audio thread started meanwhile counts whole."""
    with Session(url, width, height) as s:
        open_and_settle(s, url, ready)
        before = cpu_parts(s.browser.process.pid)
        escape_and_n(s, keys, spacing)
        after = cpu_parts(s.browser.process.pid)
    parts = {}
    for (p, t), (cpu, part) in after.items():
        if (p, 0) not in before:
            continue
        used = (cpu - before.get((p, t), (0,))[0]) / keys * 1000
        parts[part] = parts.get(part, 0) + used
        if t:
            parts["renderer"] = parts.get("renderer", 0) - used
    return sum(parts.values()), parts


def page_layout(url, ready, width, height):
    """The size of the page's enlarged canvas and its box in CSS pixels, as an address's
    query for the floor page that redraws the prompt bar."""
    with Session(url, width, height) as s:
        s.open()
        s.page.wait_for(ready)
        return s.page.evaluate("""(() => {
            const c = document.getElementById("enlarged-picture"), r = c.getBoundingClientRect();
            return "?w=" + c.width + "&h=" + c.height + "&x=" + r.left + "&y=" + r.top +
                   "&bw=" + r.width + "&bh=" + r.height;
        })()""")


def cpu_per_key_rows(url, floors, title_hash, rounds):
    """The page's CPU per key beside each floor page in `floors` ({name: address}), all in
    the same interleaved rounds; an address that ends in "?" takes the page's layout at each
    size (page_layout)."""
    ready = "kvrTest.pictureHash() === %d" % title_hash
    for width, height in ((640, 480), (3840, 2160)):
        found = {name: [] for name in [None] + list(floors)}
        at = {name: address + page_layout(url, ready, width, height)[1:]
              if address.endswith("?") else address for name, address in floors.items()}
        for n in range(rounds):
            # Each round in the other order, so no page always comes first.
            runs = [(None, url, ready)] + [(name, address, None) for name, address in at.items()]
            for name, address, wait in (runs if n % 2 == 0 else runs[::-1]):
                found[name].append(cpu_per_key(address, wait, width, height))
        page = [total for total, _ in found[None]]
        for name in floors:
            floor = [total for total, _ in found[name]]
            ratio = statistics.median(page) / statistics.median(floor)
            print("browser CPU per key at %dx%d: %.1f ms [%.1f-%.1f], %s %.1f ms "
                  "[%.1f-%.1f], ratio %.2f (goal <= 2), %d rounds" %
                  (width, height, statistics.median(page), min(page), max(page), name,
                   statistics.median(floor), min(floor), max(floor), ratio, rounds))
        for name, runs in found.items():
            medians = {part: statistics.median(parts.get(part, 0) for _, parts in runs)
                       for part in {part for _, parts in runs for part in parts}}
            print("  where a key's CPU goes at %dx%d, %s (medians): %s" %
                  (width, height, name or "the page", ", ".join(
                      "%s %.2f ms" % (part, ms) for part, ms in
                      sorted(medians.items(), key=lambda item: -item[1]) if ms >= 0.05)))


# Each key's moment, and the moment each sound started on an audio context comes out of the
# output: the context's output timestamp maps its clock to the page's, and the sound's start
# (its `when`, or the clock's position if that has passed) is taken from a timestamp read
# once the output has reached it. It includes the context's output latency.
BELL_TIMES = """(() => {
    const keys = [], starts = [];
    window.kvrKeyTimes = keys;
    window.kvrSoundOut = starts;
    window.addEventListener("keydown", () => keys.push(performance.now()), true);
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function(when, ...rest) {
        const audio = this.context;
        const at = Math.max(when || 0, audio.currentTime);
        const sound = {called: performance.now(), out: null, base: audio.baseLatency,
                       output: audio.outputLatency};
        // On a context that has never run, a sound waits for the key that lets audio start.
        if (audio.currentTime > 0) starts.push(sound);
        const look = (tries) => {
            const stamp = audio.getOutputTimestamp();
            if (audio.state === "running" && stamp.contextTime >= at) {
                sound.out = stamp.performanceTime + (at - stamp.contextTime) * 1000;
            } else if (tries < 50) {
                setTimeout(() => look(tries + 1), 10);
            }
        };
        setTimeout(() => look(0), 20);
        return start.call(this, when, ...rest);
    };
})()"""


def key_to_bell(pages, width=640, height=480, keys=60, spacing=0.15):
    """For each page in `pages` ({name: (address, ready or None)}): Escape and n in turn at
    the title's continue bar, `spacing` s apart, and from each key to its bell coming out of
    the audio output (BELL_TIMES), once audio has started."""
    for name, (url, ready) in pages.items():
        with Session(url, width, height) as s:
            s.page.send("Page.addScriptToEvaluateOnNewDocument", source=BELL_TIMES)
            open_and_settle(s, url, ready)
            escape_and_n(s, keys, spacing)
            time.sleep(0.6)
            key_times = s.page.evaluate("kvrKeyTimes")
            sounds = s.page.evaluate("kvrSoundOut")
        delays = []
        for sound in sounds:
            before = [t for t in key_times if t <= sound["called"]]
            if sound["out"] is not None and before:
                delays.append(sound["out"] - before[-1])
        if not delays:
            print("key to the bell's start, %s: no bell heard" % name)
            continue
        print("key to the bell's start out of the output at %dx%d, %s: median %.1f ms, 95th "
              "percentile %.1f ms, at most %.1f ms over %d bells (the context's base latency "
              "%.1f ms, output latency %.1f ms)" %
              (width, height, name, statistics.median(delays), percentile(delays, 0.95),
               max(delays), len(delays), sounds[-1]["base"] * 1000,
               sounds[-1]["output"] * 1000))


# Every timer the page sets: what it asked for, when it was set and when it ran.
TIMER_RECORD = """(() => {
    const timers = [];
    window.kvrTimers = timers;
    const set = window.setTimeout;
    window.setTimeout = function(callback, ms, ...rest) {
        const timer = {asked: ms || 0, set: performance.now(), ran: null};
        timers.push(timer);
        return set.call(window, (...args) => {
            timer.ran = performance.now();
            return callback(...args);
        }, ms, ...rest);
    };
})()"""

# A moment at which the page's clock starts a millisecond: its own performance.now() and the
# milliseconds since midnight that the clock shows from then on.
CLOCK_EDGE = """(() => {
    const first = Date.now();
    let at, ms;
    do { ms = Date.now(); at = performance.now(); } while (ms === first);
    const now = new Date(ms);
    return {at: at, ms: ms - new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime()};
})()"""


def late_after_ticks(timers, edge):
    """For every tick of the page's clock (CLOCK_EDGE) that came while one of `timers` ran:
    how many ms after it the timer ran."""
    tick_ms = TICK * 1000
    late = []
    for t in timers:
        k = math.floor((edge["ms"] + t["set"] - edge["at"]) / tick_ms) + 1
        while edge["at"] + k * tick_ms - edge["ms"] <= t["ran"]:
            late.append(t["ran"] - (edge["at"] + k * tick_ms - edge["ms"]))
            k += 1
    return late


def wait_until_waiting(s, quiet=0.5, timeout=20):
    """Until the program waits for a key: no present for `quiet` s, the last timer a key wait."""
    end = time.monotonic() + timeout
    last, since = None, time.monotonic()
    while time.monotonic() < end:
        now = s.page.evaluate(
            "[kvrTest.presents.length, (kvrTimers[kvrTimers.length - 1] || {}).asked]")
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since > quiet and now[1] == 100:
            return
        time.sleep(0.05)
    raise RuntimeError("the program did not come to a key wait")


def pause_wakeups(url, rounds):
    """Key a at the vessel question `rounds` times: each time a pause of 0.5 s, a new picture,
    a pause of 1 s and the list built in ten pauses of one tick. From the page's timers: how
    late after each clock tick the page wakes while it pauses, how often it wakes, whether
    short timers are held to 4 ms; and the browser's CPU over the rounds."""
    with Session(url) as s:
        s.page.send("Page.addScriptToEvaluateOnNewDocument", source=TIMER_RECORD)
        s.open()
        for key in ("space", "o", "space"):
            wait_until_waiting(s)
            s.key(key)
        wait_until_waiting(s)
        first = s.page.evaluate("kvrTimers.length")
        started = time.monotonic()
        before = tree_cpu(s.browser.process.pid)
        for _ in range(rounds):
            s.key("a")
            time.sleep(0.3)
            wait_until_waiting(s, quiet=0.3)
        after = tree_cpu(s.browser.process.pid)
        seconds = time.monotonic() - started
        edge = s.page.evaluate(CLOCK_EDGE)
        timers = s.page.evaluate("kvrTimers.slice(%d).filter((t) => t.ran !== null)" % first)
    cpu = sum(c - before[p][0] for p, (c, _) in after.items() if p in before) / seconds
    # Sleeps inside the program's pauses: every timer but the key waits.
    sleeps = [t for t in timers if t["asked"] != 100]
    late = late_after_ticks(sleeps, edge)
    asleep = sum(t["ran"] - t["set"] for t in sleeps) / 1000
    short = [t["ran"] - t["set"] - t["asked"] for t in sleeps if t["asked"] < 4]
    return {"late": late, "wakeups": len(sleeps) / asleep, "per_tick": len(sleeps) / len(late),
            "cpu": cpu, "short": short}


def endless_pause(echo_url, seconds=10):
    """The key echo page in a pause that never ends (its key p): the whole browser's CPU, and
    how often the page's timers run, over `seconds`."""
    with Session(echo_url) as s:
        s.page.send("Page.addScriptToEvaluateOnNewDocument", source=TIMER_RECORD)
        s.open()
        s.key("p")
        time.sleep(1)
        first = s.page.evaluate("kvrTimers.filter((t) => t.ran !== null).length")
        used = cpu_over(s.browser.process.pid, seconds)
        ran = s.page.evaluate("kvrTimers.filter((t) => t.ran !== null).length") - first
    return sum(used.values()) / seconds * 100, ran / seconds


def endless_pause_rows(urls, rounds=3):
    """endless_pause of each key echo page in `urls` ({name: address}), interleaved."""
    found = {name: [] for name in urls}
    for n in range(rounds):
        order = list(urls.items())
        for name, url in (order if n % 2 == 0 else order[::-1]):
            found[name].append(endless_pause(url))
    for name, runs in found.items():
        cpu = [c for c, _ in runs]
        woken = [w for _, w in runs]
        print("a pause that never ends, %s: browser CPU %.2f %% of a core [%.2f-%.2f], the page "
              "woken %.1f times a second [%.1f-%.1f], %d rounds" %
              (name, statistics.median(cpu), min(cpu), max(cpu), statistics.median(woken),
               min(woken), max(woken), rounds))


def engine_endless_pause(echo, engine, seconds=8):
    """The key echo page's pause that never ends in another engine (tests/browser/engines):
    how often the page wakes and how late after each tick; the harness and the timer record
    go into a served copy, as the browser tests give the harness to these engines."""
    copy = tempfile.mkdtemp(prefix="kvr-echo-")
    shutil.copytree(echo, copy, dirs_exist_ok=True)
    with open(os.path.join(copy, "harness.js"), "w") as f:
        f.write(HARNESS + TIMER_RECORD + ";\n")
    path = os.path.join(copy, "index.html")
    with open(path, encoding="utf-8") as f:
        page = f.read()
    first = page.index("<script")
    with open(path, "w", encoding="utf-8") as f:
        f.write(page[:first] + '<script src="harness.js"></script>\n' + page[first:])
    server = serve.start(copy)
    s = engine(1024, 768)
    try:
        s.navigate("http://127.0.0.1:%d/" % server.server_address[1])
        s.wait_for("window.Module && Module.pressKey && document.readyState === 'complete'",
                   timeout=30)
        s.key("p")
        time.sleep(1)
        first = s.evaluate("kvrTimers.length")
        time.sleep(seconds)
        edge = s.evaluate(CLOCK_EDGE)
        timers = s.evaluate("kvrTimers.slice(%d).filter((t) => t.ran !== null)" % first)
    finally:
        s.close()
        server.shutdown()
        shutil.rmtree(copy)
    late = late_after_ticks(timers, edge)
    print("a pause that never ends in %s: the page woken %.1f times a second, %.2f ms after "
          "the tick (median), 95th percentile %.2f ms, over %d ticks" %
          (engine.__name__, len(timers) / seconds, statistics.median(late),
           percentile(late, 0.95), len(late)))


def pause_rows(urls, rounds=3, keys=10):
    """pause_wakeups of each page in `urls` ({name: address}), in interleaved rounds."""
    found = {name: [] for name in urls}
    for n in range(rounds):
        order = list(urls.items())
        for name, url in (order if n % 2 == 0 else order[::-1]):
            found[name].append(pause_wakeups(url, keys))
    for name, runs in found.items():
        late = sorted(x for r in runs for x in r["late"])
        short = [x for r in runs for x in r["short"]]
        wakeups = [r["wakeups"] for r in runs]
        per_tick = statistics.median(r["per_tick"] for r in runs)
        cpu = [r["cpu"] * 100 for r in runs]
        print("pauses, %s: woken %.2f ms after the tick (median), 95th percentile %.2f ms, at "
              "most %.2f ms, over %d ticks; %.1f wakeups a second asleep [%.1f-%.1f], %.2f a tick "
              "(goal: <= 1); %d timers under 4 ms, %s; browser CPU %.1f %% of a core [%.1f-%.1f], "
              "%d rounds" %
              (name, statistics.median(late), percentile(late, 0.95), late[-1], len(late),
               statistics.median(wakeups), min(wakeups), max(wakeups), per_tick, len(short),
               "ran %.1f ms longer than asked (median)" % statistics.median(short)
               if short else "none", statistics.median(cpu), min(cpu), max(cpu), rounds))


def progress(part):
    """A line before each long part, so that a run into a file shows where it is."""
    with open("/proc/loadavg") as load:
        print("-- %s (load average %s)" % (part, " ".join(load.read().split()[:3])), flush=True)


def main():
    site, twin_program = sys.argv[1:3]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    server = serve.start(site)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    title = Twin(twin_program).shots(["#title"])["title"][0]
    title_hash = fnv(title)
    # Escape at the title's continue bar changes its rows; n brings them back.
    bar = (317, Twin(twin_program).shots(["#title", "esc", "#bar"])["bar"][0][
        317 * 640 * 4:338 * 640 * 4])
    folders = []

    def served(folder, query=""):
        folders.append(folder)
        return "http://127.0.0.1:%d/%s" % (serve.start(folder).server_address[1], query)

    try:
        floor_url = served(floor_site(title))
        bell_floor_url = served(floor_site(title, bell=True))
        rows_floor_url = served(floor_site(title, bar=bar), "?")
        frame_floor_urls = [(name, served(frame_floor_site(factor)))
                            for name, factor in FRAME_FLOORS]
        # At 1280x960 and 3840x2160 the page's canvas is 1920x1050 and 4480x2450.
        same_canvas_floors = {
            size: {"floor page with the page's canvas (%dx%d)" % (640 * k, 350 * k):
                   served(frame_floor_site(k)),
                   "floor page with the page's canvas drawn by a worker":
                   served(frame_floor_site(k, worker=True))}
            for size, k in (((1280, 960), 3), ((3840, 2160), 7))}
        sizes(site)
        progress("navigation to the title")
        title_time(url, title_hash)
        title_time(url, title_hash, 6)
        progress("CPU at a waiting prompt")
        idle_cpu(url, title_hash)
        progress("CPU per key, %d rounds" % rounds)
        cpu_per_key_rows(url, {
            "floor page": floor_url,
            "floor page with a bell per key": bell_floor_url,
            "floor page with a bell that also enlarges the picture and redraws its bar per key":
                rows_floor_url}, title_hash, rounds)
        progress("key to bell")
        key_to_bell({"the page": (url, "kvrTest.pictureHash() === %d" % title_hash),
                     "floor page with a bell per key": (bell_floor_url, None)})
        progress("key to frame")
        for rate in (1, 4, 6):
            key_to_frame(url, title_hash, rate)
        progress("key to frame at two sizes beside the floor pages with the page's canvas, "
                 "%d rounds" % rounds)
        key_to_frame_at_sizes(url, title_hash, same_canvas_floors, 6, rounds)
        progress("key to frame beside the floor pages, %d rounds" % rounds)
        key_to_frame_floors(url, title_hash, {"floor page, " + name: address
                                              for name, address in frame_floor_urls}, 6, rounds)
        # Where a phone's browser composites on its GPU, the canvas is handed over without a
        # copy on the page's thread.
        key_to_frame_floors(url, title_hash, {"floor page, " + name: address
                                              for name, address in frame_floor_urls[-1:]}, 6,
                            rounds, gpu=True)
        progress("the first key to its frame")
        for width, height in ((1280, 960), (3840, 2160)):
            first_key_to_frame(url, title_hash, width, height)
        progress("pauses")
        pause_rows({"the page": url})
        echo_server = serve.start(os.path.join(site, os.pardir, "key-echo"))
        endless_pause_rows({"key echo page": "http://127.0.0.1:%d/" %
                            echo_server.server_address[1]})
        for engine in (engines.Firefox, engines.WebKit):
            engine_endless_pause(os.path.join(site, os.pardir, "key-echo"), engine)
    finally:
        for folder in folders:
            shutil.rmtree(folder)


if __name__ == "__main__":
    main()
