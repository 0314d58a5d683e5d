#include "trainer/practice.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "screen/screen.h"
#include "trainer/all_sides.h"
#include "trainer/choices.h"
#include "trainer/few_sort.h"
#include "trainer/progress_record.h"
#include "trainer/state.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

using screen::Keeping;

constexpr std::string_view progress_name = "practice";
// Where a record goes that this run cannot use, and one that a reset starts over from: each
// under a name of its own, the stem and a number, the newest few kept.
constexpr std::string_view unusable_stem = "practice-unreadable";
constexpr std::string_view reset_stem = "practice-reset";
constexpr int copies_kept = 3;

constexpr int16_t line_row = 14;
constexpr int16_t line_column = 40;
constexpr int16_t line_cells = screen::text_columns - line_column + 1;
constexpr int notice_colour = 14;

struct PracticeRun {
    ReviewProgress progress;
    Deck deck = Deck::light_pictures;
    int previous = 0;  // the scenario of the turn before
    // False where this run must keep nothing: a record of a later version, something that is
    // not a text where the record belongs, or an unusable record that could not be kept aside.
    bool saving = true;
    // A record of this run's stands there, loaded or saved: one gone at a save was removed.
    bool stored = false;
    // The progress as this run last read or kept it: what it played since is its own.
    ReviewProgress synced;
    // Another copy of the program keeps the same record, which this run was told once.
    bool other_copy_told = false;
    // Started over on request: the old record is kept aside at the first save.
    bool reset_pending = false;
    // The way keeping failed that was last told, told again only once it changes.
    Keeping failure = Keeping::done;
    // What the next progress line says instead, for one turn.
    std::string_view notice;
    // A kept progress was loaded, and the first progress line is still to say so.
    bool found = false;
};

// A card counts as known from this box on: right at the first key the last two times it came.
constexpr int known_from_box = 3;

PracticeRun run;

const Texts::Practice::Notices& notices() { return texts().practice.notices; }

