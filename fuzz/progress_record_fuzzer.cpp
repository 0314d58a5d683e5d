// Arbitrary bytes as a stored practice record. Reading never crashes or hangs; what it accepts
// is a progress the scheduler can use as it is, and it reads back the same once written, also
// merged with another copy's turn.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "trainer/progress_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using trainer::ProgressRecord;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ProgressRecord record = trainer::read_progress_record(text);
    if (record.status != ProgressRecord::Status::loaded) {
        if (!(record.progress == trainer::ReviewProgress{})) std::abort();
        return 0;
    }
    const trainer::ReviewProgress& progress = record.progress;
    for (const trainer::CardReview& review : progress.cards) {
        if (review.box < 1 || review.box > trainer::review_box_count) std::abort();
        if (review.due_turn < 0 ||
            review.due_turn > progress.turn + trainer::review_intervals.back())
            std::abort();
        if (review.changed < 0 || review.changed > progress.turn) std::abort();
    }
    const ProgressRecord again =
        trainer::read_progress_record(trainer::write_progress_record(progress));
    if (again.status != ProgressRecord::Status::loaded || !(again.progress == progress)) {
        std::abort();
    }
    // Another copy's turns merged into it make a record that reads back as merged.
    trainer::ReviewProgress other = progress;
    ++other.turn;
    trainer::grade_review_turn(
        other, trainer::card_at(static_cast<int>(size % trainer::card_count)), size % 2 == 0);
    const trainer::ReviewProgress merged =
        trainer::merge_progress(progress, trainer::ReviewProgress{}, other);
    const ProgressRecord kept =
        trainer::read_progress_record(trainer::write_progress_record(merged));
    if (kept.status != ProgressRecord::Status::loaded || !(kept.progress == merged)) std::abort();
    for (const trainer::Deck deck : {trainer::Deck::light_pictures, trainer::Deck::all_sides}) {
        trainer::ReviewProgress played = progress;
        int previous = 0;
        for (int turn = 0; turn < 3; ++turn) {
            const trainer::Card card = trainer::begin_review_turn(played, deck, previous, 0.5f);
            if (card.scenario < 1 || card.scenario > trainer::scenario_count) std::abort();
            if (card.scenario == previous || !trainer::in_deck(card, deck)) std::abort();
            previous = card.scenario;
            trainer::grade_review_turn(played, card, turn != 1);
        }
    }
    return 0;
}
