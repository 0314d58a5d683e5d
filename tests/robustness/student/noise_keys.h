// Keys a user might press at any moment: every kind the keyboard yields.
#pragma once

#include <random>
#include <string>

#include "tests/support/screen_waits.h"

namespace robustness {

using testing_support::Wait;
using testing_support::wait_on_screen;

enum class NoiseUse {
    at_wait,     // the key is taken at the wait it was chosen for
    typed_ahead  // taken at some later wait: nothing that ends the program or draws again
};

// A random key: digits, a/A and the prompts' letters in both cases (j/J, n/N, o/O, m/M in the
// German edition), other letters, space, Enter, Escape, two-byte keys and F10 (which types its
// text). Escape only where `escape_ok`; the yes key never at the quit question (confirming is
// the student's own decision).
std::string noise_key(std::mt19937& random, Wait wait, NoiseUse use, bool escape_ok);

}  // namespace robustness
