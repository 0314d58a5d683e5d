// A practice turn with its fog signal on every sound stack, side by side with the floor playing
// the same samples on the same stack: the samples are those the program handed to SDL's disk
// driver for the same turn, so that both sides sound alike, for as long. In each round the
// program on every stack and the floor on every stack, each in an X server of its own, are
// first brought to the start (the program at the vessel question of the scenario whose signal
// is the longest, its sound device at rest; the floor showing its picture), then all started
// at once: the program by the turn's right answers, the floor by a key. Counted for each: the
// CPU (all threads) and the wakeups (context switches of the whole process) from the start
// until every sound device of them all has closed, and over a window of seconds while the
// signal sounds. Prints each round's figures as it ends, then the table. Measures only.
// With a third argument, another build of the program (an earlier one, say) plays beside them
// in the same rounds, on every stack, and has rows of its own.
//   sound_measure [rounds, default 3] [seconds of the window while the signal sounds, default 12]
//                 [another kvr-trainer]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/window/figures.h"
#include "bench/window/sound_stacks.h"
#include "bench/window/turn_cpu.h"
#include "bench/window/wakeup_counter.h"
#include "tests/support/right_answers.h"
#include "tests/window/harness/scenario_pictures.h"
#include "tests/window/harness/turn_screens.h"

