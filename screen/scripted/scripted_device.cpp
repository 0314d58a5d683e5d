/*
 * Runs a program against a virtual clock and a script of keys, and records what it sounds and
 * offers. Only next_key and idle move the clock; everything else just takes its time from it. A
 * run ends by exception: ProgramEnded from finish, or ScriptDry when the keys run out or idling
 * goes on too long. Named texts lie in one map, and a second map marks those that cannot be used
 * as texts.
 */
#include "screen/scripted/scripted_device.h"

#include <algorithm>
#include <cmath>

#include "screen/day_clock.h"

namespace screen {

ScriptedDevice::ScriptedDevice() : ScriptedDevice(Options{}) {}

ScriptedDevice::ScriptedDevice(Options options) : options_(options) {}

void ScriptedDevice::add_key(double at, std::string key) {
    // Keys keep the order they were added in, whatever their times.
    at = std::max(at, last_key_at_);
    // A key added for second 3 after one for second 5 also arrives at 5. The queue is therefore
    // sorted by time, and next_key need look only at its front.
    last_key_at_ = at;
    keys_.push_back({at, std::move(key)});
}

void ScriptedDevice::type(std::string_view keys, double at) {
    for (char ch : keys) add_key(at, std::string(1, ch));
}

void ScriptedDevice::present(const Frame&) { ++presents_; }

std::string ScriptedDevice::next_key() {
    // A key that is due is taken without moving the clock, so several due at one time come out in
    // successive polls.
    if (!keys_.empty() && keys_.front().at <= now_) {
        std::string key = std::move(keys_.front().key);
        keys_.pop_front();
        ++keys_taken_;
        return key;
    }
    // Tested after the due key, so the last key is still delivered and only the poll after it
    // throws.
    if (keys_.empty()) throw ScriptDry{now_, false};
    // The wait never jumps past the next key: at 1.00 with a key at 1.01 and a wait of 0.02, the
    // clock stops at 1.01.
    now_ = std::min(now_ + options_.empty_poll_wait, keys_.front().at);
    return {};
}

void ScriptedDevice::check_idle_limit() {
    // Measured from the last key added, taken or not: with the default limit and that key at 10,
    // idling throws once the clock is past 610.
    if (now_ > last_key_at_ + options_.idle_limit) throw ScriptDry{now_, true};
}

void ScriptedDevice::idle(Idle idle, double tone_ends_at) {
    if (options_.sleeping_idle) {
        // The clock gets what is left of the tone, not its end time, and answers in milliseconds.
        now_ += clock_.ms_to_sleep(idle, seconds_of_day(), tone_ends_at - now_) / 1000.0;
    } else {
        now_ += options_.clock_step;
    }
    check_idle_limit();
}

double ScriptedDevice::seconds_of_day() const {
    // Wraps at midnight: a start at 86399 seconds reads 1 two seconds later.
    return std::fmod(options_.start_hundredths / 100.0 + now_, 86400.0);
}

int32_t ScriptedDevice::hundredths_of_day() {
    constexpr int64_t day = 8640000;
    if (options_.ticking_clock) return clock_.read(seconds_of_day());
    // Only whole hundredths count, and the 64-bit sum is brought back into one day before it is
    // narrowed.
    const auto elapsed = static_cast<int64_t>(std::floor(now_ * 100));
    return static_cast<int32_t>((options_.start_hundredths + elapsed) % day);
}

void ScriptedDevice::start_tone(int frequency, double seconds) {
    // Cuts the tone before it at this moment, so recorded tones never overlap.
    stop_tone();
    sounds_.push_back({RecordedSound::Kind::tone, now_, seconds, frequency});
}

void ScriptedDevice::stop_tone() {
    // Looks back past bells to the latest tone. The minimum leaves a finished tone alone: one of 1
    // second begun at 2 becomes 0.4 when stopped at 2.4, but stays 1 when stopped at 5.
    for (auto it = sounds_.rbegin(); it != sounds_.rend(); ++it) {
        if (it->kind != RecordedSound::Kind::tone) continue;
        it->length = std::min(it->length, now_ - it->start);
        break;
    }
}

void ScriptedDevice::bell() { sounds_.push_back({RecordedSound::Kind::bell, now_, 0, 0}); }

double RecordedSignal::length() const {
    double whole = 0;
    for (const SignalStep& step : steps) whole += step.seconds;
    // A signal stopped before its start, while a tone still sounded, has length 0.
    return stopped_at < 0 ? whole : std::clamp(stopped_at - start, 0.0, whole);
}

void ScriptedDevice::play_signal(std::span<const SignalStep> steps) {
    stop_signal();
    double start = now_;
    for (auto it = sounds_.rbegin(); it != sounds_.rend(); ++it) {
        if (it->kind != RecordedSound::Kind::tone) continue;
        // Only the latest tone matters, since each new one cut those before it.
        start = std::max(start, it->start + it->length);
        break;
    }
    signals_.push_back({{steps.begin(), steps.end()}, start, -1});
}

void ScriptedDevice::stop_signal() {
    if (signals_.empty()) return;
    RecordedSignal& last = signals_.back();
    // A signal that has played out keeps its negative mark, so it still counts as never stopped.
    if (last.stopped_at < 0 && now_ < last.start + last.length()) last.stopped_at = now_;
}

void ScriptedDevice::offer_choices(const Choices& choices) {
    offered_.push_back({choices, keys_taken_});
}

NamedText ScriptedDevice::read_named_text(std::string_view name) {
    const auto found = named_texts_.find(name);
    if (found == named_texts_.end()) return {Keeping::absent, {}};
    // A mark counts only where a text exists; without one the answer above is absent.
    if (const auto spoiled = spoiled_.find(name); spoiled != spoiled_.end()) {
        return {spoiled->second, {}};
    }
    return {Keeping::done, found->second};
}

Keeping ScriptedDevice::keep_named_text(std::string_view name, std::string_view text) {
    ++saves_;
    if (saving_refused_ != Keeping::done) return saving_refused_;
    if (const auto spoiled = spoiled_.find(name); spoiled != spoiled_.end()) {
        if (spoiled->second == Keeping::not_plain) return Keeping::not_plain;
        spoiled_.erase(spoiled);
    }
    named_texts_.insert_or_assign(std::string(name), std::string(text));
    return Keeping::done;
}

Keeping ScriptedDevice::update_named_text(std::string_view name, NamedTextChange change,
                                          void* context) {
    if (at_update) at_update(named_texts_);
    return Device::update_named_text(name, change, context);
}

Keeping ScriptedDevice::move_named_text(std::string_view name, std::string_view new_name) {
    // The order of the tests decides the answer when several apply: absent, then not_plain, then
    // the refusal, then taken. Nothing is changed before all have passed.
    const auto found = named_texts_.find(name);
    if (found == named_texts_.end()) return Keeping::absent;
    const auto spoiled = spoiled_.find(name);
    if (spoiled != spoiled_.end() && spoiled->second == Keeping::not_plain) {
        return Keeping::not_plain;
    }
    if (saving_refused_ != Keeping::done) return saving_refused_;
    if (named_texts_.contains(new_name)) return Keeping::taken;
    // Inserting into a map leaves its iterators valid, so the old entry can still be erased
    // through found.
    named_texts_.insert_or_assign(std::string(new_name), std::move(found->second));
    named_texts_.erase(found);
    if (spoiled != spoiled_.end()) {
        // The mark moves along, so a text that was unreadable stays so under its new name.
        spoiled_[std::string(new_name)] = spoiled->second;
        spoiled_.erase(spoiled);
    }
    return Keeping::done;
}

Keeping ScriptedDevice::remove_named_text(std::string_view name) {
    const auto found = named_texts_.find(name);
    if (found == named_texts_.end()) return Keeping::absent;
    if (saving_refused_ != Keeping::done) return saving_refused_;
    named_texts_.erase(found);
    // A not_plain mark left behind would make a later keep under this name fail.
    if (const auto spoiled = spoiled_.find(name); spoiled != spoiled_.end()) {
        spoiled_.erase(spoiled);
    }
    return Keeping::done;
}

std::vector<std::string> ScriptedDevice::named_text_names() {
    std::vector<std::string> names;
    for (const auto& [name, text] : named_texts_) names.push_back(name);
    return names;
}

void ScriptedDevice::finish(int exit_code, std::string_view message) {
    throw ProgramEnded{exit_code, std::string(message), now_};
}

}  // namespace screen
