// Key strings in the order typed, an empty poll, and the function keys' texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/screen_fixture.h"

namespace {

class KeyboardTest : public testing_support::ScreenTest {};

TEST_F(KeyboardTest, KeysComeInOrderAndFunctionKeyTenTypesItsText) {
    screen::set_function_key(10, "system\r");
    device.add_key(0, "7");
    // The explicit length keeps the leading zero byte, at which the constructor would otherwise
    // stop.
    device.add_key(0, std::string("\0\x44", 2));  // F10
    device.add_key(0, std::string("\0\x48", 2));  // cursor up
    device.add_key(0, std::string("\0\x3b", 2));  // F1, no text assigned
    device.add_key(0, "\x1b");
    std::vector<std::string> keys;
    // Eleven polls: the 7, the seven characters F10 types one by one, then cursor up, F1 and
    // escape.
    for (int i = 0; i < 11; ++i) keys.push_back(screen::poll_key());
    const std::vector<std::string> expected = {"7",
                                               "s",
                                               "y",
                                               "s",
                                               "t",
                                               "e",
                                               "m",
                                               "\r",
                                               std::string("\0\x48", 2),
                                               std::string("\0\x3b", 2),
                                               "\x1b"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(device.keys_waiting(), 0u);
}

TEST_F(KeyboardTest, APollWithoutAKeyReturnsEmptyAndAKeyAfterItsTime) {
    device.add_key(1.0, "a");
    EXPECT_EQ(screen::poll_key(), "");
    std::string key;
    // Counts the empty polls, starting with the one above; the poll that brings the key is not
    // counted. More than ten are asked for, so a clock that leapt to the key's time at the first
    // poll would fail.
    int polls = 1;
    while ((key = screen::poll_key()).empty()) ++polls;
    EXPECT_EQ(key, "a");
    EXPECT_GE(device.now(), 1.0);
    EXPECT_GT(polls, 10);
}

TEST_F(KeyboardTest, FunctionKeyTextIsCutToFifteenCharacters) {
    screen::set_function_key(3, "abcdefghijklmnopqrst");
    device.add_key(0, std::string("\0\x3d", 2));  // F3
    std::string typed;
    for (int i = 0; i < 15; ++i) typed += screen::poll_key();
    EXPECT_EQ(typed, "abcdefghijklmno");
    // The sixteenth poll finds neither the rest of the text nor another key, so the script is dry.
    // Had the cut not happened, it would have returned p.
    EXPECT_THROW(screen::poll_key(), screen::ScriptDry);
}

}  // namespace
