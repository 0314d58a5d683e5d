"""The web version in headless chromium: its picture against the scripted device's frames,
whole turns by key events, sound, keys, touch, offline use and a flood of input; in Firefox
ESR and WebKitGTK a turn tapped on the strip, the offline reload, the one-file page, and the
strip's rules (NAME_firefox, NAME_webkit: screen readers, the mouse's strip, Esc that asks
first, the practice lines). An exception, a console error or a policy violation in the page
fails a test.

Usage: /usr/bin/python3 run_tests.py SITE_DIR KEY_ECHO_DIR TWIN_PROGRAM [TEST...]
Runs the tests at the same time (KVR_BROWSER_JOBS at most), each in a process of its own.
Prints one line per test and a closing "N passed, N failed"; exits non-zero on a failure."""

import atexit
import base64
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts"))
import engines  # noqa: E402
import png  # noqa: E402
import serve_static as serve  # noqa: E402
import site_build  # noqa: E402
import unreliable_server  # noqa: E402
from chromium import ProtocolError  # noqa: E402
from session import HEIGHT, WIDTH, Session, Twin, fnv, tick_start_after  # noqa: E402


NOON = 12 * 3600
CLOSING_LINE = "Programm beendet"
ENGLISH_CLOSING_LINE = "Program ended"
RESTART = "Neu starten"


class Context:
    def __init__(self, site, key_echo, twin):
        self.site = site
        self.server = serve.start(site)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.echo_server = serve.start(key_echo)
        self.echo_url = "http://127.0.0.1:%d/" % self.echo_server.server_address[1]
        self.twin = Twin(twin)
        # The engine of a test that ctx.session serves: chromium unless the test is one of
        # those that in_engines makes for the others.
        self.engine = "chromium"
        self.served = {}

    def session(self, width, height, touch=False, scale=1, address=""):
        """A browser of the test's engine, its viewport width x height CSS px, with a touch
        screen or a mouse; its open() loads the page at `address` (such as "?lang=en")."""
        if self.engine == "chromium":
            return Session(self.url + address, width, height, mobile=touch, touch=touch,
                           scale=scale)
        # The copy first: a browser started before a copy that fails would outlive the test.
        url = self.served_url(touch and self.engine == "webkit") + address
        if self.engine == "firefox":
            s = engines.Firefox(width, height, scale, touch)
        else:
            s = engines.WebKit(width, height, scale)
        s.url = url
        return s

    def served_url(self, fake_coarse_pointer):
        """The address of a copy of the site for the other engines, made once per test."""
        if fake_coarse_pointer not in self.served:
            copy = engines.served_copy(self.site, fake_coarse_pointer)
            atexit.register(shutil.rmtree, copy, ignore_errors=True)
            server = serve.start(copy)
            self.served[fake_coarse_pointer] = "http://127.0.0.1:%d/" % server.server_address[1]
        return self.served[fake_coarse_pointer]

    def script(self, steps, twin=None):
        """Twin tokens with a shot before every key: [(key, time of day or None), ...]."""
        tokens = ["#s0"]
        for n, (key, clock) in enumerate(steps, 1):
            if clock is not None:
                tokens.append("@%.3f" % clock)
            tokens += [key, "#s%d" % n]
        return tokens, (twin or self.twin).shots(tokens)


def first_turn(ctx, scenario, silhouette="o"):
    """Steps up to the first picture of `scenario` at the continue bar."""
    start = tick_start_after(NOON + 100 * scenario)
    clock = ctx.twin.scenario_clock(scenario, start, "space", silhouette)
    return [("space", None), (silhouette, clock)]


def test_pictures(ctx):
    """The canvas equals the scripted device's frame at the title, the silhouette question and
    a first picture without and with silhouette."""
    for silhouette in "om":
        tokens, shots = ctx.script(first_turn(ctx, 11, silhouette))
        with Session(ctx.url) as s:
            s.open()
            s.play(tokens, shots)
            assert not s.errors(), s.errors()


# Scenario 17 (manoeuvring restricted, at anchor; two day shapes 6 and 1; fog signal 2): at
# every question a wrong answer, then the right one; the second shape wrong, then right.
TURN_17 = ["1", "3", "1", "4", "2", "6", "2", "1", "1", "2"]


def test_whole_turn(ctx):
    """Key a for another picture, a whole turn with wrong and right answers, the quit bar,
    n, and Escape and j, which end the program and leave the closing line."""
    steps = first_turn(ctx, 1) + [("space", None)]
    prefix = []
    for key, clock in steps:
        prefix += (["@%.3f" % clock] if clock else []) + [key]
    again = ctx.twin.scenario_clock(17, tick_start_after(NOON + 3000), *prefix, "a")
    steps += [("a", again)] + [(k, None) for k in TURN_17]
    steps += [("esc", None), ("n", None), ("esc", None)]
    tokens, shots = ctx.script(steps)
    with Session(ctx.url) as s:
        s.open()
        s.play(tokens, shots)
        s.key("j")
        s.page.wait_for("!document.getElementById('status-line').hidden", timeout=5)
        line = status_line(s)
        assert line == [CLOSING_LINE, RESTART], line
        assert s.page.evaluate("getComputedStyle(document.getElementById('enlarged-picture')).visibility"
                               " === 'hidden'"), "the picture stays after the end"
        # Nothing of the program runs any more: no picture, and keys are the browser's again.
        presents = s.page.evaluate("kvrTest.presents.length")
        s.key(" ")
        time.sleep(0.3)
        assert s.page.evaluate("kvrTest.presents.length") == presents
        assert not s.errors(), s.errors()
        # No dead end: the line's button starts the program again.
        start_again(s)
        s.wait_for_picture(shots["s0"][0], shots["s0"][1] + 5)


# The tick of the page's clock at each present. The page reads the time of day finer than the
# date's whole milliseconds (its last step of the date plus the time since), so a picture drawn
# just after a tick can show the date still before it: the probe reads the page's clock so.
PRESENT_TICKS = """(() => {
    window.presentTicks = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function(...args) {
        put.apply(this, args);
        const at = performance.now(), ms = Date.now(), step = Module.kvrDay;
        const since = step ? step.ms + at - step.at - ms : -1;
        const now = new Date(ms);
        const seconds = (now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds() +
                        (now.getMilliseconds() + Math.min(Math.max(since, 0), 0.999)) / 1000;
        presentTicks.push(Math.floor(seconds * 1193182 / 65536));
    };
})()"""


# The page's finer clock running ahead of the date, as the two clocks of a machine drift apart
# (and far more): the time of day must still never go back, or a pause would take the step
# back for midnight and end at once.
FAST_FINE_CLOCK = """(() => {
    const now = performance.now.bind(performance);
    performance.now = () => 20 * now();
})()"""


def test_pause_pace(ctx):
    """The vessel list builds up in ten pauses of 0.02 s, each ending at the next tick of the
    page's clock: its eleven pictures span ten ticks, not twenty as they would if a pause
    measured from the tick after it was asked for, nor fewer; also while the page's finer
    clock runs ahead of the date. A busy machine may wake the page late now and then, which
    makes a tick or two more."""
    steps = first_turn(ctx, 1)
    tokens, shots = ctx.script(steps + [("space", None)])
    for clocks, script in (("clocks alike", None), ("finer clock fast", FAST_FINE_CLOCK)):
        with Session(ctx.url) as s:
            if script:
                s.page.send("Page.addScriptToEvaluateOnNewDocument", source=script)
            s.open()
            s.play(tokens[:tokens.index("#s%d" % len(steps)) + 1], shots)
            s.page.evaluate(PRESENT_TICKS)
            s.key("space")
            frame, settle, _ = shots["s%d" % (len(steps) + 1)]
            s.wait_for_picture(frame, settle + 5)
            ticks = s.page.evaluate("presentTicks")
            print("     %s: the list's pictures at ticks %s" %
                  (clocks, [t - ticks[0] for t in ticks]))
            assert len(ticks) >= 11, (clocks, ticks)
            assert 10 <= ticks[-1] - ticks[0] <= 13, (clocks, ticks)
            assert not s.errors(), s.errors()


PERIOD = 2048 / 1193182


def test_sound(ctx):
    """The tones and bells the page plays: 900 Hz for 66 periods, 165 Hz for 264, bells on
    their own; one tone rendered offline has its frequency and length."""
    steps = first_turn(ctx, 1) + [("space", None), ("2", None), ("1", None)]
    tokens, shots = ctx.script(steps)
    with Session(ctx.url) as s:
        s.open()
        s.play(tokens, shots)
        time.sleep(0.6)
        sounds = s.page.evaluate("""kvrTest.sounds.map((s) => {
            const data = s.source.buffer.getChannelData(0);
            let crossings = 0;
            for (let i = 1; i < data.length; ++i) if (data[i - 1] <= 0 && data[i] > 0) ++crossings;
            return {when: Math.max(s.when, s.now), duration: s.duration, stoppedAt: s.stoppedAt,
                    frequency: crossings / s.duration};
        })""")
        kinds = []
        for sound in sounds:
            if abs(sound["duration"] - 0.1) < 1e-3:
                kinds.append("bell")
            elif abs(sound["duration"] - 66 * PERIOD) < 1e-4:
                assert abs(sound["frequency"] - 900) < 15, sound
                kinds.append("right")
            elif abs(sound["duration"] - 264 * PERIOD) < 1e-4:
                assert abs(sound["frequency"] - 165) < 5, sound
                kinds.append("wrong")
            else:
                raise AssertionError("unexpected sound %r" % sound)
        # The title's bell comes before the first key lets audio start, so it is skipped; then
        # the silhouette question, the continue bar, the vessel question, the wrong and the
        # right answer and the state question.
        assert kinds == ["bell", "bell", "bell", "wrong", "right", "bell"], kinds
        # None overlaps the next: a tone that comes during a bell cuts it off, the bell fading
        # out over the tone's first millisecond.
        for before, after in zip(sounds, sounds[1:]):
            end = before["when"] + before["duration"]
            if before["stoppedAt"] is not None:
                end = min(end, before["stoppedAt"] - 0.001)
            assert after["when"] >= end - 1e-6, (before, after)
        # Every bell plays the one kept buffer; one rendered afresh (at the state question x is
        # ignored with a bell) has the same samples.
        kept = s.page.evaluate("""(() => {
            const bells = kvrTest.sounds.filter((s) => Math.abs(s.duration - 0.1) < 1e-3);
            return bells.every((s) => s.source.buffer === bells[0].source.buffer);
        })()""")
        assert kept, sounds
        s.page.evaluate("window.kvrKeptBell = Module.kvrBell.buffer; Module.kvrBell = null")
        count = s.page.evaluate("kvrTest.sounds.length")
        s.key("x")
        s.page.wait_for("kvrTest.sounds.length > %d" % count, timeout=3)
        fresh = s.page.evaluate("""(() => {
            const kept = kvrKeptBell.getChannelData(0);
            const buffer = kvrTest.sounds[kvrTest.sounds.length - 1].source.buffer;
            const fresh = buffer.getChannelData(0);
            let differ = 0, peak = 0;
            for (let i = 0; i < fresh.length; ++i) {
                if (fresh[i] !== kept[i]) ++differ;
                peak = Math.max(peak, Math.abs(fresh[i]));
            }
            return {renewed: buffer !== kvrKeptBell, length: fresh.length - kept.length,
                    differ: differ, peak: peak};
        })()""")
        assert fresh == dict(fresh, renewed=True, length=0, differ=0), fresh
        assert fresh["peak"] > 0.1, fresh
        offline = s.page.send("Runtime.evaluate", returnByValue=True, awaitPromise=True,
                              expression=OFFLINE_RENDER)["result"]["value"]
        assert abs(offline["seconds"] - 264 * PERIOD) < 0.002, offline
        assert abs(offline["frequency"] - 165) < 3, offline
        assert not s.errors(), s.errors()


def test_signal(ctx):
    """A signal is played in pieces on the audio clock, each right after the one before and
    rendered ahead while the program waits; heard together they are a 300 Hz blast of 0.75 s
    with soft edges, a silence and a bell stroke ringing until the end, with no seam (one
    falls inside the blast). The next
    key fades a signal out and none of its pieces starts after it."""
    with Session(ctx.echo_url) as s:
        s.open()
        s.key("x")  # lets audio start
        s.page.wait_for("Module.kvrAudio && Module.kvrAudio.state === 'running'", timeout=5)
        s.key("s")
        # Until the whole signal has been made and played on the audio clock, which a busy
        # machine can hold behind the wall clock.
        s.page.wait_for("""(() => {
            const all = kvrTest.sounds;
            const length = all.reduce((sum, p) => sum + p.duration, 0);
            const end = all.reduce((last, p) => Math.max(last, p.when + p.duration), 0);
            return Math.abs(length - 3.5) < 1e-6 && Module.kvrAudio.currentTime >= end;
        })()""", timeout=30)
        pieces = s.page.evaluate("""kvrTest.sounds.map((s) => ({when: s.when, now: s.now,
            duration: s.duration, rate: s.source.buffer.sampleRate}))""")
        heard = s.page.send("Runtime.evaluate", returnByValue=True, awaitPromise=True,
                            expression=SIGNAL_RENDER)["result"]["value"]
        before = s.page.evaluate("kvrTest.sounds.length")
        s.key("s")
        s.page.wait_for("kvrTest.sounds.length > %d" % before)
        time.sleep(0.4)
        # The cut is timed on the audio clock as the key is sent.
        key = s.page.evaluate("Module.kvrAudio.currentTime")
        s.key("x")
        time.sleep(0.3)
        cut = s.page.evaluate("""(() => {
            const all = kvrTest.sounds.slice(%d);
            return {pieces: all.length, started: all[0].when < %r,
                    first: all[0].stoppedAt - %r,
                    later: all.slice(1).every((p) => p.stoppedAt !== null && p.stoppedAt <= p.when),
                    made_after: all.filter((p) => p.now > %r + 0.1).length};
        })()""" % (before, key, key, key))
        assert not s.errors(), s.errors()
    rate = pieces[0]["rate"]
    print("     %d pieces; %r; cut %r" % (len(pieces), heard, cut))
    assert abs(sum(p["duration"] for p in pieces) - 3.5) < 1e-6, pieces
    at = pieces[0]["when"]
    for piece in pieces:
        assert abs(piece["when"] - at) * rate < 1e-3, pieces
        at += piece["duration"]
    # Later pieces were made while the earlier ones played.
    assert pieces[-1]["now"] > pieces[0]["when"] + 0.5, pieces
    assert abs(heard["blast"] - 300) < 3, heard
    assert heard["edge"] < 0.03 and heard["full"] > 0.25, heard
    assert heard["gap"] == 0 and heard["stroke"] > 0.15 and heard["end"] < 0.01, heard
    assert heard["seam"] < 1.5, heard
    # Cut by the key once it sounded; what was still to come never starts.
    assert cut["started"] and abs(cut["first"]) < 0.15, cut
    assert cut["later"] and cut["made_after"] == 0, cut


