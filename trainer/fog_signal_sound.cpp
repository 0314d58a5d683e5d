#include "trainer/fog_signal_sound.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "trainer/catalogue.h"
#include "trainer/pictures.h"

namespace trainer {

namespace {

using screen::SignalStep;
using Kind = SignalStep::Kind;

// A whistle pitch most vessels' whistles may have, clear of the marking tones (165 Hz and
// 900 Hz); a bright bell and a low gong, each told at once from the other.
constexpr int whistle_pitch = 300;
constexpr int bell_pitch = 1300;
constexpr int gong_pitch = 390;

constexpr SignalStep prolonged_blast{Kind::whistle, 4.0, whistle_pitch};
constexpr SignalStep short_blast{Kind::whistle, 1.0, whistle_pitch};
constexpr SignalStep between_blasts{Kind::gap, 1.0};
// The two prolonged blasts of a vessel that has stopped come about 2 s apart; the pause
// before them keeps them apart from the single blast of one making way.
constexpr SignalStep within_the_pair{Kind::gap, 2.0};
constexpr SignalStep before_the_pair{Kind::gap, 3.0};
// Rung rapidly: five strokes a second on the bell, four on the slower gong.
constexpr SignalStep rapid_bell_stroke{Kind::bell, 0.2, bell_pitch};
constexpr SignalStep rapid_gong_stroke{Kind::gong, 0.25, gong_pitch};
// Separate and distinct strokes, a second apart; the ringing stops a moment before them.
constexpr SignalStep distinct_stroke{Kind::bell, 1.0, bell_pitch};
constexpr SignalStep after_the_ringing{Kind::gap, 0.8};
// The last stroke rings out before the signal ends.
constexpr SignalStep ringing_out{Kind::gap, 1.5};

template <size_t N>
constexpr std::array<SignalStep, N> repeated(SignalStep step) {
    std::array<SignalStep, N> steps{};
    steps.fill(step);
    return steps;
}

template <size_t... N>
constexpr std::array<SignalStep, (N + ...)> joined(const std::array<SignalStep, N>&... parts) {
    std::array<SignalStep, (N + ...)> steps{};
    size_t next = 0;
    ((std::copy(parts.begin(), parts.end(), steps.begin() + next), next += N), ...);
    return steps;
}

constexpr auto bell_rung_rapidly = repeated<25>(rapid_bell_stroke);  // 5 s
constexpr auto gong_rung_rapidly = repeated<20>(rapid_gong_stroke);  // 5 s
constexpr auto three_strokes = repeated<3>(distinct_stroke);

// 1 "Pfeife 1 lang / 2 lang": one prolonged blast making way, two when stopped.
constexpr std::array one_and_two_prolonged = {prolonged_blast, before_the_pair, prolonged_blast,
                                              within_the_pair, prolonged_blast};
// 2 "Pfeife lang-kurz-kurz".
constexpr std::array prolonged_short_short = {prolonged_blast, between_blasts, short_blast,
                                              between_blasts, short_blast};
// 3 "Glocke 5s [+Gong]": at anchor the bell forward, then the gong aft, which only a vessel of
// 100 m or more sounds.
constexpr auto bell_then_gong =
    joined(bell_rung_rapidly, gong_rung_rapidly, std::array{ringing_out});
constexpr auto bell_alone = joined(bell_rung_rapidly, std::array{ringing_out});
// 4 "Glocke (3)+5s+(3) [+Gong]": aground, three strokes before the ringing and after it.
constexpr auto strokes_bell_strokes_then_gong =
    joined(three_strokes, bell_rung_rapidly, std::array{after_the_ringing}, three_strokes,
           gong_rung_rapidly, std::array{ringing_out});
constexpr auto strokes_bell_strokes =
    joined(three_strokes, bell_rung_rapidly, std::array{after_the_ringing}, three_strokes,
           std::array{ringing_out});

}  // namespace

std::span<const SignalStep> fog_signal_steps(int signal_number, VesselLength length) {
    const bool gong = length == VesselLength::of_100_m_or_more;
    switch (signal_number) {
        case 1:
            return one_and_two_prolonged;
        case 2:
            return prolonged_short_short;
        case 3:
            if (gong) return bell_then_gong;
            return bell_alone;
        case 4:
            if (gong) return strokes_bell_strokes_then_gong;
            return strokes_bell_strokes;
        default:
            return {};
    }
}

std::span<const SignalStep> scenario_fog_signal_steps(int scenario) {
    if (scenario < 1 || scenario > scenario_count) return {};
    const ScenarioRow& row = scenario_row(static_cast<float>(scenario));
    // The pictures drawn over the large hull are of vessels of 100 m or more; the small
    // hulls (the fishing and pilot vessels) are shorter.
    const VesselLength length = row.silhouette == silhouette_large ? VesselLength::of_100_m_or_more
                                                                   : VesselLength::under_100_m;
    return fog_signal_steps(static_cast<int>(row.answers.fog_signal), length);
}

void sound_scenario_fog_signal(int scenario) {
    const std::span<const SignalStep> steps = scenario_fog_signal_steps(scenario);
    if (!steps.empty()) screen::play_signal(steps);
}

}  // namespace trainer
