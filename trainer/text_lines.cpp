/*
 * Prints a row of differently coloured pieces as one text line. Both overloads end in the span
 * version, which sets the position once and lets each piece follow where the one before it
 * stopped.
 */
#include "trainer/text_lines.h"

#include "screen/screen.h"

namespace trainer {

void print_pieces(int16_t row, int16_t column, std::span<const TextPiece> pieces, LineClose close) {
    screen::locate(row, column);
    for (size_t i = 0; i < pieces.size(); ++i) {
        screen::set_colour(pieces[i].colour);
        // Only the last piece may carry the line end; an earlier one would break the line apart.
        // With no pieces the loop never runs, so no line end is printed either.
        const bool last = i + 1 == pieces.size();
        screen::print_text(pieces[i].text, last && close == LineClose::line_end);
    }
    // Printed after the loop, with the last piece's colour still set, and even when there are no
    // pieces.
    if (close == LineClose::one_blank) screen::print_spaces(1);
}

void print_pieces(int16_t row, int16_t column, std::initializer_list<TextPiece> pieces,
                  LineClose close) {
    // The span is built explicitly to select the other overload; passing the list on as it is
    // would call this function again without end. It points into the list's own array, which lives
    // until the call returns.
    print_pieces(row, column, std::span<const TextPiece>(pieces.begin(), pieces.size()), close);
}

}  // namespace trainer