# The signal's pieces played again at their places in an offline context: its parts, and the
# largest step between two samples at a join against the largest near it.
SIGNAL_RENDER = """(async () => {
    // A copy: the offline sources' starts are recorded too.
    const pieces = kvrTest.sounds.slice();
    const rate = pieces[0].source.buffer.sampleRate;
    const length = pieces.reduce((n, p) => n + p.source.buffer.length, 0);
    const context = new OfflineAudioContext(1, length, rate);
    const joins = [];
    let offset = 0;
    for (const p of pieces) {
        const source = context.createBufferSource();
        source.buffer = p.source.buffer;
        source.connect(context.destination);
        source.start(offset / rate);
        offset += p.source.buffer.length;
        joins.push(offset);
    }
    const data = (await context.startRendering()).getChannelData(0);
    const at = (t) => Math.round(t * rate);
    const peak = (a, b) => { let m = 0; for (let i = a; i < b; ++i) m = Math.max(m, Math.abs(data[i])); return m; };
    const step = (i) => Math.abs(data[i] - data[i - 1]);
    let seam = 0;
    for (const j of joins.slice(0, -1)) {
        let near = 1e-9;
        for (let i = j - 50; i < j + 50; ++i) if (i !== j) near = Math.max(near, step(i));
        seam = Math.max(seam, step(j) / near);
    }
    let crossings = 0;
    for (let i = 1; i < at(0.75); ++i) if (data[i - 1] <= 0 && data[i] > 0) ++crossings;
    return {blast: crossings / 0.75, edge: peak(0, at(0.001)), full: peak(at(0.1), at(0.65)),
            gap: peak(at(0.75), at(0.95)), stroke: peak(at(0.95), at(0.96)),
            end: peak(at(3.499), at(3.5)), seam: seam};
})()"""


OFFLINE_RENDER = """(async () => {
    const played = kvrTest.sounds.find((s) => Math.abs(s.duration - 0.1) > 1e-3);
    const rate = 44100;
    const context = new OfflineAudioContext(1, Math.ceil(rate * 0.6), rate);
    const source = context.createBufferSource();
    source.buffer = played.source.buffer;
    source.connect(context.destination);
    source.start(0.05);
    const data = (await context.startRendering()).getChannelData(0);
    let first = -1, last = -1, crossings = 0;
    for (let i = 0; i < data.length; ++i) {
        if (Math.abs(data[i]) > 0.01) { if (first < 0) first = i; last = i; }
        if (i > 0 && data[i - 1] <= 0 && data[i] > 0) ++crossings;
    }
    const seconds = (last - first + 1) / rate;
    return {seconds: seconds, frequency: crossings / seconds};
})()"""

# Browser key events and the key strings a program gets from them ("" for none); Ctrl
# combinations stay the browser's.
KEY_TABLE = [
    ("Escape", 0, "1b"), ("Enter", 0, "0d"), (" ", 0, "20"), ("7", 0, "37"), ("0", 0, "30"),
    ("j", 0, "6a"), ("J", 0, "4a"), ("\u00e4", 0, "84"), ("\u00f6", 0, "94"),
    ("\u00df", 0, "e1"), ("F1", 0, "00 3b"), ("F10", 0, "00 44"), ("ArrowUp", 0, "00 48"),
    ("ArrowLeft", 0, "00 4b"), ("ArrowRight", 0, "00 4d"), ("ArrowDown", 0, "00 50"),
    ("Home", 0, "00 47"), ("PageDown", 0, "00 51"), ("Delete", 0, "00 53"),
    ("Backspace", 0, "08"), ("Tab", 0, "09"), ("d", 2, ""), ("Shift", 0, ""),
]


def test_keys(ctx):
    """Each key event gives the program the desktop's key string, and exactly the keys it
    takes are kept from the browser."""
    with Session(ctx.echo_url) as s:
        s.open()
        s.page.evaluate("""window.prevented = [];
            window.addEventListener('keydown', (e) => prevented.push(e.defaultPrevented))""")
        for key, modifiers, _ in KEY_TABLE:
            s.key(key, modifiers)
        s.page.wait_for("prevented.length === %d" % len(KEY_TABLE))
        time.sleep(0.2)
        lines = s.page.evaluate("window.keyLines || []")
        prevented = s.page.evaluate("prevented")
    want = ["key " + strings for _, _, strings in KEY_TABLE if strings]
    assert lines == want, list(zip(lines, want))
    for (key, _, strings), taken in zip(KEY_TABLE, prevented):
        assert taken == bool(strings), (key, taken)


def test_held_keys(ctx):
    """A wrong digit held for three seconds at the vessel question, then the right one, is
    taken soon after the wrong one is let go; a key held where it is ignored rings no more
    than a bell behind the one sounding once let go."""
    steps = first_turn(ctx, 1) + [("space", None)]
    tokens, shots = ctx.script(steps + [("2", None), ("1", None)])
    with Session(ctx.url) as s:
        s.open()
        s.play(tokens[:tokens.index("#s%d" % len(steps)) + 1], shots)
        s.hold("2", 3)
        let_go = time.monotonic()
        s.key("1")
        frame = shots["s%d" % (len(steps) + 2)][0]
        s.wait_for_picture(frame, 10)
        taken = time.monotonic() - let_go
        print("     the right digit taken %.2f s after the wrong one was let go" % taken)
        assert taken < 4, taken
        # At the state question x is ignored with a bell.
        bells_before = s.page.evaluate("kvrTest.sounds.length")
        s.hold("x", 3)
        ahead = s.page.evaluate("""(() => {
            const now = kvrTest.sounds[0].source.context.currentTime;
            return Math.max(...kvrTest.sounds.map((s) => Math.max(s.when, s.now) + s.duration))
                - now;
        })()""")
        bells = s.page.evaluate("kvrTest.sounds.length") - bells_before
        print("     %d bells for x held 3 s, the last ending %.2f s after it was let go" %
              (bells, ahead))
        assert ahead < 0.4, ahead
        assert not s.errors(), s.errors()


def test_audio_rests(ctx):
    """Half a second after the last sound the audio context rests, as the desktop closes its
    sound device; the next sound wakes it, scheduled on the context's clock at once, so it
    starts the moment the context runs, in full; then it rests again."""
    steps = first_turn(ctx, 1) + [("space", None)]
    tokens, shots = ctx.script(steps + [("2", None)])
    with Session(ctx.url) as s:
        s.open()
        s.play(tokens[:tokens.index("#s%d" % len(steps)) + 1], shots)
        resting = "Module.kvrAudio.state === 'suspended' && Module.kvrAudioResting"
        s.page.wait_for(resting, timeout=3)
        s.page.evaluate("""window.kvrStates = [];
            Module.kvrAudio.onstatechange = () =>
                kvrStates.push([Module.kvrAudio.state, performance.now()]);""")
        sounds = s.page.evaluate("kvrTest.sounds.length")
        s.key("2")  # a wrong answer: the low tone
        s.page.wait_for("Module.kvrAudio.state === 'running'", timeout=3)
        woken = s.page.evaluate("""(() => {
            const key = kvrTest.keys[kvrTest.keys.length - 1].at;
            const sound = kvrTest.sounds[%d];
            const running = kvrStates.find((change) => change[0] === 'running');
            return {ahead: sound.when - sound.now, running: running[1] - key,
                    seconds: sound.duration, stopped: sound.stoppedAt};
        })()""" % sounds)
        print("     the first tone after a rest: scheduled %.1f ms ahead of the clock, the "
              "context running %.1f ms after the key" % (woken["ahead"] * 1000, woken["running"]))
        assert woken["ahead"] <= 0.001 and woken["stopped"] is None, woken
        assert abs(woken["seconds"] - 264 * PERIOD) < 0.001, woken
        s.page.wait_for(resting, timeout=3)
        assert not s.errors(), s.errors()


def picture_rect(s):
    return s.page.evaluate("""(() => {
        const r = document.getElementById('enlarged-picture').getBoundingClientRect();
        const k = document.getElementById('key-strip').getBoundingClientRect();
        return {x: r.left, y: r.top, w: r.width, h: r.height, vw: innerWidth, vh: innerHeight,
                strip: !document.getElementById('key-strip').hidden,
                sx: k.left, sy: k.top, sw: k.width, sh: k.height};
    })()""")


def assert_whole(r):
    assert r["x"] >= 0 and r["y"] >= 0, r
    assert r["x"] + r["w"] <= r["vw"] + 0.5 and r["y"] + r["h"] <= r["vh"] + 0.5, r
    assert abs(r["w"] / r["h"] - 4 / 3) < 0.01, r
    if r["strip"]:
        overlaps = (r["x"] < r["sx"] + r["sw"] and r["sx"] < r["x"] + r["w"] and
                    r["y"] < r["sy"] + r["sh"] and r["sy"] < r["y"] + r["h"])
        assert not overlaps, r


# Where the enlarged canvas does not hold the picture (RGBA bytes) enlarged without blending:
# the first (x, y) at the centre of whose enlarged pixel the picture's pixel is not; null if
# none. Given the picture, the canvas's context and its width.
FIRST_DIFFERENCE = """((picture, context, width) => {
    const k = width / 640;
    for (let y = 0; y < 350; y++) {
        const row = context.getImageData(0, y * k + (k >> 1), width, 1).data;
        for (let x = 0; x < 640; x++) {
            const at = (x * k + (k >> 1)) * 4, from = (y * 640 + x) * 4;
            for (let c = 0; c < 3; c++) {
                if (row[at + c] !== picture[from + c]) return [x, y];
            }
        }
    }
    return null;
})"""

# The same, drawn here: the enlarged canvas after the next animation frame.
ENLARGED_HERE_DIFFERS = """new Promise((done) => requestAnimationFrame(() => {
    const picture = document.getElementById('program-picture').getContext('2d')
        .getImageData(0, 0, 640, 350).data;
    const shown = document.getElementById('enlarged-picture');
    done(%s(picture, shown.getContext('2d'), shown.width));
}))""" % FIRST_DIFFERENCE


def enlarged_differs(s, worker_draws=True, timeout=5):
    """FIRST_DIFFERENCE of the page's enlarged canvas: drawn by the page's worker (as chromium
    lets it, once the worker's canvas has taken the page's place) it is read in the worker once
    its rows are in; else in the page."""
    if not worker_draws:
        assert not s.page.evaluate(CANVAS_HANDED_OVER)
        return s.page.evaluate(ENLARGED_HERE_DIFFERS, True)
    s.page.wait_for(CANVAS_HANDED_OVER, timeout)
    workers = s.page.workers()
    assert len(workers) == 1, workers
    picture = s.page.evaluate("kvrTest.pictureBase64()")
    check = "%s(Uint8ClampedArray.from(atob(%s), (c) => c.charCodeAt(0)), shownContext, " \
        "shown.width)" % (FIRST_DIFFERENCE, json.dumps(picture))
    end = time.monotonic() + timeout
    while True:
        found = s.page.evaluate_in(workers[0], check)
        if found is None or time.monotonic() > end:
            return found
        time.sleep(0.05)


def shown_size(s):
    return s.page.evaluate("[document.getElementById('enlarged-picture').width, "
                           "document.getElementById('enlarged-picture').height]")


def test_large_outputs(ctx):
    """The enlarged canvas grows with the output up to the largest every browser draws, and
    no further: a vast window keeps a canvas of 5120 x 2800 and the whole picture at 4:3."""
    for width, height, scale, size in ((1280, 960, 1, [1920, 1050]),
                                       (1920, 1080, 2, [4480, 2450]),
                                       (2000, 1500, 4, [5120, 2800])):
        tokens, shots = ctx.script([])
        with Session(ctx.url, width, height, scale=scale) as s:
            s.open()
            s.play(tokens, shots)
            # The canvas a worker draws takes its size with the worker's first frame.
            try:
                s.page.wait_for("(c => c.width === %d && c.height === %d)("
                                "document.getElementById('enlarged-picture'))" % tuple(size))
            except TimeoutError:
                raise AssertionError((width, height, scale, shown_size(s))) from None
            assert_whole(picture_rect(s))
            assert enlarged_differs(s) is None, (width, height, scale)
            assert not s.errors(), s.errors()


def test_partial_redraws(ctx):
    """Keys that change a few rows redraw only those in the enlarged canvas, which still
    holds the whole picture exactly, at a small and a large output."""
    steps = [("esc", None), ("n", None), ("esc", None), ("n", None)]
    for width, height, scale in ((640, 480, 1), (1920, 1080, 2)):
        tokens, shots = ctx.script(steps)
        with Session(ctx.url, width, height, scale=scale) as s:
            s.open()
            for n, (key, _) in enumerate(steps):
                s.wait_for_picture(shots["s%d" % n][0], 10)
                assert enlarged_differs(s) is None, (width, n)
                s.key(key)
            s.wait_for_picture(shots["s%d" % len(steps)][0], 10)
            assert enlarged_differs(s) is None, (width, "last")
            assert not s.errors(), s.errors()


