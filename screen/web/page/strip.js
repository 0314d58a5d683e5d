// The strip: the keys the program takes now, each a button with its meaning, laid out beside
// or below the picture, on touch screens and wherever the window has room for it; and the
// same choices as one sentence for screen readers.
"use strict";
/* exported placeStrip, showChoices, stripControls, stripMenu, stripShown */
/* global Module, placePicture, touchScreen, words */

const strip = document.getElementById("key-strip");
// The row of the question and the page's own controls, which their scripts put there; where
// they do not fit beside the question, they fold away behind the menu button.
const stripHead = document.getElementById("strip-head");
const stripControls = document.getElementById("strip-controls");
const stripMenu = document.getElementById("strip-menu");
const resultLine = document.getElementById("result");
const questionLine = document.getElementById("question-text");
const noteLine = document.getElementById("note");
const choiceList = document.getElementById("choices");
const announcement = document.getElementById("announcement");

// The narrowest strip beside a lying picture and the lowest below an upright one.
const stripMinimum = {width: 160, height: 160};
// With a mouse the strip only takes the room the picture leaves beside or below it, and only
// where that room holds it.
const mouseStripMinimum = {width: 240, height: 200};

// Whether the strip shows: after placeStrip, which tells the page's controls by the event
// "placed" on the strip, so that they move into its head or out of it.
function stripShown() {
  return !strip.hidden;
}

function showStrip(shown) {
  if (strip.hidden === !shown) return;
  strip.hidden = !shown;
  strip.dispatchEvent(new Event("placed"));
}

// Beside or below the picture as large as the whole window shows it, in the room it leaves;
// none where that room is too small.
function placeMouseStrip(width, height) {
  const pictureWidth = Math.min(width, Math.floor((height * 4) / 3));
  const pictureHeight = Math.min(height, Math.floor((width * 3) / 4));
  let area = {x: 0, y: 0, w: width, h: height};
  let box = null;
  if (width - pictureWidth >= mouseStripMinimum.width) {
    area = {x: 0, y: 0, w: pictureWidth, h: height};
    box = {left: pictureWidth, top: 0, width: width - pictureWidth, height: height};
  } else if (height - pictureHeight >= mouseStripMinimum.height) {
    area = {x: 0, y: 0, w: width, h: pictureHeight};
    box = {left: 0, top: pictureHeight, width: width, height: height - pictureHeight};
  }
  showStrip(box !== null);
  if (!box) return area;
  fillStrip();
  setStripBox(box);
  fitStrip();
  return area;
}

function setStripBox(box) {
  Object.assign(strip.style, {
    left: box.left + "px",
    top: box.top + "px",
    width: box.width + "px",
    height: box.height + "px",
  });
}

// Whether the picture is drawn one whole factor smaller on a touch screen, chosen for one
// window size: once the choices of a moment did not fit below or beside the picture, it stays
// so while the size does, so that it changes at most once; tried says it was weighed at this
// size, so that a picture with no smaller size is not placed again at every question.
const smaller = {size: "", chosen: false, tried: false};
// The sizes (with the edition) at which it was smaller, kept on this device, so that the
// picture starts so there next time instead of shrinking at the first question that needs it.
const smallerKey = "kvr-page-smaller";
const smallerKept = 8;

function keptSmaller() {
  try {
    return (window.localStorage.getItem(smallerKey) || "").split(",");
  } catch (error) {
    return [];
  }
}

function keepSmaller(size) {
  const kept = keptSmaller().filter((other) => other && other !== size);
  kept.push(size);
  try {
    window.localStorage.setItem(smallerKey, kept.slice(-smallerKept).join(","));
  } catch (error) {
    // Not kept: the next start weighs it again.
  }
}

// The picture's height in CSS px one whole factor smaller than `factor`, at which each of its
// rows is whole device pixels high (0 where there is none smaller): the box of the enlarged
// picture the page draws at factor - 1 without enlarging it by a fraction.
function smallerHeight(factor, ratio) {
  return factor >= 2 ? (350 * (factor - 1)) / ratio : 0;
}

// The whole factor the page enlarges the picture by in a box of (w, h) CSS px, as the module
// counts it (device pixels, at least as many as the box, rows and columns).
function factorFor(w, h, ratio) {
  if (Module.kvrPictureLayout) {
    return Module.kvrPictureLayout(
      Math.max(1, Math.round(w * ratio)),
      Math.max(1, Math.round(h * ratio)),
    ).factor;
  }
  return 0;
}

// The area left for the picture once the strip has its place: upright, the picture takes the
// whole width at the top and the strip the rest below; lying, the picture takes the whole
// height and the strip the rest beside it. Where the choices would not fit so, the picture
// is drawn one whole factor smaller: upright first of all, lying only once short words on
// the buttons were not enough either.
function placeStrip(width, height) {
  placing = true;
  try {
    return placeStripNow(width, height);
  } finally {
    placing = false;
  }
}

