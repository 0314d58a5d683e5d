// Two samples at once: the compiler's vector of two doubles, which becomes the processor's
// paired instructions where it has them and two of each where not. Each lane computes exactly
// what the same expression does on one double, so a loop over pairs renders the same samples
// as one over single samples.
#pragma once

#include <cstddef>
#include <cstdint>

namespace screen::pairs {

using Pair = double __attribute__((vector_size(16)));
// The lanes of a comparison of pairs: all ones where it holds.
using Mask = int64_t __attribute__((vector_size(16)));

template <typename T>
T load(const double* at) {
    T value;
    __builtin_memcpy(&value, at, sizeof value);
    return value;
}

template <typename T>
void store(double* at, T value) {
    __builtin_memcpy(at, &value, sizeof value);
}

// `holds ? yes : no`, lane by lane for a pair.
inline double pick(bool holds, double yes, double no) { return holds ? yes : no; }
inline Pair pick(Mask holds, Pair yes, Pair no) { return holds ? yes : no; }

// The whole part, toward zero, of a value within the range of an int.
inline double toward_zero(double value) { return static_cast<double>(static_cast<int>(value)); }
inline Pair toward_zero(Pair value) {
    using Wholes = int32_t __attribute__((vector_size(8)));
    return __builtin_convertvector(__builtin_convertvector(value, Wholes), Pair);
}

// A processor with paired instructions. Without them a pair is two of each, no faster than
// one at a time and more code, which counts in the page's module.
#if defined(__wasm__) && !defined(__wasm_simd128__)
inline constexpr bool paired = false;
#else
inline constexpr bool paired = true;
#endif

// `step.template operator()<T>(i)` for each element i: a Pair of them at a time where the
// processor pairs, and the last one alone if the count is odd; else one at a time.
template <typename Step>
void over_pairs(size_t count, Step step) {
    size_t i = 0;
    if constexpr (paired) {
        for (; i + 2 <= count; i += 2) step.template operator()<Pair>(i);
    }
    for (; i < count; ++i) step.template operator()<double>(i);
}

}  // namespace screen::pairs
