"""A contact sheet of the page on phones and a tablet, for a person to look at: at each size
the vessel question, the day signals with their shapes and the end of a practice turn with
its rule line, in both editions, each labelled by size, edition and question. The sheet is
drawn by the browser itself from the screenshots.

Usage: /usr/bin/python3 layout_sheet.py SITE_DIR TWIN_PROGRAM OUTPUT.png"""

import base64
import concurrent.futures
import html
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts"))
import serve_static as serve  # noqa: E402
from run_tests import (NOON, RECORD_CHOICES, SIGHT_SIZES, answer_turn_by_trying,  # noqa: E402
                       to_recorded_first_question)
from session import Session, Twin, tick_start_after  # noqa: E402

# The sheet shows every screen at this share of its size in CSS px.
SHRINK = 0.5
DAY_QUESTION = {"de": "Welches Tagsignal?", "en": "Which shape?"}
NEXT_VESSEL = {"de": "N\u00e4chstes Fahrzeug?", "en": "Next vessel?"}
SHOWN = ["vessel question", "day signals", "practice turn's end"]


def screenshot(s):
    s.page.evaluate("new Promise((r) => requestAnimationFrame(() => r()))", True)
    return s.page.send("Page.captureScreenshot", format="png")["data"]


def try_until(s, question):
    """Answers by trying every key of each question in turn until `question` is asked."""
    tried = set()
    for _ in range(60):
        last = s.page.evaluate("window.offered[window.offered.length - 1]")
        if last["question"] == question:
            return
        keys = [k["key"] for k in last["keys"] if k["key"] not in ("Escape", "a")]
        key = [k for k in keys if (last["question"], k) not in tried][0]
        tried.add((last["question"], key))
        count = s.page.evaluate("window.offered.length")
        s.key(key)
        try:
            s.page.wait_for("window.offered.length > %d" % count, timeout=3)
        except Exception:
            pass  # a shape already given only beeps
    raise AssertionError("never asked %r" % question)


def shoot(url, twin, lang, size, shown):
    width, height, _ = size
    address = url + ("?lang=en" if lang == "en" else "")
    if shown == "practice turn's end":
        address = url + ("?practice&lang=en" if lang == "en" else "?practice")
    with Session(address, width, height, mobile=True, touch=True, scale=2) as s:
        s.open()
        if shown == "day signals":
            # Scenario 17, which shows two shapes, from the clock the twin finds for it.
            without = "n" if lang == "en" else "o"
            if lang == "en":
                twin = twin.english()
            clock = twin.scenario_clock(17, tick_start_after(NOON + 4000), "space", without)
            s.page.evaluate(RECORD_CHOICES)
            s.key("space")
            s.page.wait_for("window.offered.length >= 1", timeout=10)
            s.set_clock_at_next_key(clock)
            s.key(without)
            s.page.wait_for("window.offered.length >= 2", timeout=10)
            try_until(s, DAY_QUESTION[lang])
        else:
            to_recorded_first_question(s)
            if shown == "practice turn's end":
                answer_turn_by_trying(s, NEXT_VESSEL[lang])
        return screenshot(s)


def sheet_page(shots):
    """The sheet as a page: one row per size, each screen under its label."""
    rows = []
    for size in SIGHT_SIZES:
        width, height, _ = size
        cells = []
        for lang in ("de", "en"):
            for shown in SHOWN:
                label = "%d\u00d7%d \u00b7 %s \u00b7 %s" % (
                    width, height, "Deutsch" if lang == "de" else "English", shown)
                cells.append('<figure><img src="data:image/png;base64,%s" width="%d" '
                             'height="%d"><figcaption>%s</figcaption></figure>' %
                             (shots[(lang, size, shown)], width * SHRINK, height * SHRINK,
                              html.escape(label)))
        rows.append('<div class="row">%s</div>' % "".join(cells))
    return ("<!DOCTYPE html><style>body{margin:0;padding:8px;background:#888;"
            "font:14px sans-serif;width:max-content}.row{display:flex;gap:8px;"
            "align-items:flex-start;margin-bottom:8px}figure{margin:0;background:#fff;"
            "padding:4px}img{display:block;border:1px solid #000}figcaption{padding-top:3px;"
            "max-width:%dpx}</style>%s" % (min(s[0] for s in SIGHT_SIZES) * SHRINK * 1.6,
                                           "".join(rows)))


def main():
    site, twin_program, output = sys.argv[1:4]
    server = serve.start(site)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    twin = Twin(twin_program)
    jobs = [(lang, size, shown) for lang in ("de", "en") for size in SIGHT_SIZES
            for shown in SHOWN]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        taken = list(pool.map(lambda job: shoot(url, twin, *job), jobs))
    shots = dict(zip(jobs, taken))
    page = os.path.join(os.path.dirname(os.path.abspath(output)), ".layout-sheet.html")
    with open(page, "w", encoding="utf-8") as f:
        f.write(sheet_page(shots))
    try:
        with Session("file://" + page, 800, 600) as s:
            s.page.send("Page.navigate", url="file://" + page)
            s.page.wait_for("document.readyState === 'complete'")
            size = s.page.evaluate("[document.body.scrollWidth, document.body.scrollHeight]")
            s.page.send("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1],
                        deviceScaleFactor=1, mobile=False)
            data = s.page.send("Page.captureScreenshot", format="png")["data"]
    finally:
        os.remove(page)
    with open(output, "wb") as f:
        f.write(base64.b64decode(data))
    print(json.dumps({"output": output, "size": size}))


if __name__ == "__main__":
    main()
