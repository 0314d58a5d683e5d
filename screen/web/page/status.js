// The page's status line and what the page does when the program fails or ends.
"use strict";
/* exported makeStatusLine, showLoading, loaded, watchForFailures */
/* global enlargedPicture, filesLoaded, presented, showChoices, words */

// The page's status line: a line while the program loads, and the end of the program or its
// failure, which always offers to start again, so even an installed full-screen app never
// leaves the user at a dead end. The button takes no focus of its own: a key typed after the
// end does not start the program again unasked.
const endLine = document.getElementById("status-line");
const statusText = document.createElement("span");
const restartButton = document.createElement("button");

function makeStatusLine() {
  restartButton.type = "button";
  restartButton.id = "restart";
  restartButton.textContent = words.restart;
  restartButton.addEventListener("click", restart);
  endLine.append(statusText, restartButton);
}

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
  enlargedPicture.style.visibility = "hidden";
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
  window.addEventListener(
    "error",
    (event) => {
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
    },
    true,
  );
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
  return navigator.serviceWorker
    .getRegistration()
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
