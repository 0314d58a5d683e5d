#include <gtest/gtest.h>

#include <string>

#include "screen/screen.h"
#include "screen/scripted/scripted_device.h"

namespace {

TEST(NamedTexts, KeepsTextsUnderPlainNamesOnly) {
    screen::ScriptedDevice device;
    screen::install_device(device);
    EXPECT_FALSE(screen::load_named_text("practice"));
    ASSERT_TRUE(screen::save_named_text("practice", "turn 3\n"));
    EXPECT_EQ(screen::load_named_text("practice"), "turn 3\n");
    EXPECT_TRUE(screen::save_named_text("a-b_9", ""));
    EXPECT_EQ(screen::load_named_text("a-b_9"), "");

    const int saves = device.saves();
    for (const char* name : {"", "Practice", "../practice", "a.b", "a b", "\xe4",
                             "abcdefghijklmnopqrstuvwxyz0123456"}) {
        EXPECT_FALSE(screen::save_named_text(name, "x")) << name;
        EXPECT_FALSE(screen::load_named_text(name)) << name;
    }
    EXPECT_FALSE(
        screen::save_named_text("big", std::string(screen::max_named_text_bytes + 1, 'x')));
    EXPECT_EQ(device.saves(), saves);  // none of these reached the device

    // What the device holds beyond the limit is not handed out.
    device.named_texts()["big"] = std::string(screen::max_named_text_bytes + 1, 'x');
    EXPECT_FALSE(screen::load_named_text("big"));
    device.refuse_saving(true);
    EXPECT_FALSE(screen::save_named_text("practice", "turn 4\n"));
    EXPECT_EQ(screen::load_named_text("practice"), "turn 3\n");
}

}  // namespace
