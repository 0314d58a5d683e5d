/*
 * Checks which card comes next and how an answer moves it between boxes. Each turn is a pair of
 * calls: begin_review_turn() advances the turn and picks a card, then grade_review_turn() sets
 * that card's box and due turn, counted from the turn just begun. The tests pass in the random
 * draw themselves, so every run is repeatable. Some play whole sequences of turns, others set up
 * the progress by hand and look at a single pick or grade.
 */
#include "trainer/review_schedule.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <vector>

namespace {

using trainer::Deck;
using trainer::grade_review_turn;
using trainer::ReviewProgress;
using trainer::scenario_count;

// The card of a light picture.
trainer::Card picture(int scenario) { return {scenario, trainer::Side::starboard}; }

// The light pictures' schedule, by scenario.
int begin_review_turn(ReviewProgress& progress, int previous, float unit) {
    // Fixes the deck so that the tests can work with bare scenario numbers. A previous of 0
    // matches no scenario and so excludes none.
    const trainer::Card card =
        trainer::begin_review_turn(progress, Deck::light_pictures, previous, unit);
    EXPECT_EQ(card.side, trainer::Side::starboard);
    return card.scenario;
}

// Random units spread over the whole range, turn by turn.
float unit_of_turn(int turn) { return static_cast<float>((turn * 7919) % 1000) / 1000.0f; }

TEST(ReviewSchedule, ShowsEveryScenarioOnceBeforeAnyComesBack) {
    for (const float unit : {0.0f, 0.5f, 0.999f}) {
        ReviewProgress progress;
        std::set<int> shown;
        int previous = 0;
        for (int turn = 1; turn <= scenario_count; ++turn) {
            previous = begin_review_turn(progress, previous, unit);
            shown.insert(previous);
            // Every third answer is a miss, which makes that card due again three turns later.
            // Even so, it must wait until all unseen ones have been shown.
            grade_review_turn(progress, picture(previous), turn % 3 != 0);
        }
        EXPECT_EQ(shown.size(), static_cast<size_t>(scenario_count)) << "unit " << unit;
        EXPECT_EQ(progress.turn, scenario_count);
    }
}

// Seen from every side, each scenario and side is a card of its own: all 72 come once before
// any comes back, and never two turns running of one scenario.
TEST(ReviewSchedule, EverySideIsACardOfItsOwn) {
    for (const float unit : {0.0f, 0.5f, 0.999f}) {
        ReviewProgress progress;
        std::set<int> shown;
        int previous = 0;
        for (int turn = 1; turn <= trainer::card_count; ++turn) {
            const trainer::Card card =
                trainer::begin_review_turn(progress, Deck::all_sides, previous, unit);
            EXPECT_NE(card.scenario, previous) << "turn " << turn;
            previous = card.scenario;
            shown.insert(trainer::index_of(card));
            grade_review_turn(progress, card, turn % 3 != 0);
        }
        EXPECT_EQ(shown.size(), static_cast<size_t>(trainer::card_count)) << "unit " << unit;
        const auto counts = trainer::box_counts(progress, Deck::all_sides);
        EXPECT_EQ(counts[0] + counts[1], trainer::card_count);
        // Each card was graded once: the misses at turns 3, 6 and so on to 72 leave 24 cards in
        // box 1, and the 48 known ones moved to box 2.
        EXPECT_EQ(counts[0], trainer::card_count / 3);
        // The light pictures' deck counts their cards alone.
        const auto pictures = trainer::box_counts(progress, Deck::light_pictures);
        EXPECT_EQ(pictures[0] + pictures[1], scenario_count);
    }
    for (int i = 0; i < trainer::card_count; ++i) {
        EXPECT_EQ(trainer::index_of(trainer::card_at(i)), i);
    }
}

TEST(ReviewSchedule, KnownClimbsABoxAndMissedGoesBackToTheFirst) {
    struct Case {
        int box_before;
        bool known;
        int box_after;
        int due_in;
    };
    // The wait belongs to the box the card lands in: 3, 6, 12, 24 and 48 turns for boxes 1 to 5. A
    // known card from box 2 lands in box 3 and is due at 40 + 12 = 52; its old due turn of 12
    // plays no part. Box 5 has nothing above it, so a known card stays there.
    const Case cases[] = {{1, true, 2, 6},  {2, true, 3, 12}, {3, true, 4, 24}, {4, true, 5, 48},
                          {5, true, 5, 48}, {1, false, 1, 3}, {5, false, 1, 3}};
    for (const Case& c : cases) {
        ReviewProgress progress;
        progress.turn = 40;
        progress.of(picture(7)) = {c.box_before, 12};
        grade_review_turn(progress, picture(7), c.known);
        EXPECT_EQ(progress.of(picture(7)).box, c.box_after) << c.box_before << " " << c.known;
        EXPECT_EQ(progress.of(picture(7)).due_turn, 40 + c.due_in)
            << c.box_before << " " << c.known;
    }
}

// Every scenario in box 3, not due before turn 100, unless a case says otherwise.
ReviewProgress settled_at_turn(int turn) {
    ReviewProgress progress;
    // One turn short, because begin_review_turn() adds one before it picks.
    progress.turn = turn - 1;
    for (auto& review : progress.cards) review = {3, 100};
    return progress;
}

TEST(ReviewSchedule, PicksTheDueScenarioOfTheLowestBox) {
    struct Case {
        const char* what;
        std::map<int, trainer::CardReview> changed;
        int previous;
        int expected;
    };
    // A card is due once its due turn is reached, so at turn 50 the first case has scenario 5 due
    // and scenario 9, at 51, not yet; box 4 then wins over box 1. The order is due first, then
    // lower box, then earlier due turn, with the previous scenario left out throughout.
    const std::vector<Case> cases = {
        {"due beats a lower box not yet due", {{5, {4, 50}}, {9, {1, 51}}}, 0, 5},
        {"lowest box among the due", {{5, {4, 10}}, {9, {2, 49}}}, 0, 9},
        {"same box: earliest due", {{5, {2, 30}}, {9, {2, 20}}}, 0, 9},
        {"never the previous one twice", {{5, {1, 10}}, {9, {2, 20}}}, 5, 9},
        {"none due: the lowest box", {{12, {2, 90}}, {14, {2, 80}}, {3, {1, 99}}}, 0, 3},
        {"none due: same box, earliest due", {{12, {2, 90}}, {14, {2, 80}}}, 0, 14},
        {"only the previous is due: the best of the rest", {{5, {1, 10}}, {9, {2, 70}}}, 5, 9},
    };
    for (const Case& c : cases) {
        // Draws from both ends of the range must give the same pick, as chance may only settle
        // full ties.
        for (const float unit : {0.0f, 0.999f}) {
            ReviewProgress progress = settled_at_turn(50);
            for (const auto& [scenario, review] : c.changed)
                progress.of(picture(scenario)) = review;
            EXPECT_EQ(begin_review_turn(progress, c.previous, unit), c.expected) << c.what;
            EXPECT_EQ(progress.turn, 50);
        }
    }
}

TEST(ReviewSchedule, BreaksFullTiesByTheRandomDraw) {
    std::set<int> picked;
    for (int i = 0; i < 18; ++i) {
        ReviewProgress progress = settled_at_turn(100);
        // All 18 scenarios are in box 3 and due at turn 100, so eighteen evenly spaced draws must
        // each reach a different one.
        picked.insert(begin_review_turn(progress, 0, static_cast<float>(i) / 18.0f));
    }
    EXPECT_EQ(picked.size(), 18u);
    // Out-of-range draws still pick one of the candidates.
    for (const float unit : {-1.0f, 1.0f, 7.5f, std::numeric_limits<float>::quiet_NaN()}) {
        // NaN has no defined conversion to an integer, so the draw has to be brought into range
        // before it can serve as an index.
        ReviewProgress progress = settled_at_turn(100);
        const int scenario = begin_review_turn(progress, 0, unit);
        EXPECT_GE(scenario, 1);
        EXPECT_LE(scenario, scenario_count);
    }
}

// A learner who always misses scenarios 4 and 17 and knows all others: once every scenario has
// been seen, the two come back within four turns of every miss and the known ones rarely.
TEST(ReviewSchedule, MissedScenariosComeBackSoonAndKnownOnesRarely) {
    ReviewProgress progress;
    std::map<int, std::vector<int>> turns_of;
    int previous = 0;
    int all_seen_at = 0;
    for (int turn = 1; turn <= 200; ++turn) {
        previous = begin_review_turn(progress, previous, unit_of_turn(turn));
        turns_of[previous].push_back(turn);
        if (!all_seen_at && turns_of.size() == static_cast<size_t>(scenario_count)) {
            all_seen_at = turn;
        }
        grade_review_turn(progress, picture(previous), previous != 4 && previous != 17);
    }
    ASSERT_EQ(all_seen_at, scenario_count);
    for (const int missed : {4, 17}) {
        const auto& turns = turns_of[missed];
        for (size_t i = 0; i < turns.size(); ++i) {
            if (turns[i] < all_seen_at) continue;
            // The last showing has no successor, so 201, the first turn not played, takes its
            // place: a last showing at turn 197 passes, one at 196 fails.
            const int next = i + 1 < turns.size() ? turns[i + 1] : 201;
            EXPECT_LE(next - turns[i], 4) << "scenario " << missed << " after turn " << turns[i];
        }
    }
    for (const auto& [scenario, turns] : turns_of) {
        if (scenario == 4 || scenario == 17) continue;
        int in_last_24 = 0;
        // Adds one for each showing in turns 177 to 200.
        for (const int turn : turns) in_last_24 += turn > 200 - 24;
        EXPECT_LE(in_last_24, 1) << "scenario " << scenario;
    }
    const auto counts = trainer::box_counts(progress, Deck::light_pictures);
    // Only the two missed scenarios remain in box 1; the other sixteen have been known the four
    // times it takes to reach box 5.
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[4], 16);
}

}  // namespace
