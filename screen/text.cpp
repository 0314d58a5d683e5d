// The 80x25 text grid over the graphics screen: cursor, fit rule, pending wrap, scrolling.
#include <cmath>
#include <cstdio>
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

std::string number_digits(float magnitude) {
    char buffer[32];
    if (magnitude < 1e7f && magnitude == std::floor(magnitude)) {
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(magnitude));
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(magnitude));
    std::string digits = buffer;
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    return digits;
}

}  // namespace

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
