// The real program in a virtual X server of its own, measured side by side with the floor
// (kvr-floor: the same window and picture, nothing else) in one interleaved run: start to the
// title on screen; CPU and wakeups of the first seconds, the title's bell included, against the
// floor ringing the same bell on the same sound stack; what a bell costs; peak memory with the
// software renderer; CPU and wakeups while waiting at the title once the bell is over and the
// sound device rests, the program on every stack and the floor side by side, each on an X
// server of its own, over the same seconds; then whole turns of one scenario, with the
// renderer the program chooses and with OpenGL, against the same turns presenting every frame
// in full with OpenGL. Prints each figure, the ratio and its goal; then the CPU of a pause that
// never ends, the time to give up without a display and the frame presenting benchmark.
//   window_measure [rounds, default 5] [seconds of waiting side by side per round, default 30]
//                  [turn pairs, default 5]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/window/figures.h"
#include "bench/window/sound_stacks.h"
#include "bench/window/turn_cpu.h"
#include "bench/window/wakeup_counter.h"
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

struct Run {
    double start_ms = 0;
    // From the start to first_seconds after it: the title's bell and the sound device's rest.
    double first_cpu_ms = 0;
    double first_wakeups = 0;
    double peak_mb = 0;
};

constexpr double first_seconds = 5;
constexpr double pause_seconds = 5;

// Whether the whole screen shows the title, enlarged and placed as it should be.
bool shows_title(XServer& server, const testing_support::Image& title) {
    const WindowGeometry whole{0, 0, server.width(), server.height()};
    const testing_support::Image shot = server.screenshot();
    const auto box = find_picture_box(shot, whole);
    return box && *box == expected_picture_box(whole) &&
           describe_difference(sample_picture(shot, *box), title).empty();
}

// Starts the program, waits for the title on screen (watched by screenshots alone, so that
// no waiting for its window adds to the figure) and, with `first`, counts its first seconds.
Run run_once(XServer& server, const std::vector<std::string>& argv, Environment environment,
             const testing_support::Image& title, bool first) {
    environment["DISPLAY"] = server.display();
    wakeups::Counter counter;
    const double start = now_seconds();
    Process program(argv, {environment, "", ""}, [&](pid_t pid) { counter.attach(pid); });
    bool shown = false;
    while (!shown && now_seconds() - start < 10) shown = shows_title(server, title);
    if (!shown) throw std::runtime_error("the title did not appear: " + argv[0]);
    Run run;
    run.start_ms = (now_seconds() - start) * 1000;
    const pid_t pid = program.pid();
    if (first) {
        sleep_seconds(start + first_seconds - now_seconds());
        run.first_cpu_ms = turn_cpu::process_cpu_seconds(pid) * 1000;
        run.first_wakeups = static_cast<double>(counter.count());
    } else {
        sleep_seconds(1);
    }
    run.peak_mb = static_cast<double>(status_kb(pid, "VmHWM")) / 1024;
    return run;
}

// One process waiting at the title in the side-by-side watch, on an X server of its own.
struct Waiter {
    std::vector<std::string> argv;
    Environment environment;
    XServer* server = nullptr;
    std::vector<double>* cpu_percent = nullptr;
    std::vector<double>* wakeups_per_second = nullptr;
    // Filled in while it runs; new for every run.
    std::unique_ptr<wakeups::Counter> counter;
    Process process;
    double started = 0;
    double cpu_before = 0;
    long wakeups_before = 0;
};

