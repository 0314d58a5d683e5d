// What the page's scripts (page/*.js) and the module (web_device.cpp, web_speaker.cpp) give
// each other through the emscripten object `Module`, in one place; a name is set by one side
// only, and each side's code points here.
//
// Set by the page before the module loads, read by the module:
//   canvas            the 640x350 canvas the module draws into
//   kvrEdition        the edition's language code from the address ("de", "en")
//   kvrPractice       true for practice mode; kvrResetProgress: start it from fresh progress
//   onPresent(first, end)   rows first to end - 1 of the canvas are new: paint them
//   onLayout()        the module can now say where the picture goes (kvrPictureLayout)
//   onChoices({question, result, keys: [{key, meaning}]})   the keys the program waits for
//   onProgramEnd(message)   the program ended: the page shows its closing line
//   onAbort, print, printErr   emscripten's own: a crash, and the quiet standard streams
//
// Set by the module when it opens, called by the page:
//   pressKey(key, repeat)   a key as KeyboardEvent.key names it, from the keyboard or the key
//                     strip; true when the program took it. After the end it takes nothing.
//   kvrStartAudio()   at a user's key or tap, the moment browsers allow audio
//   kvrPictureLayout(width, height)   the picture's box {x, y, w, h, factor} in an output of
//                     that many device pixels
//
// The module's own, which the page leaves alone (the browser tests read kvrAudio):
//   kvrContext, kvrWake, kvrAfterTimer, kvrKeyDown, kvrDay, kvrDayRead (web_device.cpp);
//   kvrAudio, kvrAudioResting, kvrAudioWaking, kvrOpenAudio, kvrSounds, kvrBell,
//   kvrBufferOf, kvrPlayBuffer (web_speaker.cpp)
#pragma once
