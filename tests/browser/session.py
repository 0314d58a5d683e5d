"""A page of the web version in headless chromium, with the test harness in it, and its
twin on the scripted device."""

import base64
import os
import subprocess
import tempfile
import time

import chromium

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "harness.js")) as f:
    HARNESS = f.read()

TICK = 65536 / 1193182
WIDTH, HEIGHT = 640, 350

# KeyboardEvent values of the keys the tests press: key, code, virtual key code, text.
NAMED = {
    "Escape": ("Escape", 27, ""), "Enter": ("Enter", 13, "\r"), " ": ("Space", 32, " "),
    "Backspace": ("Backspace", 8, ""), "Tab": ("Tab", 9, ""),
    "ArrowUp": ("ArrowUp", 38, ""), "ArrowDown": ("ArrowDown", 40, ""),
    "ArrowLeft": ("ArrowLeft", 37, ""), "ArrowRight": ("ArrowRight", 39, ""),
    "Home": ("Home", 36, ""), "End": ("End", 35, ""), "PageUp": ("PageUp", 33, ""),
    "PageDown": ("PageDown", 34, ""), "Insert": ("Insert", 45, ""), "Delete": ("Delete", 46, ""),
    "Shift": ("ShiftLeft", 16, ""),
    **{"F%d" % n: ("F%d" % n, 111 + n, "") for n in range(1, 13)},
}
TOKENS = {"esc": "Escape", "space": " "}


def fnv(data):
    h = 0x811C9DC5
    for b in data:
        h = ((h ^ b) * 0x01000193) & 0xFFFFFFFF
    return h


class Twin:
    """The browser_twin program: frames and settle times of a key script."""

    def __init__(self, program, lang=None, options=()):
        self.program = program
        self.lang = lang
        self.set = list(options)
        self.options = (["--lang=" + lang] if lang else []) + ["--" + o for o in self.set]

    def english(self):
        """The same twin playing the English edition."""
        return Twin(self.program, "en", self.set)

    def with_options(self, *options):
        """The same twin with the program's options of these names set."""
        return Twin(self.program, self.lang, options)

    def scenario_clock(self, scenario, start, *tokens):
        out = subprocess.run([self.program, *self.options, "--scenario", str(scenario), str(start),
                              *tokens],
                             check=True, capture_output=True, text=True).stdout
        return float(out.split()[0])

    def robot(self, turns, start):
        """The tokens of the twin's student over `turns` whole turns, clocks set from `start`."""
        out = subprocess.run([self.program, *self.options, "--robot", str(turns), str(start)],
                             check=True, capture_output=True, text=True).stdout
        return out.split()

    def shots(self, tokens):
        """Runs the tokens; returns {name: (frame bytes, settle seconds, choices)}, the choices
        as (question, result, [(key, meaning), ...]), None before the first."""
        # The frames are read and their files go: a run of the tests writes thousands.
        with tempfile.TemporaryDirectory(prefix="kvr-twin-") as folder:
            out = subprocess.run([self.program, *self.options, folder, *tokens], check=True,
                                 capture_output=True, text=True).stdout
            result = {}
            for line in out.splitlines():
                name, settle = line.split()[:2]
                with open(os.path.join(folder, name + ".rgba"), "rb") as f:
                    frame = f.read()
                with open(os.path.join(folder, name + ".choices"), encoding="utf-8") as f:
                    lines = f.read().split("\n")
                choices = (lines[0], lines[1],
                           [tuple(line.split("\t", 1)) for line in lines[2:] if line]) \
                    if len(lines) > 1 else None
                result[name] = (frame, float(settle), choices)
        return result


def tick_start_after(seconds):
    """A time of day 5 ms into the first clock tick from `seconds` on."""
    import math
    return math.ceil(seconds / TICK) * TICK + 0.005


