// The page around the program: shows its 640x350 picture at 4:3 in the window less its safe
// areas, offers full screen and, on touch screens, a strip with the keys the program takes now
// and what they mean, and keeps the files for use without a network.
"use strict";

const stage = document.getElementById("buehne");
const picture = document.getElementById("bild");
const shown = document.getElementById("anzeige");
const strip = document.getElementById("tasten");
const stripHead = document.getElementById("kopf");
const resultLine = document.getElementById("ergebnis");
const questionLine = document.getElementById("frage-text");
const choiceList = document.getElementById("wahl");
const announcement = document.getElementById("ansage");
const fullScreenButton = document.getElementById("vollbild");
const endLine = document.getElementById("ende");
const shownContext = shown.getContext("2d", {alpha: false});

const touchScreen = window.matchMedia("(pointer: coarse)");

// The edition the address asks for (?lang=en; German without it) and the page's own words in
// it. The program's words come from the module, which asks the page for the edition.
const pageWords = {
  de: {
    name: "Deutsch",
    language: "Sprache",
    title: "Lichter und Signale / KVR",
    answers: "Antworten",
    space: "Leertaste",
    fullScreen: "Vollbild",
    leaveFullScreen: "Vollbild beenden",
    programEnded: "Programm beendet",
    programFailed: "Programmfehler \u2013 das Programm ist abgebrochen.",
    loading: "Lade \u2026",
    slowNetwork: "Das Programm kommt nicht an: das Netz antwortet nicht.",
    networkFailed: "Das Programm lie\u00df sich nicht laden: keine Verbindung zum Netz oder zur Seite.",
    damagedFile: "Eine Datei des Programms ist besch\u00e4digt.",
    restart: "Neu starten",
    noWebAssembly: "Dieser Browser kann das Programm nicht ausf\u00fchren (kein WebAssembly).",
    manifest: "manifest.webmanifest",
    practice: "\u00dcbungsmodus",
    resetProgress: "\u00dcbungsstand l\u00f6schen",
    resetAsked: "Den \u00dcbungsstand l\u00f6schen und von vorn beginnen?",
  },
  en: {
    name: "English",
    language: "Language",
    title: "Lights & Signals / COLREG",
    answers: "Answers",
    space: "Space",
    fullScreen: "Full screen",
    leaveFullScreen: "Leave full screen",
    programEnded: "Program ended",
    programFailed: "Program error \u2013 the program stopped.",
    loading: "Loading \u2026",
    slowNetwork: "The program does not arrive: the network does not answer.",
    networkFailed: "The program could not be loaded: no connection to the network or the site.",
    damagedFile: "A file of the program is damaged.",
    restart: "Start again",
    noWebAssembly: "This browser cannot run the program (no WebAssembly).",
    manifest: "manifest-en.webmanifest",
    practice: "Practice mode",
    resetProgress: "Clear progress",
    resetAsked: "Clear the progress and start over?",
  },
};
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
  shown.setAttribute("aria-label", words.title);
  strip.setAttribute("aria-label", words.answers);
  fullScreenButton.title = words.fullScreen;
  fullScreenButton.setAttribute("aria-label", words.fullScreen);
  const manifest = document.querySelector("link[rel=manifest]");
  if (manifest) manifest.setAttribute("href", words.manifest);
  const links = document.createElement("nav");
  links.id = "sprache";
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
      item.tabIndex = -1;  // the keyboard is the program's
    }
    links.appendChild(item);
  }
  placeEditionLinks(links);
  touchScreen.addEventListener("change", () => placeEditionLinks(links));
}

// In the strip's head on touch screens, else in the picture's lower left corner, where the
// picture shows nothing.
function placeEditionLinks(links) {
  const home = touchScreen.matches ? stripHead : stage;
  if (links.parentNode !== home) home.appendChild(links);
}

// Practice mode: chosen by the address (?practice, ?practice=0 for the default) or else by
// the switch's last choice on this device, which the page keeps. Clearing the progress reloads
// the page, and the program starts over from a fresh progress. Storage that the browser blocks
// leaves the default mode and the switch as they are.
const modeKey = "kvr-trainer-mode";
const resetKey = "kvr-trainer-reset";

