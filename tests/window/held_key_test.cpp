// A key held down with the X server's own auto-repeat: a wrong digit held for three seconds at
// the vessel question, then the right one, is taken soon after the wrong one is let go.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/window/harness/scenario_pictures.h"
#include "tests/window/harness/turn_screens.h"
#include "tests/window/harness/xtest_keyboard.h"

namespace {

using namespace window_testing;

// Keycode of a top-row digit ('1' to '9', then '0').
int digit_keycode(char digit) {
    return digit == '0' ? keycode::top_row_1 + 9 : keycode::top_row_1 + (digit - '1');
}

TEST(HeldKey, AWrongDigitHeldThreeSecondsThenTheRightOneIsTakenSoon) {
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok());
    TrainerWindow trainer(server, {KVR_TRAINER_BINARY, "--window"});
    ASSERT_TRUE(trainer.window());
    await_screen(trainer, at_continue_prompt, "the title");
    ASSERT_TRUE(press(server, trainer, " "));
    await_screen(trainer, at_silhouette_question, "the silhouette question");
    ASSERT_TRUE(press(server, trainer, "o"));
    const ScreenReading shown = await_screen(
        trainer,
        [](const ScreenReading& s) { return at_continue_prompt(s) && scenario_in(s.picture()); },
        "the first picture");
    const RightAnswers right = right_answers(scenario_in(shown.picture())->scenario);
    ASSERT_TRUE(press(server, trainer, " "));
    await_screen(trainer, at_new_vessel_question, "the vessel question");

    XTestKeyboard keyboard(server.display());
    ASSERT_TRUE(keyboard.ok());
    ASSERT_TRUE(keyboard.focus(*trainer.window()));
    const char wrong = static_cast<char>('0' + (right.vessel - '0' + 1) % 10);
    // About 80 repeats at 30 a second, as a real keyboard gives them.
    keyboard.hold(digit_keycode(wrong), 3.0);
    const double let_go = now_seconds();
    keyboard.tap(digit_keycode(right.vessel));
    const auto state = wait_for_screen(trainer, at_state_prompt, 10);
    const double taken = now_seconds() - let_go;
    std::printf("the right digit taken %.2f s after the wrong one was let go\n", taken);
    ASSERT_TRUE(state) << "the right digit was not taken within 10 s";
    EXPECT_LT(taken, 4.0);
}

}  // namespace