// The number of a copy's name (stem, '-', digits), or 0.
int copy_number(std::string_view name, std::string_view stem) {
    if (!name.starts_with(stem) || name.size() <= stem.size() + 1 || name[stem.size()] != '-' ||
        name.size() > stem.size() + 10) {
        return 0;
    }
    int number = 0;
    for (const char c : name.substr(stem.size() + 1)) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Moves what stands under the record's name to a copy of its own, never over another, and
// removes the oldest copies of the stem beyond the newest few.
Keeping keep_aside(std::string_view stem) {
    std::vector<int> numbers;
    for (const std::string& name : screen::named_text_names()) {
        if (const int number = copy_number(name, stem)) numbers.push_back(number);
    }
    sort_few(numbers.begin(), numbers.end());
    int next = numbers.empty() ? 1 : numbers.back() + 1;
    Keeping moved = Keeping::taken;
    // Another copy of the program may take the same number at the same time.
    for (int tries = 0; tries < 5 && moved == Keeping::taken; ++tries, ++next) {
        moved =
            screen::move_named_text(progress_name, std::string(stem) + "-" + std::to_string(next));
    }
    if (moved != Keeping::done) return moved;
    numbers.push_back(next - 1);
    for (size_t i = 0; i + copies_kept < numbers.size(); ++i) {
        screen::remove_named_text(std::string(stem) + "-" + std::to_string(numbers[i]));
    }
    return Keeping::done;
}

// A failure to keep the progress, told once until keeping works again or fails otherwise.
void tell_failure(Keeping how) {
    if (how == run.failure) return;
    run.failure = how;
    const auto& n = notices();
    switch (how) {
        case Keeping::done:
        case Keeping::absent:
            return;
        case Keeping::full:
            run.notice = n.full;
            return;
        case Keeping::read_only:
            run.notice = n.read_only;
            return;
        case Keeping::nowhere:
            run.notice = n.nowhere;
            return;
        case Keeping::not_plain:
            run.notice = n.not_usable;
            return;
        default:
            run.notice = n.failed;
            return;
    }
}

// An unusable record: kept aside, or where that fails, nothing kept in this run rather than
// the record replaced.
void keep_unusable_aside(Keeping how) {
    if (keep_aside(unusable_stem) == Keeping::done) {
        run.notice =
            how == Keeping::too_large ? notices().too_large_kept : notices().unreadable_kept;
    } else {
        run.saving = false;
        run.notice = notices().unreadable_not_kept;
    }
}

void stop_saving(std::string_view notice) {
    run.saving = false;
    run.notice = notice;
}

// What a save finds where the record belongs, and what it keeps there.
struct SaveStep {
    enum class Found { ours, gone, unusable, newer, not_usable } found = Found::ours;
    Keeping unusable = Keeping::unreadable;
    ReviewProgress kept;  // this run's progress merged with what was found
    bool changed_elsewhere = false;
};

std::optional<std::string> change_record(const screen::NamedText& kept, void* context) {
    SaveStep& step = *static_cast<SaveStep*>(context);
    switch (kept.how) {
        case Keeping::absent:
            if (run.stored) {
                step.found = SaveStep::Found::gone;
                return std::nullopt;
            }
            break;
        case Keeping::done:
            switch (const ProgressRecord record = read_progress_record(kept.text); record.status) {
                case ProgressRecord::Status::loaded:
                    // Another copy may have practised since: its answers stay, with this one's.
                    step.changed_elsewhere = record.progress != run.synced;
                    step.kept = merge_progress(record.progress, run.synced, run.progress);
                    return write_progress_record(step.kept);
                case ProgressRecord::Status::invalid:
                    step.found = SaveStep::Found::unusable;
                    return std::nullopt;
                case ProgressRecord::Status::newer:
                    step.found = SaveStep::Found::newer;
                    return std::nullopt;
            }
            break;
        case Keeping::unreadable:
        case Keeping::too_large:
            step.found = SaveStep::Found::unusable;
            step.unusable = kept.how;
            return std::nullopt;
        case Keeping::not_plain:
            step.found = SaveStep::Found::not_usable;
            return std::nullopt;
        default:
            break;  // the keeping says what failed
    }
    step.kept = run.progress;
    return write_progress_record(step.kept);
}

void save_progress() {
    if (!run.saving) return;
    if (run.reset_pending) {
        run.reset_pending = false;
        switch (const Keeping moved = keep_aside(reset_stem)) {
            case Keeping::done:
                run.notice = notices().reset_kept;
                break;
            case Keeping::absent:
                break;
            case Keeping::not_plain:
                stop_saving(notices().not_usable);
                return;
            default:
                // Without its copy the old record is not replaced.
                run.reset_pending = true;
                tell_failure(moved);
                return;
        }
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        SaveStep step;
        const Keeping kept = screen::update_named_text(progress_name, change_record, &step);
        switch (step.found) {
            case SaveStep::Found::ours:
                if (kept == Keeping::done) {
                    run.progress = step.kept;
                    run.synced = step.kept;
                    run.stored = true;
                    run.failure = Keeping::done;
                    if (step.changed_elsewhere && !run.other_copy_told) {
                        run.other_copy_told = true;
                        run.notice = notices().other_copy;
                    }
                } else {
                    tell_failure(kept);
                }
                return;
            case SaveStep::Found::gone:
                // Removed while this run practised, on purpose: it is not written back.
                run.progress = ReviewProgress{};
                run.synced = run.progress;
                run.stored = false;
                run.notice = notices().deleted;
                return;
            case SaveStep::Found::newer:
                stop_saving(notices().newer_not_kept);
                return;
            case SaveStep::Found::not_usable:
                stop_saving(notices().not_usable);
                return;
            case SaveStep::Found::unusable:
                // Spoiled since: kept aside, then this run's progress written once more.
                keep_unusable_aside(step.unusable);
                if (!run.saving) return;
                break;
        }
    }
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

// The record as this run finds it at start.
void load_progress() {
    const screen::NamedText kept = screen::read_named_text(progress_name);
    switch (kept.how) {
        case Keeping::absent:
            return;
        case Keeping::done: {
            const ProgressRecord record = read_progress_record(kept.text);
            switch (record.status) {
                case ProgressRecord::Status::loaded:
                    run.progress = record.progress;
                    run.synced = record.progress;
                    run.stored = true;
                    run.found = true;
                    return;
                case ProgressRecord::Status::invalid:
                    keep_unusable_aside(Keeping::unreadable);
                    return;
                case ProgressRecord::Status::newer:
                    stop_saving(notices().newer_not_kept);
                    return;
            }
            return;
        }
        case Keeping::unreadable:
        case Keeping::too_large:
            keep_unusable_aside(kept.how);
            return;
        case Keeping::not_plain:
            stop_saving(notices().not_usable);
            return;
        default:
            tell_failure(kept.how);
            return;
    }
}

// Start-up: the kept progress, or a fresh one.
void start_practice(bool afresh) {
    run = PracticeRun{};
    run.deck = seen_from_every_side() ? Deck::all_sides : Deck::light_pictures;
    if (afresh) {
        // Nothing changes before the first save, which keeps the old record aside.
        run.reset_pending = true;
    } else {
        load_progress();
    }
}

// "7/18 known": the cards known of all the deck's.
std::string known_share(const BoxCounts& counts) {
    int cards = 0, known = 0;
    for (size_t box = 0; box < counts.size(); ++box) {
        cards += counts[box];
        if (static_cast<int>(box) + 1 >= known_from_box) known += counts[box];
    }
    return std::to_string(known) + "/" + std::to_string(cards) + " " +
           std::string(texts().practice.known);
}

}  // namespace

std::string progress_line(const BoxCounts& counts) {
    std::string line = known_share(counts) + " ";
    for (size_t box = 0; box < counts.size(); ++box) {
        line += " " + std::to_string(box + 1) + ":" + std::to_string(counts[box]);
    }
    return line;
}

std::string progress_found_line(const BoxCounts& counts) {
    return std::string(texts().practice.progress_found) + known_share(counts);
}

namespace {

// The progress line, on a row the questions leave empty, or for one turn what became of the
// kept progress.
void show_practice_progress() {
    const bool found = run.found;
    run.found = false;
    const BoxCounts counts = box_counts(run.progress, run.deck);
    const std::string progress = progress_line(counts);
    note_line(progress);
    if (!run.notice.empty()) {
        show_line(run.notice, notice_colour);
        note_result(run.notice);
        run.notice = {};
        return;
    }
    if (found) {
        // Told on the strip too, as the notices are.
        const std::string line = progress_found_line(counts);
        show_line(line, 7);
        note_result(line);
        return;
    }
    show_line(progress, 7);
}

// After the last answer of a turn: grades the scenario, keeps the progress, names the rule on
// the progress line's row and has the next-vessel bar sound the scenario's fog signal.
void finish_practice_turn() {
    const int scenario = static_cast<int>(program.current_scenario);
    grade_review_turn(run.progress, {scenario, program.current_side}, !program.missed_in_turn);
    save_progress();
    std::string line, whole;
    if (seen_from_every_side()) {
        // What the side shows; the choices tell it at length.
        const auto side = static_cast<size_t>(program.current_side);
        line = texts().sides.rules[side];
        whole = line;
        note_more(texts().sides.rules_at_length[side]);
    } else {
        // The rule, and the lights it asks for where the row has room for both.
        const Texts::Practice& t = texts().practice;
        line = t.rules[static_cast<size_t>(scenario)];
        whole = line + ": " + std::string(t.lights[static_cast<size_t>(scenario)]);
        if (whole.size() <= static_cast<size_t>(line_cells)) line = whole;
    }
    show_line(line, 11);
    // Told whole beside the picture, where there is room.
    note_line(whole);
    program.signal_at_next_vessel = scenario;
}

}  // namespace

void choose_practice(Mode& mode) {
    mode.start = [] { start_practice(false); };
    mode.pick = pick_from_schedule;
    mode.new_picture_at_once = true;
    mode.shows_right_answer = true;
    mode.turn_shown = show_practice_progress;
    // A turn left with the key a: nothing graded, the turn counted.
    mode.turn_skipped = save_progress;
    mode.turn_answered = finish_practice_turn;
}

void choose_practice_afresh(Mode& mode) {
    choose_practice(mode);
    mode.start = [] { start_practice(true); };
}

}  // namespace trainer
