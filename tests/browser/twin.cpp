// The browser tests' twin: plays a key script on the scripted device with a clock that ticks
// as the page's does, and writes the frames the page must show at the marked points.
//
// Usage: twin OUT_DIR TOKEN...
//   @S      the time of day (seconds since midnight) at the moment the next key arrives
//   #NAME   the frame at the key wait after the keys so far: OUT_DIR/NAME.rgba (640x350 RGBA),
//           and the choices offered there: OUT_DIR/NAME.choices (UTF-8: the question, the
//           result, then a line "KEY<tab>MEANING" for each key, KEY as the page's key events
//           name it); prints "NAME SETTLE", the seconds from the last key to that wait
//   esc     Escape; space: the space bar; any other token: one key per byte
// Usage: twin --scenario N S TOKEN...: prints the first tick start from S on (plus 5 ms) that,
// as the time of day at the last key of the tokens, gives scenario N (1 to 18) there, and so
// does the tick after it.
// Usage: twin --robot TURNS S: prints the tokens of a student who plays TURNS whole turns from
// the title on, the first without silhouettes, the vessel answered wrong first in every third
// turn, and the silhouettes taken when the list starts afresh; every draw's clock is set at the
// key before it, from a tick start after S on.
// Any usage may start with --lang=en: the program in its English edition, as the page's
// address ?lang=en starts it; and with --all-sides, --practice or both: the program with
// those options set, as ?all-sides and ?practice set them. Seen from every side the robot
// answers the side question first, wrong first where it answers the vessel wrong first and a
// side looks different, and takes no silhouettes.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "screen/cp437.h"
#include "screen/day_clock.h"
#include "screen/frame_pixels.h"
#include "screen/readback.h"
#include "screen/scripted/scripted_device.h"
#include "tests/support/right_answers.h"
#include "tests/support/run.h"
#include "trainer/all_sides.h"
#include "trainer/catalogue.h"
#include "trainer/state.h"
#include "trainer/texts.h"

namespace {

// Keys come this far apart, longer than anything a key sets off takes.
constexpr double key_gap = 10;

screen::Edition edition = screen::Edition::german;
std::vector<std::string> options_set;
bool every_side = false;

// The page's clock, and its sleeps while the program polls it.
screen::ScriptedDevice::Options as_in_the_page() {
    screen::ScriptedDevice::Options options;
    options.start.edition = edition;
    options.start.set = options_set;
    options.ticking_clock = true;
    options.sleeping_idle = true;
    return options;
}

struct Key {
    std::string key;
    double time_of_day;  // < 0: the clock runs on
};

// The scripted device with the page's clock: it ticks about 18.2 times a second and is set to
// a given time of day when a key arrives, as the page's is by the tests; the page sleeps
// until its next tick while the program polls it.
class TickingDevice : public screen::ScriptedDevice {
public:
    explicit TickingDevice(const std::vector<Key>& keys) : ScriptedDevice(as_in_the_page()) {
        double at = 1;
        for (const Key& key : keys) {
            add_key(at, key.key);
            if (key.time_of_day >= 0) settings_.push_back({at, key.time_of_day});
            at += key_gap;
        }
        key_times_end_ = at - key_gap;
    }

    double last_key_time() const { return key_times_end_; }

private:
    double seconds_of_day() const override {
        double base = 12 * 3600;  // noon at virtual time 0
        double since = 0;
        for (const Setting& setting : settings_) {
            if (setting.at > now()) break;
            base = setting.time_of_day;
            since = setting.at;
        }
        return std::fmod(base + now() - since, 86400.0);
    }

