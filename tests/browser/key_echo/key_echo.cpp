// The key strings the screen services hand to a program in the browser, one line each in
// hexadecimal, for the key table of the browser tests. The key s also starts a short signal,
// which the next key ends, for the sound tests; the key p starts a pause that never ends, for
// the measurements.
#include <cstdio>
#include <string>

#include "screen/device.h"
#include "screen/screen.h"

int main() {
    std::string error;
    screen::Device* device = screen::open_platform_device({}, error);
    screen::install_device(*device);
    for (;;) {
        const std::string key = screen::poll_key();
        if (key.empty()) continue;
        std::string line = "key";
        for (const char ch : key) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02x", static_cast<unsigned char>(ch));
            line += hex;
        }
        std::puts(line.c_str());
        std::fflush(stdout);
        if (key == "s") {
            using Kind = screen::SignalStep::Kind;
            static constexpr screen::SignalStep signal[] = {{Kind::whistle, 0.75, 300},
                                                            {Kind::gap, 0.2},
                                                            {Kind::bell, 0.1, 1300},
                                                            {Kind::gap, 2.45}};
            screen::play_signal(signal);
        }
        if (key == "p") {
            for (;;) screen::clock_seconds();
        }
    }
}
