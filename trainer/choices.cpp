// The choices of every key wait, built from the same names the screen prints.
#include "trainer/choices.h"

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "screen/screen.h"
#include "trainer/state.h"

namespace trainer {
namespace {

constexpr std::string_view escape_key = "\x1b";
constexpr std::string_view end_meaning = "Ende";
constexpr std::string_view no_day_signal = "kein Tagsignal";

std::string digit(int k) { return std::string(1, static_cast<char>('0' + k)); }

std::string day_signal_name(int k) {
    return k == 0 ? std::string(no_day_signal) : "Tagsignal " + digit(k);
}

std::string item_text(const AnswerItem& item) {
    if (const auto* text = std::get_if<std::string_view>(&item)) return std::string(*text);
    return day_signal_name(static_cast<int>(std::get<float>(item)));
}

// Hands the choices over with the pending judgement, which is told once.
void offer(std::string_view question, std::vector<screen::Choice> keys) {
    screen::Choices choices{std::string(question), std::move(state.judged_answer), std::move(keys)};
    state.judged_answer.clear();
    screen::offer_choices(choices);
}

template <size_t N>
void add_names(std::vector<screen::Choice>& keys, const std::array<std::string, N>& names,
               int first) {
    for (int k = first; k < static_cast<int>(N); ++k) keys.push_back({digit(k), names[k]});
}

}  // namespace

void offer_prompt_choices(Prompt prompt) {
    switch (prompt) {
        case Prompt::continue_bar:
            offer("Weiter?",
                  {{" ", "weiter"}, {std::string(escape_key), std::string(end_meaning)}});
            return;
        case Prompt::next_vessel:
            offer(
                "N\x84"
                "chstes Fahrzeug?",
                {{" ", "anderes Fahrzeug"}, {std::string(escape_key), std::string(end_meaning)}});
            return;
        case Prompt::quit:
            offer("Programm beenden?", {{"j", "ja"}, {"n", "nein"}});
            return;
        case Prompt::silhouette:
            offer("Bilder ohne oder mit Silhouette?",
                  {{"o", "ohne Silhouette"}, {"m", "mit Silhouette"}});
            return;
    }
}

void offer_question_choices(Question question) {
    std::vector<screen::Choice> keys;
    std::string_view asked;
    bool escape_ends = true;
    switch (question) {
        case Question::vessel:
            asked = "Welches Fahrzeug?";
            add_names(keys, state.vessel_names, 0);
            keys.push_back({"a", "anderes Bild"});
            break;
        case Question::state:
            asked = "Welcher Zustand?";
            add_names(keys, state.state_names, 1);
            break;
        case Question::further_possibility:
            asked = "Weitere M\x94glichkeit?";
            add_names(keys, state.state_names, 1);
            escape_ends = false;
            break;
        case Question::day_signal:
        case Question::second_day_signal: {
            const bool second = question == Question::second_day_signal;
            asked = second ? "Und das zweite Tagsignal?" : "Welches Tagsignal?";
            // The shape already given only beeps as the second one.
            for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 0}) {
                if (second && k == static_cast<int>(state.day_answer)) continue;
                keys.push_back({digit(k), day_signal_name(k)});
            }
            escape_ends = !second;
            break;
        }
        case Question::fog_signal:
            asked = "Welches Nebelsignal?";
            add_names(keys, state.fog_signal_names, 1);
            break;
    }
    if (escape_ends) keys.push_back({std::string(escape_key), std::string(end_meaning)});
    offer(asked, std::move(keys));
}

void note_judged(AnswerItem item, bool right) {
    state.judged_answer = (right ? "richtig: " : "falsch: ") + item_text(item);
}

void note_result(std::string_view text) { state.judged_answer = text; }

}  // namespace trainer
