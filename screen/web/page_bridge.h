// Everything that crosses between the module and its page, in one place: these functions and
// page_bridge.cpp on the module's side, their JavaScript in page_bridge.js (a library the link
// takes in), and on the page's side the names of the emscripten object `Module` below, which
// the page's scripts (page/*.js) set or call. A name is set by one side only.
//
// Set by the page before the module loads, read by the module:
//   canvas            the 640x350 canvas the module draws into (the program's picture)
//   kvrEdition        the edition's language code from the address ("de", "en")
//   onOptions([{name, kind, beside, label, question}])   the program's options in the words of
//                     the edition, as it declares them when it starts: the page offers them
//                     (a switch for kind "mode", a button beside the switch `beside` for kind
//                     "once") and answers with the names of those set
//   onPresent(first, end, pixels)   rows first to end - 1 of the canvas are new: paint them;
//                     pixels: the whole picture's RGBA bytes, valid only during the call
//   onLayout()        the module can now say where the picture goes (kvrPictureLayout)
//   onChoices({question, result, note, keys: [{key, meaning, drawing, ends}]})   the keys the
//                     program waits for; drawing: the parts a choice shows, as screen::Choice
//                     has them; ends: the key ends the program at once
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
// The module's own, which the page leaves alone (the browser tests read kvrAudio and
// kvrOptionsSet, the names of the options the page answered with):
//   kvrContext, kvrWake, kvrAfterTimer, kvrKeyDown, kvrDay, kvrDayRead, kvrOptionsSet
//   (page_bridge.js);
//   kvrAudio, kvrAudioResting, kvrAudioWaking, kvrOpenAudio, kvrSounds, kvrBell,
//   kvrBufferOf, kvrPlayBuffer (web_speaker.js)
//
// In the page's local storage the program's named texts are kept under "kvr-trainer-NAME";
// the page's own keys have a prefix apart ("kvr-page-").
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/device.h"

namespace screen::web::page {

// Hooks the page's key events and its picture layout up to the module, and tells the page it
// can place the picture.
void open();
// Given by the device: a key event of the page (KeyboardEvent.key, UTF-8), an auto-repeat if
// `repeat`; true if it is one of the program's keys.
bool key_from_page(std::string_view key_name, bool repeat);

// Rows first to end - 1 of a width x height picture of RGBA bytes onto the page's canvas.
void present(const uint32_t* pixels, int width, int height, int first, int end);
// Gives the browser its turn for `ms`, or less if a key comes; for 0 or less, not at all.
void wait_for_key(int ms);
// The browser's local time of day in seconds, finer than its milliseconds.
double seconds_of_day();

// The program's named texts, each an item of the page's local storage, which throws when the
// browser blocks it or it is full: then nothing is kept, nothing is read, the answer says so
// and the program goes on.
NamedText read_named_text(std::string_view name);
Keeping keep_named_text(std::string_view name, std::string_view text);
Keeping move_named_text(std::string_view name, std::string_view new_name);
Keeping remove_named_text(std::string_view name);
std::vector<std::string> named_text_names();

// The edition the page's address chose, and which of the program's options its address and
// switches set.
StartOptions start_options(std::span<const ProgramOption> program_options);
// The choices of the prompt that waits, for the page's key strip and its screen-reader line.
void offer_choices(const Choices& choices);
// Takes the page's keys away and leaves the closing line (code page 437) over the page.
void show_end(std::string_view message);

}  // namespace screen::web::page
