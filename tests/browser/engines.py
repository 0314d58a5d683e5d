"""The page in the two other engines, over WebDriver: Firefox ESR headless over its own
WebDriver BiDi, WebKitGTK's MiniBrowser through WebKitWebDriver under Xvfb. Both take the test
harness from the served copy of the page (see served_copy), not injected at load, which in
Firefox slows the page down enough to starve its clock."""

import json
import base64
import hashlib
import os
import re
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request

import websocket

import site_build
from chromium import end_process
from session import HARNESS, TOKENS, Playing

FIREFOX = "/usr/bin/firefox-esr"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

# WebDriver's key values of the keys without a character.
KEY_VALUES = {"Escape": "\ue00c", "Enter": "\ue007"}

# A touch screen's media query for an engine that has none here: for the strip's layout only.
FAKE_COARSE_POINTER = """(() => {
  const matchMedia = window.matchMedia.bind(window);
  window.matchMedia = (query) => {
    if (query !== "(pointer: coarse)") return matchMedia(query);
    return {matches: true, media: query, addEventListener() {}, removeEventListener() {}};
  };
})();
"""


def served_copy(site, coarse_pointer=False):
    """A copy of the site whose page and one-file page run the harness before their own
    scripts."""
    copy = tempfile.mkdtemp(prefix="kvr-site-")
    shutil.copytree(site, copy, dirs_exist_ok=True)
    harness = HARNESS + (FAKE_COARSE_POINTER if coarse_pointer else "")
    with open(os.path.join(copy, "harness.js"), "w") as f:
        f.write(harness)
    for name, tag in (("index.html", '<script src="harness.js"></script>\n'),
                      ("kvr-trainer.html", "<script>\n%s</script>\n" % harness)):
        path = os.path.join(copy, name)
        with open(path, encoding="utf-8") as f:
            page = f.read()
        if name == "kvr-trainer.html":
            # The one-file page runs only the scripts its policy names by their digests.
            digest = base64.b64encode(hashlib.sha256(
                ("\n%s" % harness).encode("utf-8")).digest()).decode()
            page = page.replace("script-src ", "script-src 'sha256-%s' " % digest, 1)
        first_script = page.index("<script")
        with open(path, "w", encoding="utf-8") as f:
            f.write(page[:first_script] + tag + page[first_script:])
    site_build.stamp(copy, added=["harness.js"])
    return copy


def key_actions(key):
    key = TOKENS.get(key, key)
    value = KEY_VALUES.get(key, key)
    return [{"type": "key", "id": "keyboard",
             "actions": [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]}]


def tap_actions(x, y, pointer):
    return [{"type": "pointer", "id": "finger", "parameters": {"pointerType": pointer},
             "actions": [{"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport"},
                         {"type": "pointerDown", "button": 0},
                         {"type": "pointerUp", "button": 0}]}]


class EngineSession(Playing):
    """What both engines share; a subclass gives run(expression), perform(actions),
    navigate(url) and close()."""

    pointer = "touch"

    def __init__(self):
        self.page = self
        self.url = None

    def evaluate(self, expression, await_promise=False):
        # What JSON has no form for (a function, say) comes back as None.
        if await_promise:
            return json.loads(self.run_async(
                "Promise.resolve(%s).then((v) => JSON.stringify(v ?? null) ?? 'null')" %
                expression))
        return json.loads(self.run("JSON.stringify((%s) ?? null) ?? 'null'" % expression))

    def wait_for(self, expression, timeout=10, step=0.05):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(step)
        raise TimeoutError("page never gave " + expression)

    def open(self, url=None):
        self.navigate(url or self.url)
        self.wait_for("window.Module && Module.pressKey && document.readyState === 'complete'"
                      " && window.kvrTest", timeout=30)

    def key(self, key):
        self.perform(key_actions(key))

    def tap_at(self, x, y):
        self.perform(tap_actions(x, y, self.pointer))

    def click_at(self, x, y):
        """A click of the mouse at (x, y), CSS px from the top left."""
        self.perform(tap_actions(x, y, "mouse"))

    def resize(self, width, height):
        """Gives the page a viewport of width x height CSS px and waits until it has it."""
        self.set_viewport(width, height)
        self.wait_for("innerWidth === %d && innerHeight === %d" % (width, height))

    def errors(self):
        """Exceptions, console errors and policy violations the harness saw in the page."""
        return self.evaluate("window.kvrTest ? kvrTest.errors : []")