function storedItem(storage, key) {
  try {
    return window[storage].getItem(key);
  } catch (error) {
    return null;
  }
}

function storeItem(storage, key, value) {
  try {
    if (value === null) {
      window[storage].removeItem(key);
    } else {
      window[storage].setItem(key, value);
    }
  } catch (error) {
    // Not kept: the choice holds for this page only.
  }
}

function practiceAsked() {
  const asked = new URLSearchParams(location.search).get("practice");
  if (asked !== null) return asked !== "0";
  return storedItem("localStorage", modeKey) === "practice";
}

const practice = practiceAsked();
// Asked for once, by the page just before it reloaded.
const resetProgress = practice && storedItem("sessionStorage", resetKey) === "1";
storeItem("sessionStorage", resetKey, null);

// The same address in the other mode, the switch's choice kept.
function switchMode(wanted) {
  storeItem("localStorage", modeKey, wanted ? "practice" : "default");
  const address = new URL(location.href);
  address.searchParams.delete("practice");
  location.assign(address.pathname + address.search + address.hash);
}

function clearProgress() {
  if (!window.confirm(words.resetAsked)) return;
  storeItem("sessionStorage", resetKey, "1");
  location.reload();
}

// A switch for the mode and, in practice mode, the button that clears the progress: in the
// strip's head on touch screens, else in the picture's lower right corner.
function showPracticeSwitch() {
  const controls = document.createElement("div");
  controls.id = "uebung";
  const label = document.createElement("label");
  const box = document.createElement("input");
  box.type = "checkbox";
  box.checked = practice;
  box.tabIndex = -1;  // the keyboard is the program's
  box.addEventListener("change", () => switchMode(box.checked));
  label.append(box, " " + words.practice);
  controls.appendChild(label);
  if (practice) {
    const reset = document.createElement("button");
    reset.type = "button";
    reset.tabIndex = -1;
    reset.textContent = words.resetProgress;
    reset.addEventListener("click", clearProgress);
    controls.appendChild(reset);
  }
  const place = () => {
    const home = touchScreen.matches ? stripHead : stage;
    if (controls.parentNode !== home) home.appendChild(controls);
  };
  place();
  touchScreen.addEventListener("change", place);
}

let layout = null;  // box and enlarge factor, from the program's own picture geometry
let redrawPending = false;
let presented = false;
// The picture rows changed since the enlarged picture was last drawn, first to end - 1.
const changedRows = {first: 0, end: 0};
let filesLoaded;
const pageFilesLoaded = new Promise((resolve) => { filesLoaded = resolve; });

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
  // Nearest to a whole multiple first, so every row stays as high as the next; the browser
  // then smooths the result down to the 4:3 box.
  const k = layout.factor;
  shownContext.imageSmoothingEnabled = false;
  shownContext.drawImage(picture, 0, first, 640, end - first, 0, first * k, 640 * k,
                         (end - first) * k);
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
  requestAnimationFrame(redraw);
}

function requestRedraw(first = 0, end = 350) {
  if (!presented) loaded();
  presented = true;
  filesLoaded();
  scheduleRedraw(first, end);
}

// The narrowest strip beside a lying picture and the lowest below an upright one.
const stripMinimum = {width: 160, height: 160};

