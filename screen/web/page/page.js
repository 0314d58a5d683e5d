// The page around the program: chooses the edition, shows the program's 640x350 picture at
// 4:3 in the window less its safe areas, hands the module what it needs to start, and keeps
// the files for use without a network. Its other jobs have files of their own, loaded before
// this one: the words of each edition (words_*.js), the switches, the strip, the full-screen
// button and the status line.
"use strict";
/* global englishWords, fullScreenButton, germanWords, loaded, loadingShownMs, makeStatusLine, offerOptions, placeFullScreenButton, placeStrip, showChoices, showEnd, showFailure, showFullScreenState, showLoading, strip, stripControls, stripMenu, stripShown, toggleFullScreen, wakeFullScreenButton, watchForFailures */

const stage = document.getElementById("stage");
const programPicture = document.getElementById("program-picture");
// The canvas shown: the page's own, until the worker's has taken its place.
let enlargedPicture = document.getElementById("enlarged-picture");

const touchScreen = window.matchMedia("(pointer: coarse)");

// The edition the address asks for (?lang=en; German without it) and the page's own words in
// it. The program's words come from the module, which asks the page for the edition.
const pageWords = {de: germanWords, en: englishWords};
const edition = (() => {
  const asked = new URLSearchParams(location.search).get("lang");
  return Object.prototype.hasOwnProperty.call(pageWords, asked) ? asked : "de";
})();
const words = pageWords[edition];

// The same address in the other edition; whatever else it asks for stays.
function editionAddress(wanted) {
  const address = new URL(location.href);
  if (wanted === "de") {
    address.searchParams.delete("lang");
  } else {
    address.searchParams.set("lang", wanted);
  }
  return address.pathname + address.search + address.hash;
}

// Language, title, labels and manifest of the page follow the edition, and a link leads to
// the other one: "Deutsch · English", the edition in use not a link.
function showEdition() {
  document.documentElement.lang = edition;
  document.title = words.title;
  document.querySelector("meta[name=description]").setAttribute("content", words.description);
  enlargedPicture.setAttribute("aria-label", words.title);
  strip.setAttribute("aria-label", words.answers);
  fullScreenButton.title = words.fullScreen;
  fullScreenButton.setAttribute("aria-label", words.fullScreen);
  stripMenu.title = words.menu;
  stripMenu.setAttribute("aria-label", words.menu);
  const manifest = document.querySelector("link[rel=manifest]");
  if (manifest) manifest.setAttribute("href", words.manifest);
  const links = document.createElement("nav");
  links.id = "editions";
  links.setAttribute("aria-label", words.language);
  for (const name of Object.keys(pageWords)) {
    if (links.childNodes.length) links.append(" \u00b7 ");
    const item = document.createElement(name === edition ? "span" : "a");
    item.textContent = pageWords[name].name;
    item.lang = name;
    if (name === edition) {
      item.setAttribute("aria-current", "true");
    } else {
      item.href = editionAddress(name);
      item.hreflang = name;
      item.tabIndex = -1; // the keyboard is the program's
    }
    links.appendChild(item);
  }
  placeEditionLinks(links);
  strip.addEventListener("placed", () => placeEditionLinks(links));
}

// In the strip's controls where it shows, else in the picture's lower left corner, where the
// picture shows nothing.
function placeEditionLinks(links) {
  const home = stripShown() ? stripControls : stage;
  if (links.parentNode !== home) home.appendChild(links);
}

let layout = null; // box and enlarge factor, from the program's own picture geometry
let redrawPending = false;
let presented = false;
// Who draws the enlarged picture: "page", here at the next animation frame, from the start;
// "worker" where the browser lets a worker draw into a canvas (it then takes each frame from
// the worker, and a key's frame waits for nothing this thread does), once the worker's
// canvas, drawn meanwhile too, holds the whole picture and has taken the page's place.
let painter = "page";
let pictureWorker = null;
let workerCanvas = null; // the worker's, until it takes the page's place
let rowsSent = 0; // to the worker's canvas before it is shown, each numbered
const enlargedContext = enlargedPicture.getContext("2d", {alpha: false});
// The program's picture as it was last presented, whose changed rows the worker is sent.
const rowBytes = 640 * 4;
const pictureBytes = new Uint8ClampedArray(350 * rowBytes);
// The picture rows changed since the enlarged picture was last drawn, first to end - 1.
const changedRows = {first: 0, end: 0};
let filesLoaded;
const pageFilesLoaded = new Promise((resolve) => {
  filesLoaded = resolve;
});

function markChanged(first, end) {
  if (changedRows.end <= changedRows.first) {
    changedRows.first = first;
    changedRows.end = end;
  } else {
    changedRows.first = Math.min(changedRows.first, first);
    changedRows.end = Math.max(changedRows.end, end);
  }
}

