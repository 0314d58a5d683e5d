// The page around the program: shows its 640x350 picture at 4:3 in the whole window, offers
// full screen and, on touch screens, a strip with the program's keys, and keeps the files
// for use without a network.
"use strict";

const picture = document.getElementById("bild");
const shown = document.getElementById("anzeige");
const strip = document.getElementById("tasten");
const fullScreenButton = document.getElementById("vollbild");
const endLine = document.getElementById("ende");
const shownContext = shown.getContext("2d", {alpha: false});

// Exactly the keys the program uses, as the key events name them.
const stripKeys = [
  ["1", "1"], ["2", "2"], ["3", "3"], ["4", "4"], ["5", "5"], ["6", "6"], ["7", "7"],
  ["8", "8"], ["9", "9"], ["0", "0"], ["a", "a"], ["j", "j"], ["n", "n"], ["o", "o"],
  ["m", "m"], ["Esc", "Escape"], ["Leertaste", " "],
];
const touchScreen = window.matchMedia("(pointer: coarse)");

let layout = null;  // box and enlarge factor, from the program's own picture geometry
let redrawPending = false;
let presented = false;

function redraw() {
  redrawPending = false;
  if (!layout || !presented) return;
  // Nearest to a whole multiple first, so every row stays as high as the next; the browser
  // then smooths the result down to the 4:3 box.
  shownContext.imageSmoothingEnabled = false;
  shownContext.drawImage(picture, 0, 0, shown.width, shown.height);
}

function requestRedraw() {
  presented = true;
  if (redrawPending) return;
  redrawPending = true;
  requestAnimationFrame(redraw);
}

// The area left for the picture once the key strip has its place: below it when the window
// is upright, beside it when it lies.
function placeStrip(width, height) {
  if (!touchScreen.matches) {
    strip.hidden = true;
    return {x: 0, y: 0, w: width, h: height};
  }
  strip.hidden = false;
  const upright = height >= width;
  const count = stripKeys.length;
  if (upright) {
    const columns = 6;
    const rows = Math.ceil(count / columns);
    const stripHeight = Math.min(Math.round(height * 0.4), rows * 64);
    Object.assign(strip.style, {left: "0", right: "0", bottom: "0", top: "auto", width: "auto",
                                height: stripHeight + "px", paddingTop: "6px",
                                gridTemplateColumns: `repeat(${columns}, 1fr)`});
    return {x: 0, y: 0, w: width, h: height - stripHeight};
  }
  const columns = 3;
  const stripWidth = Math.min(Math.round(width * 0.3), columns * 72);
  // The full-screen button keeps the strip's top corner for itself.
  Object.assign(strip.style, {top: "0", bottom: "0", right: "0", left: "auto", height: "auto",
                              width: stripWidth + "px", paddingTop: "48px",
                              gridTemplateColumns: `repeat(${columns}, 1fr)`});
  return {x: 0, y: 0, w: width - stripWidth, h: height};
}

function placePicture() {
  const area = placeStrip(window.innerWidth, window.innerHeight);
  if (!Module.kvrPictureLayout) return;
  const ratio = window.devicePixelRatio || 1;
  // In device pixels, so the enlarged picture is at least as large as what shows it.
  const l = Module.kvrPictureLayout(Math.max(1, Math.round(area.w * ratio)),
                                    Math.max(1, Math.round(area.h * ratio)));
  layout = l;
  shown.width = 640 * l.factor;
  shown.height = 350 * l.factor;
  Object.assign(shown.style, {left: area.x + l.x / ratio + "px", top: area.y + l.y / ratio + "px",
                              width: l.w / ratio + "px", height: l.h / ratio + "px"});
  redraw();
}

function makeStrip() {
  for (const [label, key] of stripKeys) {
    const button = document.createElement("button");
    button.type = "button";
    button.tabIndex = -1;
    button.textContent = label;
    if (key === " ") button.style.gridColumn = "span 2";
    button.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      if (Module.pressKey) Module.pressKey(key);
    });
    strip.appendChild(button);
  }
}

function toggleFullScreen() {
  fullScreenButton.blur();
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen().catch(() => {});
  }
}

// The picture goes, as the screen went back to text mode on the machines it was made for; the
// line says why and what to do.
function showEnd(text) {
  shown.style.visibility = "hidden";
  endLine.textContent = text;
  endLine.hidden = false;
}

var Module = {
  canvas: picture,
  onProgramEnd: (message) => {
    showEnd(message ? message + " \u2013 neu laden zum Neustart"
                    : "Programm beendet \u2013 neu laden zum Neustart");
  },
  onAbort: () => showEnd("Programmfehler \u2013 neu laden zum Neustart"),
  onPresent: requestRedraw,
  onLayout: placePicture,
  print: () => {},
  printErr: () => {},
};

if (typeof WebAssembly !== "object") {
  showEnd("Dieser Browser kann das Programm nicht ausf\u00fchren (kein WebAssembly).");
}
makeStrip();
fullScreenButton.addEventListener("click", toggleFullScreen);
window.addEventListener("resize", placePicture);
touchScreen.addEventListener("change", placePicture);
// A tap anywhere lets audio start, as a key does.
window.addEventListener("pointerdown", () => {
  if (Module.kvrStartAudio) Module.kvrStartAudio();
});
placePicture();

if ("serviceWorker" in navigator && location.protocol !== "file:") {
  navigator.serviceWorker.register("service-worker.js").catch(() => {});
}