let placing = false;

function placeStripNow(width, height) {
  if (!touchScreen.matches) return placeMouseStrip(width, height);
  showStrip(true);
  fillStrip();
  const ratio = window.devicePixelRatio || 1;
  const size = [width, height, ratio, document.documentElement.lang].join(" ");
  if (smaller.size !== size) {
    smaller.size = size;
    smaller.chosen = keptSmaller().includes(size);
    smaller.tried = smaller.chosen;
  }
  const upright = height >= width;
  const place = (shrink) => {
    let picture;
    if (upright) {
      const h = Math.min(Math.floor((width * 3) / 4), height - stripMinimum.height);
      picture = {w: Math.floor((h * 4) / 3), h: h};
    } else {
      const w = Math.min(Math.floor((height * 4) / 3), width - stripMinimum.width);
      picture = {w: w, h: Math.floor((w * 3) / 4)};
    }
    const less = shrink ? smallerHeight(factorFor(picture.w, picture.h, ratio), ratio) : 0;
    if (less > 0) picture = {w: Math.ceil((less * 4 * ratio) / 3) / ratio, h: less};
    if (upright) {
      const top = Math.ceil(picture.h);
      setStripBox({left: 0, top: top, width: width, height: height - top});
      return {x: Math.max(0, (width - picture.w) / 2), y: 0, w: picture.w, h: picture.h};
    }
    const left = Math.ceil(picture.w);
    setStripBox({left: left, top: 0, width: width - left, height: height});
    return {x: 0, y: Math.max(0, (height - picture.h) / 2), w: picture.w, h: picture.h};
  };
  let area = place(smaller.chosen);
  const fit = fitStrip();
  if (!smaller.tried && !(upright ? fit.heldInWords : fit.held)) {
    smaller.tried = true;
    const less = place(true);
    if (less.h < area.h) {
      smaller.chosen = true;
      keepSmaller(size);
      area = less;
      fitStrip();
    } else {
      area = place(false);
      fitStrip();
    }
  }
  return area;
}

// How the strip names a key; others by their own character.
function keyLabel(key) {
  if (key === " ") return words.space;
  return key === "Escape" ? "Esc" : key;
}

// The day-signal shapes as the program's panel draws them, dark grey on light grey, each part
// in the panel's pixels (width, height), which the picture shows 1.37 times taller than wide
// (350 rows at 4:3). A diamond between two balls and two cones beside a third are drawn
// smaller there, as here.
const panelPixelHeight = 480 / 350;
const partSize = {
  ball: [13, 9],
  diamond: [15, 25],
  "small-diamond": [15, 15],
  cylinder: [13, 23],
  cones: [15, 23],
  "small-cones": [11, 19],
  "cone-up": [11, 9],
};
const partGap = 5; // between the parts of a group, in the panel's pixels
const groupGap = 7; // between two groups, with the plus sign in the middle
const svgSpace = "http://www.w3.org/2000/svg";

function svgElement(name, attributes) {
  const element = document.createElementNS(svgSpace, name);
  for (const [attribute, value] of Object.entries(attributes)) {
    element.setAttribute(attribute, String(value));
  }
  return element;
}

// One part in the box of its top left corner (x, y) and size (w, h), y already in shown units.
function partElement(name, x, y, w, h) {
  const polygon = (points) =>
    svgElement("polygon", {points: points.map((p) => p.join(",")).join(" ")});
  if (name === "ball")
    return svgElement("ellipse", {cx: x + w / 2, cy: y + h / 2, rx: w / 2, ry: h / 2});
  if (name.endsWith("diamond")) {
    return polygon([
      [x + w / 2, y],
      [x + w, y + h / 2],
      [x + w / 2, y + h],
      [x, y + h / 2],
    ]);
  }
  if (name === "cylinder") return svgElement("rect", {x: x, y: y, width: w, height: h});
  if (name.endsWith("cones")) {
    return polygon([
      [x, y],
      [x + w, y],
      [x, y + h],
      [x + w, y + h],
    ]);
  }
  return polygon([
    [x, y + h],
    [x + w / 2, y],
    [x + w, y + h],
  ]);
}

