// Runs the whole trainer, or a piece of it, on a scripted device.
#pragma once

#include <functional>
#include <string>

#include "screen/scripted/scripted_device.h"

namespace testing_support {

struct RunEnd {
    bool ended = false;  // by end_program or a run-time error (else the script ran dry)
    int exit_code = 0;
    std::string message;
    double at = 0;
    bool idle_limit = false;
};

// Installs the device (which resets the screen services) and runs `body` until the program
// ends or the script runs dry.
RunEnd run_on(screen::ScriptedDevice& device, const std::function<void()>& body);
// The whole program from its entry.
RunEnd run_trainer(screen::ScriptedDevice& device);

}  // namespace testing_support
