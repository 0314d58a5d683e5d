// Draws the enlarged picture for the page, into the canvas whose control the page hands over:
// the browser then takes each frame from here, and a key's frame no longer waits for the
// page's thread to lay out and paint the rest of the page. The page sends the canvas, its
// size whenever the picture's box changes, and the rows of the program's picture that changed;
// until the canvas shows, each numbered, which the worker answers once it has drawn them.
"use strict";

// The program's picture as the page last sent it, rows enlarged from here.
const picture = new OffscreenCanvas(640, 350);
const pictureContext = picture.getContext("2d");
let shown = null;
let shownContext = null;

onmessage = (event) => {
  const message = event.data;
  if (message.canvas) {
    shown = message.canvas;
    shownContext = shown.getContext("2d", {alpha: false});
  } else if (message.width) {
    // A canvas given a size is cleared; the page sends every row again after it.
    shown.width = message.width;
    shown.height = message.height;
  } else if (message.rows) {
    const first = message.first;
    const count = message.rows.byteLength / (640 * 4);
    pictureContext.putImageData(
      new ImageData(new Uint8ClampedArray(message.rows), 640, count),
      0,
      first,
    );
    // Nearest to a whole multiple, as the page's own drawing does; setting the size resets it.
    const k = shown.width / 640;
    shownContext.imageSmoothingEnabled = false;
    shownContext.drawImage(picture, 0, first, 640, count, 0, first * k, 640 * k, count * k);
    // From the next task: the browser takes this one's frame as it ends.
    if (message.number) setTimeout(() => postMessage({drawn: message.number}), 0);
  }
};

// Whether this browser lets a worker draw into a canvas at all; the page draws itself if not.
postMessage({drawing: Boolean(pictureContext)});
