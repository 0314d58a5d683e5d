// The module's side of the page, as a library the link takes in: what page_bridge.cpp calls.
// Every name of `Module` that the page and the module give each other is listed in
// page_bridge.h; a name is set by one side only.
"use strict";
/* global _kvr_key_down, _kvr_picture_layout, kvrNewString */

mergeInto(LibraryManager.library, {
  // The text as a new UTF-8 string in the module's memory, which the caller frees; 0 where
  // there is no memory for it.
  $kvrNewString: function (text) {
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    if (copy) stringToUTF8(text, copy, size);
    return copy;
  },

  // Hooks the page's keys and its picture layout up to the module. Module.pressKey is the one
  // way in for keys, from the keyboard and from the page's key strip; the key's name goes to
  // the module through `name`, a buffer of `nameSize` bytes.
  kvr_page_open: function (name, nameSize) {
    const canvas = Module.canvas;
    Module.kvrContext = canvas.getContext("2d", {alpha: false});
    Module.kvrWake = null;
    // Browsers let audio start only at a user's key or tap.
    Module.kvrStartAudio = () => {
      if (Module.kvrOpenAudio) Module.kvrOpenAudio();
      // A context the speaker let rest stays so until the next sound wakes it.
      const audio = Module.kvrAudio;
      if (audio && audio.state === "suspended" && !Module.kvrAudioResting) {
        audio.resume().catch(() => {});
      }
    };
    Module.pressKey = (key, repeat) => {
      Module.kvrStartAudio();
      stringToUTF8(key, name, nameSize);
      if (!_kvr_key_down(repeat ? 1 : 0)) return false;
      const wake = Module.kvrWake;
      Module.kvrWake = null;
      if (wake) wake();
      return true;
    };
    // Ctrl, Alt and Meta combinations stay the browser's; AltGr gives characters.
    Module.kvrKeyDown = (event) => {
      const altGr = event.getModifierState && event.getModifierState("AltGraph");
      if ((event.ctrlKey || event.altKey || event.metaKey) && !altGr) return;
      if (Module.pressKey(event.key, event.repeat)) event.preventDefault();
    };
    window.addEventListener("keydown", Module.kvrKeyDown);
    Module.kvrPictureLayout = (width, height) => {
      const at = _kvr_picture_layout(width, height) >> 2;
      return {
        x: HEAP32[at],
        y: HEAP32[at + 1],
        w: HEAP32[at + 2],
        h: HEAP32[at + 3],
        factor: HEAP32[at + 4],
      };
    };
    if (Module.onLayout) Module.onLayout();
  },

  // The rows first to end - 1 of the picture, straight from the module's memory.
  kvr_page_present: function (pixels, width, height, first, end) {
    const view = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    Module.kvrContext.putImageData(
      new ImageData(view, width, height),
      0,
      0,
      0,
      first,
      width,
      end - first,
    );
    if (Module.onPresent) Module.onPresent(first, end, view);
  },

  // Resolves after `ms` or at once when a key comes; for none (0) the program goes on without
  // giving the browser its turn. The program goes on the way the runtime goes on after its own
  // timers, which also takes it ending there: it leaves by the runtime's way out, which a plain
  // promise would report as an error. After a timer it goes on from a message (kvrAfterTimer):
  // browsers hold a timer set in a timer's callback, five deep, to 4 ms at least, and a pause
  // that sleeps until the clock's next tick must not end that late.
  kvr_page_wait__deps: ["$callUserCallback"],
  kvr_page_wait: function (ms) {
    if (ms <= 0) return undefined;
    return Asyncify.handleSleep((wakeUp) => {
      const goOn = () => callUserCallback(wakeUp);
      let after = Module.kvrAfterTimer;
      if (!after) {
        after = Module.kvrAfterTimer = new MessageChannel();
        after.port1.onmessage = () => Module.kvrAfterTimer.goOn();
      }
      const timer = setTimeout(() => {
        Module.kvrWake = null;
        after.goOn = goOn;
        after.port2.postMessage(0);
      }, ms);
      Module.kvrWake = () => {
        clearTimeout(timer);
        Promise.resolve().then(goOn);
      };
    });
  },

  // The time of day to a fraction of a millisecond: the date counts whole milliseconds, so the
  // page's finer clock adds the time since the date was last seen to step (kvrDay: a step of it
  // and that moment in the finer clock). A sleep until a tick thus ends no later than it must.
  // The two are clocks of their own, the finer one coarsened too, so it may count a whole
  // millisecond before the date steps: the time then holds just short of the date's next step,
  // for starting the step again from there would set it back, and a reading below one before
  // counts as midnight passed.
  kvr_page_seconds_of_day: function () {
    const at = performance.now();
    const ms = Date.now();
    let step = Module.kvrDay;
    let since = step ? step.ms + at - step.at - ms : -1;
    if (since < 0 || since >= 2) {
      // The date moved on, or was set back or forward: a new step.
      step = Module.kvrDay = {ms: ms, at: at};
      since = 0;
    } else if (since >= 1) {
      since = 0.999;
      step = Module.kvrDay = {ms: ms, at: at - since};
    }
    // Within one millisecond of the date, never below the reading before: a step started
    // again there, or a hold after a reading above it, would count from lower down.
    const read = Module.kvrDayRead;
    if (read && read.ms === ms) since = Math.max(since, read.since);
    Module.kvrDayRead = {ms: ms, since: since};
    const now = new Date(ms);
    return (
      (now.getHours() * 60 + now.getMinutes()) * 60 +
      now.getSeconds() +
      (now.getMilliseconds() + since) / 1000
    );
  },

  // The program's named texts, each an item of the local storage under the program's prefix
  // (the page's own keys have another). The answers are the values of screen::Keeping: 0 done,
  // 1 absent, 2 nowhere (the browser blocks the storage), 6 full, 8 taken, 9 failed. A storage
  // the browser blocks throws a SecurityError, a full one a QuotaExceededError (older browsers
  // name it otherwise).
  // The text kept under the name as a new UTF-8 string the caller frees, and how it went in
  // *how; too large (4) when over `largest` bytes.
  kvr_page_read_named_text: function (name, largest, how) {
    const fail = (code) => {
      HEAP32[how >> 2] = code;
      return 0;
    };
    let text;
    try {
      text = window.localStorage.getItem("kvr-trainer-" + UTF8ToString(name));
    } catch (error) {
      return fail(2);
    }
    if (text === null) return fail(1);
    if (lengthBytesUTF8(text) > largest) return fail(4);
    const copy = kvrNewString(text);
    if (!copy) return fail(9);
    HEAP32[how >> 2] = 0;
    return copy;
  },
  kvr_page_read_named_text__deps: ["$kvrNewString"],

  kvr_page_keep_named_text: function (name, text) {
    try {
      window.localStorage.setItem("kvr-trainer-" + UTF8ToString(name), UTF8ToString(text));
      return 0;
    } catch (error) {
      if (error && error.name === "SecurityError") return 2;
      if (error && /quota/i.test(String(error.name))) return 6;
      return 9;
    }
  },

  // Moves the item, never over another; a failure leaves it where it was.
  kvr_page_move_named_text: function (name, newName) {
    const from = "kvr-trainer-" + UTF8ToString(name);
    const to = "kvr-trainer-" + UTF8ToString(newName);
    try {
      const storage = window.localStorage;
      const text = storage.getItem(from);
      if (text === null) return 1;
      if (storage.getItem(to) !== null) return 8;
      // Taken out first, so that a full storage holds it twice no moment.
      storage.removeItem(from);
      try {
        storage.setItem(to, text);
      } catch (error) {
        storage.setItem(from, text);
        return /quota/i.test(String(error && error.name)) ? 6 : 9;
      }
      return 0;
    } catch (error) {
      return error && error.name === "SecurityError" ? 2 : 9;
    }
  },

  kvr_page_remove_named_text: function (name) {
    try {
      const key = "kvr-trainer-" + UTF8ToString(name);
      if (window.localStorage.getItem(key) === null) return 1;
      window.localStorage.removeItem(key);
      return 0;
    } catch (error) {
      return error && error.name === "SecurityError" ? 2 : 9;
    }
  },

  // The names kept, one a line, as a new UTF-8 string the caller frees; null for none.
  kvr_page_named_text_names: function () {
    const names = [];
    try {
      const storage = window.localStorage;
      for (let i = 0; i < storage.length; ++i) {
        const key = storage.key(i);
        if (key !== null && key.startsWith("kvr-trainer-")) names.push(key.slice(12));
      }
    } catch (error) {
      return 0;
    }
    return kvrNewString(names.join("\n"));
  },
  kvr_page_named_text_names__deps: ["$kvrNewString"],

  // Whether the page was opened in the edition of this language code, from its address.
  kvr_page_edition_is: function (code) {
    return Module.kvrEdition === UTF8ToString(code) ? 1 : 0;
  },

  // The program's options, handed to the page, which offers them and answers with the names of
  // those set; as lines of a new UTF-8 string the caller frees.
  kvr_page_take_options: function (json) {
    const set = Module.onOptions ? Module.onOptions(JSON.parse(UTF8ToString(json))) : [];
    Module.kvrOptionsSet = set.slice();
    return kvrNewString(set.join("\n"));
  },
  kvr_page_take_options__deps: ["$kvrNewString"],

  // The choices as {question, result, note, keys: [{key, meaning, drawing, ends}]}, key as
  // KeyboardEvent.key names it.
  kvr_page_offer_choices: function (json) {
    if (Module.onChoices) Module.onChoices(JSON.parse(UTF8ToString(json)));
  },

  // Takes the page's keys away and leaves the closing line over the page.
  kvr_page_show_end: function (message) {
    window.removeEventListener("keydown", Module.kvrKeyDown);
    Module.pressKey = () => false;
    if (Module.onProgramEnd) Module.onProgramEnd(UTF8ToString(message));
  },
});
