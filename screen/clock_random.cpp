// The time of day and the random-number generator.
#include <cstdint>
#include <cstring>

#include "screen/core.h"

namespace screen {
namespace core {
namespace {

constexpr uint32_t random_start = 0x50000;
constexpr uint32_t random_multiplier = 0xFD43FD;
constexpr uint32_t random_increment = 0xC39EC3;
constexpr uint32_t random_mask = 0xFFFFFF;

uint32_t random_state = random_start;

// Readings in a row that gave the same time, with nothing else done since the first of them.
int same_readings = 0;
int32_t last_reading = -1;

}  // namespace

void reset_random() {
    random_state = random_start;
    clock_not_polled();
}

void clock_not_polled() { same_readings = 0; }

}  // namespace core

// A program that read the same time twice in a row polls the clock: the back end may sleep
// until it changes. A reading after other work gives the time of that moment.
float clock_seconds() {
    core::present_if_changed();
    Device& device = core::device();
    device.idle(core::same_readings >= 2 ? Idle::polling : Idle::reading, core::tone_ends_at());
    const int32_t now = device.hundredths_of_day();
    core::same_readings = now == core::last_reading ? core::same_readings + 1 : 1;
    core::last_reading = now;
    return static_cast<float>(now) / 100.0f;
}

void seed_random(double value) {
    core::clock_not_polled();
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const auto w1 = static_cast<uint32_t>((bits >> 32) & 0xFFFF);
    const auto w2 = static_cast<uint32_t>((bits >> 48) & 0xFFFF);
    core::random_state = (core::random_state & 0xFF) | ((w1 ^ w2) << 8);
}

float random_unit() {
    const uint64_t next = static_cast<uint64_t>(core::random_state) * core::random_multiplier +
                          core::random_increment;
    core::random_state = static_cast<uint32_t>(next) & core::random_mask;
    return static_cast<float>(core::random_state) / 16777216.0f;
}

}  // namespace screen