// Every waiter started, its title awaited, its first seconds and its sound device's rest let
// pass; then all of them measured over the same seconds, so that whatever else the machine
// does falls on each of them alike. They start in the order given.
// Returns how many still had SDL's audio 10 s after their first seconds (measured anyway).
size_t watch_side_by_side(std::vector<Waiter*> waiters, const testing_support::Image& title,
                          double seconds) {
    for (Waiter* w : waiters) {
        Environment environment = w->environment;
        environment["DISPLAY"] = w->server->display();
        w->counter = std::make_unique<wakeups::Counter>();
        w->started = now_seconds();
        w->process =
            Process(w->argv, {environment, "", ""}, [w](pid_t pid) { w->counter->attach(pid); });
    }
    // Each looked at once at least: on a slow machine the others' titles take up its 10 s.
    for (Waiter* w : waiters) {
        bool shown = shows_title(*w->server, title);
        while (!shown && now_seconds() - w->started < 10) shown = shows_title(*w->server, title);
        if (!shown) throw std::runtime_error("the title did not appear: " + w->argv[0]);
    }
    sleep_seconds(waiters.back()->started + first_seconds - now_seconds());
    // Past the bell, the first presents and the sound device's rest.
    size_t not_rested = 0;
    for (Waiter* w : waiters) {
        const double until = now_seconds() + 10;
        while (sound_threads_running(w->process.pid()) && now_seconds() < until) {
            sleep_seconds(0.05);
        }
        not_rested += sound_threads_running(w->process.pid()) ? 1 : 0;
    }
    for (Waiter* w : waiters) {
        w->cpu_before = turn_cpu::process_cpu_seconds(w->process.pid());
        w->wakeups_before = w->counter->count();
    }
    const double start = now_seconds();
    sleep_seconds(seconds);
    const double took = now_seconds() - start;
    for (Waiter* w : waiters) {
        const double cpu = turn_cpu::process_cpu_seconds(w->process.pid()) - w->cpu_before;
        w->cpu_percent->push_back(100 * cpu / took);
        w->wakeups_per_second->push_back(
            static_cast<double>(w->counter->count() - w->wakeups_before) / took);
    }
    for (Waiter* w : waiters) w->process.stop();
    return not_rested;
}

// The back end in a pause that never ends: the program reading the clock, as in every pause
// and while a tone sounds. Percent of a core, all threads.
double pause_cpu_percent(XServer& server, double seconds) {
    TrainerWindow probe(server, {KVR_DEVICE_PROBE, "idle"});
    if (!probe.window()) throw std::runtime_error("no window for the pause");
    sleep_seconds(1);
    const pid_t pid = probe.process().pid();
    const double cpu_before = turn_cpu::process_cpu_seconds(pid);
    const double start = now_seconds();
    sleep_seconds(seconds);
    return 100 * (turn_cpu::process_cpu_seconds(pid) - cpu_before) / (now_seconds() - start);
}

double seconds_to_give_up_without_display() {
    Environment environment{{"DISPLAY", ":987"}, {"WAYLAND_DISPLAY", std::nullopt}};
    const double start = now_seconds();
    Process trainer({KVR_TRAINER_BINARY}, {environment, "", ""});
    trainer.wait_for_exit(10);
    return now_seconds() - start;
}

// Each side's central figure with the lowest and highest of its runs.
std::string with_spread(const std::vector<double>& values, double central, const char* unit,
                        int decimals = 2) {
    if (values.empty()) return "-";
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    char text[96];
    std::snprintf(text, sizeof text, "%.*f %s [%.*f-%.*f]", decimals, central, unit, decimals,
                  *lowest, decimals, *highest);
    return text;
}

void print_row(const char* what, const std::vector<double>& program,
               const std::vector<double>& floor, bool take_median, const char* unit,
               const char* goal) {
    const double p = take_median ? median(program) : mean(program);
    const double f = take_median ? median(floor) : mean(floor);
    std::printf("| %-58s | %-26s | %-26s | %5.2f | %-7s |\n", what,
                with_spread(program, p, unit).c_str(), with_spread(floor, f, unit).c_str(),
                f > 0 ? p / f : 0.0, goal);
}

// The turn measured: a vessel restricted in her ability to manoeuvre, making way, with one day
// signal and no further question, as most scenarios are.
constexpr int turn_scenario = 4;

