// The page's switches: the program's options as the module hands them over when the program
// starts, each that is kept on as a switch, chosen by the address or kept on this device, and
// beside a switch that is on a button for each option that acts once.
"use strict";
/* exported offerOptions */
/* global stage, strip, stripControls, stripShown */

// An option kept on is set by the address (?NAME; ?NAME=0 clears it) or else by its switch's
// last choice on this device, which the page keeps: the names of the switches that are on,
// blank-separated, or "default" for none. A switch reloads the page; so does a button, which
// asks first and has the program start with its option once. Storage that the browser blocks
// leaves every switch off and the page as it is. The page's keys have a prefix apart from
// that of the program's named texts ("kvr-trainer-"), so the two never meet.
const modeKey = "kvr-page-mode";
const onceKey = "kvr-page-once";
// Where earlier builds kept the switches, beside the program's named texts.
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

// The switches kept on this device; what an earlier build kept is moved to its key now, even
// where the address chooses, so that it is never taken for a named text of the program's.
function storedSwitches() {
  let kept = storedItem("localStorage", modeKey);
  if (kept === null) {
    kept = storedItem("localStorage", earlierModeKey);
    if (kept !== null) {
      storeItem("localStorage", modeKey, kept);
      storeItem("localStorage", earlierModeKey, null);
    }
  }
  return kept === null ? [] : kept.split(" ");
}

function switchOn(name, stored) {
  const asked = new URLSearchParams(location.search).get(name);
  if (asked !== null) return asked !== "0";
  return stored.includes(name);
}

// The same address with the switch's new choice kept; the other switches stay as they are.
function setSwitch(name, wanted, on) {
  const names = on.filter((other) => other !== name);
  if (wanted) names.push(name);
  storeItem("localStorage", modeKey, names.length ? names.join(" ") : "default");
  const address = new URL(location.href);
  address.searchParams.delete(name);
  location.assign(address.pathname + address.search + address.hash);
}

function actOnce(option) {
  if (!window.confirm(option.question)) return;
  storeItem("sessionStorage", onceKey, option.name);
  location.reload();
}

function switchFor(option, checked, on) {
  const label = document.createElement("label");
  const box = document.createElement("input");
  box.type = "checkbox";
  box.checked = checked;
  box.tabIndex = -1; // the keyboard is the program's
  box.addEventListener("change", () => setSwitch(option.name, box.checked, on));
  label.append(box, " " + option.label);
  return label;
}

function buttonFor(option) {
  const button = document.createElement("button");
  button.type = "button";
  button.tabIndex = -1;
  button.textContent = option.label;
  button.addEventListener("click", () => actOnce(option));
  return button;
}

// Shows the switches and the buttons beside those on: in the strip's controls where it shows,
// else in the picture's lower right corner. Answers with the names of the options set.
function offerOptions(options) {
  const stored = storedSwitches();
  const on = options
    .filter((option) => option.kind === "mode" && switchOn(option.name, stored))
    .map((option) => option.name);
  // Asked for once, by the page just before it reloaded.
  const once = storedItem("sessionStorage", onceKey);
  storeItem("sessionStorage", onceKey, null);
  const set = on.slice();
  const controls = document.createElement("div");
  controls.id = "switches";
  for (const option of options) {
    if (option.kind !== "mode") continue;
    const checked = on.includes(option.name);
    controls.appendChild(switchFor(option, checked, on));
    if (!checked) continue;
    for (const beside of options) {
      if (beside.kind !== "once" || beside.beside !== option.name) continue;
      controls.appendChild(buttonFor(beside));
      if (beside.name === once) set.push(beside.name);
    }
  }
  const place = () => {
    const home = stripShown() ? stripControls : stage;
    if (controls.parentNode !== home) home.appendChild(controls);
  };
  place();
  strip.addEventListener("placed", place);
  return set;
}