// The area left for the picture once the strip has its place: upright, the picture takes the
// whole width at the top and the strip the rest below; lying, the picture takes the whole
// height and the strip the rest beside it.
function placeStrip(width, height) {
  if (!touchScreen.matches) {
    strip.hidden = true;
    return {x: 0, y: 0, w: width, h: height};
  }
  strip.hidden = false;
  fillStrip();
  let area;
  if (height >= width) {
    const pictureHeight = Math.min(Math.floor(width * 3 / 4), height - stripMinimum.height);
    area = {x: 0, y: 0, w: width, h: pictureHeight};
    Object.assign(strip.style, {left: "0", top: pictureHeight + "px", width: width + "px",
                                height: height - pictureHeight + "px"});
  } else {
    const pictureWidth = Math.min(Math.floor(height * 4 / 3), width - stripMinimum.width);
    area = {x: 0, y: 0, w: pictureWidth, h: height};
    Object.assign(strip.style, {left: pictureWidth + "px", top: "0",
                                width: width - pictureWidth + "px", height: height + "px"});
  }
  fitChoices();
  return area;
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
  const l = Module.kvrPictureLayout(Math.max(1, Math.round(area.w * ratio)),
                                    Math.max(1, Math.round(area.h * ratio)));
  layout = l;
  // A canvas given a size is cleared, even the same size: all of it is drawn again.
  shown.width = 640 * l.factor;
  shown.height = 350 * l.factor;
  markChanged(0, 350);
  secondFrame.due = true;
  Object.assign(shown.style, {left: area.x + l.x / ratio + "px", top: area.y + l.y / ratio + "px",
                              width: l.w / ratio + "px", height: l.h / ratio + "px"});
  shown.classList.add("gesetzt");
  placeFullScreenButton({x: area.x + l.x / ratio, y: area.y + l.y / ratio, w: l.w / ratio,
                         h: l.h / ratio});
  redraw();
}

// How the strip names a key; others by their own character.
const keyLabels = {" ": words.space, "Escape": "Esc"};

function choiceButton(choice) {
  const button = document.createElement("button");
  button.type = "button";
  button.tabIndex = -1;
  const key = document.createElement("span");
  key.className = "taste";
  key.textContent = keyLabels[choice.key] || choice.key;
  const meaning = document.createElement("span");
  meaning.className = "bedeutung";
  meaning.textContent = choice.meaning;
  button.append(key, " ", meaning);
  // On click, not on touch: only then does the browser count the tap as the user's, which
  // audio needs, and a finger that scrolls the list presses nothing.
  button.addEventListener("click", () => {
    if (Module.pressKey) Module.pressKey(choice.key);
  });
  return button;
}

const choiceGap = 6;
const choiceRow = {least: 48, most: 96};
const textMeasure = document.createElement("canvas").getContext("2d");

// Whether every label fits a column of `width` CSS px in at most two lines, no word broken.
function labelsFit(buttons, width) {
  for (const button of buttons) {
    const style = getComputedStyle(button);
    textMeasure.font = style.font;
    const key = button.querySelector(".taste");
    const room = width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - 2 -
                 key.getBoundingClientRect().width - parseFloat(style.columnGap || "0");
    const meaning = button.querySelector(".bedeutung").textContent;
    if (textMeasure.measureText(meaning).width > 1.8 * room) return false;
    for (const word of meaning.split(" ")) {
      if (textMeasure.measureText(word).width > room) return false;
    }
  }
  return true;
}

// One column while the choices fit in it, two when one would have to scroll and the labels
// fit two; every row gets an equal share of the height, up to a generous finger's.
function fitChoices() {
  if (strip.hidden) return;
  const buttons = [...choiceList.children];
  const height = choiceList.clientHeight;
  const fitsOne = buttons.length * (choiceRow.least + choiceGap) - choiceGap <= height;
  const half = (choiceList.clientWidth - choiceGap) / 2;
  const columns = !fitsOne && labelsFit(buttons, half) ? 2 : 1;
  const rows = Math.max(1, Math.ceil(buttons.length / columns));
  const share = Math.floor((height - choiceGap * (rows - 1)) / rows);
  choiceList.style.setProperty("--spalten", String(columns));
  choiceList.style.setProperty("--zeile",
                               Math.max(choiceRow.least, Math.min(choiceRow.most, share)) + "px");
}

// The choices the program offers now, and those the strip's buttons show.
let offered = {question: "", result: "", keys: []};
let inStrip = offered;

