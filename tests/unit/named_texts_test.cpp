#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/screen.h"
#include "screen/scripted/scripted_device.h"

namespace {

// The text or none, and whether it was kept, where a test looks at nothing else.
std::optional<std::string> load(std::string_view name) {
    screen::NamedText read = screen::read_named_text(name);
    if (read.how != screen::Keeping::done) return std::nullopt;
    return std::move(read.text);
}
bool save(std::string_view name, std::string_view text) {
    return screen::keep_named_text(name, text) == screen::Keeping::done;
}

TEST(NamedTexts, KeepsTextsUnderPlainNamesOnly) {
    screen::ScriptedDevice device;
    screen::install_device(device);
    EXPECT_FALSE(load("practice"));
    ASSERT_TRUE(save("practice", "turn 3\n"));
    EXPECT_EQ(load("practice"), "turn 3\n");
    EXPECT_TRUE(save("a-b_9", ""));
    EXPECT_EQ(load("a-b_9"), "");

    const int saves = device.saves();
    for (const char* name : {"", "Practice", "../practice", "a.b", "a b", "\xe4",
                             "abcdefghijklmnopqrstuvwxyz0123456"}) {
        EXPECT_FALSE(save(name, "x")) << name;
        EXPECT_FALSE(load(name)) << name;
    }
    EXPECT_FALSE(save("big", std::string(screen::max_named_text_bytes + 1, 'x')));
    EXPECT_EQ(device.saves(), saves);  // none of these reached the device

    // What the device holds beyond the limit is not handed out.
    device.named_texts()["big"] = std::string(screen::max_named_text_bytes + 1, 'x');
    EXPECT_FALSE(load("big"));
    device.refuse_saving(true);
    EXPECT_FALSE(save("practice", "turn 4\n"));
    EXPECT_EQ(load("practice"), "turn 3\n");
}

// The services hand on what the device says, and keep the size limit for every back end: an
// update that would keep too much keeps nothing.
TEST(NamedTexts, UpdatesAndMovesWithinTheLimits) {
    using screen::Keeping;
    screen::ScriptedDevice device;
    screen::install_device(device);
    device.named_texts()["practice"] = "1";
    const auto add = [](const screen::NamedText& kept, void* context) {
        return std::optional<std::string>(kept.text + *static_cast<std::string*>(context));
    };
    std::string more = "2";
    EXPECT_EQ(screen::update_named_text("practice", add, &more), Keeping::done);
    EXPECT_EQ(device.named_texts()["practice"], "12");
    more = std::string(screen::max_named_text_bytes, 'x');
    EXPECT_EQ(screen::update_named_text("practice", add, &more), Keeping::too_large);
    EXPECT_EQ(device.named_texts()["practice"], "12");

    device.named_texts()["big"] = std::string(screen::max_named_text_bytes + 1, 'x');
    EXPECT_EQ(screen::read_named_text("big").how, Keeping::too_large);
    EXPECT_EQ(screen::move_named_text("big", "practice"), Keeping::taken);
    EXPECT_EQ(screen::move_named_text("big", "big"), Keeping::taken);
    EXPECT_EQ(screen::move_named_text("big", "Big"), Keeping::failed);
    EXPECT_EQ(screen::move_named_text("big", "big-1"), Keeping::done);
    EXPECT_EQ(device.named_texts()["big-1"].size(), screen::max_named_text_bytes + 1);
    EXPECT_EQ(screen::read_named_text("big").how, Keeping::absent);
    EXPECT_EQ(screen::remove_named_text("big-1"), Keeping::done);
    EXPECT_EQ(screen::named_text_names(), std::vector<std::string>{"practice"});
}

}  // namespace
