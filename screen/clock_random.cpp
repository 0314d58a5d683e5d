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

}  // namespace

void reset_random() { random_state = random_start; }

}  // namespace core

float clock_seconds() {
    core::present_if_changed();
    core::device().idle();
    return static_cast<float>(core::device().hundredths_of_day()) / 100.0f;
}

void seed_random(double value) {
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