// The keys the program takes now, each with its meaning; Escape, which ends the program,
// stands apart at the top. Without a touch screen the strip is hidden: its buttons are made
// when it shows, not at every key wait.
function showChoices(choices) {
  offered = choices;
  if (resultLine.textContent !== choices.result) resultLine.textContent = choices.result;
  if (questionLine.textContent !== choices.question) questionLine.textContent = choices.question;
  if (!strip.hidden) fillStrip();
  announce(choices);
}

function fillStrip() {
  if (inStrip === offered) return;
  inStrip = offered;
  for (const old of stripHead.querySelectorAll("button.ende-taste")) old.remove();
  const buttons = [];
  for (const choice of offered.keys) {
    const button = choiceButton(choice);
    if (choice.key === "Escape") {
      button.classList.add("ende-taste");
      stripHead.insertBefore(button, fullScreenButton.parentNode === stripHead ? fullScreenButton
                                                                              : null);
    } else {
      buttons.push(button);
    }
  }
  choiceList.replaceChildren(...buttons);
  choiceList.scrollTop = 0;
  fitChoices();
}

// For screen readers, which see only a picture otherwise: the judgement, the question and
// every choice, as one sentence at each key wait.
function announce(choices) {
  const keys = choices.keys.map((c) => (keyLabels[c.key] || c.key) + " " + c.meaning);
  announcement.textContent =
      [choices.result, choices.question, keys.join(", ")].filter((part) => part).join(". ");
}

// Full screen where the browser has it (phones without it get no button): on touch screens the
// button sits in the strip; otherwise in the bar beside the picture when that is wide enough,
// else over the picture's corner only while the mouse moves.
const fullScreen = {
  enabled: Boolean(document.fullscreenEnabled || document.webkitFullscreenEnabled),
  element: () => document.fullscreenElement || document.webkitFullscreenElement,
  room: 56,      // CSS px a bar needs for the button and its margins
  restMs: 2000,  // how long the button stays over the picture after the mouse last moved
  overPicture: false,
  timer: 0,
};

function placeFullScreenButton(box) {
  fullScreenButton.hidden = !fullScreen.enabled;
  if (touchScreen.matches) {
    if (fullScreenButton.parentNode !== stripHead) stripHead.appendChild(fullScreenButton);
    fullScreen.overPicture = false;
  } else {
    if (fullScreenButton.parentNode !== stage) stage.appendChild(fullScreenButton);
    const rightBar = box ? stage.clientWidth - (box.x + box.w) : stage.clientWidth;
    const topBar = box ? box.y : stage.clientHeight;
    fullScreen.overPicture = rightBar < fullScreen.room && topBar < fullScreen.room;
  }
  fullScreenButton.classList.toggle("ruht", fullScreen.overPicture);
}

function wakeFullScreenButton(event) {
  if (!fullScreen.overPicture || event.pointerType !== "mouse") return;
  fullScreenButton.classList.remove("ruht");
  clearTimeout(fullScreen.timer);
  fullScreen.timer = setTimeout(() => {
    if (fullScreen.overPicture) fullScreenButton.classList.add("ruht");
  }, fullScreen.restMs);
}

