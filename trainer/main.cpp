// The program entry: open the platform's screen, then run the trainer until the user ends it.
#include <cstdio>
#include <string>

#include "screen/device.h"
#include "trainer/options.h"
#include "trainer/program_icon.h"
#include "trainer/trainer.h"

int main(int argc, char** argv) {
    std::string error;
    const screen::PlatformStart start{argc, argv, trainer::program_options(),
                                      trainer::program_icon_rgba, trainer::program_icon_size};
    screen::Device* device = screen::open_platform_device(start, error);
    if (!device) {
        std::fprintf(stderr, "kvr-trainer: %s\n", error.c_str());
        return 1;
    }
    screen::install_device(*device);
    trainer::run_program();
}
