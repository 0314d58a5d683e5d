// Drawing costs on the screen services, measured on the scripted back end.
#include <benchmark/benchmark.h>

#include "screen/screen.h"
#include "screen/scripted/scripted_device.h"

namespace {

void set_up_screen(screen::ScriptedDevice& device) {
    screen::install_device(device);
    screen::set_graphics_mode(9);
    screen::set_colour(15, 9);
}

void full_screen_fill(benchmark::State& run) {
    screen::ScriptedDevice device;
    set_up_screen(device);
    int colour = 1;
    for (auto _ : run) {
        screen::flood_fill({320, 175}, colour);
        colour = colour % 15 + 1;
    }
}
BENCHMARK(full_screen_fill)->Unit(benchmark::kMicrosecond);

void intro_wipe(benchmark::State& run) {
    screen::ScriptedDevice device;
    set_up_screen(device);
    for (auto _ : run) {
        for (int16_t x = 10; x <= 520; ++x) {
            screen::draw_line({x, 90}, {static_cast<int16_t>(x + 100), 225}, 0);
        }
    }
}
BENCHMARK(intro_wipe)->Unit(benchmark::kMicrosecond);

void text_row(benchmark::State& run) {
    screen::ScriptedDevice device;
    set_up_screen(device);
    for (auto _ : run) {
        screen::locate(10, 1);
        screen::print_text("Alle Lichterbilder zeigen das Fahrzeug von Steuerbord ..........",
                           false);
    }
}
BENCHMARK(text_row)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