// Each pair's ratio on its own, and their median and spread: both builds played the same
// scenario, so the spread is the measurement's own.
void print_turn_row(const char* renderer, const turn_cpu::TurnFigures& turns, const char* goal) {
    std::vector<double> ratios;
    for (size_t i = 0; i < turns.program_seconds.size(); ++i) {
        ratios.push_back(turns.program_seconds[i] / turns.yardstick_seconds[i]);
    }
    if (ratios.empty()) return;
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    const std::string what =
        "a whole turn's CPU (scenario " + std::to_string(turn_scenario) + "), " + renderer;
    std::printf("| %-58s | %-26s | %-26s | %5.2f | %-7s |\n", what.c_str(),
                with_spread(turns.program_seconds, median(turns.program_seconds), "s").c_str(),
                with_spread(turns.yardstick_seconds, median(turns.yardstick_seconds), "s").c_str(),
                median(ratios), goal);
    std::printf("  turn ratios, pair by pair:");
    for (const double r : ratios) std::printf(" %.3f", r);
    std::printf(" (%.3f to %.3f)\n", *lowest, *highest);
}

// A figure of the side-by-side watch: the means of both sides and the median of the rounds'
// ratios, each round's on its own (both sides measured over the same seconds). Returns the
// line of those ratios, for below the table.
std::string print_paired_row(const std::string& what, const std::vector<double>& program,
                             const std::vector<double>& floor, const char* unit, const char* goal) {
    std::vector<double> ratios;
    for (size_t i = 0; i < program.size() && i < floor.size(); ++i) {
        ratios.push_back(floor[i] > 0 ? program[i] / floor[i] : 0.0);
    }
    if (ratios.empty()) return {};
    std::printf("| %-58s | %-26s | %-26s | %5.2f | %-7s |\n", what.c_str(),
                with_spread(program, mean(program), unit, 3).c_str(),
                with_spread(floor, mean(floor), unit, 3).c_str(), median(ratios), goal);
    std::string line = "  " + what + ", round by round:";
    char ratio[16];
    for (const double r : ratios) {
        std::snprintf(ratio, sizeof ratio, " %.3f", r);
        line += ratio;
    }
    return line + "\n";
}

// The frame presenting benchmark's figures, printed after the table. It writes into a file of
// its own: a process the harness starts gets its output file truncated, and this program's own
// output may be a file that already holds the table.
int run_present_bench(XServer& server, const char* render_driver) {
    std::printf("\npresenting frames, SDL_RENDER_DRIVER=%s:\n", render_driver);
    std::fflush(stdout);
    const OwnFile output{"/tmp/kvr-present-bench-" + std::to_string(getpid()) + ".txt"};
    const std::string& path = output.path();
    std::optional<ExitStatus> status;
    {
        Process bench(
            {KVR_PRESENT_BENCH, "--benchmark_color=false"},
            {{{"DISPLAY", server.display()}, {"SDL_RENDER_DRIVER", render_driver}}, path, ""});
        status = bench.wait_for_exit(120);
    }
    std::fputs(read_file(path).c_str(), stdout);
    return status && status->exited ? status->code : 1;
}

