// Put into every page before its own scripts: a clock the tests can set, and records of what
// the page draws, plays and throws.
(() => {
  "use strict";
  const RealDate = Date;
  let offset = 0; // ms added to the real clock
  let pendingTime = null;
  let armed = false; // a key came: the next look at the clock sets it
  const look = () => {
    if (armed) takePendingTime();
    return RealDate.now() + offset;
  };

  class TestDate extends RealDate {
    constructor(...args) {
      if (args.length === 0) {
        super(look());
      } else {
        super(...args);
      }
    }
    static now() {
      return look();
    }
  }
  window.Date = TestDate;

  const test = {errors: [], presents: [], sounds: [], keys: []};
  window.kvrTest = test;

  // The local time of day becomes `seconds` since midnight.
  test.setTimeOfDay = (seconds) => {
    const real = RealDate.now();
    const today = new RealDate(real);
    const midnight = new RealDate(today.getFullYear(), today.getMonth(), today.getDate());
    offset = midnight.getTime() + seconds * 1000 - real;
  };
  // ... as the page first looks at the clock after the next key event or tap: the program's
  // twin reads the time set at the key at once, and a page a busy machine holds up must not
  // read it later.
  test.setTimeOfDayAtNextKey = (seconds) => {
    pendingTime = seconds;
    armed = false;
  };
  const takePendingTime = () => {
    armed = false;
    if (pendingTime === null) return;
    test.setTimeOfDay(pendingTime);
    pendingTime = null;
  };
  const arm = () => {
    armed = pendingTime !== null;
  };
  window.addEventListener(
    "keydown",
    (event) => {
      test.keys.push({key: event.key, at: performance.now()});
      arm();
    },
    true,
  );
  window.addEventListener("pointerdown", arm, true);

  window.addEventListener("error", (event) => test.errors.push(String(event.message)));
  const consoleError = console.error;
  console.error = (...args) => {
    test.errors.push("console: " + args.map(String).join(" "));
    consoleError.apply(console, args);
  };
  document.addEventListener("securitypolicyviolation", (event) =>
    test.errors.push(
      "policy: " + event.violatedDirective + " blocks " + event.blockedURI.slice(0, 40),
    ),
  );
  window.addEventListener("unhandledrejection", (event) =>
    test.errors.push("rejection: " + String(event.reason)),
  );

  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    putImageData.apply(this, args);
    test.presents.push(performance.now());
  };

  if (window.AudioBufferSourceNode) {
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (when = 0, ...rest) {
      test.sounds.push({
        source: this,
        when: when,
        now: this.context.currentTime,
        duration: this.buffer.duration,
        stoppedAt: null,
      });
      return start.call(this, when, ...rest);
    };
    const stop = AudioBufferSourceNode.prototype.stop;
    AudioBufferSourceNode.prototype.stop = function (when = 0) {
      for (const sound of test.sounds) {
        if (sound.source === this) sound.stoppedAt = Math.max(when, this.context.currentTime);
      }
      return stop.call(this, when);
    };
  }

  // FNV-1a over the bytes of the picture canvas, or null while a page that loads again has not
  // made its canvas yet.
  test.pictureHash = () => {
    const canvas = document.getElementById("program-picture");
    if (!canvas) return null;
    const bytes = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 0x811c9dc5;
    for (let i = 0; i < bytes.length; ++i) {
      hash ^= bytes[i];
      hash = Math.imul(hash, 0x01000193) >>> 0;
    }
    return hash;
  };
  test.pictureBase64 = () => {
    const canvas = document.getElementById("program-picture");
    const bytes = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  };
})();