# Browsers in which no worker draws the picture: one without OffscreenCanvas for a page's
# canvas, and one whose worker's script does not load.
NO_DRAWING_WORKER = {
    "no canvas for a worker": "delete HTMLCanvasElement.prototype.transferControlToOffscreen;",
    "a worker that does not load":
        "(() => { const Made = Worker; window.Worker = function () { "
        "return new Made('no-such-worker.js'); }; })();",
}


def test_page_draws_without_worker(ctx):
    """Where no worker can draw the enlarged picture, the page draws it itself, as exactly,
    the changed rows at each key."""
    steps = [("esc", None), ("n", None)]
    tokens, shots = ctx.script(steps)
    for name, script in NO_DRAWING_WORKER.items():
        with Session(ctx.url, 640, 480) as s:
            s.page.send("Page.addScriptToEvaluateOnNewDocument", source=script)
            s.open()
            for n, (key, _) in enumerate(steps):
                s.wait_for_picture(shots["s%d" % n][0], 10)
                assert enlarged_differs(s, worker_draws=False) is None, (name, n)
                s.key(key)
            s.wait_for_picture(shots["s%d" % len(steps)][0], 10)
            assert enlarged_differs(s, worker_draws=False) is None, (name, "last")
            assert s.page.workers() == [], name
            errors = [e for e in s.errors() if "no-such-worker.js" not in e]
            assert not errors, (name, errors)


STRIP = """(() => {
    const keys = {"Leertaste": " ", "Esc": "Escape"};
    const buttons = [...document.querySelectorAll('#choices button')];
    return [document.getElementById('question-text').textContent,
            document.getElementById('result').textContent,
            buttons.map((b) => {
                const label = b.querySelector('.key').textContent;
                return [keys[label] || label, b.querySelector('.meaning').textContent];
            })];
})()"""


def strip_choices(s):
    question, result, keys = s.page.evaluate(STRIP)
    return question, result, [tuple(k) for k in keys]


def wait_for_strip(s, choices, timeout=5):
    end = time.monotonic() + timeout
    while strip_choices(s) != choices:
        if time.monotonic() > end:
            raise AssertionError("the strip shows %r, not %r" % (strip_choices(s), choices))
        time.sleep(0.02)


def tap_at(s, x, y):
    s.tap_at(x, y)


def tap(s, key):
    """Taps the strip's button of `key` (as the key events name it)."""
    centre = s.page.evaluate("""(() => {
        const label = {" ": "Leertaste", "Escape": "Esc"}[%r] || %r;
        const b = [...document.querySelectorAll('#key-strip button')]
            .find((b) => b.querySelector('.key') &&
                         b.querySelector('.key').textContent === label);
        b.scrollIntoView({block: 'nearest'});
        const r = b.getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
    })()""" % (key, key))
    tap_at(s, *centre)


def click(s, key):
    """Clicks the strip's button of `key` with the mouse."""
    x, y = s.page.evaluate("""(() => {
        const label = {" ": "Leertaste", "Escape": "Esc"}[%r] || %r;
        const b = [...document.querySelectorAll('#key-strip button')]
            .find((b) => b.querySelector('.key') &&
                         b.querySelector('.key').textContent === label);
        const r = b.getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
    })()""" % (key, key))
    s.click_at(x, y)


# The words a choice's button shows: its whole words, or short ones where those do not fit;
# none for a drawing.
SHOWN_LABEL = """((b) => [...b.querySelectorAll('.meaning, .brief')].find((m) => {
    const style = getComputedStyle(m);
    return style.display !== 'none' && style.position !== 'absolute';
}))"""

# Each label whole and in legible type on a finger-sized button inside the strip.
LEGIBLE = """(() => {
    const strip = document.getElementById('key-strip').getBoundingClientRect();
    const shown = SHOWN;
    return [...document.querySelectorAll('#key-strip button')].filter((b) => b.querySelector('.key'))
        .filter((b) => shown(b))
        .map((b) => {
            const r = b.getBoundingClientRect();
            const m = shown(b);
            const bad = [];
            if (parseFloat(getComputedStyle(m).fontSize) < 16) bad.push('small');
            if (r.height < 44) bad.push('low');
            if (m.scrollWidth > m.clientWidth + 1 || b.scrollHeight > b.clientHeight + 1)
                bad.push('cut');
            if (r.left < strip.left || r.right > strip.right + 0.5) bad.push('outside');
            return bad.length ? m.textContent + ': ' + bad.join(' ') : '';
        }).filter((t) => t);
})()""".replace("SHOWN", SHOWN_LABEL)

TOUCH_KEYS = {"space": " ", "esc": "Escape"}

# The parts each day-signal button draws, from the top, "+" before a group beside the first,
# and whether the drawing is large enough to tell them apart.
SHAPES = """(() => [...document.querySelectorAll('#choices button')].map((b) => {
    const svg = b.querySelector('svg.shape');
    if (!svg) return [b.querySelector('.key').textContent, null];
    const parts = [...svg.querySelectorAll('.part')];
    const named = [];
    parts.forEach((p, i) => {
        if (i > 0 && p.getBoundingClientRect().left >= parts[i - 1].getBoundingClientRect().right)
            named.push('+');
        named.push(p.getAttribute('class').replace('part ', ''));
    });
    const r = svg.getBoundingClientRect();
    return [b.querySelector('.key').textContent, named, r.height >= 20 && r.width >= 10];
}))()"""
DAY_SHAPES = [["1", ["ball"], True], ["2", ["ball", "ball"], True],
              ["3", ["ball", "ball", "ball"], True], ["4", ["diamond"], True],
              ["5", ["cylinder"], True], ["6", ["ball", "diamond", "ball"], True],
              ["7", ["cones"], True], ["8", ["cones", "+", "cone-up"], True], ["0", None],
              ["Esc", None]]
DAY_QUESTIONS = ("Welches Tagsignal?", "Which shape?")


def test_touch(ctx):
    """On a phone a whole turn is played by tapping the strip, which offers exactly the keys of
    each moment with their meanings, legibly; upright the picture takes the whole width at the
    top, lying the whole height, and stays whole at 4:3."""
    steps = first_turn(ctx, 17) + [("space", None)] + [(k, None) for k in TURN_17]
    tokens, shots = ctx.script(steps)
    with Session(ctx.url, 360, 640, mobile=True, touch=True, scale=2) as s:
        s.open()
        r = picture_rect(s)
        assert r["strip"], r
        assert_whole(r)
        assert r["w"] == 360 and r["y"] == 0, r
        tap_through(s, tokens, shots)
        s.page.send("Emulation.setDeviceMetricsOverride", width=640, height=360,
                    deviceScaleFactor=2, mobile=True)
        time.sleep(0.3)
        r = picture_rect(s)
        assert_whole(r)
        assert r["h"] == 360 and r["x"] == 0, r
        assert not s.page.evaluate(LEGIBLE), s.page.evaluate(LEGIBLE)
        assert not s.errors(), s.errors()


def test_mouse_strip(ctx):
    """A window with a mouse has the strip where there is room for it beside or below the
    picture, which keeps the size the whole window gives it, and only there: each page loaded
    at its size, in one browser. A click on the strip answers as a key does; the keyboard still
    does too."""
    sizes = [(1920, 1080, "beside"), (1366, 768, "beside"), (1024, 1024, "below"),
             (1280, 1024, None), (1280, 960, None), (800, 600, None)]
    with ctx.session(*sizes[0][:2]) as s:
        for width, height, where in sizes:
            s.resize(width, height)
            s.open()
            r = picture_rect(s)
            assert r["strip"] == (where is not None), (width, height, r)
            assert_whole(r)
            assert min(r["w"], r["h"] * 4 / 3) >= min(width, height * 4 / 3) - 1, r
            if not where:
                continue
            if where == "beside":
                assert r["sx"] >= r["x"] + r["w"] and r["sh"] == height, (width, height, r)
            else:
                assert r["sy"] >= r["y"] + r["h"] and r["sw"] == width, (width, height, r)
            assert not s.page.evaluate(LEGIBLE), s.page.evaluate(LEGIBLE)
            wait_for_question(s, "Weiter?")
            click(s, " ")
            wait_for_question(s, "Bilder ohne oder mit Silhouette?")
            s.key("o")
            wait_for_question(s, "Weiter?")


# Whether every choice is in sight, on a finger's target, in legible type and whole, and the
# page's own controls too, in one row, or in the menu its button opens: what is wrong, as text.
IN_SIGHT = """((least) => {
    const bad = [];
    const shown = SHOWN;
    const inside = (r) => r.left >= -0.5 && r.top >= -0.5 && r.right <= innerWidth + 0.5 &&
        r.bottom <= innerHeight + 0.5;
    for (const b of document.querySelectorAll('#choices button')) {
        const r = b.getBoundingClientRect();
        const name = b.textContent;
        if (!inside(r)) bad.push(name + ': out of sight');
        if (r.height < least - 0.5) bad.push(name + ': ' + r.height + ' px high');
        const m = shown(b) || b.querySelector('.key');
        if (parseFloat(getComputedStyle(m).fontSize) < 16) bad.push(name + ': small');
        if (b.scrollHeight > b.clientHeight + 1 || m.scrollWidth > m.clientWidth + 1)
            bad.push(name + ': cut');
    }
    const choices = document.getElementById('choices');
    if (choices.scrollHeight > choices.clientHeight + 1) bad.push('choices scroll');
    if (choices.classList.contains('anywhere')) bad.push('words broken');
    const head = document.getElementById('strip-head');
    const row = head.getBoundingClientRect();
    if (!inside(row)) bad.push('controls out of sight');
    const target = (t, where) => {
        const r = t.getBoundingClientRect();
        if (r.width < 44 - 0.5 || r.height < 44 - 0.5)
            bad.push(where + ' ' + t.textContent + ': ' + r.width + 'x' + r.height);
        if (parseFloat(getComputedStyle(t).fontSize) < 16 && t.textContent.trim())
            bad.push(where + ' ' + t.textContent + ': small');
        if (!inside(r)) bad.push(where + ' ' + t.textContent + ': out of sight');
        return r;
    };
    const controls = 'button, a, label, #editions span';
    const menu = document.getElementById('strip-menu');
    for (const t of head.querySelectorAll(controls)) {
        if (t.closest('[hidden]') || (t.closest('#strip-controls') && !menu.hidden)) continue;
        const r = target(t, 'row');
        if (Math.abs(r.top + r.height / 2 - (row.top + row.height / 2)) > 1)
            bad.push(t.textContent + ': not in the row');
    }
    if (!menu.hidden) {
        // Folded: the menu opens with every control in sight, and closes again.
        menu.click();
        const folded = document.getElementById('strip-controls').querySelectorAll(controls);
        if (!folded.length) bad.push('menu empty');
        for (const t of folded) target(t, 'menu');
        menu.click();
        if (document.getElementById('strip-controls').getBoundingClientRect().height)
            bad.push('menu stays open');
    }
    return bad;
})""".replace("SHOWN", SHOWN_LABEL)

# Phones upright and lying and a tablet, with the least row each must give a finger.
SIGHT_SIZES = [(320, 568, 32), (360, 640, 44), (390, 844, 44), (412, 915, 44), (844, 390, 44),
               (768, 1024, 44)]
# Each run: the address's options, and the scenario whose turn is answered by trying every key
# in turn (the twin finds its clock), none for the clock's own. Scenario 17 asks for two day
# signals and a fog signal; a fishing vessel at rest in 10 asks for the further possibility.
SIGHT_RUNS = [([], 17), (["practice"], 10), (["all-sides"], None)]
SIGHT_QUESTIONS = {
    "de": {"Weiter?", "Programm beenden?", "Bilder ohne oder mit Silhouette?",
           "Welches Fahrzeug?", "Welcher Zustand?", "Weitere M\u00f6glichkeit?",
           "Welches Tagsignal?", "Und das zweite Tagsignal?", "Welches Nebelsignal?",
           "N\u00e4chstes Fahrzeug?", "Von wo sehen Sie das Fahrzeug?"},
    "en": {"Continue?", "Quit the program?", "Pictures without or with silhouette?",
           "Which vessel?", "Which state?", "Another possibility?", "Which shape?",
           "And the second shape?", "Which sound signal?", "Next vessel?",
           "From where do you see her?"},
}


def sight_run(ctx, lang, options, scenario, check):
    """Plays one turn by trying every key of each question in turn, from the title with the
    quit bar on the way; `check(s, question)` at every wait. The questions seen."""
    address = "&".join(options + (["lang=" + lang] if lang == "en" else []))
    twin = ctx.twin.with_options(*options)
    if lang == "en":
        twin = twin.english()
    without = "n" if lang == "en" else "o"
    seen = []
    with Session(ctx.url + ("?" + address if address else ""), 360, 640, mobile=True,
                 touch=True, scale=2) as s:
        s.open()
        s.page.evaluate(RECORD_CHOICES)
        # The title's choices came before the recording began; the strip shows them.
        s.page.wait_for("document.getElementById('question-text').textContent !== ''")
        title = s.page.evaluate("document.getElementById('question-text').textContent")
        check(s, title)
        seen.append(title)

        def press(key, clock=None):
            count = s.page.evaluate("window.offered.length")
            if clock is not None:
                s.set_clock_at_next_key(clock)
            s.key(key)
            try:
                s.page.wait_for("window.offered.length > %d" % count, timeout=3)
            except Exception:
                return None  # a shape already given only beeps
            last = s.page.evaluate("window.offered[window.offered.length - 1]")
            check(s, last["question"])
            seen.append(last["question"])
            return last

        press("esc")
        last = press("n")
        if scenario is not None:
            last = press("space")
            start = tick_start_after(NOON + 4000)
            last = press(without, twin.scenario_clock(scenario, start, "space", without))
        tried = set()
        for _ in range(80):
            if last["question"] in ("N\u00e4chstes Fahrzeug?", "Next vessel?"):
                return seen
            keys = [k["key"] for k in last["keys"] if k["key"] not in ("Escape", "a")]
            untried = [k for k in keys if (last["question"], k) not in tried] or keys
            tried.add((last["question"], untried[0]))
            last = press(untried[0]) or last
        raise AssertionError("the turn never ended: %s" % seen)


