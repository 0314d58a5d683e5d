// A back end for tests: a virtual clock that advances a little at every clock reading and
// poll, keys delivered at given virtual times, tones and bells recorded, end_program reported
// as an exception instead of ending the process, named texts kept in memory.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "screen/device.h"

namespace screen {

// Thrown by finish(): the program ended (exit code 0) or stopped on a run-time error.
struct ProgramEnded {
    int exit_code;
    std::string message;  // code page 437; empty for end_program
    double at;            // virtual seconds since the device started
};

// Thrown when the program waits for a key and the script holds no more, or when the virtual
// clock runs past the last key by more than the idle limit (a program that never waits).
struct ScriptDry {
    double at;
    bool idle_limit;  // true: stopped by the idle limit, not at a key wait
};

struct RecordedSound {
    enum class Kind { tone, bell } kind;
    double start;   // virtual seconds
    double length;  // seconds; 0 for a bell
    int frequency;  // 0 for a bell or a silence
};

// The choices the program offered before a key wait, and how many keys it had taken by then.
struct RecordedChoices {
    Choices choices;
    size_t keys_taken;
};

struct RecordedSignal {
    std::vector<SignalStep> steps;
    double start;       // virtual seconds: the call, or the end of the tone then sounding
    double stopped_at;  // virtual seconds; negative while it was never stopped
    // Seconds it sounded, or would sound if nothing stops it.
    double length() const;
};

class ScriptedDevice : public Device {
public:
    struct Options {
        int32_t start_hundredths = 12 * 360000;  // time of day at virtual second 0
        double clock_step = 0.001;               // advance at each clock reading
        double empty_poll_wait = 0.02;           // longest advance of an empty poll
        double idle_limit = 600;                 // virtual seconds past the last key
        // The time of day in the clock ticks that the program's own back ends report,
        // instead of in exact hundredths.
        bool ticking_clock = false;
        // Idle lets the clock run on as long as the program's own back ends sleep there
        // (DayClockReadings), instead of by clock_step; with the ticking clock.
        bool sleeping_idle = false;
        // What the program is told it was started with.
        StartOptions start{};
    };

    ScriptedDevice();
    explicit ScriptedDevice(Options options);

    // A key string (one byte, or 0 and a scan code) that arrives at virtual time `at`.
    void add_key(double at, std::string key);
    // Each byte of `keys` as one key, arriving at `at`, or later where keys added before
    // arrive later (keys keep the order they were added in).
    void type(std::string_view keys, double at = 0);

    double now() const { return now_; }
    const std::vector<RecordedSound>& sounds() const { return sounds_; }
    const std::vector<RecordedSignal>& signals() const { return signals_; }
    int presents() const { return presents_; }
    const std::vector<RecordedChoices>& offered() const { return offered_; }
    size_t keys_taken() const { return keys_taken_; }
    // Keys added but not yet taken by the program.
    size_t keys_waiting() const { return keys_.size(); }

    // The named texts the device keeps, in memory: a test may fill them before a run and look
    // at them after. With saving refused, every keep, move and removal fails as `how` says and
    // changes nothing.
    using NamedTexts = std::map<std::string, std::string, std::less<>>;
    NamedTexts& named_texts() { return named_texts_; }
    void refuse_saving(bool refused, Keeping how = Keeping::read_only) {
        saving_refused_ = refused ? how : Keeping::done;
    }
    // What stands under `name` cannot be used as a text: reading it answers `how` (unreadable,
    // too_large or not_plain) until a keep replaces it; one that is not plain stays in place.
    void spoil_named_text(std::string name, Keeping how) { spoiled_[std::move(name)] = how; }
    int saves() const { return saves_; }  // keeps attempted, refused ones included
    // Called at every update before it reads: another copy of the program may write there.
    std::function<void(NamedTexts&)> at_update;

    void present(const Frame& frame) override;
    std::string next_key() override;
    void idle(Idle idle, double tone_ends_at) override;
    double monotonic_seconds() override { return now_; }
    int32_t hundredths_of_day() override;
    void start_tone(int frequency, double seconds) override;
    void stop_tone() override;
    void bell() override;
    void play_signal(std::span<const SignalStep> steps) override;
    void stop_signal() override;
    void offer_choices(const Choices& choices) override;
    NamedText read_named_text(std::string_view name) override;
    Keeping keep_named_text(std::string_view name, std::string_view text) override;
    Keeping update_named_text(std::string_view name, NamedTextChange change,
                              void* context) override;
    Keeping move_named_text(std::string_view name, std::string_view new_name) override;
    Keeping remove_named_text(std::string_view name) override;
    std::vector<std::string> named_text_names() override;
    StartOptions start_options() const override { return options_.start; }
    [[noreturn]] void finish(int exit_code, std::string_view message) override;

protected:
    // The time of day, seconds since midnight, that the ticking clock shows in ticks.
    virtual double seconds_of_day() const;

private:
    struct TimedKey {
        double at;
        std::string key;
    };
    void check_idle_limit();

    Options options_;
    DayClockReadings clock_;
    double now_ = 0;
    double last_key_at_ = 0;
    std::deque<TimedKey> keys_;
    std::vector<RecordedSound> sounds_;
    std::vector<RecordedSignal> signals_;
    int presents_ = 0;
    std::vector<RecordedChoices> offered_;
    size_t keys_taken_ = 0;
    NamedTexts named_texts_;
    std::map<std::string, Keeping, std::less<>> spoiled_;
    Keeping saving_refused_ = Keeping::done;
    int saves_ = 0;  // attempted, refused ones included
};

}  // namespace screen