// Enlarges only the rows that changed: the browser then has only their part of the window to
// draw again, which at a large output is most of what a key costs.
function redraw() {
  redrawPending = false;
  if (!layout || !presented) return;
  const {first, end} = changedRows;
  changedRows.first = changedRows.end = 0;
  if (end <= first) return;
  if (painter === "worker" || workerCanvas) {
    const rows = pictureBytes.slice(first * rowBytes, end * rowBytes);
    // Before its canvas shows, the worker says when it has drawn them.
    const number = workerCanvas ? ++rowsSent : 0;
    pictureWorker.postMessage({first: first, rows: rows.buffer, number: number}, [rows.buffer]);
  }
  if (painter === "page") {
    // Nearest to a whole multiple first, so every row stays as high as the next; the browser
    // then smooths the result down to the 4:3 box.
    const k = layout.factor;
    enlargedContext.imageSmoothingEnabled = false;
    enlargedContext.drawImage(
      programPicture,
      0,
      first,
      640,
      end - first,
      0,
      first * k,
      640 * k,
      (end - first) * k,
    );
  }
  if (secondFrame.due) {
    secondFrame.due = false;
    clearTimeout(secondFrame.timer);
    secondFrame.timer = setTimeout(() => scheduleRedraw(0, 350), secondFrame.afterMs);
  }
}

// The second frame of a canvas of a new size costs the browser far more than those after it
// (with software compositing some 60 ms at 4K, where later ones cost 6): the page draws the
// same picture whole once more a moment after the first frame, so that no key waits for it.
const secondFrame = {due: false, timer: 0, afterMs: 300};

function scheduleRedraw(first, end) {
  markChanged(first, end);
  if (redrawPending) return;
  redrawPending = true;
  if (painter === "worker") {
    // Once the program waits again, all the rows it presented meanwhile at once.
    queueMicrotask(redraw);
  } else {
    requestAnimationFrame(redraw);
  }
}

// Rows first to end - 1 of the program's picture (`pixels`, RGBA) are new.
function requestRedraw(first = 0, end = 350, pixels = null) {
  if (!presented) loaded();
  presented = true;
  filesLoaded();
  if (pixels) {
    pictureBytes.set(pixels.subarray(first * rowBytes, end * rowBytes), first * rowBytes);
  }
  scheduleRedraw(first, end);
}

// A worker that fails to load or to start leaves the drawing to the page (as from a disk,
// where browsers start no worker). One that starts gets a canvas of its own, which takes the
// page's place once it holds everything presented.
function startWorker() {
  if (!enlargedPicture.transferControlToOffscreen || typeof Worker !== "function") return;
  let worker;
  try {
    worker = new Worker("picture_worker.js");
  } catch (error) {
    return;
  }
  worker.onerror = (event) => {
    event.preventDefault();
    if (painter === "worker") {
      showFailure(event.message);
      return;
    }
    worker.terminate();
    pictureWorker = workerCanvas = null;
  };
  worker.onmessage = (event) => {
    const said = event.data;
    if (said.drawing === false) {
      worker.terminate();
    } else if (said.drawing) {
      const canvas = document.createElement("canvas");
      canvas.width = enlargedPicture.width;
      canvas.height = enlargedPicture.height;
      const offscreen = canvas.transferControlToOffscreen();
      worker.postMessage({canvas: offscreen}, [offscreen]);
      pictureWorker = worker;
      workerCanvas = canvas;
      scheduleRedraw(0, 350);
    } else if (said.drawn === rowsSent && workerCanvas) {
      showWorkersCanvas();
    }
  };
}

// The worker ends with the page, not a moment later: until it does, it holds the build's
// service worker, which a new build waits for before it takes over.
window.addEventListener("pagehide", (event) => {
  if (!event.persisted && pictureWorker) pictureWorker.terminate();
});

function showWorkersCanvas() {
  for (const name of ["id", "class", "role", "aria-label"]) {
    const value = enlargedPicture.getAttribute(name);
    if (value !== null) workerCanvas.setAttribute(name, value);
  }
  // Property by property: the page's policy lets no style attribute be written.
  const style = enlargedPicture.style;
  for (let i = 0; i < style.length; ++i) {
    workerCanvas.style.setProperty(style[i], style.getPropertyValue(style[i]));
  }
  enlargedPicture.replaceWith(workerCanvas);
  enlargedPicture = workerCanvas;
  workerCanvas = null;
  painter = "worker";
}

// A canvas given a size is cleared, even the same size: all of it is drawn again; the
// worker's canvas too while it waits to be shown.
function sizeEnlargedPicture(width, height) {
  if (painter === "worker" || workerCanvas) {
    pictureWorker.postMessage({width: width, height: height});
  }
  if (painter === "page") {
    enlargedPicture.width = width;
    enlargedPicture.height = height;
  }
  markChanged(0, 350);
}

