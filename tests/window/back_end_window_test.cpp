// The back end itself in a window, through a probe program: keys as key strings, the
// picture at any output size, tones and bells as samples, and ending at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

#include "screen/key_buffer.h"
#include "tests/window/harness/samples.h"
#include "tests/window/harness/trainer_window.h"

namespace {

using namespace window_testing;

constexpr double exit_timeout = 5;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What the probe echoes once it has taken `count` keys.
std::vector<std::string> echoed_keys(TrainerWindow& probe, size_t count) {
    const double until = now_seconds() + 10;
    while (lines_of(probe.standard_output()).size() < count && now_seconds() < until) {
        sleep_seconds(0.02);
    }
    return lines_of(probe.standard_output());
}

TEST(BackEndWindow, KeysBecomeKeyStrings) {
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok());
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"a", "61"},
        {"J", "4a"},
        {"space", "20"},
        {"5", "35"},
        {"Escape", "1b"},
        {"Return", "0d"},
        {"BackSpace", "08"},
        {"Tab", "09"},
        {"F1", "003b"},
        {"F10", "0044"},
        {"F12", "0086"},
        {"Home", "0047"},
        {"Up", "0048"},
        {"Prior", "0049"},
        {"Left", "004b"},
        {"Right", "004d"},
        {"End", "004f"},
        {"Down", "0050"},
        {"Next", "0051"},
        {"Insert", "0052"},
        {"Delete", "0053"},
        {"adiaeresis", "84"},
        {"odiaeresis", "94"},
        {"udiaeresis", "81"},
        {"ssharp", "e1"},
        {"shift+adiaeresis", "8e"},
        {"shift+odiaeresis", "99"},
        {"shift+udiaeresis", "9a"},
        // No code page 437 byte: ignored. F11 switches the window and is no key either.
        {"EuroSign", ""},
        {"F11", ""},
        {"z", "7a"},
    };
    std::vector<std::string> names;
    std::vector<std::string> expected;
    for (const auto& [name, key] : keys) {
        names.push_back(name);
        if (!key.empty()) expected.push_back(key);
    }
    TrainerWindow probe(server, {KVR_DEVICE_PROBE, "keys", std::to_string(expected.size())});
    ASSERT_TRUE(probe.window());
    ASSERT_TRUE(server.send_keys(*probe.window(), names));
    EXPECT_EQ(echoed_keys(probe, expected.size()), expected);
    const auto status = probe.process().wait_for_exit(exit_timeout);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
}

TEST(BackEndWindow, FastTypingLosesNoKeyAndRepeatsNone) {
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok());
    const std::string text = "the quick brown fox jumps over 13 lazy dogs 0123456789 again";
    TrainerWindow probe(server, {KVR_DEVICE_PROBE, "keys", std::to_string(text.size())});
    ASSERT_TRUE(probe.window());
    std::vector<std::string> expected;
    for (unsigned char c : text) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", c);
        expected.push_back(hex);
    }
    // Bursts with no delay between the keys, SDL marks some of them as repeats, and they still
    // count. A burst is no longer than the keyboard buffer holds, and the next one waits until
    // the probe has echoed it: a program kept from running by a loaded machine would rightly
    // drop what it had no room for.
    const size_t burst = screen::KeyBuffer::capacity;
    for (size_t start = 0; start < text.size(); start += burst) {
        std::vector<std::string> names{"--delay", "0"};
        for (char c : text.substr(start, burst))
            names.push_back(c == ' ' ? "space" : std::string(1, c));
        ASSERT_TRUE(server.send_keys(*probe.window(), names));
        ASSERT_GE(echoed_keys(probe, std::min(text.size(), start + burst)).size(),
                  std::min(text.size(), start + burst));
    }
    EXPECT_EQ(echoed_keys(probe, expected.size()), expected);
}