namespace {

using namespace window_testing;
using figures::mean;
using figures::median;
using figures::OwnFile;
using figures::write_floor_picture;
using sound_stacks::Environment;
using sound_stacks::load_average;
using sound_stacks::sound_threads_running;

// The signal starts at the next-vessel prompt, after the answers' tones and pauses: the window
// starts a second after the last program shows it and ends well before the signal is over.
constexpr double window_start_seconds = 1;
constexpr double rest_timeout_seconds = 45;
// In practice mode a skipped picture gives way to any other that is due, so the way to the
// scenario is as long as chance makes it: a few dozen pictures at the most, seldom.
constexpr double drive_seconds = 600;

// The scenario whose fog signal is the longest one (the bell, the gong and the strokes).
int longest_signal_scenario() {
    for (int scenario = 1; scenario <= 18; ++scenario) {
        if (testing_support::right_answers(scenario).fog_signal == '4') return scenario;
    }
    throw std::runtime_error("no scenario with the longest fog signal");
}

// A state folder of its own for each practice run, so that each starts from no progress and
// the scenario stays due.
class StateFolder {
public:
    StateFolder() {
        char pattern[] = "/tmp/kvr-sound-measure-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("no state folder");
        path_ = pattern;
    }
    ~StateFolder() { std::filesystem::remove_all(path_); }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

turn_cpu::Build practice(Environment environment, const StateFolder& state,
                         const std::string& binary = KVR_TRAINER_BINARY) {
    environment["XDG_STATE_HOME"] = state.path();
    return {binary, environment, {"--practice"}};
}

void await_rest(pid_t pid, double seconds) {
    for (const double until = now_seconds() + seconds;
         sound_threads_running(pid) && now_seconds() < until;) {
        sleep_seconds(0.05);
    }
}

void answer(turn_cpu::Player& player, int scenario) {
    if (!player.server().type_text(*player.trainer().window(),
                                   testing_support::right_answers(scenario).all())) {
        throw std::runtime_error("could not type the answers of the turn");
    }
}

// The samples of the turn from its answers on, into `path`: the last opening of the sound
// device, which the disk driver writes afresh at each.
void capture_turn(int scenario, const std::string& path) {
    StateFolder state;
    turn_cpu::Player player(
        practice({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", path}}, state), scenario);
    turn_cpu::drive_all({&player}, scenario, drive_seconds);
    await_rest(player.trainer().process().pid(), 5);
    answer(player, scenario);
    await_screen(player.trainer(), at_next_vessel_prompt, "the next-vessel prompt");
    sleep_seconds(1);
    await_rest(player.trainer().process().pid(), rest_timeout_seconds);
}

// One side's figures of one round.
struct Figures {
    double whole_cpu_ms = 0;
    double whole_wakeups = 0;
    double sounding_cpu_percent = 0;
    double sounding_wakeups_per_second = 0;
};

struct Side {
    std::vector<Figures> rounds;
    std::vector<double> of(double Figures::*field) const {
        std::vector<double> values;
        for (const Figures& f : rounds) values.push_back(f.*field);
        return values;
    }
};

// A process measured from the start: its CPU and wakeups read at the marks.
struct Counted {
    pid_t pid = 0;
    std::function<long()> wakeups;
    double cpu_at_start = 0, cpu_window_start = 0, cpu_window_end = 0;
    long wakeups_at_start = 0, wakeups_window_start = 0, wakeups_window_end = 0;
    Figures figures(double window_seconds, double end_cpu, long end_wakeups) const {
        Figures f;
        f.whole_cpu_ms = (end_cpu - cpu_at_start) * 1000;
        f.whole_wakeups = static_cast<double>(end_wakeups - wakeups_at_start);
        f.sounding_cpu_percent = 100 * (cpu_window_end - cpu_window_start) / window_seconds;
        f.sounding_wakeups_per_second =
            static_cast<double>(wakeups_window_end - wakeups_window_start) / window_seconds;
        return f;
    }
};

// The floor on an X server of its own, waiting for the key that starts its sound.
struct Floor {
    Floor(const std::string& picture, const std::string& samples, Environment environment)
        : server(1920, 1080) {
        if (!server.ok()) throw std::runtime_error("no virtual X server for the floor");
        environment["DISPLAY"] = server.display();
        environment["SDL_RENDER_DRIVER"] = "software";
        process = Process({KVR_FLOOR_BINARY, picture, "sound", samples}, {environment, "", ""},
                          [this](pid_t pid) { counter.attach(pid); });
        window = server.wait_for_window("kvr floor", 10);
        if (!window) throw std::runtime_error("no window of the floor");
    }
    XServer server;
    wakeups::Counter counter;
    Process process;
    std::optional<std::string> window;
};

std::string spread(const std::vector<double>& values, const char* unit, int decimals) {
    if (values.empty()) return "-";
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    char text[96];
    std::snprintf(text, sizeof text, "%.*f %s [%.*f-%.*f]", decimals, mean(values), unit, decimals,
                  *lowest, decimals, *highest);
    return text;
}

// Both sides' means and spread, and the median of the rounds' own ratios.
void print_row(const std::string& what, const Side& program, const Side& floor,
               double Figures::*field, const char* unit, int decimals, const char* goal) {
    const std::vector<double> p = program.of(field), f = floor.of(field);
    std::vector<double> ratios;
    for (size_t i = 0; i < p.size() && i < f.size(); ++i) {
        if (f[i] > 0) ratios.push_back(p[i] / f[i]);
    }
    std::printf("| %-62s | %-28s | %-28s | %5.2f | %-6s |\n", what.c_str(),
                spread(p, unit, decimals).c_str(), spread(f, unit, decimals).c_str(),
                ratios.empty() ? 0.0 : median(ratios), goal);
}

// The table of one build of the program. The floor plays the sound but draws no turn, so the
// turn's CPU is set beside two more yardsticks, both round by round: the floor playing the
// same samples with the turn's own work added (the program's turn without a sound device less
// the floor waiting there), the yardstick of the goal; and, strictest, what the sound alone
// costs each (the turn on the stack less the turn without a sound device), which no turn's
// work dilutes.
void print_table(const std::vector<sound_stacks::Stack>& stacks, const std::vector<Side>& programs,
                 const std::vector<Side>& floors) {
    std::printf("| %-62s | %-28s | %-28s | %-5s | %-6s |\n", "what", "kvr-trainer",
                "floor playing the same samples", "ratio", "goal");
    std::printf("|---|---|---|---|---|\n");
    std::vector<Side> with_turn(stacks.size()), sound_of(stacks.size()),
        floor_sound_of(stacks.size());
    for (size_t i = 1; i < stacks.size(); ++i) {
        for (size_t r = 0; r < floors[i].rounds.size(); ++r) {
            const double turn_alone = programs[0].rounds[r].whole_cpu_ms;
            const double floor_alone = floors[0].rounds[r].whole_cpu_ms;
            Figures f = floors[i].rounds[r];
            f.whole_cpu_ms += turn_alone - floor_alone;
            with_turn[i].rounds.push_back(f);
            Figures p = programs[i].rounds[r];
            p.whole_cpu_ms -= turn_alone;
            sound_of[i].rounds.push_back(p);
            f = floors[i].rounds[r];
            f.whole_cpu_ms -= floor_alone;
            floor_sound_of[i].rounds.push_back(f);
        }
    }
    for (size_t i = 0; i < stacks.size(); ++i) {
        const std::string& name = stacks[i].name;
        print_row("a practice turn with its fog signal, CPU, " + name, programs[i], floors[i],
                  &Figures::whole_cpu_ms, "ms", 1, "");
        if (i > 0) {
            print_row("the same, against that floor and the turn's own work", programs[i],
                      with_turn[i], &Figures::whole_cpu_ms, "ms", 1, "<= 1.2");
            print_row("the sound's own part of it (less the turn without a device)", sound_of[i],
                      floor_sound_of[i], &Figures::whole_cpu_ms, "ms", 1, "");
        }
        print_row("the same, wakeups, " + name, programs[i], floors[i], &Figures::whole_wakeups, "",
                  0, "");
        print_row("while the signal sounds, CPU, " + name, programs[i], floors[i],
                  &Figures::sounding_cpu_percent, "%", 3, "<= 1.2");
        print_row("while the signal sounds, wakeups, " + name, programs[i], floors[i],
                  &Figures::sounding_wakeups_per_second, "/s", 1, "<= 1.2");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Each line as it is measured, also into a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
    const double window_seconds = argc > 2 ? std::atof(argv[2]) : 12;
    std::vector<std::string> binaries{KVR_TRAINER_BINARY};
    if (argc > 3) binaries.emplace_back(argv[3]);
    try {
        const int scenario = longest_signal_scenario();
        sound_stacks::NullSinkServer pulse;
        const std::vector<sound_stacks::Stack> stacks = sound_stacks::stacks(pulse);
        std::printf(
            "# A practice turn with its fog signal (scenario %d, the longest signal, 18.3 s) "
            "against the floor playing the same samples, %d rounds, %zu stacks, %ld cores; "
            "load average (1, 5, 15 min) %s\n",
            scenario, rounds, stacks.size(), sysconf(_SC_NPROCESSORS_ONLN), load_average().c_str());
        for (size_t b = 1; b < binaries.size(); ++b) {
            std::printf("beside it, in the same rounds: %s\n", binaries[b].c_str());
        }
        const OwnFile capture{"/tmp/kvr-sound-measure-" + std::to_string(getpid()) + ".raw"};
        capture_turn(scenario, capture.path());
        const std::string& samples = capture.path();
        const auto sample_count = std::filesystem::file_size(samples) / sizeof(int16_t);
        std::printf(
            "the floor's samples: the turn's last opening of the sound device as the disk "
            "driver got it, %.2f s; load average %s\n",
            static_cast<double>(sample_count) / 48000, load_average().c_str());
        const OwnFile picture_file{write_floor_picture(scripted_title_screen())};
        const std::string& picture = picture_file.path();
        // programs[b][i]: build b on stack i; players[i * builds + b] likewise.
        const size_t builds = binaries.size();
        std::vector<std::vector<Side>> programs(builds, std::vector<Side>(stacks.size()));
        std::vector<Side> floors(stacks.size());
        for (int round = 0; round < rounds; ++round) {
            std::printf("round %d of %d: bringing %zu programs and %zu floors to the start\n",
                        round + 1, rounds, stacks.size() * builds, stacks.size());
            std::vector<std::unique_ptr<StateFolder>> states;
            std::vector<std::unique_ptr<turn_cpu::Player>> players;
            std::vector<std::unique_ptr<Floor>> floor_runs;
            for (const sound_stacks::Stack& stack : stacks) {
                for (const std::string& binary : binaries) {
                    states.push_back(std::make_unique<StateFolder>());
                    players.push_back(std::make_unique<turn_cpu::Player>(
                        practice(stack.environment, *states.back(), binary), scenario));
                }
                floor_runs.push_back(std::make_unique<Floor>(picture, samples, stack.environment));
            }
            std::vector<turn_cpu::Player*> all;
            for (auto& p : players) all.push_back(p.get());
            turn_cpu::drive_all(all, scenario, drive_seconds);
            for (auto& p : players) await_rest(p->trainer().process().pid(), 5);
            // For each stack its programs, then its floor.
            std::vector<Counted> counted;
            for (size_t i = 0; i < stacks.size(); ++i) {
                for (size_t b = 0; b < builds; ++b) {
                    turn_cpu::Player* p = players[i * builds + b].get();
                    counted.push_back({p->trainer().process().pid(), [p] { return p->wakeups(); }});
                }
                Floor* f = floor_runs[i].get();
                counted.push_back({f->process.pid(), [f] { return f->counter.count(); }});
            }
            // Every start in the same moment; the order changes every round.
            std::vector<size_t> order(stacks.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            if (round % 2 == 1) std::reverse(order.begin(), order.end());
            for (Counted& c : counted) {
                c.cpu_at_start = turn_cpu::process_cpu_seconds(c.pid);
                c.wakeups_at_start = c.wakeups();
            }
            const double start = now_seconds();
            for (const size_t i : order) {
                for (size_t b = 0; b < builds; ++b) answer(*players[i * builds + b], scenario);
                if (!floor_runs[i]->server.send_keys(*floor_runs[i]->window, {"space"})) {
                    throw std::runtime_error("could not start the floor's sound");
                }
            }
            for (auto& p : players) {
                await_screen(p->trainer(), at_next_vessel_prompt, "the next-vessel prompt");
            }
            sleep_seconds(window_start_seconds);
            const double window_start = now_seconds();
            for (Counted& c : counted) {
                c.cpu_window_start = turn_cpu::process_cpu_seconds(c.pid);
                c.wakeups_window_start = c.wakeups();
            }
            sleep_seconds(window_seconds);
            for (Counted& c : counted) {
                c.cpu_window_end = turn_cpu::process_cpu_seconds(c.pid);
                c.wakeups_window_end = c.wakeups();
            }
            const double took = now_seconds() - window_start;
            for (Counted& c : counted) await_rest(c.pid, rest_timeout_seconds);
            const double whole = now_seconds() - start;
            for (size_t i = 0; i < counted.size(); ++i) {
                const Counted& c = counted[i];
                const Figures f =
                    c.figures(took, turn_cpu::process_cpu_seconds(c.pid), c.wakeups());
                const size_t stack = i / (builds + 1), b = i % (builds + 1);
                (b < builds ? programs[b][stack] : floors[stack]).rounds.push_back(f);
            }
            std::printf("round %d of %d over %.1f s, load average %s:\n", round + 1, rounds, whole,
                        load_average().c_str());
            for (size_t b = 0; b < builds; ++b) {
                if (builds > 1) std::printf("  %s:\n", binaries[b].c_str());
                for (size_t i = 0; i < stacks.size(); ++i) {
                    const Figures& p = programs[b][i].rounds.back();
                    const Figures& f = floors[i].rounds.back();
                    std::printf(
                        "  %-22s whole: %6.1f ms, %5.0f wakeups (floor %6.1f ms, %5.0f); while "
                        "the signal sounds: %.3f %%, %5.1f /s (floor %.3f %%, %5.1f /s)\n",
                        stacks[i].name.c_str(), p.whole_cpu_ms, p.whole_wakeups, f.whole_cpu_ms,
                        f.whole_wakeups, p.sounding_cpu_percent, p.sounding_wakeups_per_second,
                        f.sounding_cpu_percent, f.sounding_wakeups_per_second);
                }
            }
        }
        std::printf(
            "\nmeans [lowest-highest round], the median of the rounds' ratios; the whole: from "
            "the start until the last sound device of them all has closed; load average %s\n\n",
            load_average().c_str());
        for (size_t b = 0; b < builds; ++b) {
            if (builds > 1) std::printf("%s:\n\n", binaries[b].c_str());
            print_table(stacks, programs[b], floors);
            std::printf("\n");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound_measure: %s\n", e.what());
        return 1;
    }
    return 0;
}
