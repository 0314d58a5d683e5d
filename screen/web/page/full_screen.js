// The full-screen button.
"use strict";
/* exported placeFullScreenButton, wakeFullScreenButton, toggleFullScreen, showFullScreenState */
/* global stage, stripHead, stripShown, words */

const fullScreenButton = document.getElementById("full-screen");

// Full screen where the browser has it (phones without it get no button): where the strip
// shows, the button sits in the strip; otherwise in the bar beside the picture when that is
// wide enough, else over the picture's corner only while the mouse moves.
const fullScreen = {
  enabled: Boolean(document.fullscreenEnabled || document.webkitFullscreenEnabled),
  element: () => document.fullscreenElement || document.webkitFullscreenElement,
  room: 56, // CSS px a bar needs for the button and its margins
  restMs: 2000, // how long the button stays over the picture after the mouse last moved
  overPicture: false,
  timer: 0,
};

function placeFullScreenButton(box) {
  fullScreenButton.hidden = !fullScreen.enabled;
  if (stripShown()) {
    if (fullScreenButton.parentNode !== stripHead) stripHead.appendChild(fullScreenButton);
    fullScreen.overPicture = false;
  } else {
    if (fullScreenButton.parentNode !== stage) stage.appendChild(fullScreenButton);
    const rightBar = box ? stage.clientWidth - (box.x + box.w) : stage.clientWidth;
    const topBar = box ? box.y : stage.clientHeight;
    fullScreen.overPicture = rightBar < fullScreen.room && topBar < fullScreen.room;
  }
  fullScreenButton.classList.toggle("resting", fullScreen.overPicture);
}

function wakeFullScreenButton(event) {
  if (!fullScreen.overPicture || event.pointerType !== "mouse") return;
  fullScreenButton.classList.remove("resting");
  clearTimeout(fullScreen.timer);
  fullScreen.timer = setTimeout(() => {
    if (fullScreen.overPicture) fullScreenButton.classList.add("resting");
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
