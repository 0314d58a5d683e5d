#include "tests/support/run.h"

#include "trainer/trainer.h"

namespace testing_support {

RunEnd run_on(screen::ScriptedDevice& device, const std::function<void()>& body) {
    screen::install_device(device);
    RunEnd end;
    try {
        body();
        end.at = device.now();
    } catch (const screen::ProgramEnded& e) {
        end.ended = true;
        end.exit_code = e.exit_code;
        end.message = e.message;
        end.at = e.at;
    } catch (const screen::ScriptDry& e) {
        end.at = e.at;
        end.idle_limit = e.idle_limit;
    }
    return end;
}

RunEnd run_trainer(screen::ScriptedDevice& device) {
    return run_on(device, [] { trainer::run_program(); });
}

}  // namespace testing_support
