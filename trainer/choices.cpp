// The choices of every key wait, built from the same names the screen prints.
#include "trainer/choices.h"

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "screen/screen.h"
#include "trainer/day_signal_shapes.h"
#include "trainer/state.h"
#include "trainer/texts.h"

namespace trainer {
namespace {

// The same one-character string that read_answer_key compares a polled key with.
constexpr std::string_view escape_key = "\x1b";

// 0 has to be caught here, because shape_words looks up entry k - 1 and has none for it.
std::string day_signal_name(int k) {
    return k == 0 ? std::string(texts().day_signal.none_right) : shape_words(k);
}

// An item is either a text or a number, and a number is read as a day signal, 0 included.
std::string item_text(const AnswerItem& item) {
    if (const auto* text = std::get_if<std::string_view>(&item)) return std::string(*text);
    return day_signal_name(static_cast<int>(std::get<float>(item)));
}

screen::Choice choice(std::string_view key, std::string_view meaning) {
    return {std::string(key), std::string(meaning)};
}

// Hands the choices over with the pending judgement, which is told once.
void offer(std::string_view question, std::vector<screen::Choice> keys) {
    // The judgement is moved out, while the noted line stays in program and is told again at the
    // next offer.
    screen::Choices choices{std::string(question), std::move(program.judged_answer),
                            std::move(keys), program.noted_line};
    // A moved-from string has no guaranteed content, and note_more tests for empty, so it is
    // cleared explicitly.
    program.judged_answer.clear();
    screen::offer_choices(choices);
}

}  // namespace

// Space and Escape are fixed here; the quit and silhouette keys come from the texts.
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
    const QuestionRow& row = question_row(question);
    const Texts::Choices& c = texts().choices;
    std::vector<screen::Choice> keys;
    const auto add = [&](char key) {
        const auto k = static_cast<float>(key - '0');
        // Leaves out an answer already given: if the field that not_again points to holds 2, key 2
        // is not offered.
        if (row.not_again && k == program.*row.not_again) return;
        const AnswerItem item = row.item_of(k);
        // A shape is drawn beside its key, as the panel draws it.
        std::vector<std::string> drawing;
        // Text items give a null pointer here, and 0 has no drawing to look up, so both keep an
        // empty list.
        if (const float* shape = std::get_if<float>(&item); shape && *shape > 0) {
            drawing = shape_part_names(static_cast<int>(*shape));
        }
        keys.push_back({std::string(1, key), item_text(item), std::move(drawing)});
    };
    // With keys 0 to 8 and this flag, the loop offers 1 to 8 and 0 follows; otherwise the keys run
    // straight from lowest to highest.
    const bool zero_last = row.none_offered_last && row.lowest == '0';
    for (char key = zero_last ? '1' : row.lowest; key <= row.highest; ++key) add(key);
    if (zero_last) add('0');
    if (row.takes_a) keys.push_back(choice("a", c.new_picture));
    if (row.escape_ends) {
        keys.push_back(choice(escape_key, c.end));
        keys.back().ends_program = true;
    }
    // asked is a pointer to a member of the choices' texts, so each row selects its own wording.
    offer(c.*row.asked, std::move(keys));
}

// Overwrites whatever was pending. No separator is put in, so the right and wrong texts must bring
// their own spacing.
void note_judged(AnswerItem item, bool right) {
    const Texts::Choices& c = texts().choices;
    program.judged_answer = std::string(right ? c.right : c.wrong) + item_text(item);
}

// Appends with a comma, so it must follow note_judged; mark_answer keeps that order by judging
// before it counts the wrong answer.
void note_shown_answer(std::string_view text) {
    program.judged_answer += ", ";
    program.judged_answer += text;
}

void note_result(std::string_view text) { program.judged_answer = text; }

// The space goes in only after existing text, so a note on its own does not begin with a blank.
void note_more(std::string_view text) {
    if (!program.judged_answer.empty()) program.judged_answer += " ";
    program.judged_answer += text;
}

void note_line(std::string_view text) { program.noted_line = text; }

}  // namespace trainer
