"""Debian's chromium, headless, driven over the DevTools protocol."""

import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket

CHROMIUM = "/usr/bin/chromium"


def descendants(pid):
    """The ids of the processes below `pid`, children first."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                # The parent's id follows the name, which may hold spaces and brackets.
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        below = children.get(todo.pop(), [])
        found.extend(below)
        todo.extend(below)
    return found


def end_after(pids, timeout):
    """Waits up to `timeout` seconds for the processes `pids` to end, then kills those left and
    waits for them to be gone."""
    def alive(pids):
        left = []
        for pid in pids:
            try:
                with open("/proc/%d/stat" % pid) as f:
                    if f.read().rsplit(")", 1)[1].split()[0] != "Z":
                        left.append(pid)
            except OSError:
                pass
        return left

    deadline = time.monotonic() + timeout
    left = alive(pids)
    while left and time.monotonic() < deadline:
        time.sleep(0.02)
        left = alive(left)
    for pid in left:
        try:
            os.kill(pid, 9)
        except OSError:
            pass
    deadline = time.monotonic() + 2
    while left and time.monotonic() < deadline:
        time.sleep(0.01)
        left = alive(left)


def end_process(process, timeout=10):
    """Ends a process this harness started: asked first, killed after `timeout` seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


# Instead of --disable-gpu: the GPU path, the one a phone's browser takes, on SwiftShader, the
# software GPU chromium brings; its block list would keep the canvas off it. For the project's
# own pages on localhost only.
SOFTWARE_GPU = ("--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--ignore-gpu-blocklist")


class Browser:
    """One headless chromium with a fresh profile; close() ends it. With `gpu` it composites
    and draws canvases on SwiftShader instead of in software without a GPU."""

    def __init__(self, width=1280, height=960, extra_flags=(), gpu=False):
        self.profile = tempfile.mkdtemp(prefix="kvr-chromium-")
        flags = [
            "--headless", *(SOFTWARE_GPU if gpu else ("--disable-gpu",)), "--disable-quic",
            "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--user-data-dir=" + self.profile, "--remote-debugging-port=0",
            "--window-size=%d,%d" % (width, height), *extra_flags,
        ]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.process = subprocess.Popen([CHROMIUM, *flags, "about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        text=True)
        self.port = None
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            line = self.process.stderr.readline()
            found = re.search(r"DevTools listening on ws://[^:]+:(\d+)/", line)
            if found:
                self.port = int(found.group(1))
                break
            if not line and self.process.poll() is not None:
                break
        if self.port is None:
            self.close()
            raise RuntimeError("chromium did not start")
        # Keep reading its messages, so it never blocks on a full pipe.
        threading.Thread(target=self.process.stderr.read, daemon=True).start()

    def _json(self, path, method="GET"):
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.port, path),
                                         method=method)
        with urllib.request.urlopen(request, timeout=10) as response:
            return json.loads(response.read())

    def new_page(self):
        target = self._json("/json/new?about:blank", method="PUT")
        return Page(target["webSocketDebuggerUrl"], target["id"], self)

    def close_target(self, target_id):
        # The answer is a line of text, not JSON.
        url = "http://127.0.0.1:%d/json/close/%s" % (self.port, target_id)
        with urllib.request.urlopen(url, timeout=10) as response:
            response.read()

    def close(self):
        # Its helper processes outlive it by a second or two and write into the profile as they
        # end (the network state), so they are ended too before the profile is removed.
        helpers = descendants(self.process.pid)
        end_process(self.process)
        end_after(helpers, 0.1)
        shutil.rmtree(self.profile, ignore_errors=True)


class ProtocolError(RuntimeError):
    pass


class Page:
    """One tab: commands wait for their answer; events are kept in order of arrival."""

    def __init__(self, url, target_id, browser):
        self.target_id = target_id
        self.browser = browser
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def send(self, method, **params):
        return self.send_to(None, method, **params)

    def send_to(self, session, method, **params):
        """A command to the page, or with `session` to a target attached to it (a worker)."""
        self.next_id += 1
        wanted = self.next_id
        message = {"id": wanted, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == wanted:
                if "error" in message:
                    raise ProtocolError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def pump(self, seconds):
        """Takes in events for a while."""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return
            self.socket.settimeout(left)
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                return
            finally:
                self.socket.settimeout(60)
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression, await_promise=False):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise ProtocolError("%s: %s" % (expression[:60], result["exceptionDetails"]))
        return result["result"].get("value")

    def workers(self):
        """The session of each of the page's workers, attached to from now on as they come."""
        self.send("Target.setAutoAttach", autoAttach=True, waitForDebuggerOnStart=False,
                  flatten=True)
        self.pump(0.1)
        return [e["params"]["sessionId"] for e in self.events
                if e["method"] == "Target.attachedToTarget" and
                e["params"]["targetInfo"]["type"] == "worker"]

    def evaluate_in(self, session, expression, await_promise=False):
        """evaluate() in a worker's session."""
        result = self.send_to(session, "Runtime.evaluate", expression=expression,
                              returnByValue=True, awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise ProtocolError("%s: %s" % (expression[:60], result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=10, step=0.02):
        """Waits until the expression is true in the page; returns its value. While the page
        goes from one document to the next, an evaluation can fail; that counts as not yet."""
        end = time.monotonic() + timeout
        failed = None
        while time.monotonic() < end:
            try:
                value = self.evaluate(expression)
            except ProtocolError as error:
                failed, value = error, None
            if value:
                return value
            time.sleep(step)
        raise TimeoutError("page never gave %s%s" % (expression,
                                                    "; last: %s" % failed if failed else ""))

    def close(self):
        self.socket.close()
        self.browser.close_target(self.target_id)
