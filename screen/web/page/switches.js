// The page's switches: practice mode, chosen by the address or kept on this device, and the
// button that clears the progress.
"use strict";
/* exported resetProgress, showPracticeSwitch */
/* global stage, stripHead, touchScreen, words */

// Practice mode: chosen by the address (?practice, ?practice=0 for the default) or else by
// the switch's last choice on this device, which the page keeps. Clearing the progress reloads
// the page, and the program starts over from a fresh progress. Storage that the browser blocks
// leaves the default mode and the switch as they are. The page's keys have a prefix apart from
// that of the program's named texts ("kvr-trainer-"), so the two never meet.
const modeKey = "kvr-page-mode";
const resetKey = "kvr-page-reset";
// Where earlier builds kept the mode, beside the program's named texts.
const earlierModeKey = "kvr-trainer-mode";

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
  const kept = storedMode();
  const asked = new URLSearchParams(location.search).get("practice");
  if (asked !== null) return asked !== "0";
  return kept === "practice";
}

// The mode kept on this device; one that an earlier build kept is moved to its key now, even
// when the address chooses the mode, so that it is never taken for a named text of the
// program's.
function storedMode() {
  const mode = storedItem("localStorage", modeKey);
  if (mode !== null) return mode;
  const earlier = storedItem("localStorage", earlierModeKey);
  if (earlier !== null) {
    storeItem("localStorage", modeKey, earlier);
    storeItem("localStorage", earlierModeKey, null);
  }
  return earlier;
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
  controls.id = "switches";
  const label = document.createElement("label");
  const box = document.createElement("input");
  box.type = "checkbox";
  box.checked = practice;
  box.tabIndex = -1; // the keyboard is the program's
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
