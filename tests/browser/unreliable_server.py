"""A static server that misbehaves when told to, as real hosts and networks do: it stalls,
answers with an error, sends files cut short, or serves another folder (a deploy)."""

import os
import threading

import serve_static


class Faults:
    """What the server does now. `mode`: None (serve), "stall" (take the connection and never
    answer), "truncate" (half of each file) or an HTTP status for every request. `files`:
    file name -> a fault of the same kinds, or a folder to take that one file from. `folder`:
    what is served. `hits`: file name -> how often its own fault was met. `asked`: the names
    requested, in order. `conditional`: whether a file no newer than the date a request
    names is answered "not modified"."""

    def __init__(self, folder):
        self.folder = folder
        self.mode = None
        self.files = {}
        self.hits = {}
        self.asked = []
        # Whether a request that names the date of the copy it holds gets "not modified" when
        # the file is no newer, as most static hosts answer.
        self.conditional = False
        self.released = threading.Event()  # ends the stalls when the server goes
        self.lock = threading.Lock()

    def take(self, name):
        with self.lock:
            self.asked.append(name)
            if name not in self.files:
                return self.mode
            self.hits[name] = self.hits.get(name, 0) + 1
            return self.files[name]


class Handler(serve_static.Handler):
    faults = None  # set per server

    def end_headers(self):
        # No Cache-Control, as many hosts send none: browsers then keep a file for a tenth of
        # its age since it last changed.
        serve_static.http.server.SimpleHTTPRequestHandler.end_headers(self)

    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=self.faults.folder, **kwargs)

    def do_GET(self):
        self.directory = self.faults.folder  # one handler serves a whole kept-alive connection
        name = self.path.split("?")[0].lstrip("/") or "index.html"
        fault = self.faults.take(name)
        if fault is None:
            # Unless told otherwise, always the whole file: a deploy can leave a changed file
            # with an old date.
            if not self.faults.conditional:
                del self.headers["If-Modified-Since"]
            return super().do_GET()
        if fault == "stall":
            self.faults.released.wait()
            self.close_connection = True
            return
        if isinstance(fault, int):
            body = b"<!DOCTYPE html><title>%d</title><p>The host says %d.\n" % (fault, fault)
            self.send_response(fault)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        folder = fault if fault != "truncate" else self.faults.folder
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            data = f.read()
        if fault == "truncate":
            data = data[:len(data) // 2]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


def start(folder):
    """Serves `folder` on 127.0.0.1 (port 0); returns (server, faults). Call stop(server)."""
    faults = Faults(folder)
    handler = type("FaultyHandler", (Handler,), {"faults": faults})
    server = serve_static.http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    server.handle_error = lambda request, address: None  # a browser that gives up on a file
    server.faults = faults
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, faults


def stop(server):
    server.faults.released.set()
    server.shutdown()
    server.server_close()
