#include "screen/sdl/audio_pacing.h"

#include <gtest/gtest.h>

namespace {

using screen::sdl::AudioPacing;

constexpr int rate = 48000;
constexpr int buffer = 512;
constexpr double buffer_seconds = static_cast<double>(buffer) / rate;

// Buffers rendered one after another by a device that takes each at once: the time each one
// renders at, its waits included.
// Every `held_every`th buffer (0: none) the thread is first held up for `held_seconds`, as a
// busy machine holds it.
std::vector<double> taken_at_once(AudioPacing& pacing, double start, int buffers,
                                  int held_every = 0, double held_seconds = 0) {
    std::vector<double> times;
    double now = start;
    for (int i = 0; i < buffers; ++i) {
        if (held_every > 0 && i % held_every == held_every - 1) now += held_seconds;
        if (const auto at = pacing.render_at(now)) {
            EXPECT_GT(*at, now);
            now = *at;
        }
        times.push_back(now);
        now += 1e-5;  // the render itself
        pacing.rendered(buffer);
    }
    return times;
}

TEST(AudioPacing, ADeviceThatTakesEverythingIsKeptALittleAheadOfTheClock) {
    AudioPacing pacing(rate);
    const double start = 100;
    const int buffers = 1000;  // some 10.7 s of sound
    const std::vector<double> times = taken_at_once(pacing, start, buffers);
    int waits = 0;
    for (int i = 0; i < buffers; ++i) {
        const double sound_start = start + i * buffer_seconds;
        // Never more than the lead ahead of the sound's own time, never behind it.
        EXPECT_GE(times[i] + AudioPacing::most_lead_seconds + buffer_seconds, sound_start) << i;
        EXPECT_LE(times[i], sound_start + 1e-3) << i;
        if (i > 0 && times[i] - times[i - 1] > buffer_seconds) ++waits;
    }
    // In bursts: one wait for every tenth of a second and a buffer at most, not one a buffer.
    const double seconds = buffers * buffer_seconds;
    const double burst = AudioPacing::most_lead_seconds - AudioPacing::wait_to_lead_seconds;
    EXPECT_LE(waits, seconds / burst);
    EXPECT_GE(waits, seconds / (burst + buffer_seconds) - 3);
}

TEST(AudioPacing, ADeviceThatMakesTheThreadWaitIsNeverHeldUp) {
    // A device whose clock runs a little slower than the program's: it takes a buffer each
    // time one has played, after the first two at once. Over ten minutes its lead grows past
    // the pacing's, which must still never wait, as each of its waits starts the count again.
    for (const double slower : {1.0, 1.001}) {
        AudioPacing pacing(rate);
        double now = 0;
        for (int i = 0; i < 60000; ++i) {
            if (i >= 2) now = (i - 2) * buffer_seconds * slower;
            ASSERT_FALSE(pacing.render_at(now)) << i;
            pacing.rendered(buffer);
        }
    }
}

TEST(AudioPacing, AThreadHeldUpNowAndThenStaysWithinTheLead) {
    // Held up for 5 ms before every tenth buffer, more than any device's own wait between two
    // buffers would be taken for: the lead it had is kept, so it never runs further ahead.
    AudioPacing pacing(rate);
    const double start = 100;
    const int buffers = 20000;  // some 213 s of sound
    const std::vector<double> times = taken_at_once(pacing, start, buffers, 10, 0.005);
    for (int i = 0; i < buffers; ++i) {
        const double sound_start = start + i * buffer_seconds;
        ASSERT_GE(times[i] + AudioPacing::most_lead_seconds + buffer_seconds, sound_start) << i;
    }
}

TEST(AudioPacing, AHoldOrAStallStartsTheCountAgain) {
    AudioPacing pacing(rate);
    taken_at_once(pacing, 0, 40);  // ahead by the lead by now
    // Held for a second: the next buffers render at once again, then the pace resumes from
    // the moment the hold ended.
    const double after = 40 * buffer_seconds + 1;
    const std::vector<double> times = taken_at_once(pacing, after, 40);
    EXPECT_EQ(times[0], after);
    const int at_once = AudioPacing::most_lead_seconds / buffer_seconds;
    for (int i = 1; i < at_once; ++i) EXPECT_LT(times[i] - after, 1e-3 * i) << i;
    EXPECT_GT(times[39], after + 39 * buffer_seconds - AudioPacing::most_lead_seconds - 1e-3);
}

}  // namespace