// The drawing of a choice's parts, from the top, "+" before a group beside the first;
// hidden from screen readers, which read the choice's words instead.
function shapeDrawing(parts) {
  const groups = [[]];
  for (const part of parts) {
    if (part === "+") {
      groups.push([]);
    } else {
      groups[groups.length - 1].push(part);
    }
  }
  const sized = groups.map((group) =>
    group.map((part) => {
      let name = part;
      if (part === "diamond" && group.length > 1) name = "small-diamond";
      if (part === "cones" && groups.length > 1) name = "small-cones";
      const [w, h] = partSize[name];
      return {name: name, w: w, h: h * panelPixelHeight};
    }),
  );
  const heightOf = (group) =>
    group.reduce((sum, part) => sum + part.h, 0) + partGap * panelPixelHeight * (group.length - 1);
  const widthOf = (group) => Math.max(...group.map((part) => part.w));
  const margin = 3;
  const height = Math.max(...sized.map(heightOf));
  const width =
    sized.reduce((sum, group) => sum + widthOf(group), 0) + groupGap * (sized.length - 1);
  const svg = svgElement("svg", {
    class: "shape",
    viewBox: [0, 0, width + 2 * margin, height + 2 * margin].join(" "),
    width: (width + 2 * margin) * 1.2,
    height: (height + 2 * margin) * 1.2,
    "aria-hidden": "true",
    focusable: "false",
  });
  svg.appendChild(
    svgElement("rect", {
      width: width + 2 * margin,
      height: height + 2 * margin,
      rx: 2,
      class: "panel",
    }),
  );
  let x = margin;
  sized.forEach((group, n) => {
    if (n > 0) {
      // The plus sign, halfway up the group before it.
      const middle = margin + height - heightOf(sized[n - 1]) / 2;
      const centre = x - groupGap / 2;
      svg.appendChild(
        svgElement("path", {
          d: `M${centre - 2} ${middle}h4M${centre} ${middle - 2.7}v5.4`,
          class: "plus",
        }),
      );
    }
    const w = widthOf(group);
    // Groups stand on the same line, as the single cone stands beside the two.
    let y = margin + height - heightOf(group);
    for (const part of group) {
      const element = partElement(part.name, x + (w - part.w) / 2, y, part.w, part.h);
      element.setAttribute("class", "part " + part.name.replace("small-", ""));
      svg.appendChild(element);
      y += part.h + partGap * panelPixelHeight;
    }
    x += w + groupGap;
  });
  return svg;
}

function choiceButton(choice) {
  const button = document.createElement("button");
  button.type = "button";
  button.tabIndex = -1;
  const key = document.createElement("span");
  key.className = "key";
  key.textContent = keyLabel(choice.key);
  const meaning = document.createElement("span");
  meaning.className = "meaning";
  meaning.textContent = choice.meaning;
  const brief = words.brief[choice.meaning];
  if (choice.drawing && choice.drawing.length) {
    // The drawing shows what the words say; they stay for screen readers.
    meaning.classList.add("spoken");
    button.append(key, " ", shapeDrawing(choice.drawing), meaning);
  } else if (brief) {
    // Shown instead of the words where they do not fit, which screen readers still read.
    const briefly = document.createElement("span");
    briefly.className = "brief";
    briefly.textContent = brief;
    briefly.setAttribute("aria-hidden", "true");
    meaning.classList.add("in-brief");
    button.append(key, " ", meaning, briefly);
  } else {
    button.append(key, " ", meaning);
  }
  // On click, not on touch: only then does the browser count the tap as the user's, which
  // audio needs, and a finger that scrolls the list presses nothing.
  // A key that ends the program at once asks first on the strip, where a finger may slip onto
  // it; the keyboard's stays the program's own.
  button.addEventListener("click", () => {
    closeMenu();
    if (choice.ends && !window.confirm(words.endAsked)) return;
    if (Module.pressKey) Module.pressKey(choice.key);
  });
  return button;
}

const choiceGap = 3;
// A row a finger hits surely, and on the smallest phones the least that still does; never
// more than a generous finger's.
const choiceRow = {least: 44, smallest: 32, most: 96};

function leastRow() {
  const shorter = Math.min(window.innerWidth, window.innerHeight);
  const longer = Math.max(window.innerWidth, window.innerHeight);
  // A window a browser's bars make a little shorter than its phone counts as the phone.
  return shorter >= 360 && longer >= 560 ? choiceRow.least : choiceRow.smallest;
}

// Whether the choices are all in their room, and each word of their labels on its line.
function choicesHeld() {
  return choiceList.scrollHeight <= choiceList.clientHeight + 1;
}

function wordsFit() {
  const brief = choiceList.classList.contains("brief");
  const shown = brief ? ".meaning:not(.spoken):not(.in-brief), .brief" : ".meaning:not(.spoken)";
  for (const label of choiceList.querySelectorAll(shown)) {
    if (label.scrollWidth > label.clientWidth + 1) return false;
  }
  return true;
}

function showWording(brief, anywhere) {
  choiceList.classList.toggle("brief", brief);
  choiceList.classList.toggle("anywhere", anywhere);
}