function toggleFullScreen() {
  fullScreenButton.blur();
  const page = document.documentElement;
  if (fullScreen.element()) {
    const left = (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    if (left && left.catch) left.catch(() => {});
  } else {
    const request = page.requestFullscreen || page.webkitRequestFullscreen;
    const asked = request.call(page);
    if (asked && asked.catch) asked.catch(() => {});
  }
}

function showFullScreenState() {
  const label = fullScreen.element() ? words.leaveFullScreen : words.fullScreen;
  fullScreenButton.title = label;
  fullScreenButton.setAttribute("aria-label", label);
}

// The page's status line: a line while the program loads, and the end of the program or its
// failure, which always offers to start again, so even an installed full-screen app never
// leaves the user at a dead end. The button takes no focus of its own: a key typed after the
// end does not start the program again unasked.
const statusText = document.createElement("span");
const restartButton = document.createElement("button");
restartButton.type = "button";
restartButton.id = "neustart";
restartButton.textContent = words.restart;
restartButton.addEventListener("click", restart);
endLine.append(statusText, restartButton);

// How long the page waits before it says that it loads, so a quick start shows no line, and
// before it says that the network holds the program back.
const loadingShownMs = 300;
const slowNetworkMs = 10000;
let ended = false;

function showStatus(text, offerRestart) {
  statusText.textContent = text;
  restartButton.hidden = !offerRestart;
  endLine.hidden = false;
}

function showLoading() {
  if (presented || ended) return;
  showStatus(words.loading, false);
  setTimeout(() => {
    if (!presented && !ended) showStatus(words.slowNetwork, true);
  }, slowNetworkMs - loadingShownMs);
}

// The first picture replaces the loading line.
function loaded() {
  if (!ended) endLine.hidden = true;
}

// The picture goes, as the screen went back to text mode on the machines it was made for; the
// line says why.
function showEnd(text) {
  if (ended) return;
  ended = true;
  showChoices({question: "", result: "", keys: []});
  filesLoaded();
  shown.style.visibility = "hidden";
  showStatus(text, true);
}

// What failed, as far as the page can tell: before the program runs, a file that never came
// is the network's fault and one the browser cannot read is damaged; anything else is the
// program's.
function showFailure(reason) {
  const text = String(reason && reason.message ? reason.name + ": " + reason.message : reason);
  if (!presented && /fetch|load|network/i.test(text)) {
    showEnd(words.networkFailed);
  } else if (!presented && /CompileError|LinkError|SyntaxError|magic|invalid/i.test(text)) {
    showEnd(words.damagedFile);
  } else {
    showEnd(words.programFailed);
  }
}

// An error that nothing caught leaves the program in no state to go on, whether the module
// aborts, throws or rejects; a script or style of the page that does not load is the
// network's fault.
function watchForFailures() {
  window.addEventListener("error", (event) => {
    const target = event.target;
    if (target && target !== window && target.tagName) {
      if (target.tagName === "SCRIPT" || target.rel === "stylesheet") {
        showEnd(words.networkFailed);
      }
      return;
    }
    // A layout notice, not a failure.
    if (/ResizeObserver/.test(String(event.message))) return;
    showFailure(event.error || event.message);
  }, true);
  window.addEventListener("unhandledrejection", (event) => showFailure(event.reason));
}

// A new build that is fully there takes over first, so starting again runs it.
function restart() {
  restartButton.disabled = true;
  takeWaitingBuild().then(() => location.reload());
}

function takeWaitingBuild() {
  if (!("serviceWorker" in navigator) || !navigator.serviceWorker.controller) {
    return Promise.resolve();
  }
  return navigator.serviceWorker.getRegistration()
      .then((registration) => {
        const waiting = registration && registration.waiting;
        if (!waiting) return undefined;
        return new Promise((resolve) => {
          navigator.serviceWorker.addEventListener("controllerchange", resolve, {once: true});
          setTimeout(resolve, 2000);
          waiting.postMessage("take over");
        });
      })
      .catch(() => {});
}

// What the module reads here and what it sets for the page: screen/web/module_contract.h.
var Module = {
  canvas: picture,
  onProgramEnd: (message) => showEnd(message || words.programEnded),
  onAbort: showFailure,
  onPresent: requestRedraw,
  onChoices: showChoices,
  onLayout: placePicture,
  kvrEdition: edition,
  kvrPractice: practice,
  kvrResetProgress: resetProgress,
  print: () => {},
  printErr: () => {},
};

watchForFailures();
if (typeof WebAssembly !== "object") {
  showEnd(words.noWebAssembly);
}
setTimeout(showLoading, loadingShownMs);
showEdition();
showPracticeSwitch();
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
placePicture();

// The worker keeps one whole build for use without a network and looks for a newer one at
// every start, once this page loads nothing more; a new build runs from the next start on
// that no page of the old one is open.
function keepForOffline() {
  if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
  navigator.serviceWorker.register("service-worker.js", {updateViaCache: "none"})
      .then((registration) => pageFilesLoaded.then(() => registration.update()))
      .catch(() => {});
}

keepForOffline();
