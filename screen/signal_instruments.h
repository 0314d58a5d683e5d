// How the instruments of a signal sound. A whistle blast is a steady tone of its pitch with a
// soft overtone an octave up, so that a low pitch still carries on small speakers; its edges
// fade in and out like a blown note. Bell and gong strokes are struck: inharmonic partials at
// full strength at once, each dying away by a factor e in its ring time, and ringing on
// through later steps until the signal ends, as a struck bell does.
#pragma once

#include <cstdint>

#include "screen/signal_generator.h"

namespace screen::instruments {

inline constexpr double whistle_fade_seconds = 0.02;
inline constexpr int16_t whistle_amplitude = 9000;  // peak
inline constexpr int16_t stroke_amplitude = 9000;   // peak of one instrument
// A stroke rises over this from what still rings, so it is sharp but no click.
inline constexpr double stroke_rise_seconds = 0.001;
// What still rings at a signal's end dies away over this, as a hand damps a bell.
inline constexpr double ring_damp_seconds = 0.25;

struct Partial {
    double ratio;  // to the stroke's pitch
    double weight;
    double ring_seconds;
};
using Partials = Partial[SignalGenerator::partials_per_stroke];

// A small bronze bell: bright, its upper partials gone in a fraction of a second.
inline constexpr Partials bell_partials = {
    {1.0, 1.0, 0.7}, {2.0, 0.5, 0.4}, {2.76, 0.35, 0.25}, {5.4, 0.2, 0.1}, {8.93, 0.1, 0.05}};
// A gong: low, its partials close together and slow to die, but for a clang at each stroke
// that lets strokes in quick succession be told apart.
inline constexpr Partials gong_partials = {
    {1.0, 1.0, 1.2}, {1.52, 0.6, 0.8}, {2.16, 0.45, 0.5}, {2.87, 0.8, 0.08}, {4.1, 0.7, 0.03}};

}  // namespace screen::instruments
