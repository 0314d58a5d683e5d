// The real program in a virtual X server of its own, measured as a user would feel it:
// time from start to the title on screen, CPU while it waits at the continue prompt, peak
// memory, CPU over a whole turn with its pauses, the time it takes to give up without a
// display; then the frame presenting benchmark in the same server.
//   window_measure [idle seconds, default 10]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/window/harness/scenario_pictures.h"
#include "tests/window/harness/turn_screens.h"

namespace {

using namespace window_testing;

// User and system CPU of a process so far, in seconds.
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command name, which may hold blanks, start after its ')'.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A line of /proc/PID/status in kB, such as VmHWM.
long status_kb(pid_t pid, const std::string& name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
    }
    return -1;
}

// The second turn, from the space bar that ends the first to its own next-vessel prompt,
// its answers typed as soon as its picture shows: wall time and CPU of the program.
bool measure_turn(XServer& server) {
    TrainerWindow trainer(server, {KVR_TRAINER_BINARY});
    if (!trainer.window()) return false;
    await_screen(trainer, at_continue_prompt, "the title");
    press(server, trainer, " ");
    await_screen(trainer, at_silhouette_question, "the silhouette question");
    press(server, trainer, "o");
    const auto first = scenario_in(await_screen(
                                       trainer,
                                       [](const ScreenReading& s) {
                                           return at_continue_prompt(s) && scenario_in(s.picture());
                                       },
                                       "the first picture")
                                       .picture());
    press(server, trainer, " ");
    server.type_text(*trainer.window(), right_answers(first->scenario).all());
    await_screen(trainer, at_next_vessel_prompt, "the end of the first turn");

    const pid_t pid = trainer.process().pid();
    const double cpu_before = cpu_seconds(pid);
    const double start = now_seconds();
    press(server, trainer, " ");
    const auto second =
        scenario_in(await_screen(
                        trainer,
                        [&](const ScreenReading& s) {
                            const auto in_field = scenario_in(s.picture());
                            return in_field && in_field->scenario != first->scenario;
                        },
                        "the second picture")
                        .picture());
    server.type_text(*trainer.window(), right_answers(second->scenario).all());
    await_screen(trainer, at_next_vessel_prompt, "the end of the second turn");
    const double seconds = now_seconds() - start;
    std::printf("turn_seconds: %.2f\n", seconds);
    std::printf("turn_cpu_percent: %.2f\n", 100 * (cpu_seconds(pid) - cpu_before) / seconds);
    return true;
}

double seconds_to_give_up_without_display() {
    std::map<std::string, std::optional<std::string>> environment{
        {"DISPLAY", ":987"}, {"WAYLAND_DISPLAY", std::nullopt}};
    const double start = now_seconds();
    Process trainer({KVR_TRAINER_BINARY}, {environment, "", ""});
    trainer.wait_for_exit(10);
    return now_seconds() - start;
}

}  // namespace

int main(int argc, char** argv) {
    const double idle_seconds = argc > 1 ? std::atof(argv[1]) : 10;
    XServer server(1920, 1080);
    if (!server.ok()) {
        std::fprintf(stderr, "window_measure: no virtual X server\n");
        return 1;
    }
    const testing_support::Image title = scripted_title_screen();

    // Started directly and watched by screenshots alone, so no waiting for its window adds
    // to the figure.
    const double start = now_seconds();
    Process trainer({KVR_TRAINER_BINARY}, {{{"DISPLAY", server.display()}}, "", ""});
    const WindowGeometry whole{0, 0, server.width(), server.height()};
    bool shown = false;
    while (!shown && now_seconds() - start < 10) {
        const testing_support::Image shot = server.screenshot();
        const auto box = find_picture_box(shot, whole);
        shown = box && *box == expected_picture_box(whole) &&
                describe_difference(sample_picture(shot, *box), title).empty();
    }
    if (!shown) {
        std::fprintf(stderr, "window_measure: the title screen did not appear\n");
        return 1;
    }
    std::printf("start_to_title_ms: %.0f\n", (now_seconds() - start) * 1000);

    const pid_t pid = trainer.pid();
    sleep_seconds(1);  // past the bell and the first presents
    const double cpu_before = cpu_seconds(pid);
    const double idle_start = now_seconds();
    sleep_seconds(idle_seconds);
    const double cpu_used = cpu_seconds(pid) - cpu_before;
    std::printf("idle_cpu_percent: %.2f\n", 100 * cpu_used / (now_seconds() - idle_start));
    std::printf("peak_memory_kb: %ld\n", status_kb(pid, "VmHWM"));
    trainer.stop();

    try {
        if (!measure_turn(server)) throw std::runtime_error("no window for the turn");
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "window_measure: %s\n", e.what());
        return 1;
    }
    std::printf("no_display_exit_ms: %.0f\n", seconds_to_give_up_without_display() * 1000);

    std::fflush(stdout);
    Process bench({KVR_PRESENT_BENCH}, {{{"DISPLAY", server.display()}}, "/dev/stdout", ""});
    const auto status = bench.wait_for_exit(120);
    return status && status->exited ? status->code : 1;
}
