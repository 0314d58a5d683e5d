#include "screen/web/web_device.h"

#include <emscripten.h>

#include <algorithm>

#include "screen/web/page_bridge.h"
#include "screen/web/web_keys.h"

namespace screen::web {

namespace {

WebDevice* opened = nullptr;

}  // namespace

bool page::key_from_page(std::string_view key_name, bool repeat) {
    return opened && opened->take_key(key_name, repeat);
}

void WebDevice::open(std::span<const ProgramOption> options) {
    opened = this;
    // The page offers the options first, so that its switches stand once it takes keys.
    start_ = page::start_options(options);
    page::open();
    speaker_.open();
}

void WebDevice::present(const Frame& frame) {
    RowFlags changed{};
    picture_.take(frame, changed);
    const auto first = std::find(changed.begin(), changed.end(), true);
    if (first == changed.end()) return;
    const auto last = std::find(changed.rbegin(), changed.rend(), true);
    page::present(picture_.pixels(), screen_width, screen_height,
                  static_cast<int>(first - changed.begin()),
                  static_cast<int>(changed.rend() - last));
}

std::string WebDevice::next_key() {
    speaker_.keep_signal_ahead();
    if (keys_.empty()) {
        speaker_.rest_if_silent();
        page::wait_for_key(key_wait_ms);
    }
    return keys_.take();
}

void WebDevice::idle(Idle idle, double tone_ends_at) {
    page::wait_for_key(ms_to_sleep(idle, tone_ends_at));
}

int WebDevice::ms_to_sleep(Idle idle, double tone_ends_at) {
    speaker_.keep_signal_ahead();
    speaker_.rest_if_silent();
    return clock_.ms_to_sleep(idle, page::seconds_of_day(), tone_ends_at - monotonic_seconds());
}

double WebDevice::monotonic_seconds() { return emscripten_get_now() / 1000.0; }

int32_t WebDevice::hundredths_of_day() { return clock_.read(page::seconds_of_day()); }

void WebDevice::start_tone(int frequency, double seconds) {
    speaker_.start_tone(frequency, seconds);
}

void WebDevice::stop_tone() { speaker_.stop(); }

void WebDevice::bell() { speaker_.bell(); }

void WebDevice::play_signal(std::span<const SignalStep> steps) { speaker_.play_signal(steps); }

void WebDevice::stop_signal() { speaker_.stop_signal(); }

NamedText WebDevice::read_named_text(std::string_view name) { return page::read_named_text(name); }

Keeping WebDevice::keep_named_text(std::string_view name, std::string_view text) {
    return page::keep_named_text(name, text);
}

Keeping WebDevice::move_named_text(std::string_view name, std::string_view new_name) {
    return page::move_named_text(name, new_name);
}

Keeping WebDevice::remove_named_text(std::string_view name) {
    return page::remove_named_text(name);
}

std::vector<std::string> WebDevice::named_text_names() { return page::named_text_names(); }

StartOptions WebDevice::start_options() const { return start_; }

void WebDevice::offer_choices(const Choices& choices) { page::offer_choices(choices); }

void WebDevice::finish(int exit_code, std::string_view message) {
    (void)exit_code;  // a page has no exit code; the closing line says how it ended
    speaker_.close();
    keys_.clear();
    page::show_end(message);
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
