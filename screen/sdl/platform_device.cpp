// The platform back end of the program: the SDL device, alive until the process ends. It is
// never destroyed: the exit handlers must not touch SDL, which finish has shut down already
// or which hangs on a display connection that is gone.
#include <cstdio>
#include <cstdlib>

#include "screen/device.h"
#include "screen/sdl/command_line.h"
#include "screen/sdl/end_signals.h"
#include "screen/sdl/process_start.h"
#include "screen/sdl/sdl_device.h"

namespace screen {

namespace {

[[noreturn]] void answer_and_end(const std::string& text, std::FILE* stream, int exit_code) {
    std::fputs(text.c_str(), stream);
    std::exit(exit_code);
}

}  // namespace

Device* open_platform_device(const PlatformStart& start, std::string& error) {
    static sdl::SdlDevice* device = nullptr;
    if (device) return device;
    sdl::prepare_process();
    const sdl::CommandLine line = sdl::read_command_line(start.argc, start.argv, start.options);
    switch (line.action) {
        case sdl::CommandLine::Action::help:
            answer_and_end(sdl::usage_text(start.options, line.start.edition), stdout, 0);
        case sdl::CommandLine::Action::version:
            answer_and_end(sdl::version_text(), stdout, 0);
        case sdl::CommandLine::Action::refuse:
            answer_and_end(sdl::refusal_text(line.refused, line.start.edition), stderr, 2);
        case sdl::CommandLine::Action::run:
            break;
    }
    sdl::watch_end_signals();
    auto* opened = new sdl::SdlDevice;
    if (!opened->open({line.windowed, start.icon_rgba, start.icon_size, line.start}, error)) {
        delete opened;
        return nullptr;
    }
    device = opened;
    return device;
}

}  // namespace screen
