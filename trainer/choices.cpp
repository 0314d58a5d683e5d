// The choices of every key wait, built from the same names the screen prints.
#include "trainer/choices.h"

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "screen/screen.h"
#include "trainer/state.h"
#include "trainer/texts.h"

namespace trainer {
namespace {

constexpr std::string_view escape_key = "\x1b";

std::string digit(int k) { return std::string(1, static_cast<char>('0' + k)); }

std::string day_signal_name(int k) {
    const Texts& t = texts();
    return k == 0 ? std::string(t.day_signal.none_right)
                  : std::string(t.choices.day_signal) + digit(k);
}

std::string item_text(const AnswerItem& item) {
    if (const auto* text = std::get_if<std::string_view>(&item)) return std::string(*text);
    return day_signal_name(static_cast<int>(std::get<float>(item)));
}

screen::Choice choice(std::string_view key, std::string_view meaning) {
    return {std::string(key), std::string(meaning)};
}

// Hands the choices over with the pending judgement, which is told once.
void offer(std::string_view question, std::vector<screen::Choice> keys) {
    screen::Choices choices{std::string(question), std::move(program.judged_answer),
                            std::move(keys)};
    program.judged_answer.clear();
    screen::offer_choices(choices);
}

template <size_t N>
void add_names(std::vector<screen::Choice>& keys, const std::array<std::string, N>& names,
               int first) {
    for (int k = first; k < static_cast<int>(N); ++k) keys.push_back({digit(k), names[k]});
}

}  // namespace

void offer_prompt_choices(Prompt prompt) {
    const Texts& t = texts();
    const Texts::Choices& c = t.choices;
    switch (prompt) {
        case Prompt::continue_bar:
            offer(c.title_question, {choice(" ", c.go_on), choice(escape_key, c.end)});
            return;
        case Prompt::next_vessel:
            offer(c.next_vessel_question, {choice(" ", c.next_vessel), choice(escape_key, c.end)});
            return;
        case Prompt::quit:
            offer(c.quit_question, {choice(t.quit.yes, c.yes), choice(t.quit.no, c.no)});
            return;
        case Prompt::silhouette:
            offer(c.silhouette_question, {choice(t.keys.without_silhouette, c.without_silhouette),
                                          choice(t.keys.with_silhouette, c.with_silhouette)});
            return;
    }
}

void offer_question_choices(Question question) {
    const Texts::Choices& c = texts().choices;
    std::vector<screen::Choice> keys;
    std::string_view asked;
    bool escape_ends = true;
    switch (question) {
        case Question::vessel:
            asked = c.vessel_question;
            add_names(keys, program.vessel_names, 0);
            keys.push_back(choice("a", c.new_picture));
            break;
        case Question::state:
            asked = c.state_question;
            add_names(keys, program.state_names, 1);
            break;
        case Question::further_possibility:
            asked = c.further_possibility_question;
            add_names(keys, program.state_names, 1);
            escape_ends = false;
            break;
        case Question::day_signal:
        case Question::second_day_signal: {
            const bool second = question == Question::second_day_signal;
            asked = second ? c.second_day_signal_question : c.day_signal_question;
            // The shape already given only beeps as the second one.
            for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 0}) {
                if (second && k == static_cast<int>(program.day_answer)) continue;
                keys.push_back({digit(k), day_signal_name(k)});
            }
            escape_ends = !second;
            break;
        }
        case Question::fog_signal:
            asked = c.fog_signal_question;
            add_names(keys, program.fog_signal_names, 1);
            break;
    }
    if (escape_ends) keys.push_back(choice(escape_key, c.end));
    offer(asked, std::move(keys));
}

void note_judged(AnswerItem item, bool right) {
    const Texts::Choices& c = texts().choices;
    program.judged_answer = std::string(right ? c.right : c.wrong) + item_text(item);
}

void note_result(std::string_view text) { program.judged_answer = text; }

}  // namespace trainer
