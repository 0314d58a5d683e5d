// A minute of every kind of key at the title, twice: the title stays exactly as it was, the
// program's memory does not grow from the first minute to the second, and the space bar
// still goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/window/harness/turn_screens.h"
#include "tests/window/harness/xtest_keyboard.h"

namespace {

using namespace window_testing;

// Each flood is some ten thousand keys. (It was a minute of keys at about forty a second,
// each of their events paused for the program; a flood needs no such pause, so a quarter of
// the time now gives several times as many keys, and a program whose memory grows with them
// shows it sooner.)
constexpr double flood_seconds = 15;
// A page or two of the allocator's own bookkeeping is no growth.
constexpr long resident_slack_kb = 512;

// Every key of a PC keyboard but those that leave the title (Escape, the space bar) or
// switch full screen (F11), about a thousand a second.
// The number of keys pressed.
long flood(XTestKeyboard& keyboard) {
    constexpr int first_keycode = 10, last_keycode = 135, space = 65, f11 = 95;
    const double until = now_seconds() + flood_seconds;
    long keys = 0;
    for (int keycode = first_keycode; now_seconds() < until;) {
        if (keycode != space && keycode != f11) {
            keyboard.tap(keycode, keycode % 7 == 0, 0);
            ++keys;
        }
        keycode = keycode == last_keycode ? first_keycode : keycode + 1;
        sleep_seconds(0.001);
    }
    return keys;
}

TEST(KeyFlood, TitleStaysExactAndMemoryFlat) {
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok());
    TrainerWindow trainer(server, {KVR_TRAINER_BINARY});
    ASSERT_TRUE(trainer.window());
    const testing_support::Image title = scripted_title_screen();
    ASSERT_EQ(trainer.wait_for_picture(title, 10), "");
    XTestKeyboard keyboard(server.display());
    ASSERT_TRUE(keyboard.ok());
    ASSERT_TRUE(keyboard.focus(*trainer.window()));

    long after[2] = {0, 0};
    long keys = 0;
    for (long& resident : after) {
        keys += flood(keyboard);
        sleep_seconds(1);  // the last keys taken in
        ASSERT_EQ(trainer.wait_for_picture(title, 5), "");
        resident = status_kb(trainer.process().pid(), "VmRSS");
    }
    std::printf("resident after the first flood %ld kB, after the second %ld kB (%ld keys)\n",
                after[0], after[1], keys);
    EXPECT_LE(after[1], after[0] + resident_slack_kb);
    // Caps Lock or Num Lock may be left on; the space bar goes on all the same.
    press(server, trainer, " ");
    await_screen(trainer, at_silhouette_question, "the silhouette question");
}

}  // namespace
