#include "tests/support/scenario_clock.h"

#include <map>
#include <string>
#include <utility>

#include "screen/scripted/scripted_device.h"
#include "tests/support/run.h"
#include "trainer/state.h"

namespace testing_support {
namespace {

constexpr int32_t noon = 12 * 360000;
constexpr int32_t candidates = 4 * 360000;

// The scenario of the first turn for a start time; 0 if the program got no further.
int first_scenario(int32_t start, std::string_view keys_before) {
    screen::ScriptedDevice::Options options;
    options.start_hundredths = start;
    screen::ScriptedDevice device(options);
    device.type(keys_before, 0);
    trainer::state.current_scenario = 0;
    run_trainer(device);
    return static_cast<int>(trainer::state.current_scenario);
}

}  // namespace

int32_t clock_start_for_scenario(int scenario, std::string_view keys_before) {
    // Every search finds the starts of the other scenarios on its way; keep them all.
    static std::map<std::pair<int, std::string>, int32_t> found;
    static std::map<std::string, int32_t> searched_up_to;
    const std::string keys(keys_before);
    if (auto it = found.find({scenario, keys}); it != found.end()) return it->second;
    int32_t& next = searched_up_to.try_emplace(keys, noon).first->second;
    while (next < noon + candidates) {
        const int32_t start = next++;
        const int shown = first_scenario(start, keys);
        found.try_emplace({shown, keys}, start);
        if (shown == scenario) return start;
    }
    return -1;
}

}  // namespace testing_support
