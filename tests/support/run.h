// Runs the whole trainer, or a piece of it, on a scripted device.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/scripted/scripted_device.h"

namespace testing_support {

// A scripted device on which a test can look at the screen at every frame shown.
class WatchedDevice : public screen::ScriptedDevice {
public:
    using ScriptedDevice::ScriptedDevice;
    std::vector<std::function<void()>> watchers;
    void present(const screen::Frame& frame) override {
        ScriptedDevice::present(frame);
        for (const auto& watch : watchers) watch();
    }
};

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
// The whole program, its first draw giving `scenario` (1 to 18) and leaving the list as a
// first draw of it does; later draws are the faithful ones. Nothing else differs from a run in
// which the clock happened to give it.
RunEnd run_trainer_showing(WatchedDevice& device, int scenario);

}  // namespace testing_support
