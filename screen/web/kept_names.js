// The names that the closure compiler of the module's script must leave as they are, for the
// page's scripts and the browser tests use them as written: the names of `Module` that
// page_bridge.h lists, and the keys of the objects those hold or hand over (the picture's box,
// the clock's last step and reading, the bell, a sound). Taken in as a list of outside names
// only: nothing of it is in the module's script.
/** @externs */
"use strict";
/* exported kvrKeptNames */

/** @const */
var kvrKeptNames = {
  kvrEdition: 0,
  onOptions: 0,
  onPresent: 0,
  onLayout: 0,
  onChoices: 0,
  onProgramEnd: 0,
  pressKey: 0,
  kvrStartAudio: 0,
  kvrPictureLayout: 0,
  kvrContext: 0,
  kvrWake: 0,
  kvrAfterTimer: 0,
  kvrKeyDown: 0,
  kvrDay: 0,
  kvrDayRead: 0,
  kvrOptionsSet: 0,
  kvrAudio: 0,
  kvrAudioResting: 0,
  kvrAudioWaking: 0,
  kvrOpenAudio: 0,
  kvrSounds: 0,
  kvrBell: 0,
  kvrBufferOf: 0,
  kvrPlayBuffer: 0,
  x: 0,
  y: 0,
  w: 0,
  h: 0,
  factor: 0,
  ms: 0,
  at: 0,
  since: 0,
  audio: 0,
  buffer: 0,
  source: 0,
  gain: 0,
  start: 0,
  end: 0,
  kind: 0,
};