    struct Setting {
        double at;
        double time_of_day;
    };
    std::vector<Setting> settings_;
    double key_times_end_ = 0;
};

std::string key_of(const std::string& token) {
    if (token == "esc") return "\x1b";
    if (token == "space") return " ";
    return token;
}

void write_choices(const std::string& path, const screen::ScriptedDevice& device) {
    std::ofstream out(path);
    if (device.offered().empty()) return;
    const screen::Choices& choices = device.offered().back().choices;
    out << screen::cp437_to_utf8(choices.question) << '\n'
        << screen::cp437_to_utf8(choices.result) << '\n';
    for (const screen::Choice& choice : choices.keys) {
        out << (choice.key == "\x1b" ? "Escape" : choice.key) << '\t'
            << screen::cp437_to_utf8(choice.meaning) << '\n';
    }
}

void write_shot(const std::string& dir, const std::string& name, const std::vector<Key>& keys) {
    TickingDevice device(keys);
    const testing_support::RunEnd end = testing_support::run_trainer(device);
    std::vector<uint32_t> pixels(screen::screen_width * screen::screen_height);
    screen::convert_rows(screen::current_frame(), screen::PixelLayout::rgba_bytes, pixels.data(), 0,
                         screen::screen_height);
    std::ofstream out(dir + "/" + name + ".rgba", std::ios::binary);
    out.write(reinterpret_cast<const char*>(pixels.data()),
              static_cast<std::streamsize>(pixels.size() * sizeof(uint32_t)));
    write_choices(dir + "/" + name + ".choices", device);
    const double since = keys.empty() ? 0 : device.last_key_time();
    std::printf("%s %.3f%s\n", name.c_str(), end.at - since, end.ended ? " ended" : "");
}

// The keys of the tokens argv[first] to argv[end - 1].
std::vector<Key> keys_of(int end, char** argv, int first) {
    std::vector<Key> keys;
    double time_of_day = -1;
    for (int i = first; i < end; ++i) {
        const std::string token = argv[i];
        if (token.size() > 1 && token[0] == '@') {
            time_of_day = std::atof(token.c_str() + 1);
        } else if (token.size() > 1 && token[0] == '#') {
            continue;
        } else {
            for (const char ch : key_of(token)) {
                keys.push_back({std::string(1, ch), time_of_day});
                time_of_day = -1;
            }
        }
    }
    return keys;
}

// The scenario drawn when the clock reads `at` as the last key arrives; seen from every side,
// with its side, as scenario + 100 x side.
int scenario_at(double at, std::vector<Key>& keys) {
    keys.back().time_of_day = at;
    TickingDevice device(keys);
    trainer::program.current_scenario = 0;
    testing_support::run_trainer(device);
    return static_cast<int>(trainer::program.current_scenario) +
           (every_side ? 100 * static_cast<int>(trainer::program.current_side) : 0);
}

int find_scenario(int scenario, double from, std::vector<Key> keys) {
    const double tick = screen::clock_tick_seconds;
    if (keys.empty()) return 2;
    for (int64_t k = std::llround(std::ceil(from / tick)); k * tick < from + 4 * 3600; ++k) {
        const double at = k * tick + 0.005;
        // The tick after gives it too: a page that reads its clock up to a tick late, as a
        // busy machine makes it, still draws the same scenario.
        if (scenario_at(at, keys) == scenario && scenario_at(at + tick, keys) == scenario) {
            std::printf("%.3f\n", at);
            return 0;
        }
    }
    return 1;
}

std::vector<Key> keys_of_tokens(const std::vector<std::string>& tokens) {
    std::vector<char*> argv;
    for (const std::string& token : tokens) argv.push_back(const_cast<char*>(token.c_str()));
    return keys_of(static_cast<int>(argv.size()), argv.data(), 0);
}

// The tokens' keys played to the end: the program as it waits after them.
void play(const std::vector<std::string>& tokens) {
    TickingDevice device(keys_of_tokens(tokens));
    testing_support::run_trainer(device);
}

int play_robot(int turns, double start) {
    const trainer::Texts& texts = trainer::texts_of(edition);
    // Seen from every side the title's space bar draws the first picture at once.
    std::vector<std::string> tokens;
    if (!every_side) tokens.emplace_back("space");
    double clock = start;
    // The clock set as `key` comes after the tokens so far: a tick start 5 ms in, a while
    // after the last, whose draw is the same in the page; and the tick after gives it too, so a
    // page that reads its clock up to a tick late, as a busy machine makes it, draws it as well.
    const auto draw_clock = [&tokens, &clock](const std::string& key) {
        const double tick = screen::clock_tick_seconds;
        std::vector<std::string> upto = tokens;
        upto.push_back("@0");
        upto.push_back(key);
        std::vector<Key> keys = keys_of_tokens(upto);
        clock = std::ceil((clock + 100) / tick) * tick + 0.005;
        while (scenario_at(clock, keys) != scenario_at(clock + tick, keys)) clock += tick;
        char token[32];
        std::snprintf(token, sizeof token, "@%.3f", clock);
        tokens.emplace_back(token);
        tokens.push_back(key);
    };
    // Seen from every side, the first picture comes without a silhouette question.
    draw_clock(every_side ? std::string("space") : std::string(texts.keys.without_silhouette));
    if (!every_side) tokens.emplace_back("space");
    for (int turn = 1; turn <= turns; ++turn) {
        if (every_side && turn == 1) tokens.emplace_back("space");
        play(tokens);
        const testing_support::RightAnswers right = testing_support::right_answers_now();
        const auto key = [&tokens](char c) { tokens.emplace_back(1, c); };
        if (every_side) {
            const auto scenario = static_cast<int>(trainer::program.current_scenario);
            const trainer::Side side = trainer::program.current_side;
            for (int k = 1; k <= 4 && turn % 3 == 0; ++k) {
                if (!trainer::looks_alike(scenario, side, trainer::side_of_number(k))) {
                    key(static_cast<char>('0' + k));
                    break;
                }
            }
            key(static_cast<char>('0' + trainer::side_number(side)));
        }
        if (turn % 3 == 0) key(static_cast<char>('0' + (right.vessel - '0' + 1) % 10));
        key(right.vessel);
        key(right.state);
        if (right.further) key(*right.further);
        for (const char shape : right.day_signal) key(shape);
        key(right.fog_signal);
        if (turn == turns) break;
        const bool list_full =
            !every_side && trainer::program.asked_count == trainer::scenario_count;
        draw_clock("space");
        if (list_full) tokens.emplace_back(texts.keys.with_silhouette);
    }
    for (const std::string& token : tokens) std::printf("%s\n", token.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (;;) {
        const std::string first = argc >= 2 ? argv[1] : "";
        if (first == "--lang=en") {
            edition = screen::Edition::english;
        } else if (first == "--all-sides" || first == "--practice") {
            options_set.push_back(first.substr(2));
            every_side = every_side || first == "--all-sides";
        } else {
            break;
        }
        --argc;
        ++argv;
    }
    if (argc == 4 && std::string(argv[1]) == "--robot") {
        return play_robot(std::atoi(argv[2]), std::atof(argv[3]));
    }
    if (argc >= 5 && std::string(argv[1]) == "--scenario") {
        return find_scenario(std::atoi(argv[2]), std::atof(argv[3]), keys_of(argc, argv, 4));
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: twin OUT_DIR TOKEN... | twin --scenario N SECONDS TOKEN...\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string token = argv[i];
        if (token.size() > 1 && token[0] == '#') {
            write_shot(dir, token.substr(1), keys_of(i, argv, 2));
        }
    }
    return 0;
}
