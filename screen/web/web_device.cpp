#include "screen/web/web_device.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "screen/cp437.h"
#include "screen/day_clock.h"
#include "screen/picture_geometry.h"
#include "screen/web/module_contract.h"  // the names of Module used here
#include "screen/web/web_keys.h"

namespace screen::web {

namespace {

constexpr size_t key_name_size = 64;

WebDevice* opened = nullptr;
char key_name[key_name_size];

// clang-format off
// Module.pressKey is the one way in for keys, from the keyboard and from the page's key strip.
EM_JS(void, js_open, (char* name, int name_size), {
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
        stringToUTF8(key, name, name_size);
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
        return {x: HEAP32[at], y: HEAP32[at + 1], w: HEAP32[at + 2], h: HEAP32[at + 3],
                factor: HEAP32[at + 4]};
    };
    if (Module.onLayout) Module.onLayout();
});

// The rows first to end - 1 of the picture, straight from the module's memory.
EM_JS(void, js_present, (const uint32_t* pixels, int width, int height, int first, int end), {
    const view = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    Module.kvrContext.putImageData(new ImageData(view, width, height), 0, 0, 0, first, width,
                                   end - first);
    if (Module.onPresent) Module.onPresent(first, end);
});

// Resolves after `ms` or at once when a key comes; for none (0) the program goes on without
// giving the browser its turn. The program goes on the way the runtime goes on after its own
// timers, which also takes it ending there: it leaves by the runtime's way out, which a plain
// promise would report as an error. After a timer it goes on from a message (kvrAfterTimer):
// browsers hold a timer set in a timer's callback, five deep, to 4 ms at least, and a pause
// that sleeps until the clock's next tick must not end that late.
EM_JS(void, js_wait_for_key, (int ms), {
    if (ms <= 0) return;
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
});

// The time of day to a fraction of a millisecond: the date counts whole milliseconds, so the
// page's finer clock adds the time since the date was last seen to step (kvrDay: a step of it
// and that moment in the finer clock). A sleep until a tick thus ends no later than it must.
// The two are clocks of their own, the finer one coarsened too, so it may count a whole
// millisecond before the date steps: the time then holds just short of the date's next step,
// for starting the step again from there would set it back, and a reading below one before
// counts as midnight passed.
EM_JS(double, js_seconds_of_day, (), {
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
    return (now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds() +
           (now.getMilliseconds() + since) / 1000;
});

// The page's named texts, each an item of the local storage under the program's prefix. The
// answers are the values of screen::Keeping: 0 done, 1 absent, 2 nowhere (the browser blocks
// the storage), 6 full, 8 taken, 9 failed. A storage the browser blocks throws a
// SecurityError, a full one a QuotaExceededError (older browsers name it otherwise).
// The text kept under the name as a new UTF-8 string the caller frees, its size in *size and
// how it went in *how; too large (4) when over `largest` bytes.
EM_JS(char*, js_read_named_text, (const char* name, int largest, int* how), {
    const fail = (code) => { HEAP32[how >> 2] = code; return 0; };
    let text;
    try {
        text = window.localStorage.getItem("kvr-trainer-" + UTF8ToString(name));
    } catch (error) {
        return fail(2);
    }
    if (text === null) return fail(1);
    const size = lengthBytesUTF8(text) + 1;
    if (size - 1 > largest) return fail(4);
    const copy = _malloc(size);
    if (!copy) return fail(9);
    stringToUTF8(text, copy, size);
    HEAP32[how >> 2] = 0;
    return copy;
});

EM_JS(int, js_keep_named_text, (const char* name, const char* text), {
    try {
        window.localStorage.setItem("kvr-trainer-" + UTF8ToString(name), UTF8ToString(text));
        return 0;
    } catch (error) {
        if (error && error.name === "SecurityError") return 2;
        if (error && /quota/i.test(String(error.name))) return 6;
        return 9;
    }
});

// Moves the item, never over another; a failure leaves it where it was.
EM_JS(int, js_move_named_text, (const char* name, const char* new_name), {
    const from = "kvr-trainer-" + UTF8ToString(name);
    const to = "kvr-trainer-" + UTF8ToString(new_name);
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
});

EM_JS(int, js_remove_named_text, (const char* name), {
    try {
        const key = "kvr-trainer-" + UTF8ToString(name);
        if (window.localStorage.getItem(key) === null) return 1;
        window.localStorage.removeItem(key);
        return 0;
    } catch (error) {
        return error && error.name === "SecurityError" ? 2 : 9;
    }
});

// The names kept, one a line, as a new UTF-8 string the caller frees; null for none.
EM_JS(char*, js_named_text_names, (), {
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
    const text = names.join("\n");
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    if (copy) stringToUTF8(text, copy, size);
    return copy;
});

// Whether the page was opened in the edition of this language code, from its address.
EM_JS(int, js_page_edition_is, (const char* code), {
    return Module.kvrEdition === UTF8ToString(code) ? 1 : 0;
});

// The mode the page chose: 1 for practice mode, plus 2 to start it from a fresh progress.
EM_JS(int, js_page_practice, (), {
    return (Module.kvrPractice ? 1 : 0) + (Module.kvrResetProgress ? 2 : 0);
});

// The choices as {question, result, keys: [{key, meaning}]}, key as KeyboardEvent.key names it.
EM_JS(void, js_offer_choices, (const char* json), {
    if (Module.onChoices) Module.onChoices(JSON.parse(UTF8ToString(json)));
});

// Takes the page's keys away and leaves the closing line over the page.
EM_JS(void, js_show_end, (const char* message), {
    window.removeEventListener("keydown", Module.kvrKeyDown);
    Module.pressKey = () => false;
    if (Module.onProgramEnd) Module.onProgramEnd(UTF8ToString(message));
});

// clang-format on

// A code page 437 text as a JSON string.
void append_json_string(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : cp437_to_utf8(text)) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += ch;
        }
    }
    out += '"';
}

