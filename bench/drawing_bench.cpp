// Drawing costs on the screen services, measured on the scripted back end.
#include <benchmark/benchmark.h>

#include "screen/screen.h"
#include "screen/scripted/scripted_device.h"
#include "trainer/catalogue.h"
#include "trainer/state.h"
#include "trainer/vessels.h"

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

// Every scenario's light picture, as the faithful program draws it, against every scenario
// seen from one side, drawn from the vessel's lamps. Each round fills the picture field
// afresh, as a turn does, so that no lamp falls on its own colour; `empty_fields` is that
// fill alone.
void fill_field() { screen::draw_line({20, 40}, {300, 175}, 1, screen::LineKind::filled_box); }

void empty_fields(benchmark::State& run) {
    screen::ScriptedDevice device;
    set_up_screen(device);
    for (auto _ : run) {
        for (int scenario = 1; scenario <= trainer::scenario_count; ++scenario) fill_field();
    }
}
BENCHMARK(empty_fields)->Unit(benchmark::kMicrosecond);

void light_pictures(benchmark::State& run) {
    screen::ScriptedDevice device;
    set_up_screen(device);
    trainer::program.silhouette_mode = trainer::SilhouetteMode::without;
    for (auto _ : run) {
        for (int scenario = 1; scenario <= trainer::scenario_count; ++scenario) {
            fill_field();
            trainer::draw_scenario_picture(trainer::scenario_row(static_cast<float>(scenario)));
        }
    }
}
BENCHMARK(light_pictures)->Unit(benchmark::kMicrosecond);

void views_from(benchmark::State& run, trainer::Side side) {
    screen::ScriptedDevice device;
    set_up_screen(device);
    for (auto _ : run) {
        for (int scenario = 1; scenario <= trainer::scenario_count; ++scenario) {
            fill_field();
            trainer::draw_vessel_view(trainer::scenario_vessel(scenario),
                                      trainer::bearing_of(side));
        }
    }
}
BENCHMARK_CAPTURE(views_from, ahead, trainer::Side::ahead)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(views_from, starboard, trainer::Side::starboard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(views_from, astern, trainer::Side::astern)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(views_from, port, trainer::Side::port)->Unit(benchmark::kMicrosecond);

// Where the lamps of the 18 views from ahead fall, without drawing them.
void placing_views(benchmark::State& run) {
    for (auto _ : run) {
        for (int scenario = 1; scenario <= trainer::scenario_count; ++scenario) {
            benchmark::DoNotOptimize(trainer::view_of(trainer::scenario_vessel(scenario), 0));
        }
    }
}
BENCHMARK(placing_views)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
