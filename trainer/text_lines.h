// Text lines in coloured pieces.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace trainer {

// A piece of a text line: printed in its own colour, without a line end.
struct TextPiece {
    int colour;
    std::string_view text;
};

// How a text line is closed after its last piece.
enum class LineClose { line_end, one_blank };

// Prints the pieces from (row, column), each in its colour.
void print_pieces(int16_t row, int16_t column, std::span<const TextPiece> pieces, LineClose close);
void print_pieces(int16_t row, int16_t column, std::initializer_list<TextPiece> pieces,
                  LineClose close);

}  // namespace trainer
