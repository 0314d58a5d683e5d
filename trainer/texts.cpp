/*
 * Holds which edition's texts are in use and hands them out by reference. Start-up selects an
 * edition through use_texts, and code that prints asks texts() for the current one. Until a
 * selection is made, the German texts serve as the default.
 */
#include "trainer/texts.h"

namespace trainer {
namespace {

// Points at a table owned elsewhere; null means that no edition has been chosen yet.
const Texts* current = nullptr;

}  // namespace

// German leaves the switch by break and shares the return below, so a value outside the
// enumeration also gets German texts. Without a default label, compilers can warn when a new
// edition has no case.
const Texts& texts_of(screen::Edition edition) {
    switch (edition) {
        case screen::Edition::english:
            return english_texts();
        case screen::Edition::german:
            break;
    }
    return german_texts();
}

const Texts& texts() { return current ? *current : german_texts(); }

// Takes effect for later calls of texts(); a reference fetched earlier still shows the edition it
// came from.
void use_texts(screen::Edition edition) { current = &texts_of(edition); }

// Counts bytes, which equals cells only because the texts are in code page 437. The German
// choose_vessel takes 8 + 5 = 13 cells, its umlaut escape counting as one; UTF-8 text would come
// out too wide.
int16_t width_of(const Pieces& pieces) {
    size_t cells = 0;
    for (const TextPiece& piece : pieces) cells += piece.text.size();
    return static_cast<int16_t>(cells);
}

}  // namespace trainer