// One column while the choices fit in it, else two, so that every choice is in sight without
// scrolling; every row gets an equal share of the height. The labels in their full words
// where those fit, else in short ones where the edition has them, and only where even those
// do not, broken within words. Says whether the choices fit in their full words, leaving
// aside words too wide for their line, and whether they fit as shown.
function fitChoices() {
  if (strip.hidden) return {heldInWords: true, held: true};
  const buttons = [...choiceList.children];
  const least = leastRow();
  showWording(false, false);
  const height = choiceList.clientHeight;
  const fitsOne = buttons.length * (least + choiceGap) - choiceGap <= height;
  const columns = fitsOne ? 1 : 2;
  const rows = Math.max(1, Math.ceil(buttons.length / columns));
  const share = Math.floor((height - choiceGap * (rows - 1)) / rows);
  choiceList.style.setProperty("--columns", String(columns));
  choiceList.style.setProperty(
    "--row-height",
    Math.max(least, Math.min(choiceRow.most, share)) + "px",
  );
  const heldInWords = choicesHeld();
  if (heldInWords && wordsFit()) return {heldInWords: true, held: true};
  if (choiceList.querySelector(".brief")) {
    showWording(true, false);
    if (choicesHeld() && wordsFit()) return {heldInWords: heldInWords, held: true};
  }
  showWording(Boolean(choiceList.querySelector(".brief")), true);
  return {heldInWords: heldInWords, held: choicesHeld()};
}

// The question with the page's controls beside it where they leave it room enough, else the
// controls behind the menu button.
const questionLeast = 200;

function fitHead() {
  closeMenu();
  strip.classList.remove("folded");
  stripMenu.hidden = true;
  if (!stripControls.children.length) return;
  const room = stripHead.clientWidth;
  const others = [...stripHead.children].filter((c) => c !== questionLine && !c.hidden);
  const used = others.reduce((sum, c) => sum + c.getBoundingClientRect().width + choiceGap * 2, 0);
  if (room - used >= questionLeast) return;
  strip.classList.add("folded");
  stripMenu.hidden = false;
}

function fitStrip() {
  fitHead();
  return fitChoices();
}

// The folded controls open below the head, over the choices, and close at the next tap
// elsewhere.
function openMenu(open) {
  strip.classList.toggle("menu-open", open);
  stripMenu.setAttribute("aria-expanded", String(open));
  if (open) stripControls.style.top = stripHead.offsetTop + stripHead.offsetHeight + "px";
}

function closeMenu() {
  if (strip.classList.contains("menu-open")) openMenu(false);
}

stripMenu.addEventListener("click", () => openMenu(!strip.classList.contains("menu-open")));
window.addEventListener("pointerdown", (event) => {
  if (!stripMenu.contains(event.target) && !stripControls.contains(event.target)) closeMenu();
});
window.addEventListener("keydown", closeMenu);
// A control that arrives later (the switches come once the program starts) takes its place.
new MutationObserver(() => {
  if (!strip.hidden) fitPlaced();
}).observe(stripControls, {childList: true});

// Fits the strip again in the room it has, and where the choices of this moment no longer fit
// there, has the page place the picture again, smaller if it can.
function fitPlaced() {
  const fit = fitStrip();
  if (placing || !touchScreen.matches || smaller.tried) return;
  const upright = window.innerHeight >= window.innerWidth;
  if (!(upright ? fit.heldInWords : fit.held)) placePicture();
}

// The choices the program offers now, and those the strip's buttons show.
let offered = {question: "", result: "", note: "", keys: []};
let inStrip = offered;

// The keys the program takes now, each with its meaning. Without a touch screen the strip is hidden: its buttons are made
// when it shows, not at every key wait.
function showChoices(choices) {
  offered = choices;
  if (resultLine.textContent !== choices.result) resultLine.textContent = choices.result;
  if (questionLine.textContent !== choices.question) questionLine.textContent = choices.question;
  const note = choices.note || "";
  if (noteLine.textContent !== note) noteLine.textContent = note;
  if (!strip.hidden) fillStrip();
  announce(choices);
}

function fillStrip() {
  if (inStrip === offered) return;
  inStrip = offered;
  const buttons = [];
  for (const choice of offered.keys) {
    const button = choiceButton(choice);
    // Escape, which ends the program or asks to, comes last and stands out.
    if (choice.key === "Escape") button.classList.add("end-key");
    buttons.push(button);
  }
  choiceList.replaceChildren(...buttons);
  choiceList.scrollTop = 0;
  fitPlaced();
}

// For screen readers, which see only a picture otherwise: the judgement, the question and
// every choice, as one sentence at each key wait.
function announce(choices) {
  const keys = choices.keys.map((c) => keyLabel(c.key) + " " + c.meaning);
  announcement.textContent = [choices.result, choices.note, choices.question, keys.join(", ")]
    .filter((part) => part)
    .join(". ");
}