class Firefox(EngineSession):
    """Firefox ESR headless with a fresh profile, a mock audio device and a coarse pointer, or
    without `touch` a mouse."""

    def __init__(self, width, height, scale=1, touch=True):
        super().__init__()
        self.pointer = "touch" if touch else "mouse"
        self.scale = scale
        self.profile = tempfile.mkdtemp(prefix="kvr-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            # A finger (coarse) or a mouse (fine, hovers); headless it has neither.
            f.write('user_pref("media.cubeb.force_mock_context", true);\n'
                    'user_pref("ui.primaryPointerCapabilities", %d);\n' % (1 if touch else 6))
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--remote-debugging-port", "0", "--profile", self.profile,
             "about:blank"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.next_id = 0
        self.log = []
        try:
            port = None
            deadline = time.monotonic() + 60
            while port is None and time.monotonic() < deadline:
                line = self.process.stderr.readline()
                found = re.search(r"WebDriver BiDi listening on ws://[^:]+:(\d+)", line)
                if found:
                    port = int(found.group(1))
                elif not line and self.process.poll() is not None:
                    break
            if port is None:
                raise RuntimeError("firefox did not start")
            self.socket = websocket.create_connection("ws://127.0.0.1:%d/session" % port,
                                                      timeout=60, suppress_origin=True)
            self.send("session.new", capabilities={})
            self.context = self.send("browsingContext.getTree")["contexts"][0]["context"]
            self.send("session.subscribe", events=["log.entryAdded"])
            self.resize(width, height)
        except Exception:
            self.close()
            raise

    def send(self, method, **params):
        self.next_id += 1
        wanted = self.next_id
        self.socket.send(json.dumps({"id": wanted, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == wanted:
                if message.get("type") == "error":
                    raise RuntimeError("%s: %s %s" % (method, message.get("error"),
                                                      message.get("message")))
                return message["result"]
            if message.get("method") == "log.entryAdded":
                self.log.append(message["params"])

    def set_viewport(self, width, height):
        self.send("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height}, devicePixelRatio=self.scale)

    def run(self, expression, await_promise=False):
        result = self.send("script.evaluate", expression=expression,
                           target={"context": self.context}, awaitPromise=await_promise)
        if result["type"] == "exception":
            raise RuntimeError("%s: %s" % (expression[:60], result["exceptionDetails"]["text"]))
        return result["result"]["value"]

    def run_async(self, expression):
        return self.run(expression, await_promise=True)

    def perform(self, actions):
        self.send("input.performActions", context=self.context, actions=actions)

    def unnamed_buttons(self, names):
        """Those of `names` that no button has as its name for screen readers."""
        return [name for name in names if not self.send(
            "browsingContext.locateNodes", context=self.context,
            locator={"type": "accessibility", "value": {"role": "button", "name": name}})["nodes"]]

    def navigate(self, url):
        self.send("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def errors(self):
        said = ["console: " + entry.get("text", "") for entry in self.log
                if entry.get("level") == "error"]
        return said + super().errors()

    def close(self):
        end_process(self.process, 20)
        shutil.rmtree(self.profile, ignore_errors=True)


# The browser's own bars in tiny type: as they are, they keep its window 447 px wide at least,
# wider than a phone.
SMALL_BARS = "* { min-width: 0; padding: 0; font-size: 1px; }\n"


class WebKit(EngineSession):
    """WebKitGTK's MiniBrowser in an X server of its own, with a HOME whose sound goes
    nowhere, `scale` (a whole number) device pixels to the CSS px. It has no touch screen here:
    taps are mouse clicks."""

    pointer = "mouse"

    def __init__(self, width, height, scale=1):
        super().__init__()
        self.processes = []
        self.bars = None  # what the window has beyond the page's viewport, (width, height)
        self.home = tempfile.mkdtemp(prefix="kvr-webkit-")
        with open(os.path.join(self.home, ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\n")
        os.makedirs(os.path.join(self.home, ".config", "gtk-3.0"))
        with open(os.path.join(self.home, ".config", "gtk-3.0", "gtk.css"), "w") as f:
            f.write(SMALL_BARS)
        self.session = None
        try:
            read, write = os.pipe()
            self.processes.append(subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", "2048x1536x24", "-noreset",
                 "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL))
            os.close(write)
            display = b""
            while not display.endswith(b"\n"):
                chunk = os.read(read, 16)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                display += chunk
            os.close(read)
            env = dict(os.environ, HOME=self.home, DISPLAY=":" + display.decode().strip(),
                       GDK_SCALE=str(scale))
            self.start_driver(env)
            options = {"binary": MINIBROWSER, "args": ["--automation"]}
            self.session = "/session/" + self.call("POST", "/session", {"capabilities": {
                "alwaysMatch": {"browserName": "MiniBrowser",
                                "webkitgtk:browserOptions": options}}})["sessionId"]
            self.resize(width, height)
        except Exception:
            self.close()
            raise

    def start_driver(self, env, tries=3):
        """Starts the driver on a port found free; one that another program takes first ends
        the driver at once, and the next try takes another."""
        for _ in range(tries):
            with socket.socket() as probe:
                probe.bind(("127.0.0.1", 0))
                port = probe.getsockname()[1]
            driver = subprocess.Popen([WEBKIT_DRIVER, "--port=%d" % port], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.processes.append(driver)
            self.base = "http://127.0.0.1:%d" % port
            deadline = time.monotonic() + 30
            while driver.poll() is None:
                try:
                    self.call("GET", "/status")
                    return
                except OSError:
                    if time.monotonic() > deadline:
                        raise
                    time.sleep(0.1)
        raise RuntimeError("WebKitWebDriver did not start")

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, method=method, data=data,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=60) as response:
            return json.loads(response.read())["value"]

    def set_viewport(self, width, height):
        # The window holds the browser's bars too, as much the same at every size.
        if self.bars is None:
            self.call("POST", self.session + "/window/rect", {"width": width, "height": height})
            inner = self.run("[innerWidth, innerHeight]")
            self.bars = (width - inner[0], height - inner[1])
        self.call("POST", self.session + "/window/rect",
                  {"width": width + self.bars[0], "height": height + self.bars[1]})

    def run(self, expression):
        return self.call("POST", self.session + "/execute/sync",
                         {"script": "return " + expression, "args": []})

    def run_async(self, expression):
        return self.call("POST", self.session + "/execute/async", {
            "script": "const done = arguments[0]; (%s).then(done);" % expression, "args": []})

    def perform(self, actions):
        self.call("POST", self.session + "/actions", {"actions": actions})

    def unnamed_buttons(self, names):
        """Those of `names` that no button has as its name for screen readers."""
        found = set()
        # The choices' buttons: a hidden one, which screen readers do not see either, has no
        # name to ask for.
        for element in self.call("POST", self.session + "/elements",
                                 {"using": "css selector", "value": "#choices button"}):
            path = self.session + "/element/%s/" % next(iter(element.values()))
            if self.call("GET", path + "computedrole") == "button":
                found.add(self.call("GET", path + "computedlabel"))
        return [name for name in names if name not in found]

    def navigate(self, url):
        self.call("POST", self.session + "/url", {"url": url})

    def close(self):
        if self.session:
            try:
                self.call("DELETE", self.session)
            except OSError:
                pass
        for process in reversed(self.processes):
            end_process(process)
        shutil.rmtree(self.home, ignore_errors=True)
