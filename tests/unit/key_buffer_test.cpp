/*
 * Checks which key events stay waiting and which are dropped. The first test sends a table of
 * event lists through kept(), which fills a fresh buffer and then drains it, so only the final
 * contents count. The second mixes puts and takes on one buffer, to see what a repeat does once
 * its press has been taken.
 */
#include "screen/key_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using screen::KeyBuffer;

struct Event {
    std::string key;
    bool repeat;
};

// What a run of key events leaves in the buffer, oldest first.
std::vector<std::string> kept(const std::vector<Event>& events) {
    KeyBuffer buffer;
    for (const Event& event : events) buffer.put(event.key, event.repeat);
    std::vector<std::string> keys;
    while (!buffer.empty()) keys.push_back(buffer.take());
    return keys;
}

TEST(KeyBuffer, HeldKeysAndFloodsAreBoundedTypedAheadKeysKept) {
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<std::string> keys;
    };
    std::vector<Event> held{{"3", false}};
    for (int n = 0; n < 60; ++n) held.push_back({"3", true});
    std::vector<Event> flood;
    std::vector<std::string> first_fifteen;
    for (int n = 0; n < 40; ++n) {
        // The letters wrap after z, so the first fifteen are a to o. A buffer that dropped its
        // oldest keys instead would end with z and a to n, and fail.
        flood.push_back({std::string(1, static_cast<char>('a' + n % 26)), false});
        if (n < 15) first_fifteen.push_back(flood.back().key);
    }
    const Case cases[] = {
        {"typed ahead", {{"1", false}, {"a", false}, {" ", false}}, {"1", "a", " "}},
        {"a repeat into an empty buffer", {{"\x1b", true}}, {"\x1b"}},
        {"held: the press only", held, {"3"}},
        {"repeats behind presses", {{"1", false}, {"1", true}, {"3", false}}, {"1", "3"}},
        {"another key marked as a repeat", {{"k", false}, {" ", true}, {" ", true}}, {"k", " "}},
        {"full: the first fifteen", flood, first_fifteen},
        {"no key", {{"", false}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kept(c.events), c.keys);
    }
}

// Held while the program takes its keys: each taken key lets one repeat in, never more.
TEST(KeyBuffer, AHeldKeyLeavesAtMostOneRepeatWaiting) {
    KeyBuffer buffer;
    EXPECT_TRUE(buffer.put("3", false));
    EXPECT_EQ(buffer.take(), "3");
    // The first repeat finds the buffer empty and enters; the other nine meet the same key waiting
    // and are dropped.
    for (int n = 0; n < 10; ++n) buffer.put("3", true);
    EXPECT_EQ(buffer.size(), 1u);
    EXPECT_EQ(buffer.take(), "3");
    EXPECT_EQ(buffer.take(), "");
    EXPECT_TRUE(buffer.put("4", false));
}

}  // namespace