def test_every_choice_in_sight(ctx):
    """At every question of a whole turn with wrong answers, in practice mode and seen from
    every side, and at the bars, in both editions, every choice of the moment is in sight
    without scrolling on small and large phones upright, a phone lying and a tablet: rows a
    finger's high (32 px on the smallest phone), labels of 16 px and whole; the page's own
    controls finger-sized in one row in sight, or in the menu its button opens there; the
    picture whole beside or above the strip."""
    for lang in ("de", "en"):
        seen = set()

        def all_in_sight(s, question):
            for width, height, least in SIGHT_SIZES:
                s.page.send("Emulation.setDeviceMetricsOverride", width=width,
                            height=height, deviceScaleFactor=2, mobile=True)
                s.page.wait_for("innerWidth === %d && innerHeight === %d" % (width, height))
                s.page.evaluate("new Promise((r) => requestAnimationFrame(() => r()))", True)
                bad = s.page.evaluate("%s(%d)" % (IN_SIGHT, least))
                assert not bad, (question, width, height, bad)
                assert_whole(picture_rect(s))
            s.page.send("Emulation.setDeviceMetricsOverride", width=360, height=640,
                        deviceScaleFactor=2, mobile=True)

        for options, scenario in SIGHT_RUNS:
            questions = sight_run(ctx, lang, options, scenario, all_in_sight)
            print("     %s %s: %d waits" % (lang, options, len(questions)))
            seen.update(questions)
        assert seen >= SIGHT_QUESTIONS[lang], SIGHT_QUESTIONS[lang] - seen


def test_controls(ctx):
    """The page's own controls, practice mode's too, in both editions, on the phones and the
    tablet of the layout test and beside or below a desktop's picture: finger-sized, in 16 px
    type, in one row in sight or in the menu its button opens, beside the title's choices in
    sight; each page loaded at its size."""
    for touch, sizes in ((True, SIGHT_SIZES), (False, [(1366, 768, 44), (1024, 1024, 44)])):
        with ctx.session(*sizes[0][:2], touch=touch, scale=2 if touch else 1) as s:
            for address in ("", "?practice", "?practice&lang=en"):
                for width, height, least in sizes:
                    s.resize(width, height)
                    s.open(s.url + address)
                    s.page.wait_for("document.querySelectorAll('#choices button').length === 2")
                    bad = s.page.evaluate("%s(%d)" % (IN_SIGHT, least))
                    assert not bad, (address, width, height, bad)


def test_smaller_picture(ctx):
    """Where the choices do not fit below a phone's picture, the picture is drawn one whole
    factor smaller, each of its rows whole device pixels high and exactly the program's; the
    phone keeps that, so that on the next start the picture is that size from the title on."""
    shown = """(() => {
        const c = document.getElementById('enlarged-picture');
        return [c.width, c.height, c.getBoundingClientRect().width,
                c.getBoundingClientRect().height];
    })()"""
    with ctx.session(320, 568, touch=True, scale=2) as s:
        s.open()
        wait_for_question(s, "Weiter?")
        assert s.page.evaluate(shown) == [1280, 700, 320, 240], s.page.evaluate(shown)
        to_first_picture(s)
        s.page.wait_for("document.getElementById('enlarged-picture').width === 640")
        assert s.page.evaluate(shown) == [640, 350, 233.5, 175], s.page.evaluate(shown)
        assert_whole(picture_rect(s))
        assert enlarged_differs(s) is None
        s.open()
        wait_for_question(s, "Weiter?")
        assert s.page.evaluate(shown) == [640, 350, 233.5, 175], s.page.evaluate(shown)


def centre_of(s, selector):
    return s.page.evaluate("""(() => {
        const r = document.querySelector(%s).getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
    })()""" % json.dumps(selector))


MENU_OPEN = """(() => {
    const r = document.getElementById('strip-controls').getBoundingClientRect();
    return document.getElementById('strip-menu').getAttribute('aria-expanded') === 'true' &&
        r.height > 0 && r.bottom <= innerHeight;
})()"""


def test_menu_by_finger(ctx):
    """On a narrow phone the page's controls fold behind the menu button: a tap opens it, a
    tap elsewhere closes it, and a link in it leads to the other edition with the mode kept."""
    with ctx.session(360, 640, touch=True, scale=2, address="?practice") as s:
        s.open()
        s.page.wait_for("document.querySelectorAll('#choices button').length === 2")
        assert not s.page.evaluate(MENU_OPEN)
        s.tap_at(*centre_of(s, "#strip-menu"))
        s.page.wait_for(MENU_OPEN, timeout=3)
        s.tap_at(*centre_of(s, "#question-text"))
        s.page.wait_for("!(%s)" % MENU_OPEN, timeout=3)
        s.tap_at(*centre_of(s, "#strip-menu"))
        s.page.wait_for(MENU_OPEN, timeout=3)
        s.tap_at(*centre_of(s, "#editions a"))
        s.page.wait_for("document.documentElement && document.documentElement.lang === 'en' "
                        "&& /^[?]practice=?&lang=en$/.test(location.search)", timeout=10)
        s.page.wait_for("window.Module && Module.pressKey && document.readyState === 'complete'")
        assert s.page.evaluate("document.querySelector('#switches input').checked")


BUTTON = """(() => {
    const b = document.getElementById('full-screen');
    const r = b.getBoundingClientRect();
    const style = getComputedStyle(b);
    return {x: r.left, y: r.top, w: r.width, h: r.height, shown: !b.hidden &&
            style.display !== 'none' && style.opacity === '1' && style.pointerEvents !== 'none',
            colour: style.color, background: style.backgroundColor,
            border: style.borderTopColor};
})()"""


def luminance(css):
    channels = [int(v) / 255 for v in css[css.index("(") + 1:css.index(")")].split(",")[:3]]
    linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def overlaps(a, b):
    return a["x"] < b["x"] + b["w"] and b["x"] < a["x"] + a["w"] and \
        a["y"] < b["y"] + b["h"] and b["y"] < a["y"] + a["h"]


def check_button(s, shown=True):
    b = s.page.evaluate(BUTTON)
    r = picture_rect(s)
    if shown:
        assert b["shown"], b
        assert b["w"] >= 44 and b["h"] >= 44, b
        assert contrast(b["colour"], b["background"]) >= 3, b
        assert contrast(b["border"], "rgb(0, 0, 0)") >= 3, b
        assert not overlaps(b, r), (b, r)
        assert b["x"] >= 0 and b["y"] >= 0 and b["x"] + b["w"] <= r["vw"] and \
            b["y"] + b["h"] <= r["vh"], (b, r)
    else:
        assert not b["shown"], b
    return b


def test_full_screen_button(ctx):
    """The full-screen button is a finger wide, stands out, and never covers the picture: in the
    strip on a phone, upright and lying, in the bar beside a desktop's picture, and over a 4:3
    window's picture only while the mouse moves; without the browser's full screen there is
    none."""
    with Session(ctx.url, 360, 640, mobile=True, touch=True, scale=2) as s:
        s.open()
        check_button(s)
        s.page.send("Emulation.setDeviceMetricsOverride", width=640, height=360,
                    deviceScaleFactor=2, mobile=True)
        time.sleep(0.3)
        check_button(s)
    with Session(ctx.url, 1920, 1080) as s:
        s.open()
        check_button(s)
    with Session(ctx.url, 800, 600) as s:
        s.open()
        check_button(s, shown=False)
        s.page.send("Input.dispatchMouseEvent", type="mouseMoved", x=300, y=200)
        s.page.wait_for("getComputedStyle(document.getElementById('full-screen')).opacity === '1'",
                        timeout=2)
        b = s.page.evaluate(BUTTON)
        assert b["w"] >= 44 and contrast(b["colour"], b["background"]) >= 3, b
        s.page.wait_for("getComputedStyle(document.getElementById('full-screen')).opacity === '0'",
                        timeout=4)
        assert not s.errors(), s.errors()
    with Session(ctx.url, 360, 640, mobile=True, touch=True) as s:
        s.page.send("Page.addScriptToEvaluateOnNewDocument", source="""
            for (const name of ['fullscreenEnabled', 'webkitFullscreenEnabled'])
                Object.defineProperty(Document.prototype, name, {get: () => false});""")
        s.open()
        check_button(s, shown=False)


def test_safe_areas(ctx):
    """Under a notch and above a home bar, upright and lying, the picture, the strip and the
    full-screen button keep out of the insets."""
    for width, height, insets in [(390, 844, (47, 0, 34, 0)), (844, 390, (0, 47, 21, 47))]:
        with Session(ctx.url, width, height, mobile=True, touch=True, scale=3) as s:
            top, right, bottom, left = insets
            s.page.send("Emulation.setSafeAreaInsetsOverride",
                        insets={"top": top, "right": right, "bottom": bottom, "left": left})
            s.open()
            r = picture_rect(s)
            b = check_button(s)
            for box in ({"x": r["x"], "y": r["y"], "w": r["w"], "h": r["h"]},
                        {"x": r["sx"], "y": r["sy"], "w": r["sw"], "h": r["sh"]}, b):
                assert box["x"] >= left and box["y"] >= top, (box, insets)
                assert box["x"] + box["w"] <= width - right + 0.5, (box, insets)
                assert box["y"] + box["h"] <= height - bottom + 0.5, (box, insets)
            assert not s.errors(), s.errors()


def tap_any(s, fraction):
    """Taps one of the strip's answers (not Esc), chosen by a fraction in [0, 1)."""
    centre = s.page.evaluate("""(() => {
        const all = [...document.querySelectorAll('#choices button:not(.end-key)')];
        if (!all.length) return null;
        const b = all[Math.floor(%r * all.length)];
        b.scrollIntoView({block: 'nearest'});
        const r = b.getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
    })()""" % fraction)
    if centre:
        tap_at(s, *centre)


def test_screen_reader(ctx):
    """A screen reader hears the question, every choice and, after an answer, the judgement,
    at each key wait, from a live region; every choice is a button named by its key and
    meaning; the page can be zoomed."""
    steps = first_turn(ctx, 17) + [("space", None), ("1", None), ("3", None)]
    tokens, shots = ctx.script(steps)
    with ctx.session(360, 640, touch=True) as s:
        s.open()
        viewport = s.page.evaluate("document.querySelector('meta[name=viewport]').content")
        assert "user-scalable" not in viewport and "maximum-scale" not in viewport, viewport
        live = s.page.evaluate("[document.getElementById('announcement').getAttribute('aria-live'),"
                               " document.getElementById('announcement').getAttribute('aria-atomic')]")
        assert live == ["polite", "true"], live
        labels = {" ": "Leertaste", "Escape": "Esc"}

        def reads_out(choices):
            question, result, keys = choices
            wanted = ". ".join(p for p in [result, question, ", ".join(
                "%s %s" % (labels.get(k, k), m) for k, m in keys)] if p)
            s.page.wait_for("document.getElementById('announcement').textContent === %r" % wanted,
                            timeout=5)
            names = ["%s %s" % (labels.get(k, k), m) for k, m in keys]
            assert not s.unnamed_buttons(names), s.unnamed_buttons(names)

        s.play(tokens, shots, at_wait=reads_out)
        assert "richtig: " in s.page.evaluate("document.getElementById('announcement').textContent")
        assert not s.errors(), s.errors()


def test_end_asks_first(ctx):
    """On the strip, Esc at a question, where the program ends at once, asks first and ends
    only when the learner confirms; at the bars, where the program asks itself, it goes to the
    program at once; the keyboard's Esc stays the program's own. The page describes itself in
    its edition."""
    tokens, shots = ctx.script(first_turn(ctx, 1))
    with ctx.session(360, 640, touch=True, scale=2) as s:
        s.open()
        assert s.page.evaluate("document.querySelector('meta[name=description]').content")\
            .startswith("Lichter, Tagsignale und Nebelsignale")
        s.play(tokens, shots)
        s.page.evaluate("(window.asked = [], window.confirm = (q) => (asked.push(q), false))")
        tap(s, "Escape")
        wait_for_question(s, "Programm beenden?")
        tap(s, "n")
        wait_for_question(s, "Weiter?")
        tap(s, " ")
        wait_for_question(s, "Welches Fahrzeug?")
        assert s.page.evaluate("asked") == [], s.page.evaluate("asked")
        tap(s, "Escape")
        time.sleep(0.5)
        assert s.page.evaluate("asked") == ["Das Programm beenden?"], s.page.evaluate("asked")
        assert status_line(s) is None
        wait_for_question(s, "Welches Fahrzeug?")
        s.page.evaluate("window.confirm = (q) => (asked.push(q), true)")
        tap(s, "Escape")
        s.page.wait_for("!document.getElementById('status-line').hidden", timeout=5)
        assert status_line(s) == [CLOSING_LINE, RESTART], status_line(s)
        # The same turn again: the keyboard's Esc at the question ends at once, asking nothing.
        s.open()
        s.play(tokens, shots)
        s.page.evaluate("(window.asked = [], window.confirm = (q) => (asked.push(q), false))")
        s.key("space")
        wait_for_question(s, "Welches Fahrzeug?")
        s.key("esc")
        s.page.wait_for("!document.getElementById('status-line').hidden", timeout=5)
        assert status_line(s) == [CLOSING_LINE, RESTART], status_line(s)
        assert s.page.evaluate("asked") == [], s.page.evaluate("asked")
        assert not s.errors(), s.errors()
    with ctx.session(1280, 960, address="?lang=en") as s:
        s.open()
        assert s.page.evaluate("document.querySelector('meta[name=description]').content")\
            .startswith("Practise the lights, shapes and sound signals")


