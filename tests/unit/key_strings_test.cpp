/*
 * Checks the translation between keys, text and the key strings a program reads. Named keys are
 * turned into strings and strings back into named keys, where two keys can share one string and
 * the reverse lookup must settle on one. Text is taken as UTF-8 and comes out as single code page
 * bytes.
 */
#include "screen/key_strings.h"

#include <gtest/gtest.h>

namespace {

using screen::key_string_of;
using screen::keys_of_text;
using screen::NamedKey;

// The braces build a string of exactly two chars. A plain literal would end at its leading zero
// byte, and the cast is needed because braces refuse to narrow an int.
std::string scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

TEST(KeyStrings, NamedKeysGiveTheirCharactersOrScanCodes) {
    const struct {
        NamedKey key;
        bool num_lock;
        std::string expected;
    } cases[] = {
        {NamedKey::escape, false, "\x1b"},      {NamedKey::enter, true, "\r"},
        {NamedKey::f1, false, scan(59)},        {NamedKey::f10, false, scan(68)},
        {NamedKey::f11, false, scan(133)},      {NamedKey::home, false, scan(71)},
        {NamedKey::delete_key, true, scan(83)}, {NamedKey::keypad_7, false, scan(71)},
        {NamedKey::keypad_0, false, scan(82)},  {NamedKey::keypad_5, false, ""},
        {NamedKey::keypad_7, true, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(key_string_of(c.key, c.num_lock), c.expected) << static_cast<int>(c.key);
    }
}

TEST(KeyStrings, KeyStringsNameTheirKeys) {
    using screen::named_key_giving;
    EXPECT_EQ(named_key_giving("\x1b"), NamedKey::escape);
    EXPECT_EQ(named_key_giving("\r"), NamedKey::enter);
    EXPECT_EQ(named_key_giving(scan(68)), NamedKey::f10);
    // The cursor key, not the keypad key that gives the same without Num Lock.
    EXPECT_EQ(named_key_giving(scan(72)), NamedKey::up);
    // Keypad 0 without Num Lock gives this string too; the lookup prefers insert.
    EXPECT_EQ(named_key_giving(scan(82)), NamedKey::insert);
    // Strings of ordinary characters, and the empty one, belong to no named key.
    for (const char* character : {"j", " ", "0", "\x84", ""}) {
        EXPECT_EQ(named_key_giving(character), std::nullopt) << character;
    }
}

TEST(KeyStrings, TextBecomesOneCodePageByteEach) {
    const std::vector<std::string> expected = {"a",    "J",    " ",    "5",    "\x84", "\x94",
                                               "\x81", "\xe1", "\x8e", "\x99", "\x9a"};
    EXPECT_EQ(keys_of_text("aJ 5\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\x84\xc3\x96\xc3\x9c"),
              expected);
    // The euro sign and an emoji have no code page 437 byte; a broken sequence is skipped.
    EXPECT_EQ(keys_of_text("\xe2\x82\xac"
                           "x\xf0\x9f\x98\x80\xc3"
                           "y"),
              (std::vector<std::string>{"x", "y"}));
}

}  // namespace
