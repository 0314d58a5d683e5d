// Converting and presenting one frame in the program's window at the display's full size.
// Needs a display (the window measurement runs it in its own virtual X server).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screen/device.h"

namespace {

screen::Device* device = nullptr;

void present_frame(benchmark::State& state) {
    std::vector<uint8_t> attributes(static_cast<size_t>(screen::screen_width) *
                                    screen::screen_height);
    for (size_t i = 0; i < attributes.size(); ++i) attributes[i] = static_cast<uint8_t>(i % 16);
    screen::Frame frame{attributes.data(), {}};
    int shade = 0;
    for (auto _ : state) {
        // A palette that differs every time, so nothing can be skipped as unchanged.
        shade = (shade + 1) & 255;
        for (int i = 0; i < 16; ++i) {
            frame.palette[i] = {static_cast<uint8_t>(shade), static_cast<uint8_t>(i * 16), 0};
        }
        device->present(frame);
    }
}
BENCHMARK(present_frame)->Unit(benchmark::kMillisecond);

// Also prints each figure on a line of its own for scripts.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::printf("%s_ms: %.3f\n", run.benchmark_name().c_str(), run.GetAdjustedRealTime());
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    device = screen::open_platform_device({}, error);
    if (!device) {
        std::fprintf(stderr, "present_bench: %s\n", error.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    device->finish(0, {});
}
