/*
 * Draws one random key in two steps: first a kind by weight, then a key within that kind. The
 * letter kinds divide the alphabet by the prompt letters of the edition being read, so both sets
 * are built anew for each draw. A key that the wait or its use rules out is dropped and the draw
 * starts again from the kind. All chance comes from the caller's generator, so a run can be
 * repeated from its seed.
 */
#include "tests/robustness/student/noise_keys.h"

#include <array>
#include <cctype>
#include <string_view>

namespace robustness {
namespace {

// The letters the program takes somewhere: a (another picture) and the keys of its prompts
// in the edition read, in both cases; and every other letter.
std::string program_letters() {
    const testing_support::ScreenWords& w = testing_support::screen_words();
    std::string letters;
    for (const char c : {'a', w.yes, w.no, w.without_silhouette, w.with_silhouette}) {
        letters += c;
        // The cast matters because toupper is undefined for negative values other than EOF, which
        // a plain char may hold.
        letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return letters;
}

std::string other_letters() {
    const std::string taken = program_letters();
    std::string others;
    for (const char first : {'a', 'A'}) {
        for (char c = first; c < first + 26; ++c) {
            if (taken.find(c) == std::string::npos) others += c;
        }
    }
    return others;
}

// Scan codes of keys without a character: F1 to F9, F11, F12, cursor and editing keys.
constexpr std::array<char, 19> scan_codes = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41,
                                             0x42, 0x43, 0x47, 0x48, 0x49, 0x4B, 0x4D,
                                             0x4F, 0x50, 0x51, 0x52, 0x53};
// Kept out of scan_codes so that it has a weight of its own instead of one share in twenty of the
// two-byte keys.
constexpr char f10 = 0x44;

enum class Kind { digit, letter_of_the_program, other_letter, space, enter, escape, two_byte, f10 };

struct Weighted {
    Kind kind;
    int weight;
};

// The weights add up to 24: a digit comes in 6 of 24 draws, Escape in 1, before keys that are
// ruled out are drawn again.
constexpr std::array<Weighted, 8> kinds = {{{Kind::digit, 6},
                                            {Kind::letter_of_the_program, 6},
                                            {Kind::other_letter, 3},
                                            {Kind::space, 2},
                                            {Kind::enter, 2},
                                            {Kind::escape, 1},
                                            {Kind::two_byte, 3},
                                            {Kind::f10, 1}}};

template <typename T>
const auto& pick(std::mt19937& random, const T& items) {
    // `items` must not be empty, or size() - 1 wraps round. The result refers into `items`, so
    // callers that pass a temporary copy it in the same statement.
    return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(random)];
}

Kind pick_kind(std::mt19937& random) {
    int total = 0;
    for (const Weighted& k : kinds) total += k.weight;
    // A roll of 13 passes digit (7 left) and letter_of_the_program (1 left) and stops at
    // other_letter, as 1 is below 3.
    int roll = std::uniform_int_distribution<>(0, total - 1)(random);
    for (const Weighted& k : kinds) {
        if (roll < k.weight) return k.kind;
        roll -= k.weight;
    }
    return Kind::digit;
}

}  // namespace

std::string noise_key(std::mt19937& random, Wait wait, NoiseUse use, bool escape_ok) {
    // A `continue` inside the switch goes on with this loop and draws a new kind. It comes to an
    // end because digits are accepted at every wait.
    for (;;) {
        switch (pick_kind(random)) {
            case Kind::digit:
                return std::string(
                    1, static_cast<char>('0' + std::uniform_int_distribution<>(0, 9)(random)));
            case Kind::letter_of_the_program: {
                const char c = pick(random, program_letters());
                const char yes = testing_support::screen_words().yes;
                // a draws another picture, yes may end the program: not as keys typed ahead.
                if (use == NoiseUse::typed_ahead && (c == 'a' || c == yes)) continue;
                if (wait == Wait::quit && c == yes) continue;
                return std::string(1, c);
            }
            case Kind::other_letter:
                return std::string(1, pick(random, other_letters()));
            case Kind::space:
                return " ";
            case Kind::enter:
                return "\r";
            case Kind::escape:
                if (!escape_ok || use == NoiseUse::typed_ahead) continue;
                return "\x1b";
            case Kind::two_byte:
                // Braces make a string of two characters, a zero and the scan code; in parentheses
                // the two values would be read as a count and a fill character.
                return std::string{'\0', pick(random, scan_codes)};
            case Kind::f10:
                return std::string{'\0', f10};
        }
    }
}

}  // namespace robustness
