/*
 * Runs code on a scripted device and reports in a RunEnd how it stopped: by returning, by
 * ProgramEnded or by ScriptDry. Other exceptions pass through to the caller. Both trainer runs go
 * through run_on.
 */
#include "tests/support/run.h"

#include "trainer/catalogue.h"
#include "trainer/state.h"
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

RunEnd run_trainer_showing(WatchedDevice& device, int scenario) {
    using trainer::program;
    bool drawn = false;
    trainer::fix_scenario_picker([&drawn, scenario] {
        if (drawn) return trainer::draw_faithfully();
        // The list as a first draw of it leaves it.
        drawn = true;
        program.asked_list = {};
        // Slot 0 stays zero: the first entry of the list is at index 1.
        program.asked_list[1] = static_cast<float>(scenario);
        program.asked_count = 1;
        return scenario;
    });
    RunEnd end = run_trainer(device);
    // The picker holds a reference to the local `drawn`, so it must be replaced before this
    // function returns.
    trainer::fix_scenario_picker({});
    return end;
}

}  // namespace testing_support
