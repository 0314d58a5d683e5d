// The waiting prompts, the silhouette question, the timed pause and the two answer tones.
#include <string_view>

#include "screen/screen.h"
#include "trainer/choices.h"
#include "trainer/fog_signal_sound.h"
#include "trainer/state.h"
#include "trainer/text_lines.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

using screen::LineKind;

constexpr std::string_view escape_key = "\x1b";

void draw_prompt_bar(int inner_colour) {
    screen::draw_line({100, 317}, {540, 337}, 12, LineKind::filled_box);
    screen::draw_line({130, 319}, {510, 335}, inner_colour, LineKind::filled_box);
}

std::string wait_for_key() {
    for (;;) {
        std::string key = screen::poll_key();
        if (!key.empty()) return key;
    }
}

enum class BarText { continue_text, next_vessel_text };

// A waiting prompt is one loop that returns only on the space bar; Escape asks whether to
// quit, and n there brings back the continue bar rather than nesting another prompt.
void waiting_prompt(BarText text) {
    for (;;) {
        draw_prompt_bar(0);
        const Texts::Prompts& p = texts().prompts;
        const int16_t column = text == BarText::continue_text ? 20 : 18;
        print_pieces(24, column,
                     text == BarText::continue_text ? p.continue_bar : p.next_vessel_bar,
                     LineClose::one_blank);
        screen::beep();
        // After the bar's beep, which would end it; the key that goes on ends it too.
        if (program.signal_at_next_vessel != 0 && text == BarText::next_vessel_text) {
            sound_scenario_fog_signal(program.signal_at_next_vessel);
        }
        program.signal_at_next_vessel = 0;
        offer_prompt_choices(text == BarText::continue_text ? Prompt::continue_bar
                                                            : Prompt::next_vessel);
        for (;;) {
            const std::string key = wait_for_key();
            if (key == " ") {
                screen::draw_line({100, 317}, {540, 337}, 0, LineKind::filled_box);
                return;
            }
            if (key == escape_key) break;
        }
        prompt_quit();
        text = BarText::continue_text;
    }
}

}  // namespace

void prompt_continue() { waiting_prompt(BarText::continue_text); }

void prompt_next_vessel() { waiting_prompt(BarText::next_vessel_text); }

// Returns on n; the caller then shows the continue bar.
void prompt_quit() {
    draw_prompt_bar(1);
    screen::beep();
    const Texts::Quit& quit = texts().quit;
    print_pieces(24, 28, quit.bar, LineClose::one_blank);
    offer_prompt_choices(Prompt::quit);
    for (;;) {
        const std::string key = wait_for_key();
        if (key == quit.yes) screen::end_program();
        if (key == quit.no) return;
    }
}

void prompt_silhouette() {
    const Texts& t = texts();
    print_pieces(20, 27, t.prompts.silhouette, LineClose::line_end);
    screen::beep();
    offer_prompt_choices(Prompt::silhouette);
    for (;;) {
        const std::string key = wait_for_key();
        if (key == t.keys.with_silhouette) {
            program.silhouette_mode = SilhouetteMode::with;
            return;
        }
        if (key == t.keys.without_silhouette) {
            program.silhouette_mode = SilhouetteMode::without;
            return;
        }
    }
}

// Measured in hundredths as the clock reports them. A reading below the start means the clock
// passed midnight, so a day is added to keep the pause its requested length.
void pause() {
    constexpr float hundredths_per_day = 8640000.0f;
    const float start = screen::clock_seconds() * 100.0f;
    for (;;) {
        float elapsed = screen::clock_seconds() * 100.0f - start;
        if (elapsed < 0) elapsed += hundredths_per_day;
        if (elapsed >= program.pause_seconds * 100.0f) return;
    }
}

void pause_for(float seconds) {
    program.pause_seconds = seconds;
    pause();
}

void tone_right() { screen::play_tone(900, 2.0f); }

void tone_wrong() { screen::play_tone(165, 8.0f); }

}  // namespace trainer
