/*
 * Brings several programs, each in its own X server, to the same question, then measures the CPU
 * time each spends on one turn. A player advances by polling: step() reads the window, recognises
 * the screen and presses at most one key, and drive_all() repeats this over all players until each
 * is ready. Only then does measure_turns() let them play, one at a time, reading the process's CPU
 * clock before and after. Failures are reported as std::runtime_error.
 */
#include "bench/window/turn_cpu.h"

#include <time.h>

#include <memory>
#include <stdexcept>

#include "tests/window/harness/scenario_pictures.h"
#include "tests/window/harness/turn_screens.h"

namespace turn_cpu {

namespace {

using namespace window_testing;

constexpr int server_width = 1920, server_height = 1080;

}  // namespace

Player::Player(Build build, int scenario)
    : build_(std::move(build)), scenario_(scenario), server_(server_width, server_height) {
    if (!server_.ok()) throw std::runtime_error("no virtual X server for a turn");
    start();
}

void Player::step() {
    const auto picture = trainer_->picture();
    // Without a picture nothing is pressed and no state changes; the next step() looks again.
    if (!picture) return;
    const ScreenReading screen(*picture);
    const auto seen = scenario_in(screen.picture());
    if (at_silhouette_question(screen)) return press_once("the silhouette question", "o");
    if (at_continue_prompt(screen)) {
        // The continue prompt appears both at the title and at the first picture; only the latter
        // shows a recognisable scenario.
        if (!seen) return press_once("the title", " ");
        // The first turn's picture does not come again before the list starts afresh.
        if (seen->scenario == scenario_) return start();
        return press_once("the first picture", " ");
    }
    if (!seen || !at_new_vessel_question(screen)) return;
    if (seen->scenario == scenario_) {
        ready_ = true;
    } else {
        // The number makes each question a screen of its own for press_once(): after scenario 7,
        // the question of scenario 9 still gets its key.
        press_once("the vessel question of " + std::to_string(seen->scenario), "a");
    }
}

// Needs ready(), and works once per player: the program is ended here and not started again.
double Player::play_turn() {
    const pid_t pid = trainer_->process().pid();
    const double before = process_cpu_seconds(pid);
    if (!server_.type_text(*trainer_->window(), right_answers(scenario_).all())) {
        throw std::runtime_error("could not type the answers of the turn");
    }
    await_screen(*trainer_, at_next_vessel_prompt, "the end of the measured turn");
    // Read while the program still runs, since its CPU clock is looked up by pid.
    const double used = process_cpu_seconds(pid) - before;
    trainer_.reset();
    return used;
}

void Player::start() {
    trainer_.reset();
    std::vector<std::string> argv{build_.binary};
    argv.insert(argv.end(), build_.arguments.begin(), build_.arguments.end());
    // The counter must exist before the window is created, because the callback attaches it to the
    // new process.
    counter_ = std::make_unique<wakeups::Counter>();
    trainer_ = std::make_unique<TrainerWindow>(server_, argv, build_.environment,
                                               [this](pid_t pid) { counter_->attach(pid); });
    if (!trainer_->window()) throw std::runtime_error("no window: " + build_.binary);
    // A new program begins at the title again; if done_ still said "the title", its key would be
    // held back and the player would never move on.
    done_.clear();
}

void Player::press_once(const std::string& screen, const char* key) {
    if (done_ == screen) return;
    if (!press(server_, *trainer_, key)) throw std::runtime_error("could not press a key");
    // Recorded only after the key went through.
    done_ = screen;
}

void drive_all(const std::vector<Player*>& players, int scenario, double seconds) {
    const double until = now_seconds() + seconds;
    for (bool all_ready = false; !all_ready;) {
        all_ready = true;
        for (Player* player : players) {
            if (!player->ready()) player->step();
            // Asked again after the step, so a player that became ready in this pass counts at
            // once. The deadline is checked only after a full pass.
            all_ready = all_ready && player->ready();
        }
        if (!all_ready && now_seconds() > until) {
            throw std::runtime_error("a program never showed the vessel question of scenario " +
                                     std::to_string(scenario));
        }
    }
}

double process_cpu_seconds(pid_t pid) {
    clockid_t clock{};
    timespec t{};
    // The two calls report errors differently, one by an error number and the other by -1, so both
    // are compared with 0.
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) {
        throw std::runtime_error("no CPU clock of the program");
    }
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

TurnFigures measure_turns(const Build& program, const Build& yardstick, int pairs, int scenario) {
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < pairs; ++i) {
        // The program sits at even places and the yardstick at odd ones: pair 1 is players 2 and
        // 3.
        players.push_back(std::make_unique<Player>(program, scenario));
        players.push_back(std::make_unique<Player>(yardstick, scenario));
    }
    std::vector<Player*> all;
    for (auto& player : players) all.push_back(player.get());
    // The longest way there is seventeen other pictures, under two seconds each.
    drive_all(all, scenario, 120);
    // Played one at a time, each pair in the other order than the one before.
    TurnFigures figures;
    for (int i = 0; i < pairs; ++i) {
        Player& own = *players[static_cast<size_t>(2 * i)];
        Player& full = *players[static_cast<size_t>(2 * i + 1)];
        // Whichever goes first, each pass adds one figure to both lists, so equal indices belong
        // to the same pair.
        if (i % 2 == 0) {
            figures.program_seconds.push_back(own.play_turn());
            figures.yardstick_seconds.push_back(full.play_turn());
        } else {
            figures.yardstick_seconds.push_back(full.play_turn());
            figures.program_seconds.push_back(own.play_turn());
        }
    }
    return figures;
}

}  // namespace turn_cpu
