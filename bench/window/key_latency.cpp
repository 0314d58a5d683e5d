// How soon a key shows in the real program's window, in a virtual X server of its own, with
// keys that change the screen at once (Escape at the continue prompt brings the quit
// question, n takes it back):
//   - inside: the program's own trace (KVR_TRACE_LATENCY) from the SDL timestamp of each key
//     event to the end of the present of the next frame;
//   - outside: from starting xdotool to the first screenshot that shows the change, which
//     adds the cost of xdotool and of the screenshots, measured alone as well.
//   key_latency [number of keys, default 60]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/window/figures.h"
#include "tests/window/harness/turn_screens.h"

namespace {

using namespace window_testing;

void print_figures(const std::string& name, std::vector<double> ms) {
    if (ms.empty()) {
        std::printf("%s_count: 0\n", name.c_str());
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s_median_ms: %.1f\n", name.c_str(), ms[ms.size() / 2]);
    std::printf("%s_p90_ms: %.1f\n", name.c_str(), ms[ms.size() * 9 / 10]);
    std::printf("%s_max_ms: %.1f\n", name.c_str(), ms.back());
    std::printf("%s_count: %zu\n", name.c_str(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int keys = argc > 1 ? std::atoi(argv[1]) : 60;
    XServer server(1024, 768);
    if (!server.ok()) {
        std::fprintf(stderr, "key_latency: no virtual X server\n");
        return 1;
    }
    const figures::OwnFile trace_file{"/tmp/kvr-key-latency-" + std::to_string(getpid()) + ".txt"};
    const std::string& trace = trace_file.path();
    TrainerWindow trainer(server, {KVR_TRAINER_BINARY}, {{"KVR_TRACE_LATENCY", trace}});
    if (!trainer.window() || !wait_for_screen(trainer, at_continue_prompt, 10)) {
        std::fprintf(stderr, "key_latency: the title screen did not appear\n");
        return 1;
    }
    // Keys go to the focused window: focus it once, so each key is one xdotool run.
    const std::map<std::string, std::optional<std::string>> display{{"DISPLAY", server.display()}};
    run_command({"xdotool", "windowfocus", *trainer.window()}, display, 5);

    std::vector<double> outside, xdotool, screenshot;
    for (int i = 0; i < keys; ++i) {
        const bool to_quit = i % 2 == 0;
        const double start = now_seconds();
        run_command({"xdotool", "key", to_quit ? "Escape" : "n"}, display, 5);
        const double sent = now_seconds();
        xdotool.push_back((sent - start) * 1000);
        const auto shown =
            wait_for_screen(trainer, to_quit ? at_quit_prompt : at_continue_prompt, 5);
        if (!shown) {
            std::fprintf(stderr, "key_latency: key %d showed no change\n", i);
            return 1;
        }
        outside.push_back((now_seconds() - start) * 1000);
        const double shot = now_seconds();
        trainer.picture();
        screenshot.push_back((now_seconds() - shot) * 1000);
        sleep_seconds(0.1);
    }

    std::vector<double> inside;
    std::ifstream in(trace);
    for (double key_at = 0, presented = 0; in >> key_at >> presented;) {
        inside.push_back(presented - key_at);
    }
    print_figures("key_event_to_present", inside);
    print_figures("xdotool_to_screenshot", outside);
    print_figures("xdotool_key_alone", xdotool);
    print_figures("screenshot_and_sampling", screenshot);
    return 0;
}