def test_first_tap_sounds(ctx):
    """Audio, which the browser allows only after a gesture, starts at the first tap on a touch
    screen, on the picture as on the strip, and the bell of the question it brings sounds."""
    for where in ("picture", "strip"):
        with Session(ctx.url, 360, 640, mobile=True, touch=True, scale=2) as s:
            s.open()
            s.page.wait_for("Module.kvrAudio && Module.kvrAudio.state === 'suspended'")
            if where == "picture":
                tap_at(s, 180, 100)
            else:
                tap(s, " ")
            s.page.wait_for("Module.kvrAudio.state === 'running'", timeout=3)
            if where == "strip":
                s.page.wait_for("kvrTest.sounds.length > 0", timeout=5)
            assert not s.errors(), s.errors()
def worker_build(folder):
    """The build name and file names the stamped worker in `folder` holds."""
    with open(os.path.join(folder, "service-worker.js")) as f:
        worker = f.read()
    return (re.search(r'\nconst build = "([0-9a-f]+)";', worker).group(1),
            re.findall(r'\n  "([^"]+)": "[0-9a-f]{64}",', worker))


def cached_builds(s):
    """{cache name: number of files} of the caches of builds."""
    return s.page.evaluate("""caches.keys().then((names) => Promise.all(names.filter(
        (name) => name.startsWith('kvr-trainer-')).map(
        (name) => caches.open(name).then((c) => c.keys()).then((k) => [name, k.length]))))
        .then(Object.fromEntries)""", await_promise=True)


def wait_installed(s, folder, timeout=15):
    """Waits until the worker controls the page and its cache holds exactly the whole build
    of `folder`."""
    build, names = worker_build(folder)
    want = {"kvr-trainer-" + build: len(names)}
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if s.page.evaluate("navigator.serviceWorker.controller !== null") and \
                cached_builds(s) == want:
            return
        time.sleep(0.1)
    workers = s.page.evaluate("""navigator.serviceWorker.getRegistration().then((r) =>
        ["installing", "waiting", "active"].map((w) => r[w] && w + " " + r[w].state))""",
                              await_promise=True)
    raise AssertionError("cache %s, not %s; workers %s" % (cached_builds(s), want, workers))


def seconds_to_picture(s, frame, timeout=15):
    """Navigates to the page again; the seconds until it shows `frame`."""
    started = time.monotonic()
    s.page.send("Page.navigate", url=s.url)
    want = fnv(frame)
    while time.monotonic() - started < timeout:
        try:
            if s.page.evaluate("window.kvrTest && kvrTest.pictureHash()") == want:
                return time.monotonic() - started
        except ProtocolError:
            pass  # between two documents
        time.sleep(0.02)
    raise AssertionError("no such picture within %d s" % timeout)


def tap_through(s, tokens, shots):
    """Plays the twin's tokens by tapping the strip, on a phone of 360 x 640 at least; at
    every wait the picture is the twin's and the strip offers the twin's choices, legibly and
    all in sight."""
    def strip_offers(choices):
        wait_for_strip(s, choices)
        assert not s.page.evaluate(LEGIBLE), s.page.evaluate(LEGIBLE)
        bad = s.page.evaluate("%s(44)" % IN_SIGHT)
        assert not bad, (choices[0], bad)
        if choices[0] in DAY_QUESTIONS:
            assert s.page.evaluate(SHAPES) == DAY_SHAPES, s.page.evaluate(SHAPES)
            # A screen reader names each drawing by its words, as the strip's other buttons.
            names = ["%s %s" % ("Esc" if key == "Escape" else key, meaning)
                     for key, meaning in choices[2]]
            assert not s.unnamed_buttons(names), s.unnamed_buttons(names)

    s.play(tokens, shots, press=lambda token: tap(s, TOUCH_KEYS.get(token, token)),
           at_wait=strip_offers)


def in_other_engine(ctx, start, fake_coarse_pointer):
    """A whole turn tapped on the strip (sound from the first tap where the engine has a
    touch screen), the offline reload, the one-file page's title, and no error or policy
    violation, in an engine over WebDriver."""
    site = engines.served_copy(ctx.site, fake_coarse_pointer)
    server = serve.start(site)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    steps = first_turn(ctx, 17) + [("space", None)] + [(k, None) for k in TURN_17]
    tokens, shots = ctx.script(steps)
    try:
        with start() as s:
            s.open(url)
            touch = s.pointer == "touch"
            if touch:
                # A first tap on the picture, where nothing but the page listens, starts audio.
                s.wait_for("Module.kvrAudio && Module.kvrAudio.state === 'suspended'")
                s.tap_at(100, 100)
                s.wait_for("Module.kvrAudio.state === 'running'", timeout=3)
            tap_through(s, tokens, shots)
            s.wait_for("navigator.serviceWorker.controller !== null || "
                       "(navigator.serviceWorker.ready.then(() => location.reload()), false)",
                       timeout=20)
            # Every file cached, the harness too, which only a controlled page asks the
            # service worker for.
            s.open(url)
            s.wait_for("caches.keys().then((names) => caches.open(names.find((n) => "
                       "n.startsWith('kvr-trainer-')))).then((c) => c.keys()).then((k) => "
                       "window.cached = k.map((r) => r.url)), window.cached && "
                       "window.cached.length >= 10 && "
                       "window.cached.some((u) => u.endsWith('/harness.js'))", timeout=20)
            server.shutdown()
            server.server_close()
            s.open(url)
            s.wait_for_picture(shots["s0"][0], shots["s0"][1] + 10)
        with start() as s:
            s.open("file://" + os.path.join(site, "kvr-trainer.html"))
            s.wait_for_picture(shots["s0"][0], shots["s0"][1] + 10)
    finally:
        shutil.rmtree(site, ignore_errors=True)


def test_firefox(ctx):
    in_other_engine(ctx, lambda: engines.Firefox(360, 640, 2), False)


def engine_screenshot(s):
    """The engine's screenshot, PNG bytes."""
    if isinstance(s, engines.Firefox):
        data = s.send("browsingContext.captureScreenshot", context=s.context)["data"]
    else:
        data = s.call("GET", s.session + "/screenshot")
    return base64.b64decode(data)


def settled_screenshot(s, timeout=10):
    """The engine's screenshot once two in a row, 0.3 s apart, are the same."""
    end = time.monotonic() + timeout
    last = engine_screenshot(s)
    while True:
        time.sleep(0.3)
        shot = engine_screenshot(s)
        if shot == last or time.monotonic() > end:
            return shot
        last = shot


# The boxes of the page's own controls, which lie over the picture's corners, in CSS px.
CONTROL_BOXES = """[...document.querySelectorAll(
    '#switches, #editions, #full-screen, #key-strip, #status-line')]
    .map((e) => e.getBoundingClientRect())
    .filter((r) => r.width && r.height)
    .map((r) => [r.left, r.top, r.right, r.bottom])"""


CANVAS_HANDED_OVER = """(() => {
    try { document.getElementById('enlarged-picture').getContext('2d'); }
    catch (error) { return true; }
    return false; })()"""


def differing_pixels(shot, other, boxes):
    """The (x, y) at which two screenshots differ outside `boxes` (each grown by a pixel: the
    engines blend the edges of controls over a canvas a worker draws a little otherwise)."""
    width, height, bpp, rows = png.pixels(shot)
    other_size = png.pixels(other)
    assert other_size[:3] == (width, height, bpp), other_size[:3]
    found = []
    for y in range(height):
        if rows[y] == other_size[3][y]:
            continue
        for x in range(width):
            at = x * bpp
            if rows[y][at:at + bpp] != other_size[3][y][at:at + bpp] and not any(
                    left - 1 <= x < right + 1 and top - 1 <= y < bottom + 1
                    for left, top, right, bottom in boxes):
                found.append((x, y))
    return found


def test_worker_picture_in_engines(ctx):
    """In Firefox and WebKit too a worker draws the enlarged picture, and the window shows
    what the page's own drawing shows there, pixel for pixel but for the edges of the page's
    controls that lie over it: at the title and after Escape."""
    steps = [("esc", None)]
    tokens, shots = ctx.script(steps)
    sites = []
    for worker in (True, False):
        site = engines.served_copy(ctx.site)
        if not worker:
            with open(os.path.join(site, "harness.js"), "a") as f:
                f.write(NO_DRAWING_WORKER["no canvas for a worker"] + "\n")
            site_build.stamp(site)
        sites.append((worker, site, serve.start(site)))
    try:
        for make in (lambda: engines.Firefox(800, 600), lambda: engines.WebKit(800, 600)):
            seen = {}
            with make() as s:
                name = type(s).__name__
                for worker, _, server in sites:
                    s.open("http://127.0.0.1:%d/" % server.server_address[1])
                    s.wait_for_picture(shots["s0"][0], 10)
                    # The page hands the canvas over once its worker has started.
                    end = time.monotonic() + 10
                    while s.evaluate(CANVAS_HANDED_OVER) != worker and time.monotonic() < end:
                        time.sleep(0.05)
                    assert s.evaluate(CANVAS_HANDED_OVER) == worker, (name, worker)
                    for n, (key, _) in enumerate(steps + [(None, None)]):
                        s.wait_for_picture(shots["s%d" % n][0], 10)
                        # The worker's frame follows the present soon after.
                        seen.setdefault(n, []).append(
                            (settled_screenshot(s), s.evaluate(CONTROL_BOXES)))
                        if key:
                            s.key(key)
                    assert not s.errors(), (name, s.errors())
            for n, ((by_worker, boxes), (by_page, page_boxes)) in seen.items():
                assert boxes == page_boxes, (name, n, boxes, page_boxes)
                differ = differing_pixels(by_worker, by_page, boxes)
                if differ:
                    kept = tempfile.mkdtemp(prefix="kvr-worker-picture-")
                    for what, shot in (("worker", by_worker), ("page", by_page)):
                        with open(os.path.join(kept, "%s-%d-%s.png" % (name, n, what)),
                                  "wb") as f:
                            f.write(shot)
                    raise AssertionError("%s, step %d: %d pixels differ, the first at %s (%s)"
                                         % (name, n, len(differ), differ[0], kept))
    finally:
        for _, site, server in sites:
            server.shutdown()
            server.server_close()
            shutil.rmtree(site, ignore_errors=True)


def test_webkit(ctx):
    in_other_engine(ctx, lambda: engines.WebKit(360, 640, 2), True)


STATUS_LINE = """(() => {
    const line = document.getElementById('status-line');
    const button = document.getElementById('restart');
    return line.hidden ? null : [line.firstChild.textContent, !button.hidden && button.textContent];
})()"""


def status_line(s):
    """The page's status line as [its text, the restart button's label or False], or None
    while the line is hidden."""
    return s.page.evaluate(STATUS_LINE)


def wait_across_loads(s, expression, timeout, what):
    """Waits until the expression is true in the page, also while it loads anew."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            if s.page.evaluate(expression):
                return
        except ProtocolError:
            pass  # between two documents
        time.sleep(0.05)
    raise AssertionError((what, status_line(s)))


def start_again(s):
    """Taps the status line's restart button."""
    box = s.page.evaluate("""(() => {
        const r = document.getElementById('restart').getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2, r.width, r.height];
    })()""")
    assert box[2] >= 44 and box[3] >= 44, box
    for kind in ("mousePressed", "mouseReleased"):
        s.page.send("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1], button="left",
                    clickCount=1)


# A script put into the page that makes the first present after the first key throw, once per
# tab, as a browser that fails to draw would.
THROW_ONCE = """(() => {
    if (sessionStorage.getItem('kvr-thrown')) return;
    let armed = false;
    window.addEventListener('keydown', () => { armed = true; }, true);
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function(...args) {
        if (armed) {
            sessionStorage.setItem('kvr-thrown', '1');
            throw new Error('no drawing');
        }
        return put.apply(this, args);
    };
})();"""


def test_status_lines(ctx):
    """The page says what holds it back or went wrong, each time with a button that starts
    again and plays once the cause is gone: while the module loads, after 10 s without it, a
    module or script the host does not give, a module cut short, a failure after the start."""
    tokens, shots = ctx.script([])
    title = shots["s0"][0]
    loading, slow = "Lade \u2026", "Das Programm kommt nicht an: das Netz antwortet nicht."
    network = "Das Programm lie\u00df sich nicht laden: keine Verbindung zum Netz oder zur Seite."
    damaged = "Eine Datei des Programms ist besch\u00e4digt."
    failed = "Programmfehler \u2013 das Programm ist abgebrochen."
    cases = [
        ({"kvr-trainer.wasm": "stall"}, [[loading, False], [slow, RESTART]]),
        ({"kvr-trainer.wasm": 404}, [[network, RESTART]]),
        ({"kvr-trainer.js": 404}, [[network, RESTART]]),
        ({"kvr-trainer.wasm": "truncate"}, [[damaged, RESTART]]),
        ("throw", [[failed, RESTART]]),
    ]
    for fault, lines in cases:
        server, faults = unreliable_server.start(ctx.site)
        try:
            with Session("http://127.0.0.1:%d/" % server.server_address[1]) as s:
                if fault == "throw":
                    s.page.send("Page.addScriptToEvaluateOnNewDocument", source=THROW_ONCE)
                    s.open()
                    s.wait_for_picture(title, shots["s0"][1] + 5)
                    s.key(" ")
                else:
                    faults.files = fault
                    s.page.send("Page.navigate", url=s.url)
                for line in lines:
                    shown = json.dumps(line, ensure_ascii=False, separators=(",", ":"))
                    wait_across_loads(s, "!!document.getElementById('restart') && "
                                      "JSON.stringify(%s) === %r" % (STATUS_LINE, shown),
                                      15, (fault, line))
                faults.files = {}
                start_again(s)
                wait_across_loads(s, "window.kvrTest && kvrTest.pictureHash() === %d" % fnv(title),
                                  10, fault)
                assert status_line(s) is None, (fault, status_line(s))
                # The failure's own messages went with the page that failed; the new one has
                # none.
                s.page.pump(0.2)
                cleared = [n for n, e in enumerate(s.page.events)
                           if e["method"] == "Runtime.executionContextsCleared"]
                del s.page.events[:cleared[-1] + 1]
        finally:
            unreliable_server.stop(server)


