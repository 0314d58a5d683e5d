// The device in use, the run-time error, presenting, the conversions and the end of the program.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "screen/core.h"
#include "screen/readback.h"

namespace screen {
namespace core {
namespace {

Device* current_device = nullptr;
StartOptions options;

// The services' own message, until the program names one in its edition's language.
constexpr std::string_view services_error_text = "Unzul\x84ssiger Funktionsaufruf";
std::string error_text{services_error_text};

}  // namespace

Device& device() { return *current_device; }

void illegal_call() {
    device().stop_tone();
    device().finish(1, error_text);
    std::abort();  // a back end's finish never returns
}

void present_if_changed() {
    GraphicsState& g = graphics();
    if (!g.changed) return;
    g.changed = false;
    clock_not_polled();
    device().present(current_frame());
}

}  // namespace core

void install_device(Device& device) {
    core::current_device = &device;
    core::options = device.start_options();
    core::error_text = core::services_error_text;
    core::reset_graphics();
    core::reset_text();
    core::reset_keyboard();
    core::reset_sound();
    core::reset_random();
}

Edition edition() { return core::options.edition; }

bool option_set(std::string_view name) {
    const std::vector<std::string>& set = core::options.set;
    return std::find(set.begin(), set.end(), name) != set.end();
}

void set_run_time_error_text(std::string_view text) { core::error_text = text; }

int16_t to_int16(float value) {
    if (!(value > -32768.5f && value < 32767.5f)) core::illegal_call();
    return static_cast<int16_t>(std::nearbyint(value));
}

int first_code(std::string_view text) {
    if (text.empty()) core::illegal_call();
    return static_cast<uint8_t>(text.front());
}

std::string one_char(int code) {
    if (code < 0 || code > 255) core::illegal_call();
    return std::string(1, static_cast<char>(code));
}

void offer_choices(const Choices& choices) { core::device().offer_choices(choices); }

void end_program() {
    core::device().stop_tone();
    core::device().finish(0, {});
    std::abort();  // a back end's finish never returns
}

}  // namespace screen
