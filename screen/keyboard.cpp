// The keyboard buffer and the key poll, with the texts of function keys handed out one character
// per poll.
#include <array>
#include <string>

#include "screen/core.h"
#include "screen/key_buffer.h"
#include "screen/key_strings.h"

namespace screen {
namespace core {
namespace {

constexpr int function_keys = 10;
constexpr size_t function_text_limit = 15;

struct KeyboardState {
    std::array<std::string, function_keys + 1> function_texts;  // 1 to 10
    std::string typing;  // the rest of a function key's text, at most 15 characters
};

KeyboardState keyboard_state;

}  // namespace

void reset_keyboard() { keyboard_state = KeyboardState{}; }

}  // namespace core

using core::keyboard_state;

bool KeyBuffer::put(std::string key, bool repeat) {
    if (key.empty()) return false;
    // An auto-repeat repeats the key pressed last; a display server may mark a quick press of
    // another key as a repeat, and that press is the user's.
    const bool repeats_last = repeat && key == last_offered_;
    last_offered_ = key;
    if (keys_.size() >= capacity || (repeats_last && !keys_.empty())) return false;
    keys_.push_back(std::move(key));
    return true;
}

std::string KeyBuffer::take() {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.erase(keys_.begin());
    return key;
}

void set_function_key(int16_t key, std::string_view text) {
    if (key < 1 || key > core::function_keys) core::illegal_call();
    keyboard_state.function_texts[key] = std::string(text.substr(0, core::function_text_limit));
}

namespace {

// 1 to 10 for the key string of F1 to F10, else 0.
int function_key_number(const std::string& key) {
    // Only a named key (0 and a scan code) can be one; a wait that found no key, which a
    // program waiting at a prompt returns ten times a second, looks no further.
    if (key.size() != 2) return 0;
    for (int number = 1; number <= core::function_keys; ++number) {
        const auto f = static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + number - 1);
        if (key == key_string_of(f, false)) return number;
    }
    return 0;
}

std::string next_key_string() {
    auto& typing = keyboard_state.typing;
    if (typing.empty()) {
        std::string key = core::device().next_key();
        const int number = function_key_number(key);
        if (number == 0 || keyboard_state.function_texts[number].empty()) return key;
        const std::string& text = keyboard_state.function_texts[number];
        typing = text;
    }
    std::string key(1, typing.front());
    typing.erase(0, 1);
    return key;
}

}  // namespace

std::string poll_key() {
    core::present_if_changed();
    core::clock_not_polled();
    std::string key = next_key_string();
    // A key the user pressed means "go on": a signal still sounding has been heard enough.
    if (!key.empty()) core::stop_signal_if_any();
    return key;
}

}  // namespace screen