def cut_off(s, server):
    """The site's server gone and the page's network cut."""
    server.shutdown()
    server.server_close()
    s.page.send("Network.enable")
    s.page.send("Network.emulateNetworkConditions", offline=True, latency=0,
                downloadThroughput=-1, uploadThroughput=-1)


def test_offline(ctx):
    """After one visit, with the server gone and the network cut, a reload reaches the title
    and plays a turn."""
    server = serve.start(ctx.site)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    steps = first_turn(ctx, 1) + [("space", None)] + [(k, None) for k in "1101"]
    tokens, shots = ctx.script(steps)
    with Session(url) as s:
        s.open()
        wait_installed(s, ctx.site)
        cut_off(s, server)
        s.open()
        s.play(tokens, shots)
        assert not s.errors(), s.errors()


def test_cache_wins(ctx):
    """Once visited, the page starts from its cache within 3 s whatever the server does: a
    network that takes connections and never answers, error answers for everything, files
    cut short."""
    tokens, shots = ctx.script([])
    title = shots["s0"][0]
    for fault in ["stall", 404, 500, 503, "truncate"]:
        server, faults = unreliable_server.start(ctx.site)
        try:
            with Session("http://127.0.0.1:%d/" % server.server_address[1]) as s:
                s.open()
                wait_installed(s, ctx.site)
                faults.mode = fault
                seconds = seconds_to_picture(s, title)
                print("     %s: the title after %.2f s" % (fault, seconds))
                assert seconds < 3, (fault, seconds)
                assert not s.errors(), (fault, s.errors())
        finally:
            unreliable_server.stop(server)


def make_second_build(site, folder):
    """A copy of the build in `site` in which every program file differs, each marked as the
    second build, with its worker stamped anew."""
    shutil.copytree(site, folder)

    def edit(name, change):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(change(data))

    edit("index.html", lambda d: d.replace(b'<html lang="de">', b'<html lang="de" data-build="2">'))
    edit("page.js", lambda d: d + b"\nwindow.kvrSecondPage = true;\n")
    edit("page.css", lambda d: d + b"\n/* second build */\n")
    edit("kvr-trainer.js", lambda d: d + b"\nwindow.kvrSecondModule = true;\n")
    # A custom section at the end of the module: the same program, other bytes.
    name, payload = b"second-build", b"2"
    section = bytes([len(name)]) + name + payload
    edit("kvr-trainer.wasm", lambda d: d + bytes([0, len(section)]) + section)
    site_build.stamp(folder)


def builds_run(s, folders):
    """Which build each file of the running page came from: 1 or 2 per marker, and for the
    module the build whose bytes the worker gives this page."""
    marks = s.page.evaluate("""[document.documentElement.dataset.build === '2' ? 2 : 1,
        window.kvrSecondPage ? 2 : 1, window.kvrSecondModule ? 2 : 1]""")
    size = s.page.evaluate("fetch('kvr-trainer.wasm').then((r) => r.arrayBuffer())"
                           ".then((b) => b.byteLength)", await_promise=True)
    sizes = [os.path.getsize(os.path.join(f, "kvr-trainer.wasm")) for f in folders]
    return marks + [sizes.index(size) + 1]


def test_new_build_whole(ctx):
    """A new build that does not arrive whole (a module that fails, is cut short, or is
    still the old one on a half-deployed host) leaves the old build running whole and no half
    copy behind; once the host serves it whole, the next starts run the new build whole."""
    tokens, shots = ctx.script([])
    title = shots["s0"][0]
    # The first build a month old, so that a browser would keep its files for days, were the
    # worker to let it.
    first = os.path.join(tempfile.mkdtemp(prefix="kvr-site-"), "site")
    shutil.copytree(ctx.site, first)
    month_ago = time.time() - 30 * 86400
    for name in os.listdir(first):
        os.utime(os.path.join(first, name), (month_ago, month_ago))
    second = os.path.join(tempfile.mkdtemp(prefix="kvr-site-"), "site")
    make_second_build(ctx.site, second)
    folders = [first, second]
    try:
        for fault in [503, "truncate", first]:
            what = fault if fault != first else "the old module"
            server, faults = unreliable_server.start(first)
            try:
                with Session("http://127.0.0.1:%d/" % server.server_address[1]) as s:
                    s.open()
                    wait_installed(s, first)
                    faults.folder = second
                    faults.files = {"kvr-trainer.wasm": fault}
                    seconds_to_picture(s, title)
                    # The page looks for a new worker once it runs; that one's install meets the
                    # fault and fails, at this start and the next.
                    end = time.monotonic() + 15
                    while not faults.hits:
                        assert time.monotonic() < end, (what, faults.asked)
                        time.sleep(0.05)
                    seconds_to_picture(s, title)
                    wait_installed(s, first)
                    assert builds_run(s, folders) == [1, 1, 1, 1], what
                    faults.files = {}
                    asked = len(faults.asked)
                    # The host now serves the new build whole: a start takes it in, and one after
                    # the old build's page was closed runs it; each start runs one build whole.
                    runs = []
                    while len(runs) < 5 and runs[-1:] != [[2, 2, 2, 2]]:
                        if runs:
                            s.close_and_reopen()
                        seconds_to_picture(s, title)
                        runs.append(builds_run(s, folders))
                    assert runs[-1] == [2, 2, 2, 2] and all(len(set(r)) == 1 for r in runs), \
                        (what, runs, faults.asked[asked:])
                    new_build = "kvr-trainer-" + worker_build(second)[0]
                    assert cached_builds(s)[new_build] == len(worker_build(second)[1]), what
                    assert not s.errors(), (what, s.errors())
            finally:
                unreliable_server.stop(server)
    finally:
        for folder in folders:
            shutil.rmtree(os.path.dirname(folder), ignore_errors=True)


def dated(folder, seconds):
    """Every file of the folder dated at the given time, as a copy that keeps dates leaves it."""
    for name in os.listdir(folder):
        os.utime(os.path.join(folder, name), (seconds, seconds))


def test_new_build_by_its_bytes(ctx):
    """On a host that answers "not modified" for a file no newer than the browser's copy, a
    new build is found by its bytes, not its dates: a build copied with dates older than the
    running one's, once refused because its module came cut short, is installed once it comes
    whole; and a rollback to the first build, dated older still, is installed too."""
    tokens, shots = ctx.script([])
    title = shots["s0"][0]
    first = os.path.join(tempfile.mkdtemp(prefix="kvr-site-"), "site")
    shutil.copytree(ctx.site, first)
    second = os.path.join(tempfile.mkdtemp(prefix="kvr-site-"), "site")
    make_second_build(ctx.site, second)
    folders = [first, second]
    now = time.time()
    dated(second, now - 30 * 86400)
    server, faults = unreliable_server.start(first)
    faults.conditional = True

    def runs_build(build):
        runs = []
        while len(runs) < 6 and runs[-1:] != [[build] * 4]:
            if runs:
                s.close_and_reopen()
            seconds_to_picture(s, title)
            runs.append(builds_run(s, folders))
        assert runs[-1] == [build] * 4 and all(len(set(r)) == 1 for r in runs), \
            (build, runs)

    try:
        with Session("http://127.0.0.1:%d/" % server.server_address[1]) as s:
            s.open()
            wait_installed(s, first)
            faults.folder = second
            faults.files = {"kvr-trainer.wasm": "truncate"}
            seconds_to_picture(s, title)
            end = time.monotonic() + 15
            while not faults.hits:
                assert time.monotonic() < end, faults.asked
                time.sleep(0.05)
            seconds_to_picture(s, title)
            assert builds_run(s, folders) == [1, 1, 1, 1]
            faults.files = {}
            runs_build(2)
            dated(first, now - 60 * 86400)
            faults.folder = first
            runs_build(1)
            wait_installed(s, first)
            assert not s.errors(), s.errors()
    finally:
        unreliable_server.stop(server)
        for folder in folders:
            shutil.rmtree(os.path.dirname(folder), ignore_errors=True)


INSERTED = "<script>window.kvrInserted = true;</script>\n"
ADD_SCRIPT = """(() => {
    const script = document.createElement('script');
    script.textContent = 'window.kvrAdded = true;';
    document.body.append(script);
})()"""


def test_inserted_script(ctx):
    """A script put into the page by someone else does not run, whether it stands in the page
    as served or is added while it runs, in the page and in the one-file page, whose own
    scripts run; the browser reports each as a policy violation, and nothing else fails."""
    tokens, shots = ctx.script([])
    title = shots["s0"]
    copy = os.path.join(tempfile.mkdtemp(prefix="kvr-site-"), "site")
    shutil.copytree(ctx.site, copy)
    for name in ("index.html", "kvr-trainer.html"):
        path = os.path.join(copy, name)
        with open(path, encoding="utf-8") as f:
            page = f.read()
        at = page.index("<script")
        with open(path, "w", encoding="utf-8") as f:
            f.write(page[:at] + INSERTED + page[at:])
    site_build.stamp(copy)
    server = serve.start(copy)
    try:
        for url in ("http://127.0.0.1:%d/" % server.server_address[1],
                    "file://" + os.path.join(copy, "kvr-trainer.html")):
            with Session(url) as s:
                s.open()
                s.wait_for_picture(title[0], title[1] + 10)
                s.page.evaluate(ADD_SCRIPT)
                assert s.page.evaluate("[window.kvrInserted, window.kvrAdded]") == [None, None]
                errors = s.errors()
                assert len(errors) >= 2 and all(
                    "script" in e and ("Content Security Policy" in e or e.startswith("policy"))
                    for e in errors), (url, errors)
                # Those were the ones expected.
                del s.page.events[:]
                s.page.evaluate("kvrTest.errors.length = 0")
    finally:
        server.shutdown()
        server.server_close()
        shutil.rmtree(os.path.dirname(copy), ignore_errors=True)


def test_single_file(ctx):
    """The page as one file, opened from the disk, shows the title and plays up to a first
    picture, which it enlarges itself: from a disk no worker starts."""
    url = "file://" + os.path.join(os.path.abspath(ctx.site), "kvr-trainer.html")
    tokens, shots = ctx.script(first_turn(ctx, 5))
    with Session(url) as s:
        s.open()
        s.play(tokens, shots)
        assert enlarged_differs(s, worker_draws=False) is None
        assert not s.errors(), s.errors()


def test_flood(ctx):
    """Thousands of random keys and taps during pauses and tones leave the page responsive,
    the picture made of the palette's colours only, and nothing thrown."""
    rng = random.Random(8)
    keys = list("0123456789ajnomJx ") + ["Enter", "F1", "F10", "ArrowUp", "Backspace", "Tab"]
    with Session(ctx.url, 360, 640, mobile=True, touch=True) as s:
        s.open()
        for n in range(3000):
            if n % 5 == 0:
                tap_any(s, rng.random())
            else:
                s.key(rng.choice(keys))
        started = time.monotonic()
        s.page.send("Runtime.evaluate", awaitPromise=True,
                    expression="new Promise((r) => setTimeout(r, 0))")
        assert time.monotonic() - started < 2, "the page did not answer"
        colours = s.page.evaluate("""(() => {
            const d = document.getElementById('program-picture').getContext('2d')
                .getImageData(0, 0, 640, 350).data;
            const seen = new Set();
            for (let i = 0; i < d.length; i += 4) seen.add(d[i] << 16 | d[i + 1] << 8 | d[i + 2]);
            return [...seen];
        })()""")
        ega = {(170 * (v >> 2 & 1) + 85 * (v >> 5 & 1)) << 16 |
               (170 * (v >> 1 & 1) + 85 * (v >> 4 & 1)) << 8 |
               (170 * (v & 1) + 85 * (v >> 3 & 1)) for v in range(64)}
        assert set(colours) <= ega, [hex(c) for c in colours if c not in ega]
        assert s.page.evaluate("document.getElementById('status-line').hidden")
        assert not s.errors(), s.errors()


# What the page itself says in each edition, read from its text, title and labels.
PAGE_WORDS = """[document.documentElement.lang, document.title,
    document.querySelector('link[rel=manifest]').getAttribute('href'),
    document.getElementById('enlarged-picture').getAttribute('aria-label'),
    document.getElementById('full-screen').getAttribute('aria-label'),
    document.getElementById('editions').textContent,
    [...document.querySelectorAll('#editions a')].map((a) => a.getAttribute('href')),
    document.body.innerText]"""


