"""Where a key's time goes in the page: a DevTools trace of keys at the title's continue bar
(Escape and n in turn, as key_to_frame presses them), split into the parts of the key's path
on the page's thread. Measures only; asserts nothing.

Usage: /usr/bin/python3 key_trace.py SITE_DIR TWIN_PROGRAM [RATE...] [--keys N] [--size WxH]
       [--save FILE] [--gpu]
Prints, for each CPU throttling rate (default 1 and 6), the median and 95th percentile of each
part over the keys, in ms:
  dispatch     the browser taking the key to the page's thread starting its keydown event
  listeners    the page's and the module's keydown listeners
  program      the program going on after the key (the microtasks of the keydown task)
  input rest   the rest of the keydown task
  between      from the keydown task's end to the frame's start: other tasks and waiting
  animate      the frame's animation callbacks, the enlarged rows' drawing among them
  style+layout, prepaint, paint   the frame's lifecycle phases
  hand-over    the canvas's resource made for the compositor, inside the commit
  commit rest  the rest of the commit
  frame rest   the rest of the frame's task
  after        from the frame's end to the probe's message (web_measure's frame made)
and the sums: key event to frame end, and to the probe. Where the page's worker draws the
enlarged picture, the parts after the keydown task are the worker's instead:
  key to worker   from the key event to the worker's task that draws the rows (these go
               to the worker once the program waits again, before the keydown task ends)
  worker draws that task, less the frame handed over
  worker hands over   the frame with the canvas's resource sent to the compositor
  worker after from that task's end to the worker's probe
and the sum: key event to the worker's probe. For both, key event to the display compositor's
first drawing after the canvas's new resource, and the worker's own time per key (DevTools'
CPU throttling slows the page's thread only). With --gpu the browser composites and draws
canvases on SwiftShader, as a phone's browser does on its GPU."""

import json
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
for folder in (("tests", "browser"), ("scripts",)):
    sys.path.insert(0, os.path.join(HERE, "..", "..", *folder))
import serve_static as serve  # noqa: E402
from session import Session, Twin, fnv  # noqa: E402
from web_measure import FrameProbe, percentile, throttle  # noqa: E402

CATEGORIES = ",".join([
    "devtools.timeline", "disabled-by-default-devtools.timeline", "blink", "cc", "toplevel",
    "input", "latencyInfo", "v8.execute", "viz",
])

PARTS = ["dispatch", "listeners", "program", "input rest", "between", "animate",
         "style+layout", "prepaint", "paint", "hand-over", "commit rest", "frame rest", "after",
         "key to frame end", "key to probe", "key to display"]
WORKER_PARTS = ["dispatch", "listeners", "program", "input rest", "key to worker", "worker draws",
                "worker hands over", "worker after", "key to probe", "key to display",
                "worker's own time"]


def trace_keys(s, probe, keys, spacing=0.15):
    """Presses `keys` keys at the continue bar while tracing; returns the trace's events."""
    s.page.send("Tracing.start", categories=CATEGORIES, transferMode="ReportEvents")
    for n in range(keys):
        count = probe.frames()
        s.key("esc" if n % 2 == 0 else "n")
        probe.wait_for_frame_after(count)
        time.sleep(spacing)
    s.page.send("Tracing.end")
    events = []
    end = time.monotonic() + 120
    while time.monotonic() < end:
        s.page.pump(0.2)
        done = False
        for e in s.page.events:
            if e["method"] == "Tracing.dataCollected":
                events += e["params"]["value"]
            elif e["method"] == "Tracing.tracingComplete":
                done = True
        s.page.events = [e for e in s.page.events if not e["method"].startswith("Tracing.")]
        if done:
            return events
    raise RuntimeError("the trace did not end")


def thread_events(events, name):
    """Complete events of the threads called `name`, in order of start, outer first."""
    threads = {(e["pid"], e["tid"]) for e in events
               if e.get("ph") == "M" and e["name"] == "thread_name" and e["args"]["name"] == name}
    found = [e for e in events if e.get("ph") == "X" and (e["pid"], e["tid"]) in threads]
    found.sort(key=lambda e: (e["ts"], -e.get("dur", 0)))
    return found


def end_of(e):
    return e["ts"] + e.get("dur", 0)


def inside(events, outer, name=None):
    return [e for e in events if outer["ts"] <= e["ts"] < end_of(outer) and e is not outer and
            (name is None or e["name"] == name)]


