// Code page 437: the character set of every text and key string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace screen {

// The Unicode character that byte b stands for (0x01-0x1F and 0x7F: the graphic characters).
char32_t cp437_to_unicode(uint8_t b);
// The byte of a Unicode character, or -1 when code page 437 has none.
int unicode_to_cp437(char32_t c);
// A code page 437 text as UTF-8, for messages on a terminal.
std::string cp437_to_utf8(std::string_view text);

}  // namespace screen