def test_english(ctx):
    """?lang=en: the page in English (its language, title, labels, manifest and a link to the
    German page), a whole turn of scenario 17 with wrong and right answers equal to the English
    twin's frames, j at the quit bar, which does nothing there, and y, which ends with the
    English closing line; no German word on the page. The German page links to the English."""
    english = ctx.twin.english()
    start = tick_start_after(NOON + 1700)
    clock = english.scenario_clock(17, start, "space", "n")
    steps = [("space", None), ("n", clock), ("space", None)] + [(k, None) for k in TURN_17]
    steps += [("esc", None), ("j", None)]
    tokens, shots = ctx.script(steps, english)
    with Session(ctx.url + "?lang=en") as s:
        s.open()
        lang, title, manifest, label, button, links, hrefs, _ = s.page.evaluate(PAGE_WORDS)
        assert (lang, title, manifest, label, button) == (
            "en", "Lights & Signals / COLREG", "manifest-en.webmanifest",
            "Lights & Signals / COLREG", "Full screen"), (lang, title, manifest, label, button)
        assert links == "Deutsch \u00b7 English" and hrefs == ["/"], (links, hrefs)
        s.play(tokens, shots)
        s.key("y")
        s.page.wait_for("!document.getElementById('status-line').hidden", timeout=5)
        text = s.page.evaluate(PAGE_WORDS)[-1]
        assert ENGLISH_CLOSING_LINE in text, text
        for german in ["\u00e4", "\u00f6", "\u00fc", "\u00df", "Leertaste", "Vollbild", "neu laden"]:
            assert german not in text, (german, text)
        assert not s.errors(), s.errors()
    with Session(ctx.url) as s:
        s.open()
        lang, title, manifest, _, button, links, hrefs, _ = s.page.evaluate(PAGE_WORDS)
        assert (lang, title, manifest, button) == (
            "de", "Lichter und Signale / KVR", "manifest.webmanifest", "Vollbild")
        assert links == "Deutsch \u00b7 English" and hrefs == ["/?lang=en"], (links, hrefs)
        s.page.evaluate("document.querySelector('#editions a').click()")
        # Between the two documents there is none for a moment.
        s.page.wait_for("!!document.documentElement && document.documentElement.lang === 'en' "
                        "&& !!window.Module && !!Module.pressKey", timeout=10)
        assert not s.errors(), s.errors()
    for name, lang, title in [("manifest.webmanifest", "de", "Lichter und Signale / KVR"),
                              ("manifest-en.webmanifest", "en", "Lights & Signals / COLREG")]:
        with open(os.path.join(ctx.site, name), encoding="utf-8") as f:
            manifest = json.load(f)
        assert (manifest["lang"], manifest["name"]) == (lang, title), manifest


def robot_steps(robot):
    """The twin's robot tokens as steps: each key with the clock set just before it, or None."""
    steps, clock = [], None
    for token in robot:
        if token.startswith("@"):
            clock = float(token[1:])
        else:
            steps.append((token, clock))
            clock = None
    return steps


def test_english_robot(ctx):
    """A student plays twenty whole turns of the English page past the restart of the list,
    some answers wrong first, and every screen before every key is the English twin's."""
    english = ctx.twin.english()
    steps = robot_steps(english.robot(20, tick_start_after(NOON + 5000)))
    assert [key for key, _ in steps].count("w") == 1, "the list restarted once, with silhouettes"
    tokens, shots = ctx.script(steps, english)
    with Session(ctx.url + "?lang=en") as s:
        s.open()
        s.play(tokens, shots)
        assert not s.errors(), s.errors()


def every_side_box(lang="de"):
    """The box of the switch for every side, found by its words."""
    label = {"de": "Alle Seiten", "en": "All sides"}[lang]
    return ("[...document.querySelectorAll('#switches label')].find("
            "(l) => l.textContent.trim() === %s).querySelector('input')" % json.dumps(label))


def every_side_robot(ctx, lang, practice, start):
    """A student plays twelve whole turns seen from every side, the side question answered
    first (wrong first in every third turn, where a side looks different), with the page's
    switch on; every screen before every key is the twin's."""
    options = ["all-sides"] + (["practice"] if practice else [])
    twin = ctx.twin.with_options(*options)
    if lang:
        twin = twin.english()
    steps = robot_steps(twin.robot(12, tick_start_after(start)))
    tokens, shots = ctx.script(steps, twin)
    address = ctx.url + "?" + "&".join(options + (["lang=" + lang] if lang else []))
    with Session(address) as s:
        s.open()
        assert s.page.evaluate(every_side_box("en" if lang else "de") + ".checked")
        assert s.page.evaluate("document.querySelector('#switches input').checked") == practice
        s.play(tokens, shots)
        assert not s.errors(), s.errors()


def test_every_side_robot(ctx):
    every_side_robot(ctx, None, False, NOON + 6000)


def test_every_side_practice_robot(ctx):
    every_side_robot(ctx, None, True, NOON + 6500)


def test_every_side_english_robot(ctx):
    every_side_robot(ctx, "en", False, NOON + 7000)


def test_every_side_english_practice_robot(ctx):
    every_side_robot(ctx, "en", True, NOON + 7500)


def test_every_side_switch(ctx):
    """The switch beside the practice switch: the page remembers it, and ?all-sides=0 turns it
    off; the program starts with the option as the page sets it."""
    with Session(ctx.url) as s:
        s.open()
        assert not s.page.evaluate(every_side_box() + ".checked")
        assert not s.page.evaluate(option_set("all-sides"))
        s.page.evaluate(every_side_box() + ".click()")
        s.page.wait_for("window.Module && Module.pressKey && " + option_set("all-sides"))
        s.open(ctx.url)
        assert s.page.evaluate(option_set("all-sides"))
        assert s.page.evaluate(every_side_box() + ".checked")
        assert not s.page.evaluate(option_set("practice"))
        wait_for_question(s, "Weiter?")
        s.key("space")
        wait_for_question(s, "Weiter?")
        s.key("space")
        wait_for_question(s, "Von wo sehen Sie das Fahrzeug?")
        s.open(ctx.url + "?all-sides=0")
        assert not s.page.evaluate(option_set("all-sides"))
        assert not s.page.evaluate(every_side_box() + ".checked")
        assert not s.errors(), s.errors()


def test_offline_english(ctx):
    """After one visit of the German page, with the server gone and the network cut, the
    English page starts and plays up to its first picture as the English twin does."""
    server = serve.start(ctx.site)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    english = ctx.twin.english()
    start = tick_start_after(NOON + 900)
    clock = english.scenario_clock(9, start, "space", "w")
    tokens, shots = ctx.script([("space", None), ("w", clock), ("space", None)], english)
    with Session(url) as s:
        s.open()
        wait_installed(s, ctx.site)
        cut_off(s, server)
        s.open(url + "?lang=en")
        assert s.page.evaluate("document.documentElement.lang") == "en"
        s.play(tokens, shots)
        assert not s.errors(), s.errors()


PROGRESS = "localStorage.getItem('kvr-trainer-practice')"


def option_set(name):
    """Whether the program started with its option of this name, as the page set it."""
    return "(Module.kvrOptionsSet || []).includes(%s)" % json.dumps(name)


def wait_for_question(s, question):
    s.page.wait_for("document.getElementById('question-text').textContent === %s" %
                    json.dumps(question), timeout=20)


def skip_first_picture(s):
    """The title, the silhouette question and the first picture, then the key a, which
    skips the picture: in practice mode a turn counted and kept, nothing graded."""
    wait_for_question(s, "Weiter?")
    s.key("space")
    wait_for_question(s, "Bilder ohne oder mit Silhouette?")
    s.key("o")
    wait_for_question(s, "Weiter?")
    s.key("space")
    wait_for_question(s, "Welches Fahrzeug?")
    s.key("a")


def wait_for_kept_turn(s, turn):
    s.page.wait_for("/^kvr-trainer practice [0-9]+\\nturn %d\\n/.test(%s || '')" %
                    (turn, PROGRESS), timeout=10)


def test_practice(ctx):
    """Practice mode by the address and by the switch, which the page remembers (and takes
    over from where earlier builds kept it): the progress kept across reloads, none kept in the
    default mode, and cleared by the button beside the switch."""
    with Session(ctx.url) as s:
        s.open(ctx.url + "?practice")
        assert s.page.evaluate("document.querySelector('#switches input').checked")
        # The switch and the button in the words the program gives them.
        assert s.page.evaluate("[document.querySelector('#switches label').textContent, "
                               "document.querySelector('#switches button').textContent]") == \
            [" \u00dcbungsmodus", "\u00dcbungsstand l\u00f6schen"]
        skip_first_picture(s)
        wait_for_kept_turn(s, 1)
        s.open(ctx.url + "?practice")
        skip_first_picture(s)
        wait_for_kept_turn(s, 2)
        # The default mode keeps nothing and leaves the progress as it is.
        s.open(ctx.url + "?practice=0")
        assert not s.page.evaluate("document.querySelector('#switches input').checked")
        assert not s.page.evaluate("document.querySelector('#switches button')")
        skip_first_picture(s)
        s.page.pump(1)
        wait_for_kept_turn(s, 2)
        # The switch, and the page starting in the mode it chose last.
        s.open(ctx.url)
        assert not s.page.evaluate(option_set("practice"))
        s.page.evaluate("document.querySelector('#switches input').click()")
        s.page.wait_for("window.Module && Module.pressKey && " + option_set("practice"))
        s.open(ctx.url)
        assert s.page.evaluate(option_set("practice"))
        skip_first_picture(s)
        wait_for_kept_turn(s, 3)
        # Clearing the progress, once: nothing changes before the first save, which keeps the
        # old progress aside and says so on the strip in the next turn.
        s.page.evaluate("window.confirm = () => true, "
                        "document.querySelector('#switches button').click()")
        s.page.wait_for("window.Module && Module.pressKey && " + option_set("reset-progress"))
        skip_first_picture(s)
        wait_for_kept_turn(s, 1)
        assert re.match(r"kvr-trainer practice [0-9]+\nturn 3\n", s.page.evaluate(
            "localStorage.getItem('kvr-trainer-practice-reset-1')"))
        s.page.wait_for("document.getElementById('result').textContent === "
                        "'Alter Stand aufbewahrt'", timeout=10)
        s.open(ctx.url)
        assert not s.page.evaluate(option_set("reset-progress"))
        skip_first_picture(s)
        wait_for_kept_turn(s, 2)
        # A mode kept where earlier builds kept it is taken over once, to the page's own key,
        # also when the address chooses the mode.
        kept = ("[localStorage.getItem('kvr-page-mode'), "
                "localStorage.getItem('kvr-trainer-mode')]")
        for query, practice in (("", True), ("?practice=0", False)):
            s.page.evaluate("localStorage.removeItem('kvr-page-mode'), "
                            "localStorage.setItem('kvr-trainer-mode', 'practice')")
            s.open(ctx.url + query)
            assert s.page.evaluate(option_set("practice")) == practice, query
            assert s.page.evaluate(kept) == ["practice", None], query
        assert not s.errors(), s.errors()


def write_picture(s, path):
    """The program's picture as a PNG file, for a look at it."""
    import struct
    import zlib
    rgba = s.picture()
    rows = b"".join(b"\0" + rgba[y * WIDTH * 4:(y + 1) * WIDTH * 4] for y in range(HEIGHT))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def wait_for_result(s, text):
    s.page.wait_for("document.getElementById('result').textContent === %s" % json.dumps(text),
                    timeout=10)


def to_first_picture(s, english=False):
    """The title, the silhouette question and the first picture's vessel question."""
    questions = ["Continue?", "Pictures without or with silhouette?", "Which vessel?"] \
        if english else ["Weiter?", "Bilder ohne oder mit Silhouette?", "Welches Fahrzeug?"]
    wait_for_question(s, questions[0])
    s.key("space")
    wait_for_question(s, questions[1])
    s.key("n" if english else "o")
    wait_for_question(s, questions[0])
    s.key("space")
    wait_for_question(s, questions[2])


def test_practice_storage(ctx):
    """What became of the progress, on the strip (and the practice row) for one turn, in both
    editions: a damaged record kept aside under a name of its own, beside the copy before it;
    a full storage; a record removed while practising, not written back; one too large, kept
    aside. With KVR_PRACTICE_SHOTS set to a folder, the pictures of the notices go there."""
    shots = os.environ.get("KVR_PRACTICE_SHOTS")

    def shot(name):
        if shots:
            write_picture(s, os.path.join(shots, name))

    with Session(ctx.url) as s:
        s.open(ctx.url)
        s.page.evaluate("localStorage.setItem('kvr-trainer-practice', 'junk'), "
                        "localStorage.setItem('kvr-trainer-practice-unreadable-1', 'earlier')")
        s.open(ctx.url + "?practice&lang=en")
        assert s.page.evaluate("document.querySelector('#switches label').textContent") == \
            " Practice mode"
        to_first_picture(s, english=True)
        wait_for_result(s, "Progress unreadable, kept aside")
        shot("page-en-kept-aside.png")
        # The first save keeps the run's own progress; the copy before stays.
        s.key("a")
        wait_for_kept_turn(s, 1)
        assert s.page.evaluate("[localStorage.getItem('kvr-trainer-practice-unreadable-1'), "
                               "localStorage.getItem('kvr-trainer-practice-unreadable-2')]") == \
            ["earlier", "junk"]
        wait_for_result(s, "another picture")
        # A full storage: the next turn says so, and only that one.
        s.page.evaluate("window.kvrSetItem = Storage.prototype.setItem, "
                        "Storage.prototype.setItem = function () {"
                        " throw new DOMException('full', 'QuotaExceededError'); }")
        s.key("a")
        wait_for_result(s, "Storage full, progress not kept")
        shot("page-en-full.png")
        s.key("a")
        wait_for_result(s, "another picture")
        s.page.evaluate("Storage.prototype.setItem = window.kvrSetItem")
        # Cleared while practising: not written back, and a fresh start from the next save.
        s.open(ctx.url + "?practice")
        to_first_picture(s)
        s.key("a")
        wait_for_kept_turn(s, 2)
        s.page.evaluate("localStorage.clear()")
        s.key("a")
        wait_for_result(s, "Stand gel\u00f6scht, neu begonnen")
        shot("page-de-deleted.png")
        assert s.page.evaluate(PROGRESS) is None
        s.key("a")
        wait_for_kept_turn(s, 1)
        # A record over the size a kept text may have: kept aside as on the desktop, and a
        # fresh start kept in its place.
        s.page.evaluate("localStorage.setItem('kvr-trainer-practice', 'x'.repeat(70000))")
        s.open(ctx.url + "?practice")
        to_first_picture(s)
        wait_for_result(s, "Stand zu gro\u00df, aufbewahrt")
        s.key("a")
        wait_for_kept_turn(s, 1)
        # The site's data was cleared above, the earlier copies with it.
        assert s.page.evaluate("localStorage.getItem('kvr-trainer-practice-unreadable-1')") == \
            "x" * 70000
        assert not s.errors(), s.errors()