class Playing:
    """What a test does with a page in any engine: set its clock, read its picture, play the
    twin's tokens, and fail on the page's errors when done. Needs self.page.evaluate(expression),
    self.key(token), self.errors() and self.close(); use as a context manager."""

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        # Every test fails on an error in the page, whether it asks or not.
        try:
            if kind is None:
                errors = self.errors()
                assert not errors, errors
        finally:
            self.close()

    def set_clock_at_next_key(self, seconds):
        self.page.evaluate("kvrTest.setTimeOfDayAtNextKey(%r)" % seconds)

    def picture(self):
        return base64.b64decode(self.page.evaluate("kvrTest.pictureBase64()"))

    def wait_for_picture(self, frame, timeout):
        """Waits until the canvas holds `frame`; on a timeout says where they differ."""
        want = fnv(frame)
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.page.evaluate("kvrTest.pictureHash()") == want:
                return
            time.sleep(0.05)
        got = self.picture()
        diff = [i // 4 for i in range(0, len(frame), 4) if got[i:i + 4] != frame[i:i + 4]]
        if not diff:
            return
        first = diff[0]
        raise AssertionError("canvas differs at %d pixels, first at (%d, %d)" %
                             (len(diff), first % WIDTH, first // WIDTH))

    def play(self, tokens, shots, press=None, at_wait=None):
        """Plays the twin's tokens on the page: each key once the page shows what the twin
        shows before it, so every key meets the program where it met the twin. `press` gives
        a key another way than the keyboard; `at_wait(choices)` checks more at every wait."""
        pending_clock = None
        for token in tokens:
            if token.startswith("@"):
                pending_clock = float(token[1:])
            elif token.startswith("#"):
                frame, settle, choices = shots[token[1:]]
                try:
                    self.wait_for_picture(frame, settle + 5)
                    if at_wait:
                        at_wait(choices)
                except AssertionError as e:
                    raise AssertionError("at %s: %s" % (token, e)) from None
            else:
                if pending_clock is not None:
                    self.set_clock_at_next_key(pending_clock)
                    pending_clock = None
                (press or self.key)(token)


class Session(Playing):
    """One headless chromium with one page; use as a context manager."""

    def __init__(self, url, width=1280, height=960, mobile=False, touch=False, scale=1,
                 flags=(), gpu=False):
        self.url = url
        self.view = (width, height, mobile, touch, scale)
        self.browser = chromium.Browser(width, height, flags, gpu)
        try:
            self.page = self.new_page()
        except Exception:
            self.browser.close()
            raise

    def new_page(self):
        width, height, mobile, touch, scale = self.view
        page = self.browser.new_page()
        page.send("Runtime.enable")
        page.send("Log.enable")
        page.send("Page.enable")
        page.send("Page.addScriptToEvaluateOnNewDocument", source=HARNESS)
        page.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=mobile)
        if touch:
            page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        return page

    def close_and_reopen(self):
        """Closes the tab and opens a blank one in the same browser, as a user closes the
        page or the installed app and starts it again later."""
        old = self.page
        self.page = self.new_page()
        old.close()
        # The closed page goes a moment later; a build waiting for it takes over then.
        self.page.send("ServiceWorker.enable")
        end = time.monotonic() + 10
        while time.monotonic() < end:
            self.page.pump(0.1)
            versions = {}
            for event in self.page.events:
                if event["method"] == "ServiceWorker.workerVersionUpdated":
                    versions.update({v["versionId"]: v for v in event["params"]["versions"]})
            if not any(v["status"] == "installed" or v["controlledClients"]
                       for v in versions.values()):
                break
        self.page.send("ServiceWorker.disable")

    def close(self):
        self.browser.close()

    def open(self, url=None):
        self.page.send("Page.navigate", url=url or self.url)
        self.page.wait_for("window.Module && Module.pressKey && document.readyState === 'complete'")

    def key(self, key, modifiers=0):
        """Presses and releases one key, as the keyboard would."""
        key = TOKENS.get(key, key)
        code, vk, text = NAMED.get(key, (None, 0, key))
        if code is None:
            code = "Key" + key.upper() if key.isascii() and key.isalpha() else (
                "Digit" + key if key.isdigit() else "")
            vk = ord(key.upper()) if key.isascii() else 0
        down = {"type": "keyDown" if text and not modifiers else "rawKeyDown", "key": key,
                "code": code, "windowsVirtualKeyCode": vk, "modifiers": modifiers}
        if text and not modifiers:
            down["text"] = text
        self.page.send("Input.dispatchKeyEvent", **down)
        self.page.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                       windowsVirtualKeyCode=vk, modifiers=modifiers)

    def tap_at(self, x, y):
        """A finger's tap at (x, y), CSS px from the top left."""
        point = {"x": x, "y": y}
        self.page.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        self.page.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def click_at(self, x, y):
        """A click of the mouse at (x, y), CSS px from the top left."""
        for kind in ("mousePressed", "mouseReleased"):
            self.page.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                           clickCount=1)

    def resize(self, width, height):
        """Gives the page a viewport of width x height CSS px and waits until it has it."""
        _, _, mobile, touch, scale = self.view
        self.view = (width, height, mobile, touch, scale)
        self.page.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                       deviceScaleFactor=scale, mobile=mobile)
        # A phone shows a page without a viewport of its own, such as the blank one before the
        # first, 980 px wide.
        self.page.wait_for("location.protocol === 'about:' || innerWidth === %d && "
                           "innerHeight === %d" % (width, height))

    def unnamed_buttons(self, names):
        """Those of `names` that no button has as its name for screen readers."""
        tree = self.page.send("Accessibility.getFullAXTree")["nodes"]
        buttons = {n["name"]["value"] for n in tree
                   if n.get("role", {}).get("value") == "button" and "name" in n}
        return [name for name in names if name not in buttons]

    def hold(self, key, seconds, interval=0.033):
        """Holds a key down for `seconds`, the browser repeating it as a keyboard does."""
        code = "Digit" + key if key.isdigit() else "Key" + key.upper()
        event = {"key": key, "code": code, "windowsVirtualKeyCode": ord(key.upper()), "text": key}
        self.page.send("Input.dispatchKeyEvent", type="keyDown", **event)
        end = time.monotonic() + seconds
        time.sleep(0.25)
        while time.monotonic() < end:
            self.page.send("Input.dispatchKeyEvent", type="keyDown", autoRepeat=True, **event)
            time.sleep(interval)
        del event["text"]
        self.page.send("Input.dispatchKeyEvent", type="keyUp", **event)

    def errors(self):
        """What went wrong in the page: exceptions, console errors (a policy violation among
        them) and violations the page itself saw."""
        self.page.pump(0.05)
        found = []
        for e in self.page.events:
            if e["method"] == "Runtime.exceptionThrown":
                found.append(e["params"]["exceptionDetails"].get("text", ""))
            elif e["method"] == "Runtime.consoleAPICalled" and \
                    e["params"]["type"] in ("error", "assert"):
                found.append("console: " + " ".join(
                    str(a.get("value", a.get("description", ""))) for a in e["params"]["args"]))
            elif e["method"] == "Log.entryAdded" and e["params"]["entry"]["level"] == "error":
                entry = e["params"]["entry"]
                # The browser asks for an icon of a page that names none on its own.
                if not entry.get("url", "").endswith("/favicon.ico"):
                    found.append("log: %s %s" % (entry["text"][:200], entry.get("url", "")[:80]))
        return found + self.page.evaluate("kvrTest.errors")