// The pattern's neighbouring pixels all differ: read back at the pixel centres, the picture
// is exact only if every row and column of it reached the screen unblended.
testing_support::Image probe_pattern() {
    testing_support::Image image;
    image.width = 640;
    image.height = 350;
    const screen::Rgb ega[16] = {{0, 0, 255},   {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                 {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                 {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                 {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) image.pixels.push_back(ega[(x + 2 * y + x / 16) & 15]);
    }
    return image;
}

// Exact wherever the enlarged picture has room enough around each pixel centre for the
// smoothing stage, which holds for the sizes of desktops and of the program's own window.
TEST(BackEndWindow, PictureIsExactAtPixelCentresOnDesktopSizes) {
    const testing_support::Image pattern = probe_pattern();
    for (const auto& [w, h] : {std::pair{1600, 900}, std::pair{1024, 768}, std::pair{1280, 1024},
                               std::pair{1366, 768}, std::pair{960, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        XServer server(w, h);
        ASSERT_TRUE(server.ok());
        TrainerWindow probe(server, {KVR_DEVICE_PROBE, "pattern"});
        ASSERT_TRUE(probe.window());
        EXPECT_EQ(probe.wait_for_picture(pattern, 10), "");
    }
}

TEST(BackEndWindow, EndsCleanlyWhileReadingTheClock) {
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok());
    for (const int signal_number : {SIGTERM, SIGINT, 0}) {
        SCOPED_TRACE(signal_number);
        TrainerWindow probe(server, {KVR_DEVICE_PROBE, "idle"});
        ASSERT_TRUE(probe.window());
        if (signal_number == 0) {
            ASSERT_TRUE(server.request_close(*probe.window()));
        } else {
            probe.process().signal(signal_number);
        }
        EXPECT_TRUE(ended_cleanly(probe, server, exit_timeout));
    }
}

// SDL wakes its wait with an event sent to its own window over a connection of its own; a key
// that ends the program can bring one that the server takes only once the window has gone,
// and its error is read when SDL closes that connection. The end is still a clean one. Any
// other error about the window still ends the program with code 1, as the display library
// does.
TEST(BackEndWindow, AnEventForAWindowAlreadyClosedDoesNotSpoilTheEnd) {
    XServer server(640, 480);
    ASSERT_TRUE(server.ok());
    for (const auto& [request, code] : {std::pair{"send", 0}, std::pair{"map", 1}}) {
        SCOPED_TRACE(request);
        TrainerWindow probe(server, {KVR_DEVICE_PROBE, "closed-window", request});
        ASSERT_TRUE(probe.window());
        const auto status = probe.process().wait_for_exit(exit_timeout);
        ASSERT_TRUE(status && status->exited);
        EXPECT_EQ(status->code, code) << probe.error_output();
        if (code == 0) {
            EXPECT_EQ(probe.error_output(), "");
        } else {
            EXPECT_NE(probe.error_output().find("BadWindow"), std::string::npos);
        }
    }
}

class BackEndSound : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.ok()); }
    void TearDown() override { unlink(capture.c_str()); }

    // Runs the probe with its sound captured and returns the samples.
    std::vector<int16_t> sound_of(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{KVR_DEVICE_PROBE};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        TrainerWindow probe(server, argv,
                            {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", capture}});
        EXPECT_TRUE(probe.window());
        const auto status = probe.process().wait_for_exit(10);
        EXPECT_TRUE(status && status->exited && status->code == 0);
        return read_samples(capture);
    }

    XServer server{640, 480};
    const std::string capture = "/tmp/kvr-window-sound-" + std::to_string(getpid()) + ".raw";
};

TEST_F(BackEndSound, ToneHasItsFrequencyAndExactLengthAndSoftEdges) {
    // The trainer's high tone: 66 timer periods.
    const double seconds = 66 * 2048.0 / 1193182;
    const auto samples = sound_of({"tone", "900", std::to_string(seconds)});
    const auto runs = sound_runs(samples, 48);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].length, static_cast<size_t>(std::llround(seconds * capture_rate)));
    EXPECT_NEAR(runs[0].frequency, 900, 10);
    EXPECT_LT(std::abs(samples[runs[0].start]), runs[0].peak / 10);
    EXPECT_LT(std::abs(samples[runs[0].start + runs[0].length - 1]), runs[0].peak / 10);
}

TEST_F(BackEndSound, TwoBellsAreHeardAsTwo) {
    const auto runs = sound_runs(sound_of({"bells"}), 48);
    ASSERT_EQ(runs.size(), 2u);
    for (const SoundRun& run : runs) {
        EXPECT_NEAR(run.frequency, 800, 10);
        EXPECT_EQ(run.length, 4800u);
    }
    EXPECT_EQ(runs[1].start - runs[0].start, 4800u + 2400u);
}

TEST_F(BackEndSound, ToneCutsTheBellOff) {
    const auto runs = sound_runs(sound_of({"bell-cut"}), 48);
    // One stretch: the bell, cut after about 30 ms, and at once the 900 Hz tone.
    ASSERT_EQ(runs.size(), 1u);
    const double seconds = static_cast<double>(runs[0].length) / capture_rate;
    EXPECT_GT(seconds, 0.1133 + 0.02);
    EXPECT_LT(seconds, 0.1133 + 0.1);
}

TEST_F(BackEndSound, ASignalFollowsTheToneAndIsStoppedAtOnce) {
    const size_t tone = std::llround(66 * 2048.0 / 1193182 * capture_rate);
    const auto runs = sound_runs(sound_of({"signal"}), 480);
    // The tone, the blast 0.2 s after it, the bell stroke ringing on until the signal ends,
    // all in one recording: the device does not rest at a key wait while a signal sounds.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].length, tone);
    EXPECT_NEAR(runs[0].frequency, 900, 10);
    // A blast's first sample is the zero of its wave.
    EXPECT_EQ(runs[1].start, runs[0].start + tone + capture_rate / 5 + 1);
    EXPECT_NEAR(static_cast<double>(runs[1].length), capture_rate, 2);
    EXPECT_NEAR(runs[1].frequency, 300, 3);
    EXPECT_LT(std::abs(runs[1].peak - 9000), 1000);
    EXPECT_NEAR(static_cast<double>(runs[2].start), runs[1].start + capture_rate * 3 / 2, 2);
    // Its last samples, damped, round to silence.
    EXPECT_NEAR(static_cast<double>(runs[2].length), capture_rate, capture_rate / 200);

    // Stopped half a second in: gone within the fade and the few buffers the device renders
    // ahead.
    const auto stopped = sound_runs(sound_of({"signal-stop"}), 48);
    ASSERT_EQ(stopped.size(), 1u);
    const double seconds = static_cast<double>(stopped[0].length) / capture_rate;
    EXPECT_GT(seconds, 0.5);
    EXPECT_LT(seconds, 0.6);
}

struct KeyWaitCase {
    const char* name;
    double seconds;
    size_t openings;  // of the sound device
};

class SoundAcrossAKeyWait : public ::testing::TestWithParam<KeyWaitCase> {};

// A student who answers at once keeps the device; one who waits longer lets it close, and the
// next tone opens it again: both tones still whole, the second from the device's first samples.
TEST_P(SoundAcrossAKeyWait, BothTonesAreWholeWhetherTheDeviceRestedOrNot) {
    XServer server(640, 480);
    ASSERT_TRUE(server.ok());
    PipeCapture capture;
    {
        TrainerWindow probe(server,
                            {KVR_DEVICE_PROBE, "tone-key-tone", std::to_string(GetParam().seconds)},
                            {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", capture.path()}});
        ASSERT_TRUE(probe.window());
        const auto status = probe.process().wait_for_exit(10);
        ASSERT_TRUE(status && status->exited && status->code == 0);
    }
    const auto recordings = capture.recordings();
    ASSERT_EQ(recordings.size(), GetParam().openings);
    std::vector<SoundRun> tones;
    for (const auto& recording : recordings) {
        const auto runs = sound_runs(recording, 48);
        tones.insert(tones.end(), runs.begin(), runs.end());
    }
    ASSERT_EQ(tones.size(), 2u);
    const size_t length = std::llround(66 * 2048.0 / 1193182 * capture_rate);
    for (const SoundRun& tone : tones) {
        EXPECT_EQ(tone.length, length);
        EXPECT_NEAR(tone.frequency, 900, 10);
    }
    if (recordings.size() == 2) {
        // Within two of the device's 512-sample buffers of its opening.
        EXPECT_LE(tones[1].start, 1024u);
    }
}

INSTANTIATE_TEST_SUITE_P(Waits, SoundAcrossAKeyWait,
                         ::testing::Values(KeyWaitCase{"answered_at_once", 0.2, 1},
                                           KeyWaitCase{"thought_for_a_second", 1.0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// SDL's threads for sound: the device's own and the device watcher of ALSA.
size_t sound_threads(pid_t pid) {
    size_t count = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        const std::string name = read_file(task.path() / "comm");
        if (name.rfind("SDLAudio", 0) == 0 || name.rfind("SDLHotplug", 0) == 0) ++count;
    }
    return count;
}

// Waiting in silence, nothing of SDL's audio stays awake, not even ALSA's device watcher; the
// next tone starts it all again.
TEST(BackEndSoundAtRest, AlsaKeepsNoThreadWhileTheDeviceRests) {
    XServer server(640, 480);
    ASSERT_TRUE(server.ok());
    TrainerWindow probe(server, {KVR_DEVICE_PROBE, "tone-key-tone", "3"},
                        {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "null"}});
    ASSERT_TRUE(probe.window());
    const pid_t pid = probe.process().pid();
    bool heard = false, rested = false, woke_again = false;
    for (const double until = now_seconds() + 8; probe.process().running() && now_seconds() < until;
         sleep_seconds(0.02)) {
        const size_t threads = sound_threads(pid);
        if (threads > 0 && !heard) heard = true;
        if (threads == 0 && heard) rested = true;
        if (threads > 0 && rested) woke_again = true;
    }
    EXPECT_TRUE(heard);
    EXPECT_TRUE(rested);
    EXPECT_TRUE(woke_again);
    const auto status = probe.process().wait_for_exit(exit_timeout);
    EXPECT_TRUE(status && status->exited && status->code == 0);
}

// The context switches of the process's SDL audio thread, if it has one.
std::optional<long> audio_thread_switches(pid_t pid) {
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        if (read_file(task.path() / "comm").rfind("SDLAudio", 0) != 0) continue;
        std::istringstream status(read_file(task.path() / "status"));
        long switches = 0;
        for (std::string line; std::getline(status, line);) {
            if (line.find("ctxt_switches:") != std::string::npos) {
                switches += std::atol(line.substr(line.find(':') + 1).c_str());
            }
        }
        return switches;
    }
    return std::nullopt;
}

// Once the tone has been handed to the device, the audio thread no longer wakes for every
// buffer of silence while the program waits for a key, before the device rests.
TEST(BackEndSoundAtRest, TheAudioThreadSleepsInTheSilenceBeforeTheRest) {
    XServer server(640, 480);
    ASSERT_TRUE(server.ok());
    TrainerWindow probe(server, {KVR_DEVICE_PROBE, "tone-key-tone", "3"},
                        {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/dev/null"}});
    ASSERT_TRUE(probe.window());
    const pid_t pid = probe.process().pid();
    std::optional<long> first;
    const double until = now_seconds() + 5;
    while (!(first = audio_thread_switches(pid)) && now_seconds() < until) sleep_seconds(0.005);
    ASSERT_TRUE(first) << "no audio thread";
    // The tone (0.11 s) is over and a few buffers of silence are rendered; the device rests
    // 0.5 s after the tone's end. Running, the thread would wake some 19 times in 0.2 s.
    sleep_seconds(0.25);
    const std::optional<long> before = audio_thread_switches(pid);
    sleep_seconds(0.2);
    const std::optional<long> after = audio_thread_switches(pid);
    ASSERT_TRUE(before && after) << "the device rested too early to be watched";
    EXPECT_LE(*after - *before, 2);
    const auto status = probe.process().wait_for_exit(exit_timeout);
    EXPECT_TRUE(status && status->exited && status->code == 0);
}

// ALSA's file device (over its null device) takes every buffer at once, as a machine without a
// sound card may: the samples still reach it at the pace they play, a few tenths of a second
// ahead at most, and are exactly the tone. Without pacing, SDL's audio thread wrote some
// hundred megabytes a second into it.
TEST(BackEndSoundAtRest, ADeviceThatTakesEverythingAtOnceGetsTheSoundAtItsPace) {
    XServer server(640, 480);
    ASSERT_TRUE(server.ok());
    const std::string written = "/tmp/kvr-window-alsa-file-" + std::to_string(getpid()) + ".raw";
    std::filesystem::remove(written);
    constexpr double tone_seconds = 2.0;
    const double started = now_seconds();
    TrainerWindow probe(
        server, {KVR_DEVICE_PROBE, "tone", "900", std::to_string(tone_seconds)},
        {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "file:FILE=" + written + ",FORMAT=raw"}});
    ASSERT_TRUE(probe.window());
    bool written_any = false;
    // The latest moment known to come before the first write: the lead is counted from there,
    // so a look that a busy machine makes late never counts the thread further ahead than it is.
    double before_first_write = started;
    double most_ahead = -1;
    for (const double until = now_seconds() + 8; probe.process().running() && now_seconds() < until;
         sleep_seconds(0.02)) {
        std::error_code error;
        const double asked = now_seconds();
        const auto bytes = std::filesystem::file_size(written, error);
        // Read after the size, so a late reading only makes the allowance larger.
        const double now = now_seconds();
        if (error || bytes == 0) {
            before_first_write = asked;
            continue;
        }
        written_any = true;
        // Closing the device at the end lets the thread run free for the moment SDL takes to
        // stop it: only silence. The tone's seconds are counted from before the first write,
        // as a first look that comes late would stretch them into that moment.
        if (now - before_first_write > tone_seconds) continue;
        const double seconds_written = static_cast<double>(bytes) / 2 / capture_rate;
        most_ahead = std::max(most_ahead, seconds_written - (now - before_first_write));
    }
    const auto status = probe.process().wait_for_exit(exit_timeout);
    EXPECT_TRUE(status && status->exited && status->code == 0);
    ASSERT_TRUE(written_any) << "nothing was written";
    // 0.2 s of lead, and a look before the first write up to one poll early.
    EXPECT_LT(most_ahead, 0.3);
    const auto samples = read_samples(written);
    std::filesystem::remove(written);
    const auto runs = sound_runs(samples, 48);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].length, static_cast<size_t>(std::llround(tone_seconds * capture_rate)));
    EXPECT_NEAR(runs[0].frequency, 900, 10);
}

TEST(BackEndWithoutSound, RunsSilentlyWithTheSameTiming) {
    XServer server(640, 480);
    ASSERT_TRUE(server.ok());
    const double start = now_seconds();
    TrainerWindow probe(server, {KVR_DEVICE_PROBE, "tone", "900", "1.0"},
                        {{"SDL_AUDIODRIVER", "no-such-driver"}});
    ASSERT_TRUE(probe.window());
    const auto status = probe.process().wait_for_exit(10);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
    // The probe waits out the tone and half a second by the clock, sound or not.
    EXPECT_GT(now_seconds() - start, 1.5);

    // A signal and its stop, with no device to play them on.
    TrainerWindow signal(server, {KVR_DEVICE_PROBE, "signal-stop"},
                         {{"SDL_AUDIODRIVER", "no-such-driver"}});
    ASSERT_TRUE(signal.window());
    const auto signal_status = signal.process().wait_for_exit(10);
    ASSERT_TRUE(signal_status);
    EXPECT_EQ(signal_status->code, 0);
}

}  // namespace
