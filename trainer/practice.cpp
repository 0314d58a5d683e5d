#include "trainer/practice.h"

#include <optional>
#include <string>

#include "screen/screen.h"
#include "trainer/progress_record.h"
#include "trainer/state.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

constexpr std::string_view progress_name = "practice";
// Where an unusable record goes before the first save replaces it.
constexpr std::string_view set_aside_name = "practice-unreadable";

constexpr int16_t line_row = 14;
constexpr int16_t line_column = 40;
constexpr int16_t line_cells = screen::text_columns - line_column + 1;

struct PracticeRun {
    ReviewProgress progress;
    Deck deck = Deck::light_pictures;
    int previous = 0;  // the scenario of the turn before
    // False for a record of a later version, which this one must not replace.
    bool saving = true;
    // An unusable record, still to be kept aside.
    std::optional<std::string> unusable;
};

PracticeRun run;

void save_progress() {
    if (!run.saving) return;
    if (run.unusable) {
        // Without a copy aside the damaged record is not replaced.
        if (!screen::save_named_text(set_aside_name, *run.unusable)) return;
        run.unusable.reset();
    }
    screen::save_named_text(progress_name, write_progress_record(run.progress));
}

int pick_from_schedule() {
    screen::seed_random(screen::clock_seconds());
    const Card card =
        begin_review_turn(run.progress, run.deck, run.previous, screen::random_unit());
    run.previous = card.scenario;
    program.current_side = card.side;
    return card.scenario;
}

void show_line(std::string_view text, int colour) {
    screen::locate(line_row, line_column);
    screen::print_spaces(line_cells);
    screen::locate(line_row, line_column);
    screen::set_colour(colour);
    screen::print_text(text.substr(0, static_cast<size_t>(line_cells)), false);
}

}  // namespace

void start_practice() {
    run = PracticeRun{};
    run.deck = program.all_sides ? Deck::all_sides : Deck::light_pictures;
    if (screen::start_options().reset_progress) {
        save_progress();
    } else if (const auto text = screen::load_named_text(progress_name)) {
        const ProgressRecord record = read_progress_record(*text);
        switch (record.status) {
            case ProgressRecord::Status::loaded:
                run.progress = record.progress;
                break;
            case ProgressRecord::Status::invalid:
                run.unusable = *text;
                break;
            case ProgressRecord::Status::newer:
                run.saving = false;
                break;
        }
    }
    use_scenario_picker(pick_from_schedule);
}

void show_practice_progress() {
    std::string line(texts().practice.progress);
    const auto counts = box_counts(run.progress, run.deck);
    for (size_t box = 0; box < counts.size(); ++box) {
        line += " " + std::to_string(box + 1) + ":" + std::to_string(counts[box]);
    }
    show_line(line, 7);
}

void finish_practice_turn() {
    const int scenario = static_cast<int>(program.current_scenario);
    grade_review_turn(run.progress, {scenario, program.current_side}, !program.missed_in_turn);
    save_progress();
    const Texts::Practice& t = texts().practice;
    std::string line(t.rules[static_cast<size_t>(scenario)]);
    const std::string_view lights = t.lights[static_cast<size_t>(scenario)];
    if (line.size() + 2 + lights.size() <= static_cast<size_t>(line_cells)) {
        line += ": " + std::string(lights);
    }
    show_line(line, 11);
    program.signal_at_next_vessel = scenario;
}

void skip_practice_turn() { save_progress(); }

}  // namespace trainer
