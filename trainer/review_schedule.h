// Practice scheduling, counted in turns: five boxes, each with its own review interval. What the
// learner knows climbs a box and comes back ever more rarely; a miss drops it to the first box.
// What is learnt is a card: one scenario seen from one side. The light pictures, seen from
// starboard, are the starboard cards; seen from every side, each scenario has four.
#pragma once

#include <array>

#include "trainer/catalogue.h"
#include "trainer/sides.h"

namespace trainer {

constexpr int review_box_count = 5;
// Turns until a card is due again after it entered the box (index 0: box 1).
constexpr std::array<int, review_box_count> review_intervals{3, 6, 12, 24, 48};

struct Card {
    int scenario = 1;  // 1 to scenario_count
    Side side = Side::starboard;
    bool operator==(const Card&) const = default;
};
constexpr int sides_per_scenario = static_cast<int>(all_sides.size());
constexpr int card_count = scenario_count * sides_per_scenario;
// Scenario by scenario, the sides in the order of all_sides.
int index_of(Card card);
Card card_at(int index);

// The cards a practice plays: the light pictures' or those of every side.
enum class Deck { light_pictures, all_sides };
bool in_deck(Card card, Deck deck);

struct CardReview {
    int box = 1;       // 1 to review_box_count
    int due_turn = 0;  // due in every turn from this one on
    int changed = 0;   // the turn it was last graded in; 0: never
    bool operator==(const CardReview&) const = default;
};

struct ReviewProgress {
    int turn = 0;                                // the turn being played; 0 before the first
    std::array<CardReview, card_count> cards{};  // by index_of
    CardReview& of(Card card) { return cards[static_cast<std::size_t>(index_of(card))]; }
    const CardReview& of(Card card) const {
        return cards[static_cast<std::size_t>(index_of(card))];
    }
    bool operator==(const ReviewProgress&) const = default;
};

// Starts the next turn and picks its card from the deck: the due card with the lowest box,
// ties to the earliest due and then to `random_unit` (0 to below 1); when none is due, the
// lowest box the same way. Never a card of the scenario `previous` (0: none) again.
Card begin_review_turn(ReviewProgress& progress, Deck deck, int previous, float random_unit);

// Grades the card of the turn being played: known climbs a box, not known goes back to box 1;
// either way it is due again after its box's interval, and counts as changed in this turn.
void grade_review_turn(ReviewProgress& progress, Card card, bool known);

// How many cards of the deck each box holds (index 0: box 1).
std::array<int, review_box_count> box_counts(const ReviewProgress& progress, Deck deck);

}  // namespace trainer
