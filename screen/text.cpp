// The 80x25 text grid over the graphics screen: cursor, fit rule, pending wrap, scrolling.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "screen/core.h"
#include "screen/glyphs.h"

namespace screen {
namespace core {
namespace {

TextState text_state;

constexpr int window_bottom_row = 24;

void line_end() {
    text_state.column = 1;
    if (text_state.row >= window_bottom_row) {
        scroll_text_window();
        text_state.row = window_bottom_row;
    } else {
        ++text_state.row;
    }
}

// One character at the cursor, wrapping first when a wrap is pending.
void put_char(uint8_t code) {
    if (text_state.column > text_columns) line_end();
    paint_cell(text_state.row, text_state.column, code, graphics().foreground);
    ++text_state.column;
}

// A text item never starts on one row and ends on the next if it fits on a row.
void write_item(std::string_view item, bool with_line_end) {
    const int room = text_columns - (text_state.column - 1);
    if (static_cast<int>(item.size()) > room && text_state.column != 1) line_end();
    for (char ch : item) put_char(static_cast<uint8_t>(ch));
    if (with_line_end) line_end();
}

void write_blanks(int count) {
    for (int i = 0; i < count; ++i) put_char(' ');
}

}  // namespace

// Exact decimal digits, rounded half to even, without the C library's formatting, which
// would be most of the browser build's code.
std::string number_digits(float magnitude) {
    uint32_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 23 & 0xFF);
    if (biased == 0xFF) return (bits & 0x7FFFFF) != 0 ? "NAN" : "INF";
    if ((bits & 0x7FFFFFFF) == 0) return "0";
    // magnitude = m * 2^e exactly; its decimal digits, least significant first, come from m
    // times 2^e, or times 5^-e for a value of -e decimal places.
    uint32_t m = (bits & 0x7FFFFF) | (biased != 0 ? 0x800000u : 0);
    const int e = (biased != 0 ? biased : 1) - 150;
    std::array<uint8_t, 128> d{};  // 2^24 * 5^149 has 112 digits
    int n = 0;
    for (; m != 0; m /= 10) d[n++] = static_cast<uint8_t>(m % 10);
    const int factor = e < 0 ? 5 : 2;
    for (int i = 0; i < (e < 0 ? -e : e); ++i) {
        int carry = 0;
        for (int j = 0; j < n; ++j) {
            const int x = d[j] * factor + carry;
            d[j] = static_cast<uint8_t>(x % 10);
            carry = x / 10;
        }
        if (carry != 0) d[n++] = static_cast<uint8_t>(carry);
    }
    int exponent = n - 1 + (e < 0 ? e : 0);  // of the first digit
    // Seven significant digits, as a single's are printed.
    constexpr int kept = 7;
    std::array<char, kept> digits{};
    for (int i = 0; i < kept; ++i) digits[i] = static_cast<char>('0' + (i < n ? d[n - 1 - i] : 0));
    if (n > kept) {
        const int next = d[n - 1 - kept];
        bool rest = false;
        for (int j = n - 2 - kept; j >= 0 && !rest; --j) rest = d[j] != 0;
        if (next > 5 || (next == 5 && (rest || (digits[kept - 1] - '0') % 2 != 0))) {
            int i = kept - 1;
            for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits[0] = '1';
                ++exponent;
            }
        }
    }
    int last = kept;  // trailing zeros go
    while (last > 1 && digits[last - 1] == '0') --last;
    std::string out;
    if (exponent < -4 || exponent >= kept) {
        out += digits[0];
        if (last > 1) out.append(1, '.').append(&digits[1], last - 1);
        out += exponent < 0 ? "E-" : "E+";
        const int power = exponent < 0 ? -exponent : exponent;
        if (power < 10) out += '0';
        out += std::to_string(power);
        return out;
    }
    // A value below 1 starts at its point, as the machines this comes from printed it.
    if (exponent < 0) {
        out.append(1, '.').append(static_cast<size_t>(-exponent - 1), '0').append(&digits[0], last);
        return out;
    }
    out.append(&digits[0], static_cast<size_t>(exponent) + 1);
    if (last > exponent + 1) out.append(1, '.').append(&digits[exponent + 1], last - exponent - 1);
    return out;
}

TextState& text() { return text_state; }

void reset_text() { text_state = TextState{}; }

void paint_cell(int row, int column, uint8_t code, int colour) {
    const GlyphRows& glyph = glyph_rows[code];
    const int left = cell_width * (column - 1);
    const int top = cell_height * (row - 1);
    auto& pixels = graphics().pixels;
    for (int y = 0; y < cell_height; ++y) {
        uint8_t* out = &pixels[static_cast<size_t>(top + y) * screen_width + left];
        for (int x = 0; x < cell_width; ++x) {
            out[x] = (glyph[y] & (0x80 >> x)) ? static_cast<uint8_t>(colour) : 0;
        }
    }
    graphics().changed = true;
}

// Rows 1 to 24 move up one text row, graphics included; row 24 becomes background.
void scroll_text_window() {
    auto& pixels = graphics().pixels;
    const size_t row_bytes = static_cast<size_t>(screen_width) * cell_height;
    const size_t window_bytes = row_bytes * window_bottom_row;
    std::memmove(pixels.data(), pixels.data() + row_bytes, window_bytes - row_bytes);
    std::memset(pixels.data() + window_bytes - row_bytes, 0, row_bytes);
    graphics().changed = true;
}

}  // namespace core

using core::text_state;

void locate(int16_t row, int16_t column) {
    if (row < 1 || row > text_rows || column < 1 || column > text_columns) core::illegal_call();
    text_state.row = row;
    text_state.column = column;
}

void print_text(std::string_view text, bool line_end) { core::write_item(text, line_end); }

void print_number(float value, bool line_end) {
    std::string item(1, std::signbit(value) && value != 0 ? '-' : ' ');
    item += core::number_digits(std::fabs(value));
    item += ' ';
    core::write_item(item, line_end);
}

void print_spaces(int16_t n) { core::write_blanks(n < 0 ? 0 : n % text_columns); }

void tab_to_column(int16_t n) {
    const int target = n < 1 ? 0 : (n - 1) % text_columns;
    const int current = text_state.column - 1;
    if (target >= current) {
        core::write_blanks(target - current);
    } else {
        core::line_end();
        core::write_blanks(target);
    }
}

}  // namespace screen
