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
    using trainer::state;
    const auto wanted = static_cast<float>(scenario);
    enum class Step { title, drawing, drawn } step = Step::title;
    // Frames are shown at the title's key wait, before the first draw, and in the pause after
    // the picture, before the next one.
    device.watchers.push_back([&step, wanted] {
        if (step == Step::title && state.asked_count == 0) {
            int16_t count = 0;
            for (int s = 1; s <= trainer::scenario_count; ++s) {
                if (s != wanted) state.asked_list[++count] = static_cast<float>(s);
            }
            state.asked_count = count;
            step = Step::drawing;
        } else if (step == Step::drawing && state.asked_count == trainer::scenario_count) {
            state.asked_list = {};
            state.asked_list[1] = wanted;
            state.asked_count = 1;
            step = Step::drawn;
        }
    });
    RunEnd end = run_trainer(device);
    device.watchers.pop_back();
    return end;
}

}  // namespace testing_support
