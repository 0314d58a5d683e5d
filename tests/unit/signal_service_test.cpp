// Signals as the program plays them: without a wait, behind the tone, and over at the next key,
// tone or bell.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/screen_fixture.h"

namespace {

using screen::SignalStep;
using Kind = SignalStep::Kind;

class SignalServiceTest : public testing_support::ScreenTest {};

// 4 + 1 + 1 gives the 6 seconds that the tests below expect of an uncut signal.
const SignalStep blasts[] = {{Kind::whistle, 4, 300}, {Kind::gap, 1}, {Kind::whistle, 1, 300}};

TEST_F(SignalServiceTest, PlaysBehindTheToneWithoutHoldingTheProgramUp) {
    screen::play_tone(165, 8.0f);
    // Taken after play_tone, so that the comparison below measures play_signal alone.
    const double called = device.now();
    screen::play_signal(blasts);
    EXPECT_EQ(device.now(), called);
    ASSERT_EQ(device.signals().size(), 1u);
    const screen::RecordedSignal& signal = device.signals()[0];
    const screen::RecordedSound& tone = device.sounds()[0];
    // The signal is queued: its start is set to the tone's end, although the call came while the
    // tone was sounding.
    EXPECT_DOUBLE_EQ(signal.start, tone.start + tone.length);
    ASSERT_EQ(signal.steps.size(), 3u);
    EXPECT_EQ(signal.steps[0].kind, Kind::whistle);
    EXPECT_EQ(signal.steps[0].frequency, 300);
    EXPECT_DOUBLE_EQ(signal.length(), 6);
}

TEST_F(SignalServiceTest, TheNextKeyEndsItAndStaysTheProgramsKey) {
    device.add_key(2.5, "x");
    screen::play_signal(blasts);
    std::string key;
    // The clock has to move on while poll_key finds nothing, or the key due at 2.5 seconds would
    // never arrive.
    while ((key = screen::poll_key()).empty()) {
    }
    EXPECT_EQ(key, "x");
    // The signal stops when a poll notices the key, so a small delay after 2.5 is allowed.
    EXPECT_NEAR(device.signals()[0].stopped_at, 2.5, 0.03);
    EXPECT_NEAR(device.signals()[0].length(), 2.5, 0.03);
}

TEST_F(SignalServiceTest, ATonesABellOrAStopEndItAndAnotherReplacesIt) {
    const std::vector<std::function<void()>> enders = {
        [] { screen::play_tone(900, 2.0f); }, [] { screen::beep(); }, [] { screen::stop_signal(); },
        [] { screen::play_signal(blasts); }};
    for (size_t k = 0; k < enders.size(); ++k) {
        SCOPED_TRACE(k);
        screen::ScriptedDevice device;
        screen::install_device(device);
        screen::play_signal(blasts);
        // Lets the signal get under way first, so that its stop falls at a time above 0.
        device.idle(screen::Idle::reading, 0);
        enders[k]();
        // Index 0 is the old signal in the replacing case too.
        EXPECT_GT(device.signals()[0].stopped_at, 0);
        EXPECT_LT(device.signals()[0].length(), 0.1);
    }
}

TEST_F(SignalServiceTest, ASignalThatHasEndedIsNotCutByTheKeyAfterIt) {
    // One second after the signal's own end at 6.
    device.add_key(7, "x");
    screen::play_signal(blasts);
    while (screen::poll_key().empty()) {
    }
    // A negative stopped_at marks a signal that nothing cut short.
    EXPECT_LT(device.signals()[0].stopped_at, 0);
    EXPECT_DOUBLE_EQ(device.signals()[0].length(), 6);
}

}  // namespace