def total(events, outer, name):
    """Time in events called `name` within `outer`, the outermost of nested ones only."""
    spent, until = 0, 0
    for e in inside(events, outer, name):
        if e["ts"] >= until:
            spent += e.get("dur", 0)
            until = end_of(e)
    return spent


def to_display(events, t0, until):
    """From t0 to the end of the display compositor's first drawing after the last canvas
    resource made before `until` has reached it; None if the trace holds none."""
    made = [end_of(e) for e in events if e.get("ph") == "X" and
            e["name"] == "Canvas2DResourceProvider::ProduceCanvasResource" and
            t0 <= end_of(e) < until]
    if not made:
        return None
    active = min((e["ts"] for e in events if e.get("ph") == "X" and
                  e["name"] == "Surface::ActivateFrame" and e["ts"] >= made[-1]), default=None)
    if active is None:
        return None
    drawn = min((end_of(e) for e in events if e.get("ph") == "X" and
                 e["name"] == "Display::DrawAndSwap" and e["ts"] >= active), default=None)
    return None if drawn is None else drawn - t0


def key_parts(events):
    """The parts of each traced key's path, in ms, one dict a key."""
    if thread_events(events, "DedicatedWorker thread"):
        return worker_key_parts(events)
    main = thread_events(events, "CrRendererMain")
    browser = thread_events(events, "CrBrowserMain")
    forwarded = [e for e in browser if e["name"] == "RenderWidgetHostImpl::ForwardKeyboardEvent"]
    tasks = [e for e in main if e["name"] == "ThreadControllerImpl::RunTask"]
    frames = [e for e in main if e["name"] == "ProxyMain::BeginMainFrame"]
    probes = [e for e in main if e["name"] == "FunctionCall" and
              e["args"].get("data", {}).get("functionName") == "channel.port1.onmessage"]
    found = []
    for dispatch in (e for e in main if e["name"] == "EventDispatch" and
                     e["args"].get("data", {}).get("type") == "keydown"):
        t0 = dispatch["ts"]
        task = next(t for t in tasks if t["ts"] <= t0 < end_of(t))
        sent = [f for f in forwarded if f["ts"] <= t0]
        frame = next((f for f in frames if f["ts"] >= end_of(task)), None)
        if frame is None:
            continue
        probe = next((p for p in probes if p["ts"] >= end_of(frame)), None)
        if probe is None:
            continue
        calls = [c for c in inside(main, dispatch, "FunctionCall")]
        listeners = sum(c.get("dur", 0) for c in calls if not any(
            o["ts"] <= c["ts"] < end_of(o) for o in calls if o is not c))
        program = total(main, dispatch, "RunMicrotasks")
        commit = next(iter(inside(main, frame, "Commit")), None)
        hand_over = total(main, frame, "Canvas2DResourceProvider::ProduceCanvasResource")
        phases = {
            "animate": total(main, frame, "WebFrameWidgetImpl::BeginMainFrame"),
            "style+layout": total(main, frame, "LocalFrameView::RunStyleAndLayoutLifecyclePhases"),
            "prepaint": total(main, frame, "PrePaint"),
            "paint": total(main, frame, "LocalFrameView::RunPaintLifecyclePhase"),
        }
        commit_time = commit.get("dur", 0) if commit else 0
        parts = {
            "dispatch": t0 - sent[-1]["ts"] if sent else 0,
            "listeners": listeners,
            "program": program,
            "input rest": task["dur"] - listeners - program,
            "between": frame["ts"] - end_of(task),
            **phases,
            "hand-over": hand_over,
            "commit rest": commit_time - hand_over,
            "frame rest": frame["dur"] - sum(phases.values()) - commit_time,
            "after": probe["ts"] - end_of(frame),
            "key to frame end": end_of(frame) - t0,
            "key to probe": probe["ts"] - t0,
        }
        display = to_display(events, t0, keydowns_after(main, t0))
        parts["key to display"] = display if display is not None else float("nan")
        found.append({k: v / 1000 for k, v in parts.items()})
    return found


def keydowns_after(main, t0):
    """The next keydown's start after t0, or no end."""
    return min((e["ts"] for e in main if e["name"] == "EventDispatch" and e["ts"] > t0 and
                e["args"].get("data", {}).get("type") == "keydown"), default=float("inf"))