int measure(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    const double idle_seconds = argc > 2 ? std::atof(argv[2]) : 30;
    const int turn_pairs = argc > 3 ? std::atoi(argv[3]) : 5;
    // Each line as it is measured, also into a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    XServer server(1920, 1080);
    if (!server.ok()) {
        std::fprintf(stderr, "window_measure: no virtual X server\n");
        return 1;
    }
    const testing_support::Image title = scripted_title_screen();
    const OwnFile picture_file{write_floor_picture(title)};
    const std::string& picture = picture_file.path();
    const std::vector<std::string> trainer{KVR_TRAINER_BINARY};
    const std::vector<std::string> floor{KVR_FLOOR_BINARY, picture};
    const Environment software{{"SDL_AUDIODRIVER", std::nullopt},
                               {"SDL_RENDER_DRIVER", "software"}};
    const Environment opengl{{"SDL_AUDIODRIVER", std::nullopt}, {"SDL_RENDER_DRIVER", "opengl"}};
    sound_stacks::NullSinkServer pulse;
    struct Stack {
        Stack(std::string stack_name, Environment stack_environment)
            : name(std::move(stack_name)), environment(std::move(stack_environment)) {}
        std::string name;
        Environment environment;
        std::vector<Run> runs;
        // The floor ringing the same bell on the same stack; none without a sound device.
        std::vector<Run> floor_bell_runs;
        // Waiting at the title, round by round, side by side with the floor (and, on a sound
        // stack, with the floor after its bell there).
        std::vector<double> idle_cpu, idle_wakeups, bell_floor_idle_cpu, bell_floor_idle_wakeups;
    };
    std::vector<Stack> stacks;
    for (const sound_stacks::Stack& stack : sound_stacks::stacks(pulse)) {
        stacks.emplace_back(stack.name, stack.environment);
    }
    std::vector<std::string> floor_bell = floor;
    floor_bell.push_back("bell");
    // The floor beside the program's own choice of renderer, so that the first seconds compare
    // the same renderer's start.
    auto with_software = [](Environment environment) {
        environment["SDL_RENDER_DRIVER"] = "software";
        return environment;
    };

    std::vector<Run> floor_runs, trainer_software, floor_software, trainer_opengl;
    // The floor waiting at the title, side by side with the program on every stack.
    std::vector<double> floor_idle_cpu, floor_idle_wakeups;
    size_t not_rested = 0;
    std::string load_before_waiting, load_after_waiting;
    // The yardstick of a whole turn: every frame in full, with OpenGL.
    const turn_cpu::Build full_presents{KVR_FULL_PRESENTS_BINARY, opengl};
    turn_cpu::TurnFigures chosen_turns, opengl_turns;
    double pause_percent = 0;
    try {
        std::printf("# %d rounds of starts, Xvfb 1920x1080; load average (1, 5, 15 min) %s\n",
                    rounds, load_average().c_str());
        for (int round = 0; round < rounds; ++round) {
            std::printf("  round %d of %d: the starts and first seconds on every stack\n",
                        round + 1, rounds);
            // The order changes every round, so that neither side always comes first.
            const bool floor_first = round % 2 == 1;
            if (floor_first) {
                floor_software.push_back(run_once(server, floor, software, title, true));
            }
            for (size_t i = 0; i < stacks.size(); ++i) {
                Stack& stack = stacks[i];
                const bool with_bell = i > 0;
                if (floor_first && with_bell) {
                    stack.floor_bell_runs.push_back(run_once(
                        server, floor_bell, with_software(stack.environment), title, true));
                }
                stack.runs.push_back(run_once(server, trainer, stack.environment, title, true));
                if (!floor_first && with_bell) {
                    stack.floor_bell_runs.push_back(run_once(
                        server, floor_bell, with_software(stack.environment), title, true));
                }
            }
            if (!floor_first) {
                floor_software.push_back(run_once(server, floor, software, title, true));
            }
            trainer_software.push_back(run_once(server, trainer, software, title, false));
            floor_runs.push_back(run_once(server, floor, {}, title, false));
            trainer_opengl.push_back(run_once(server, trainer, opengl, title, false));
        }
        std::printf("load average after the starts: %s\n\n", load_average().c_str());
        auto of = [](const std::vector<Run>& runs, double Run::*field) {
            std::vector<double> values;
            for (const Run& r : runs) values.push_back(r.*field);
            return values;
        };
        std::printf(
            "%d rounds, Xvfb 1920x1080; %s\n", rounds,
            "the floor opens no sound device, or on a sound stack rings the same 0.1 s bell "
            "(open, render, close once handed over) where a row says so; it takes SDL's "
            "first renderer (OpenGL) for start and memory and the software renderer for the "
            "first seconds and the waiting, unless a row says otherwise; the program its own "
            "choice of renderer (software here) unless a row says otherwise");
        std::printf(
            "wakeups: context switches of the whole process, ended threads included; "
            "start, memory and a bell's cost: medians, CPU and wakeups: means; [lowest-highest "
            "run]%s\n\n",
            pulse.ok() ? "" : "; no PulseAudio here");
        std::printf("| %-58s | %-26s | %-26s | %-5s | %-7s |\n", "what", "kvr-trainer", "floor",
                    "ratio", "goal");
        std::printf("|---|---|---|---|---|\n");
        const std::vector<Run>& quiet = stacks.front().runs;
        print_row("start to the title, no sound device", of(quiet, &Run::start_ms),
                  of(floor_runs, &Run::start_ms), true, "ms", "<= 1.1");
        print_row("start, software renderer both", of(trainer_software, &Run::start_ms),
                  of(floor_software, &Run::start_ms), true, "ms", "<= 1.1");
        print_row("start, OpenGL both", of(trainer_opengl, &Run::start_ms),
                  of(floor_runs, &Run::start_ms), true, "ms", "<= 1.1");
        // The title's bell included, from the start: each stack against the floor ringing the same
        // bell there (the floor alone without a sound device).
        for (const Stack& stack : stacks) {
            const std::vector<Run>& yardstick =
                stack.floor_bell_runs.empty() ? floor_software : stack.floor_bell_runs;
            print_row(("CPU of the first 5 s, the bell included, " + stack.name).c_str(),
                      of(stack.runs, &Run::first_cpu_ms), of(yardstick, &Run::first_cpu_ms), false,
                      "ms", "");
            print_row(("wakeups of the first 5 s, the bell included, " + stack.name).c_str(),
                      of(stack.runs, &Run::first_wakeups), of(yardstick, &Run::first_wakeups),
                      false, "", "");
        }
        // What the bell costs: each run's first seconds on a stack less the median of those without
        // a sound device, on each side. The start's own spread (a busy machine) stays in the
        // lowest and highest run; the median takes little of it.
        auto less_median = [&](const std::vector<Run>& runs, const std::vector<Run>& quiet_runs) {
            const double base = median(of(quiet_runs, &Run::first_wakeups));
            std::vector<double> values;
            for (const Run& run : runs) values.push_back(run.first_wakeups - base);
            return values;
        };
        for (size_t i = 1; i < stacks.size(); ++i) {
            print_row(("wakeups a bell costs, " + stacks[i].name).c_str(),
                      less_median(stacks[i].runs, quiet),
                      less_median(stacks[i].floor_bell_runs, floor_software), true, "", "");
        }
        print_row("peak memory, software renderer both", of(trainer_software, &Run::peak_mb),
                  of(floor_software, &Run::peak_mb), true, "MiB", "<= 1.3");
        print_row("peak memory, its own choice against the floor's OpenGL",
                  of(quiet, &Run::peak_mb), of(floor_runs, &Run::peak_mb), true, "MiB", "");
        print_row("peak memory, OpenGL both", of(trainer_opengl, &Run::peak_mb),
                  of(floor_runs, &Run::peak_mb), true, "MiB", "");
        // Waiting at the title: the program on every stack, the floor and the floor after its
        // bell on every sound stack, all at once, each on an X server of its own.
        std::vector<std::unique_ptr<XServer>> servers;
        std::vector<std::unique_ptr<Waiter>> waiters;
        auto add_waiter = [&](std::vector<std::string> argv, Environment environment,
                              std::vector<double>& cpu, std::vector<double>& wakeups) {
            servers.push_back(std::make_unique<XServer>(server.width(), server.height()));
            if (!servers.back()->ok()) throw std::runtime_error("no virtual X server");
            auto waiter = std::make_unique<Waiter>();
            waiter->argv = std::move(argv);
            waiter->environment = std::move(environment);
            waiter->server = servers.back().get();
            waiter->cpu_percent = &cpu;
            waiter->wakeups_per_second = &wakeups;
            waiters.push_back(std::move(waiter));
        };
        add_waiter(floor, software, floor_idle_cpu, floor_idle_wakeups);
        for (size_t i = 0; i < stacks.size(); ++i) {
            Stack& stack = stacks[i];
            add_waiter(trainer, stack.environment, stack.idle_cpu, stack.idle_wakeups);
            if (i > 0) {
                add_waiter(floor_bell, with_software(stack.environment), stack.bell_floor_idle_cpu,
                           stack.bell_floor_idle_wakeups);
            }
        }
        load_before_waiting = load_average();
        for (int round = 0; round < rounds; ++round) {
            std::vector<Waiter*> order;
            for (auto& w : waiters) order.push_back(w.get());
            // The order of starting changes every round, so that none always starts first.
            if (round % 2 == 1) std::reverse(order.begin(), order.end());
            std::printf("  waiting side by side, round %d of %d\n", round + 1, rounds);
            not_rested += watch_side_by_side(order, title, idle_seconds);
        }
        load_after_waiting = load_average();
        // Steady: once the bell is over and the sound device rests, against the floor that opens no
        // sound device, with the same renderer; on a sound stack also against the floor after its
        // bell there, which SDL's audio has left the same way.
        std::printf(
            "\nWaiting at the title once SDL's audio has ended, %d rounds of %.0f s, the program "
            "on every stack and the floor side by side, each on an X server of its own; means, "
            "[lowest-highest round], the median of the rounds' ratios; load average (1, 5, 15 min) "
            "%s before, %s after\n\n",
            rounds, idle_seconds, load_before_waiting.c_str(), load_after_waiting.c_str());
        std::printf("| %-58s | %-26s | %-26s | %-5s | %-7s |\n", "what", "kvr-trainer", "floor",
                    "ratio", "goal");
        std::printf("|---|---|---|---|---|\n");
        std::string ratio_lines;
        for (size_t i = 0; i < stacks.size(); ++i) {
            const Stack& stack = stacks[i];
            ratio_lines += print_paired_row("CPU waiting at the title, " + stack.name,
                                            stack.idle_cpu, floor_idle_cpu, "%", "<= 1.2");
            ratio_lines += print_paired_row("wakeups waiting at the title, " + stack.name,
                                            stack.idle_wakeups, floor_idle_wakeups, "/s", "<= 1.2");
            if (i == 0) continue;
            ratio_lines += print_paired_row("CPU waiting, " + stack.name + ", floor after its bell",
                                            stack.idle_cpu, stack.bell_floor_idle_cpu, "%", "");
            ratio_lines +=
                print_paired_row("wakeups waiting, " + stack.name + ", floor after its bell",
                                 stack.idle_wakeups, stack.bell_floor_idle_wakeups, "/s", "");
        }
        std::printf("\n%s", ratio_lines.c_str());
        if (not_rested > 0) {
            std::printf("%zu runs still had SDL's audio 10 s after the first seconds\n",
                        not_rested);
        }
        std::printf("\n# Whole turns against every frame in full with OpenGL, load average %s\n",
                    load_average().c_str());
        chosen_turns = turn_cpu::measure_turns({KVR_TRAINER_BINARY, stacks.front().environment},
                                               full_presents, turn_pairs, turn_scenario);
        print_turn_row("the renderer it chooses", chosen_turns, "<= 0.3");
        opengl_turns = turn_cpu::measure_turns({KVR_TRAINER_BINARY, opengl}, full_presents,
                                               turn_pairs, turn_scenario);
        print_turn_row("OpenGL", opengl_turns, "<= 0.65");
        pause_percent = pause_cpu_percent(server, pause_seconds);
        std::printf(
            "\nCPU in a pause that never ends (the clock read until it changes), all "
            "threads: %.2f %% of a core (goal < 2 %%)\n",
            pause_percent);
        std::printf("load average after the turns and the pause: %s\n", load_average().c_str());
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "window_measure: %s\n", e.what());
        return 1;
    }
    std::printf("\nno_display_exit_ms: %.0f\n\n", seconds_to_give_up_without_display() * 1000);

    const int opengl_status = run_present_bench(server, "opengl");
    const int software_status = run_present_bench(server, "software");
    return opengl_status != 0 ? opengl_status : software_status;
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever fails, it fails here, past the files of the measurement's own, which are gone.
    try {
        return measure(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window_measure: %s\n", e.what());
        return 1;
    }
}