// The stage is the window less the safe areas, so nothing lies under a notch or a home bar.
function placePicture() {
  const area = placeStrip(stage.clientWidth, stage.clientHeight);
  if (!Module.kvrPictureLayout) {
    placeFullScreenButton(null);
    return;
  }
  const ratio = window.devicePixelRatio || 1;
  // In device pixels, so the enlarged picture is at least as large as what shows it.
  const l = Module.kvrPictureLayout(
    Math.max(1, Math.round(area.w * ratio)),
    Math.max(1, Math.round(area.h * ratio)),
  );
  layout = l;
  sizeEnlargedPicture(640 * l.factor, 350 * l.factor);
  secondFrame.due = true;
  Object.assign(enlargedPicture.style, {
    left: area.x + l.x / ratio + "px",
    top: area.y + l.y / ratio + "px",
    width: l.w / ratio + "px",
    height: l.h / ratio + "px",
  });
  enlargedPicture.classList.add("placed");
  placeFullScreenButton({
    x: area.x + l.x / ratio,
    y: area.y + l.y / ratio,
    w: l.w / ratio,
    h: l.h / ratio,
  });
  redraw();
}

// The choices of a key wait are shown once the program waits: after the rows it presented
// have gone to the worker, whose frame then waits for none of the strip's layout.
let choicesDue = null;

function offerChoices(choices) {
  if (choicesDue === null) queueMicrotask(showChoicesDue);
  choicesDue = choices;
}

function showChoicesDue() {
  const choices = choicesDue;
  choicesDue = null;
  if (choices) showChoices(choices);
}

// What the module reads here and what it sets for the page: screen/web/page_bridge.h.
var Module = {
  canvas: programPicture,
  onProgramEnd: (message) => {
    // The end's line replaces any choices not shown yet.
    choicesDue = false;
    showEnd(message || words.programEnded);
  },
  onAbort: showFailure,
  onPresent: requestRedraw,
  onChoices: offerChoices,
  onLayout: placePicture,
  onOptions: offerOptions,
  kvrEdition: edition,
  print: () => {},
  printErr: () => {},
};

makeStatusLine();
watchForFailures();
if (typeof WebAssembly !== "object") {
  showEnd(words.noWebAssembly);
}
setTimeout(showLoading, loadingShownMs);
showEdition();
fullScreenButton.addEventListener("click", toggleFullScreen);
document.addEventListener("fullscreenchange", showFullScreenState);
document.addEventListener("webkitfullscreenchange", showFullScreenState);
window.addEventListener("pointermove", wakeFullScreenButton);
window.addEventListener("resize", placePicture);
touchScreen.addEventListener("change", placePicture);
// A tap anywhere lets audio start, as a key does: at the events browsers count as the user's
// for a finger too (a pointerdown of a finger is not one of them).
for (const gesture of ["pointerup", "touchend", "click", "keydown"]) {
  window.addEventListener(gesture, () => {
    if (Module.kvrStartAudio) Module.kvrStartAudio();
  });
}
startWorker();
placePicture();

// The worker keeps one whole build for use without a network and looks for a newer one at
// every start, once this page loads nothing more; a new build runs from the next start on
// that no page of the old one is open. A build is found new by its bytes, not by the dates or
// sizes a host answers a browser's check with: the running worker fetches the served one whole
// and names its build, and the page registers that under an address naming the build, of which
// no browser holds a copy yet. A worker that predates this asking answers nothing; the
// browser's own check serves then.
const workerAnswersMs = 3000;

function newestBuild(worker) {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    const timer = setTimeout(() => resolve(undefined), workerAnswersMs);
    channel.port1.onmessage = (event) => {
      clearTimeout(timer);
      resolve(event.data);
    };
    worker.postMessage("newest build", [channel.port2]);
  });
}

function keepForOffline() {
  if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
  const workers = navigator.serviceWorker;
  const register = (address) => workers.register(address, {updateViaCache: "none"});
  const controller = workers.controller;
  if (!controller) {
    register("service-worker.js")
      .then((registration) => pageFilesLoaded.then(() => registration.update()))
      .catch(() => {});
    return;
  }
  pageFilesLoaded
    .then(() => newestBuild(controller))
    .then((builds) => {
      if (builds === undefined) {
        return workers
          .getRegistration()
          .then((registration) => registration && registration.update());
      }
      if (!builds || !builds.newest || builds.newest === builds.own) return undefined;
      return register("service-worker.js?build=" + builds.newest);
    })
    .catch(() => {});
}

keepForOffline();