def worker_key_parts(events):
    """key_parts where the page's worker draws the enlarged picture."""
    main = thread_events(events, "CrRendererMain")
    worker = thread_events(events, "DedicatedWorker thread")
    browser = thread_events(events, "CrBrowserMain")
    forwarded = [e for e in browser if e["name"] == "RenderWidgetHostImpl::ForwardKeyboardEvent"]
    tasks = [e for e in main if e["name"] == "ThreadControllerImpl::RunTask"]
    worker_tasks = [e for e in worker if e["name"] == "ThreadControllerImpl::RunTask"]
    probes = [e for e in worker if e["name"] == "FunctionCall" and
              e["args"].get("data", {}).get("functionName") == "channel.port1.onmessage"]
    draws = [e for e in worker if e["name"] == "HandlePostMessage"]
    found = []
    for dispatch in (e for e in main if e["name"] == "EventDispatch" and
                     e["args"].get("data", {}).get("type") == "keydown"):
        t0 = dispatch["ts"]
        until = keydowns_after(main, t0)
        task = next(t for t in tasks if t["ts"] <= t0 < end_of(t))
        sent = [f for f in forwarded if f["ts"] <= t0]
        draw = next((d for d in draws if t0 <= d["ts"] < until), None)
        if draw is None:
            continue
        draw_task = next((t for t in worker_tasks if t["ts"] <= draw["ts"] < end_of(t)), draw)
        probe = next((p for p in probes if p["ts"] >= end_of(draw_task)), None)
        if probe is None:
            continue
        calls = [c for c in inside(main, dispatch, "FunctionCall")]
        listeners = sum(c.get("dur", 0) for c in calls if not any(
            o["ts"] <= c["ts"] < end_of(o) for o in calls if o is not c))
        program = total(main, dispatch, "RunMicrotasks")
        hand_over = total(worker, draw_task, "OffscreenCanvas::PushFrame")
        own = sum(t["dur"] for t in worker_tasks if t0 <= t["ts"] < until)
        display = to_display(events, t0, until)
        parts = {
            "dispatch": t0 - sent[-1]["ts"] if sent else 0,
            "listeners": listeners,
            "program": program,
            "input rest": task["dur"] - listeners - program,
            "key to worker": draw_task["ts"] - t0,
            "worker draws": draw_task.get("dur", 0) - hand_over,
            "worker hands over": hand_over,
            "worker after": probe["ts"] - end_of(draw_task),
            "key to probe": probe["ts"] - t0,
            "key to display": display if display is not None else float("nan"),
            "worker's own time": own,
        }
        found.append({k: v / 1000 for k, v in parts.items()})
    return found


def print_parts(found, rate, size):
    worker = "worker draws" in found[0]
    print("a key's path %s at %s, %dx CPU throttling, %d keys (median / 95th percentile, ms):"
          % ("through the page's worker" if worker else "on the page's thread", size, rate,
             len(found)))
    for part in WORKER_PARTS if worker else PARTS:
        values = [k[part] for k in found if k[part] == k[part]]
        print("  %-17s %6.2f / %6.2f" % (part, statistics.median(values),
                                         percentile(values, 0.95)))


def main():
    args = sys.argv[1:]
    gpu = "--gpu" in args
    if gpu:
        args.remove("--gpu")
    options = {"--keys": "40", "--size": "1280x960", "--save": None}
    for name in options:
        if name in args:
            at = args.index(name)
            options[name] = args[at + 1]
            del args[at:at + 2]
    site, twin_program = args[:2]
    rates = [int(r) for r in args[2:]] or [1, 6]
    width, height = (int(n) for n in options["--size"].split("x"))
    server = serve.start(site)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    title_hash = fnv(Twin(twin_program).shots(["#title"])["title"][0])
    for rate in rates:
        with Session(url, width, height, gpu=gpu) as s:
            s.open()
            s.page.wait_for("kvrTest.pictureHash() === %d" % title_hash)
            probe = FrameProbe(s)
            throttle(s, rate)
            time.sleep(0.5)
            events = trace_keys(s, probe, int(options["--keys"]))
        if options["--save"]:
            with open("%s-%dx.json" % (options["--save"], rate), "w") as f:
                json.dump(events, f)
        print_parts(key_parts(events), rate, options["--size"] + (" on the GPU path" if gpu else ""))


if __name__ == "__main__":
    main()