# Records every choice the program offers, for a student that finds the answers by trying.
RECORD_CHOICES = """(() => {
    window.offered = [];
    const show = Module.onChoices;
    Module.onChoices = (c) => { window.offered.push(c); show(c); };
})()"""


def to_recorded_first_question(s):
    """Records the choices from now on, and goes from the title, without silhouettes, to the
    first question."""
    s.page.evaluate(RECORD_CHOICES)
    s.key("space")
    s.page.wait_for("window.offered.length >= 1", timeout=10)
    s.key(s.page.evaluate("window.offered[0].keys[0].key"))  # without silhouette
    s.page.wait_for("window.offered.length >= 2", timeout=10)
    s.key("space")
    s.page.wait_for("window.offered.length >= 3", timeout=10)


def answer_turn_by_trying(s, next_vessel):
    """Answers every question of the turn by trying its keys in turn until one is right;
    returns once the next-vessel bar is offered."""
    tried = set()
    seen = s.page.evaluate("window.offered.length")
    for _ in range(60):
        last = s.page.evaluate("window.offered[window.offered.length - 1]")
        if last["question"] == next_vessel:
            return
        keys = [k["key"] for k in last["keys"] if k["key"] not in ("Escape", "a")]
        untried = [k for k in keys if (last["question"], k) not in tried]
        key = untried[0]
        tried.add((last["question"], key))
        s.key(key)
        try:
            s.page.wait_for("window.offered.length > %d" % seen, timeout=3)
        except Exception:
            pass  # a shape already given only beeps
        seen = s.page.evaluate("window.offered.length")
    raise AssertionError("the turn never ended")


def kept_record(s):
    """The kept record as (turn, {(scenario, side): (box, due, changed)})."""
    text = s.page.evaluate(PROGRESS) or ""
    lines = text.split("\n")
    turn = int(lines[1].split()[1])
    cards = {}
    for line in lines[2:]:
        if line:
            words = line.split()
            cards[(int(words[1]), words[2])] = (int(words[4]), int(words[6]), int(words[8]))
    return turn, cards


def graded(cards):
    return {card for card, (box, due, changed) in cards.items() if changed}


def test_two_tabs(ctx):
    """Two tabs practising side by side lose no answer of either: each save merges what this
    tab played with what the other one kept, card by card, and the turns add up; the tab that
    finds the other's answers says once that another copy practises too."""
    with Session(ctx.url) as s:
        first = s.page
        s.open(ctx.url + "?practice")
        s.page.evaluate(RECORD_CHOICES)
        to_first_picture(s)
        answer_turn_by_trying(s, "N\u00e4chstes Fahrzeug?")
        wait_for_kept_turn(s, 1)
        second = s.page = s.new_page()
        try:
            s.open(ctx.url + "?practice")
            s.page.evaluate(RECORD_CHOICES)
            to_first_picture(s)
            answer_turn_by_trying(s, "N\u00e4chstes Fahrzeug?")
            wait_for_kept_turn(s, 2)
            turn, cards = kept_record(s)
            both = graded(cards)
            assert len(both) == 2, cards
            assert not s.errors(), s.errors()
        finally:
            s.page = first
        # The first tab plays on from what it knew, and keeps the other's answer beside its own.
        s.key("space")
        wait_for_question(s, "Welches Fahrzeug?")
        answer_turn_by_trying(s, "N\u00e4chstes Fahrzeug?")
        wait_for_kept_turn(s, 3)
        turn, cards = kept_record(s)
        assert both <= graded(cards) and len(graded(cards)) >= 2, (both, cards)
        s.key("space")
        wait_for_result(s, "Zweite Kopie \u00fcbt mit, Stand vereint")
        s.page = second
        assert not s.errors(), s.errors()
        s.page = first
        second.close()
        assert not s.errors(), s.errors()


def test_practice_signal(ctx):
    """In practice mode the fog signal sounds at the next-vessel bar, in both editions; the
    default mode sounds none there."""
    for address, next_vessel, signal in [("?practice", "N\u00e4chstes Fahrzeug?", True),
                                         ("?practice&lang=en", "Next vessel?", True),
                                         ("", "N\u00e4chstes Fahrzeug?", False)]:
        with Session(ctx.url) as s:
            s.open(ctx.url + address)
            to_recorded_first_question(s)
            answer_turn_by_trying(s, next_vessel)
            at = s.page.evaluate("kvrTest.sounds.length")
            time.sleep(2)
            # What was scheduled after the bar's beep: a whole signal, seconds long.
            after = s.page.evaluate("kvrTest.sounds.slice(%d).reduce((n, p) => n + p.duration, 0)"
                                    % (at - 1))
            print("     %s: %.2f s of sound scheduled after the bar" % (address or "default", after))
            assert (after > 1.5) == signal, (address, after)
            # None of the signal's pieces is lost to a page that slept too long: no gap.
            gaps = s.page.evaluate("""(() => {
                const pieces = kvrTest.sounds.slice(%d).filter(  // all but the bar's bell
                    (p) => Math.abs(p.duration - 0.1) > 1e-3);
                return pieces.slice(1).map((p, i) => p.when - pieces[i].when - pieces[i].duration);
            })()""" % (at - 1))
            assert all(abs(gap) < 1e-4 for gap in gaps), gaps
            assert not s.errors(), s.errors()


# The strip's head in legible type, each line whole: the judgement, the practice line and the
# question, with their text and whether each is cut, small or out of sight.
HEAD_LINES = """(() => ['result', 'note', 'question-text'].map((id) => {
    const line = document.getElementById(id);
    const r = line.getBoundingClientRect();
    const bad = [];
    if (line.textContent) {
        if (parseFloat(getComputedStyle(line).fontSize) < 16) bad.push('small');
        if (line.scrollWidth > line.clientWidth + 1) bad.push('cut');
        if (r.top < 0 || r.bottom > innerHeight || r.left < 0 || r.right > innerWidth + 0.5)
            bad.push('out of sight');
    }
    return [line.textContent, bad];
}))()"""


def test_practice_lines(ctx):
    """In practice mode the strip shows, in its own type and whole, what the picture shows in
    small print around a turn: the progress line during the turn, every judgement wrapped, and
    after the last answer the rule with the lights it prescribes; in both editions."""
    for address, words in [("?practice", ("sicher", "Regel", "N\u00e4chstes Fahrzeug?")),
                           ("?practice&lang=en", ("known", "Rule", "Next vessel?"))]:
        known, rule, next_vessel = words
        with ctx.session(320, 568, touch=True, scale=2, address=address) as s:
            s.open()
            to_recorded_first_question(s)
            (_, result), (note, bad), _ = s.page.evaluate(HEAD_LINES)
            assert re.match(r"0/18 %s  1:18 2:0 3:0 4:0 5:0$" % known, note), note
            assert not bad, (note, bad)
            answer_turn_by_trying(s, next_vessel)
            time.sleep(0.3)
            lines = s.page.evaluate(HEAD_LINES)
            print("     %s" % [line for line, _ in lines])
            assert all(not bad for _, bad in lines), lines
            (result, _), (note, _), (question, _) = lines
            assert re.match(r"%s \S.*: \S" % rule, note), note
            assert question == next_vessel, question
            # Every judgement of the turn came whole to the strip, as the program gave it.
            judged = s.page.evaluate("window.offered.map((c) => c.result).filter((r) => r)")
            assert result == judged[-1] and len(judged) >= 4, (result, judged)
            assert not s.errors(), s.errors()


LIGHTHOUSE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                          "node_modules", ".bin", "lighthouse")


def test_lighthouse(ctx):
    """The web's own audit of the page, as a phone and as a desktop sees it, in both editions:
    full marks for accessibility and best practices."""
    for address in ("", "?lang=en"):
        for preset in ("mobile", "desktop"):
            with tempfile.TemporaryDirectory(prefix="kvr-audit-") as folder:
                report = os.path.join(folder, "report.json")
                command = [LIGHTHOUSE, ctx.url + address, "--quiet", "--output=json",
                           "--output-path=" + report,
                           "--only-categories=accessibility,best-practices",
                           "--chrome-flags=--headless=new --no-sandbox"]
                if preset == "desktop":
                    command.append("--preset=desktop")
                subprocess.run(command, check=True, timeout=240,
                               env=dict(os.environ, CHROME_PATH="/usr/bin/chromium"))
                with open(report, encoding="utf-8") as f:
                    audited = json.load(f)
            scores = {c["id"]: c["score"] for c in audited["categories"].values()}
            short = [a["id"] for a in audited["audits"].values()
                     if a.get("scoreDisplayMode") in ("binary", "numeric") and
                     a.get("score") is not None and a["score"] < 1]
            print("     %s %s: %s" % (address or "German", preset, scores))
            assert scores == {"accessibility": 1, "best-practices": 1}, (preset, scores, short)


TESTS = [test_pictures, test_whole_turn, test_pause_pace, test_sound, test_signal, test_keys,
         test_held_keys, test_audio_rests,
         test_touch, test_full_screen_button, test_safe_areas, test_screen_reader,
         test_first_tap_sounds, test_status_lines, test_offline, test_cache_wins,
         test_new_build_whole,
         test_single_file, test_flood, test_english, test_english_robot, test_offline_english,
         test_practice, test_firefox, test_webkit, test_worker_picture_in_engines]
# The fog signal of practice mode, beside the mode's own test.
TESTS.insert(TESTS.index(test_practice) + 1, test_practice_signal)
TESTS.insert(TESTS.index(test_practice) + 1, test_practice_storage)
TESTS.insert(TESTS.index(test_practice) + 1, test_two_tabs)
TESTS.insert(TESTS.index(test_practice) + 1, test_practice_lines)
TESTS.insert(TESTS.index(test_new_build_whole) + 1, test_new_build_by_its_bytes)
TESTS.insert(TESTS.index(test_single_file) + 1, test_inserted_script)
# Every vessel from every side, beside practice mode.
for every_side_test in [test_every_side_switch, test_every_side_english_practice_robot,
                        test_every_side_english_robot, test_every_side_practice_robot,
                        test_every_side_robot]:
    TESTS.insert(TESTS.index(test_practice) + 1, every_side_test)
# Outputs of every size.
TESTS.insert(TESTS.index(test_touch), test_large_outputs)
TESTS.insert(TESTS.index(test_touch), test_partial_redraws)
TESTS.insert(TESTS.index(test_touch), test_page_draws_without_worker)
TESTS.insert(TESTS.index(test_touch) + 1, test_every_choice_in_sight)
TESTS.insert(TESTS.index(test_touch) + 1, test_end_asks_first)
TESTS.insert(TESTS.index(test_touch) + 1, test_mouse_strip)


def in_engines(test, *names):
    """The test again in each engine named, each a test of its own, NAME_ENGINE, whose
    ctx.session is a browser of that engine."""
    made = []
    for engine in names:
        def in_engine(ctx, engine=engine):
            ctx.engine = engine
            test(ctx)
        in_engine.__name__ = "%s_%s" % (test.__name__, engine)
        in_engine.__doc__ = test.__doc__
        made.append(in_engine)
    return made


# The page's rules for the strip and its controls, in the engines of most phones and many
# desktops too.
TESTS.insert(TESTS.index(test_touch) + 1, test_controls)
TESTS.insert(TESTS.index(test_controls) + 1, test_menu_by_finger)
TESTS.insert(TESTS.index(test_controls) + 1, test_smaller_picture)
for rule_test in [test_screen_reader, test_controls, test_menu_by_finger, test_mouse_strip,
                  test_end_asks_first, test_practice_lines]:
    TESTS[TESTS.index(rule_test) + 1:TESTS.index(rule_test) + 1] = in_engines(
        rule_test, "firefox", "webkit")
TESTS.append(test_lighthouse)


LONGEST = [test_every_choice_in_sight, test_english_robot, test_practice_signal, test_every_side_robot,
           test_every_side_practice_robot, test_every_side_english_robot,
           test_every_side_english_practice_robot]


def run_one(ctx, test):
    """Runs one test; returns (passed, the lines it prints)."""
    started = time.monotonic()
    try:
        test(ctx)
        return True, "ok   %s (%.1f s)" % (test.__name__, time.monotonic() - started)
    except Exception:
        return False, "FAIL %s\n%s" % (test.__name__, traceback.format_exc())


def main():
    site, key_echo, twin = sys.argv[1:4]
    chosen = sys.argv[4:]
    tests = [t for t in TESTS if not chosen or t.__name__ in chosen]
    # The longest start first, so that the others fill the time beside them.
    tests.sort(key=lambda t: t not in LONGEST)
    if len(tests) == 1:
        passed, said = run_one(Context(site, key_echo, twin), tests[0])
        print(said, flush=True)
        return 0 if passed else 1
    # Each test has a browser, a server and a twin folder of its own, so they run at once,
    # each in a process of its own.
    # A page that reads its clock late draws another scenario than its twin, and a browser
    # takes several cores while it renders, so a third of the cores run browsers: the stage
    # still ends within the window tests beside it.
    jobs = int(os.environ.get("KVR_BROWSER_JOBS", max(2, (os.cpu_count() or 1) // 3)))
    started = time.monotonic()

    def child(test):
        done = subprocess.run([sys.executable, os.path.abspath(__file__), site, key_echo, twin,
                               test.__name__], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True)
        said = done.stdout
        if done.returncode != 0 and "FAIL " + test.__name__ not in said:
            said += "FAIL %s (exit status %d)\n" % (test.__name__, done.returncode)
        print(said, end="", flush=True)
        return done.returncode == 0

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(child, tests))
    passed = results.count(True)
    print("%d passed, %d failed (%.1f s)" % (passed, len(results) - passed,
                                             time.monotonic() - started))
    return 0 if passed == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
