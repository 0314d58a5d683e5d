/*
 * Picks the card for each practice turn and reschedules it by the answer, all on the
 * ReviewProgress the caller hands in. Cards lie in one flat array, so the loops run over indexes
 * and turn each into a card only to test it against the deck. A turn is begun first and graded
 * second: begin_review_turn advances the turn number, and grade_review_turn counts the next due
 * turn from that same number. The box counts are computed afresh from the array, so no separate
 * tally has to be kept in step.
 */
#include "trainer/review_schedule.h"

#include <algorithm>
#include <vector>

namespace trainer {

// Relies on the values of Side running in the order of all_sides. Scenario 3 from starboard gives
// (3 - 1) * 4 + 1 = 9.
int index_of(Card card) {
    return (card.scenario - 1) * sides_per_scenario + static_cast<int>(card.side);
}

// The inverse of index_of for 0 to card_count - 1: index 9 gives 9 / 4 + 1 = scenario 3 and 9 % 4
// = 1, starboard.
Card card_at(int index) {
    return {index / sides_per_scenario + 1,
            all_sides[static_cast<size_t>(index % sides_per_scenario)]};
}

// The light pictures' deck is the starboard card of each scenario, 18 of the 72 cards; both decks
// share the same progress entries.
bool in_deck(Card card, Deck deck) {
    return deck == Deck::all_sides || card.side == Side::starboard;
}

Card begin_review_turn(ReviewProgress& progress, Deck deck, int previous, float random_unit) {
    // Advanced before anything is compared, so that a card due in turn 5 already counts as due
    // when turn 5 begins.
    ++progress.turn;
    const auto& all = progress.cards;
    const auto is_due = [&](int index) { return all[index].due_turn <= progress.turn; };
    // Leaving out the whole scenario, not just the last card, keeps its other sides from following
    // at once. Scenarios start at 1, so a previous of 0 leaves out nothing.
    const auto playable = [&](int index) {
        const Card card = card_at(index);
        return in_deck(card, deck) && card.scenario != previous;
    };
    // A first pass settles whether any playable card is due, because the choice below must know it
    // from its first card on. If none is, cards that are not yet due compete too, so a turn always
    // gets a card.
    bool any_due = false;
    for (int i = 0; i < card_count; ++i) {
        if (playable(i) && is_due(i)) any_due = true;
    }
    // The candidates that tie for first place: lowest box, then earliest due.
    std::vector<int> best;
    // One pass keeps the best cards so far. All entries of the list share one box and one due
    // turn, so comparing with the front is enough. With box 2, due 5 in the list, a card in box 1,
    // due 9 clears it and takes its place, a second one in box 1, due 9 joins, and one in box 1,
    // due 10 is skipped.
    for (int i = 0; i < card_count; ++i) {
        if (!playable(i) || (any_due && !is_due(i))) continue;
        if (!best.empty()) {
            const CardReview& b = all[best.front()];
            const CardReview& c = all[i];
            if (c.box > b.box || (c.box == b.box && c.due_turn > b.due_turn)) continue;
            if (c.box < b.box || c.due_turn < b.due_turn) best.clear();
        }
        best.push_back(i);
    }
    // Values outside 0 to below 1 become 0, and so does NaN, which fails both comparisons.
    const float unit = random_unit >= 0 && random_unit < 1 ? random_unit : 0;
    // Three candidates and 0.5 give 1.5, cut to index 1; the minimum holds the index within the
    // list. Subtracting 1 from the size needs a list that is not empty: even with the previous
    // scenario left out, 17 others have a card in either deck.
    const auto drawn =
        std::min(static_cast<size_t>(unit * static_cast<float>(best.size())), best.size() - 1);
    return card_at(best[drawn]);
}

// Must follow begin_review_turn for the same turn, since both the due turn and the change mark are
// taken from progress.turn. A card known in turn 10 in box 2 moves to box 3 and is due in turn 10
// + 12 = 22; missed, it goes to box 1 and is due in turn 13. In box 5 a known card stays there and
// comes back after 48 turns.
void grade_review_turn(ReviewProgress& progress, Card card, bool known) {
    CardReview& review = progress.of(card);
    review.box = known ? std::min(review.box + 1, review_box_count) : 1;
    // Uses the new box, so the box has to be set first. Boxes count from 1 and the intervals from
    // 0, hence the 1 taken off.
    review.due_turn = progress.turn + review_intervals[static_cast<size_t>(review.box) - 1];
    review.changed = progress.turn;
}

std::array<int, review_box_count> box_counts(const ReviewProgress& progress, Deck deck) {
    std::array<int, review_box_count> counts{};
    for (int i = 0; i < card_count; ++i) {
        // A box outside 1 to review_box_count would index past the array, so progress from
        // elsewhere must keep that range. The counts add up to the size of the deck, 18 or 72.
        if (in_deck(card_at(i), deck)) ++counts[progress.cards[static_cast<size_t>(i)].box - 1];
    }
    return counts;
}

}  // namespace trainer