// The key events that give the key string: the page presses these for a tapped choice.
std::string event_name_of_key(std::string_view key) {
    if (key == "\x1b") return "Escape";
    return std::string(key);
}

}  // namespace

void WebDevice::open() {
    opened = this;
    js_open(key_name, static_cast<int>(key_name_size));
    speaker_.open();
}

void WebDevice::present(const Frame& frame) {
    RowFlags changed{};
    picture_.take(frame, changed);
    const auto first = std::find(changed.begin(), changed.end(), true);
    if (first == changed.end()) return;
    const auto last = std::find(changed.rbegin(), changed.rend(), true);
    js_present(picture_.pixels(), screen_width, screen_height,
               static_cast<int>(first - changed.begin()), static_cast<int>(changed.rend() - last));
}

std::string WebDevice::next_key() {
    speaker_.keep_signal_ahead();
    if (keys_.empty()) {
        speaker_.rest_if_silent();
        js_wait_for_key(key_wait_ms);
    }
    return keys_.take();
}

void WebDevice::idle(Idle idle, double tone_ends_at) {
    js_wait_for_key(ms_to_sleep(idle, tone_ends_at));
}

int WebDevice::ms_to_sleep(Idle idle, double tone_ends_at) {
    speaker_.keep_signal_ahead();
    speaker_.rest_if_silent();
    return clock_.ms_to_sleep(idle, js_seconds_of_day(), tone_ends_at - monotonic_seconds());
}

double WebDevice::monotonic_seconds() { return emscripten_get_now() / 1000.0; }

int32_t WebDevice::hundredths_of_day() { return clock_.read(js_seconds_of_day()); }

void WebDevice::start_tone(int frequency, double seconds) {
    speaker_.start_tone(frequency, seconds);
}

void WebDevice::stop_tone() { speaker_.stop(); }

void WebDevice::bell() { speaker_.bell(); }

void WebDevice::play_signal(std::span<const SignalStep> steps) { speaker_.play_signal(steps); }

void WebDevice::stop_signal() { speaker_.stop_signal(); }

