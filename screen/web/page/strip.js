// The strip on touch screens: the keys the program takes now, each a button with its meaning,
// laid out beside or below the picture; and the same choices as one sentence for screen
// readers.
"use strict";
/* exported placeStrip, showChoices */
/* global Module, fullScreenButton, touchScreen, words */

const strip = document.getElementById("key-strip");
const stripHead = document.getElementById("strip-head");
const resultLine = document.getElementById("result");
const questionLine = document.getElementById("question-text");
const choiceList = document.getElementById("choices");
const announcement = document.getElementById("announcement");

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
    const pictureHeight = Math.min(Math.floor((width * 3) / 4), height - stripMinimum.height);
    area = {x: 0, y: 0, w: width, h: pictureHeight};
    Object.assign(strip.style, {
      left: "0",
      top: pictureHeight + "px",
      width: width + "px",
      height: height - pictureHeight + "px",
    });
  } else {
    const pictureWidth = Math.min(Math.floor((height * 4) / 3), width - stripMinimum.width);
    area = {x: 0, y: 0, w: pictureWidth, h: height};
    Object.assign(strip.style, {
      left: pictureWidth + "px",
      top: "0",
      width: width - pictureWidth + "px",
      height: height + "px",
    });
  }
  fitChoices();
  return area;
}

// How the strip names a key; others by their own character.
function keyLabel(key) {
  if (key === " ") return words.space;
  return key === "Escape" ? "Esc" : key;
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
    const key = button.querySelector(".key");
    const room =
      width -
      parseFloat(style.paddingLeft) -
      parseFloat(style.paddingRight) -
      2 -
      key.getBoundingClientRect().width -
      parseFloat(style.columnGap || "0");
    const meaning = button.querySelector(".meaning").textContent;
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
  choiceList.style.setProperty("--columns", String(columns));
  choiceList.style.setProperty(
    "--row-height",
    Math.max(choiceRow.least, Math.min(choiceRow.most, share)) + "px",
  );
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
  for (const old of stripHead.querySelectorAll("button.end-key")) old.remove();
  const buttons = [];
  for (const choice of offered.keys) {
    const button = choiceButton(choice);
    if (choice.key === "Escape") {
      button.classList.add("end-key");
      stripHead.insertBefore(
        button,
        fullScreenButton.parentNode === stripHead ? fullScreenButton : null,
      );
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
  const keys = choices.keys.map((c) => keyLabel(c.key) + " " + c.meaning);
  announcement.textContent = [choices.result, choices.question, keys.join(", ")]
    .filter((part) => part)
    .join(". ");
}