NamedText WebDevice::read_named_text(std::string_view name) {
    int how = 0;
    char* text =
        js_read_named_text(std::string(name).c_str(), static_cast<int>(max_named_text_bytes), &how);
    if (!text) return {static_cast<Keeping>(how), {}};
    NamedText kept{Keeping::done, text};
    std::free(text);
    return kept;
}

Keeping WebDevice::keep_named_text(std::string_view name, std::string_view text) {
    // A zero byte would end the text early in the page: such a text is not kept at all.
    if (text.find('\0') != std::string_view::npos) return Keeping::failed;
    return static_cast<Keeping>(
        js_keep_named_text(std::string(name).c_str(), std::string(text).c_str()));
}

Keeping WebDevice::move_named_text(std::string_view name, std::string_view new_name) {
    return static_cast<Keeping>(
        js_move_named_text(std::string(name).c_str(), std::string(new_name).c_str()));
}

Keeping WebDevice::remove_named_text(std::string_view name) {
    return static_cast<Keeping>(js_remove_named_text(std::string(name).c_str()));
}

std::vector<std::string> WebDevice::named_text_names() {
    std::vector<std::string> names;
    char* listed = js_named_text_names();
    if (!listed) return names;
    std::string_view rest = listed;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        names.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    std::free(listed);
    return names;
}

StartOptions WebDevice::start_options() const {
    StartOptions options;
    for (const EditionCode& known : edition_codes) {
        if (js_page_edition_is(std::string(known.code).c_str())) options.edition = known.edition;
    }
    const int practice = js_page_practice();
    options.practice = (practice & 1) != 0;
    options.reset_progress = (practice & 2) != 0;
    return options;
}

void WebDevice::offer_choices(const Choices& choices) {
    std::string json = "{\"question\":";
    append_json_string(json, choices.question);
    json += ",\"result\":";
    append_json_string(json, choices.result);
    json += ",\"keys\":[";
    for (size_t i = 0; i < choices.keys.size(); ++i) {
        if (i > 0) json += ',';
        json += "{\"key\":";
        append_json_string(json, event_name_of_key(choices.keys[i].key));
        json += ",\"meaning\":";
        append_json_string(json, choices.keys[i].meaning);
        json += '}';
    }
    json += "]}";
    js_offer_choices(json.c_str());
}

void WebDevice::finish(int exit_code, std::string_view message) {
    (void)exit_code;  // a page has no exit code; the closing line says how it ended
    speaker_.close();
    keys_.clear();
    js_show_end(cp437_to_utf8(message).c_str());
    // The program stops here and nothing of it runs again; the page stays. Leaving by the
    // runtime's own way out rather than by a wait that never ends keeps the error paths that
    // end the program, which every drawing has, out of the code made able to wait.
    emscripten_exit_with_live_runtime();
}

bool WebDevice::take_key(std::string_view name, bool repeat) {
    std::string key = key_string_of_event(name);
    if (key.empty()) return false;
    keys_.put(std::move(key), repeat);
    return true;
}

}  // namespace screen::web

extern "C" EMSCRIPTEN_KEEPALIVE int kvr_key_down(int repeat) {
    using screen::web::opened;
    return opened && opened->take_key(screen::web::key_name, repeat != 0) ? 1 : 0;
}

// The largest canvas, in pixels, that every browser draws (the tightest, a phone's WebKit,
// draws 4096 x 4096): beyond it a canvas stays blank or costs gigabytes. A factor of 8, 5120 x
// 2800, is what it allows; outputs larger than that get the rest from the browser's smoothing.
constexpr long long largest_canvas_pixels = 4096LL * 4096;

// Where the page shows the picture in an output of the given size (device pixels): the 4:3
// box (x, y, width, height) and the whole factor it enlarges by first, as the desktop does,
// and no more than the largest canvas allows.
extern "C" EMSCRIPTEN_KEEPALIVE const int* kvr_picture_layout(int width, int height) {
    static int layout[5];
    const screen::Box box = screen::picture_box(width, height);
    layout[0] = box.x;
    layout[1] = box.y;
    layout[2] = box.w;
    layout[3] = box.h;
    layout[4] =
        screen::factor_within_pixels(screen::enlarge_factor(width, height), largest_canvas_pixels);
    return layout;
}
