/*
 * Checks the text form in which practice progress is kept: writing, strict reading, and merging
 * two copies. A good record comes from write_progress_record() or, for the older layout, is built
 * by hand; with() then spoils one spot, and expect_refused() demands that the reader reject the
 * result and hand back untouched default progress. Reading has three outcomes the tests tell
 * apart: loaded, invalid, and newer for versions the reader does not know.
 */
#include "trainer/progress_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using trainer::ProgressRecord;
using trainer::read_progress_record;
using trainer::ReviewProgress;
using trainer::write_progress_record;
using Status = ProgressRecord::Status;

// Gives the cards varied values that all keep within the reader's limits: boxes 1 to 5, due turns
// up to 168, and changes no later than turn 120. Card 13, for example, gets box 4, due 113,
// changed 13.
ReviewProgress played() {
    ReviewProgress progress;
    progress.turn = 120;
    for (int i = 0; i < trainer::card_count; ++i) {
        progress.cards[i] = {1 + i % 5, 100 + i % 68, i % 121};
    }
    // As far ahead as anything can be due, changed in the turn itself.
    progress.cards[trainer::card_count - 1] = {5, 168, 120};
    return progress;
}

// `good` with its first `from` replaced by `to`.
std::string with(std::string good, const std::string& from, const std::string& to) {
    // Only the first match is replaced, so the carriage return case alters just one line end. If
    // nothing matches, the expectation reports it and replace() then throws, so a case cannot pass
    // unnoticed with an unspoiled text.
    const auto at = good.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return good.replace(at, from.size(), to);
}

TEST(ProgressRecord, ReadsBackWhatItWrote) {
    for (const ReviewProgress& progress : {ReviewProgress{}, played()}) {
        const std::string text = write_progress_record(progress);
        EXPECT_LE(text.size(), trainer::max_progress_record_bytes);
        const ProgressRecord record = read_progress_record(text);
        ASSERT_EQ(record.status, Status::loaded) << text;
        EXPECT_EQ(record.progress, progress);
    }
    EXPECT_TRUE(write_progress_record(ReviewProgress{})
                    .starts_with("kvr-trainer practice 2\nturn 0\n"
                                 "scenario 1 ahead box 1 due 0 changed 0\n"
                                 "scenario 1 starboard box 1 due 0 changed 0\n"));
    // The most a record can hold.
    ReviewProgress longest;
    // Nine digits; a turn of 1000000000, one more, is among the refused cases below.
    longest.turn = 999'999'999;
    for (auto& card : longest.cards) card = {5, longest.turn, longest.turn};
    EXPECT_LE(write_progress_record(longest).size(), trainer::max_progress_record_bytes);
}

// Each bad text refused without a trace in the progress, and `good` cut off anywhere too,
// including just before its last line end.
void expect_refused(const std::string& good,
                    const std::vector<std::pair<const char*, std::string>>& bad) {
    for (const auto& [what, text] : bad) {
        const ProgressRecord record = read_progress_record(text);
        EXPECT_EQ(record.status, Status::invalid) << what;
        EXPECT_EQ(record.progress, ReviewProgress{}) << what;
    }
    // The final line end is what shows the last number to be whole. A record ending in "changed
    // 120" that lost its last two bytes would end in "changed 12", still a turn within range.
    for (size_t length = 0; length < good.size(); ++length) {
        EXPECT_EQ(read_progress_record(good.substr(0, length)).status, Status::invalid) << length;
    }
}

TEST(ProgressRecord, RefusesEverythingItWouldNotHaveWritten) {
    const std::string good = write_progress_record(played());
    // This is card 13 of played(), the second card of scenario 4. The cases below spoil this line,
    // so the assertion stops the test early if the order of cards or the values in played()
    // change.
    const std::string line_of_4 = "scenario 4 starboard box 4 due 113 changed 13\n";
    ASSERT_NE(good.find(line_of_4), std::string::npos);
    // The limits follow from turn 120: due 168 is the furthest allowed, 48 turns ahead, so 169 is
    // refused, as is a change in turn 121. Renaming scenario 5 to 4 keeps the number of lines
    // right but names one card twice and leaves another out. Texts with zero bytes carry an
    // explicit length, and some literals are split so that the next character is not read as part
    // of the escape before it.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"empty", ""},
        {"over 8 KiB", good + std::string(8192, '\n')},
        {"padded to over 8 KiB with a comment", good + "# " + std::string(8192, 'x') + "\n"},
        {"wrong header", with(good, "kvr-trainer practice", "kvr-trainer progress")},
        {"header without version", with(good, "practice 2\n", "practice\n")},
        {"version 0", with(good, "practice 2", "practice 0")},
        {"version with a leading zero", with(good, "practice 2", "practice 02")},
        {"no turn line", with(good, "turn 120\n", "")},
        {"turn not a number", with(good, "turn 120", "turn 12x")},
        {"negative turn", with(good, "turn 120", "turn -120")},
        {"turn with a plus", with(good, "turn 120", "turn +120")},
        {"turn too large", with(good, "turn 120", "turn 1000000000")},
        {"unknown field", good + "streak 4\n"},
        {"unknown word in a line",
         with(good, line_of_4, "scenario 4 starboard kasten 4 due 113 changed 13\n")},
        {"extra word", with(good, line_of_4, "scenario 4 starboard box 4 due 113 changed 13 x\n")},
        {"double blank", with(good, line_of_4, "scenario 4 starboard box 4  due 113 changed 13\n")},
        {"trailing blank",
         with(good, line_of_4, "scenario 4 starboard box 4 due 113 changed 13 \n")},
        {"missing scenario", with(good, line_of_4, "")},
        {"repeated scenario", with(good, line_of_4, line_of_4 + line_of_4)},
        {"repeated instead of another", with(good, "scenario 5 ahead", "scenario 4 ahead")},
        {"a side of another scenario's", with(good, "scenario 5 port", "scenario 4 port")},
        {"unknown side", with(good, line_of_4, "scenario 4 abeam box 4 due 113 changed 13\n")},
        {"side missing", with(good, line_of_4, "scenario 4 box 4 due 113 changed 13\n")},
        {"side in capitals",
         with(good, line_of_4, "scenario 4 Starboard box 4 due 113 changed 13\n")},
        {"a first version's lines", with(good, "practice 2", "practice 1")},
        {"scenario 0", with(good, line_of_4, "scenario 0 starboard box 4 due 113 changed 13\n")},
        {"scenario 19", with(good, line_of_4, "scenario 19 starboard box 4 due 113 changed 13\n")},
        {"box 0", with(good, line_of_4, "scenario 4 starboard box 0 due 113 changed 13\n")},
        {"box 6", with(good, line_of_4, "scenario 4 starboard box 6 due 113 changed 13\n")},
        {"due in the far future",
         with(good, line_of_4, "scenario 4 starboard box 4 due 169 changed 13\n")},
        {"due overflowing",
         with(good, line_of_4, "scenario 4 starboard box 4 due 99999999999 changed 13\n")},
        {"no change named", with(good, line_of_4, "scenario 4 starboard box 4 due 113\n")},
        {"changed after the turn",
         with(good, line_of_4, "scenario 4 starboard box 4 due 113 changed 121\n")},
        {"changed with a leading zero",
         with(good, line_of_4, "scenario 4 starboard box 4 due 113 changed 013\n")},
        {"leading zero", with(good, line_of_4, "scenario 04 starboard box 4 due 113 changed 13\n")},
        {"carriage returns", with(good, "\n", "\r\n")},
        {"blank line", good + "\n"},
        {"binary junk", std::string("\x7f"
                                    "ELF\x02\x01\x01\0\0\0\xff\xfe",
                                    12)},
        {"junk after a good record", good + std::string("\0\x01\x02", 3)},
        {"zero byte inside", with(good, "due 113",
                                  std::string("due 1\0"
                                              "3",
                                              7))},
    };
    expect_refused(good, bad);
}

// The first version kept one line per scenario, for its light picture: its boxes become the
// starboard cards, the other sides start afresh, and the next save writes the new version.
std::string first_version_record() {
    std::string text = "kvr-trainer practice 1\nturn 120\n";
    for (int scenario = 1; scenario <= trainer::scenario_count; ++scenario) {
        // Scenario 4 becomes "scenario 4 box 5 due 154". Scenario 18 is due at 168, exactly 48
        // turns after turn 120 and so just within the limit.
        text += "scenario " + std::to_string(scenario) + " box " +
                std::to_string(1 + scenario % 5) + " due " + std::to_string(150 + scenario) + "\n";
    }
    return text;
}

TEST(ProgressRecord, ReadsTheFirstVersionsBoxesAsTheStarboardCards) {
    const ProgressRecord record = read_progress_record(first_version_record());
    ASSERT_EQ(record.status, Status::loaded);
    EXPECT_EQ(record.progress.turn, 120);
    for (int i = 0; i < trainer::card_count; ++i) {
        const trainer::Card card = trainer::card_at(i);
        // The old lines name no turn of change, so the third field is left at its default here.
        // Cards of the other three sides must equal a card never touched.
        const trainer::CardReview expected =
            card.side == trainer::Side::starboard
                ? trainer::CardReview{1 + card.scenario % 5, 150 + card.scenario}
                : trainer::CardReview{};
        EXPECT_EQ(record.progress.cards[static_cast<size_t>(i)], expected) << i;
    }
    // Saving what was read from the old layout must lose nothing in the new one.
    const ProgressRecord again = read_progress_record(write_progress_record(record.progress));
    ASSERT_EQ(again.status, Status::loaded);
    EXPECT_EQ(again.progress, record.progress);
}

TEST(ProgressRecord, RefusesAFirstVersionRecordItWouldNotHaveWritten) {
    const std::string good = first_version_record();
    const std::string line_of_4 = "scenario 4 box 5 due 154\n";
    ASSERT_NE(good.find(line_of_4), std::string::npos);
    // The last case puts the new header over old lines: the version decides which layout is
    // expected, so lines without a side or a change are refused.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"a side named", with(good, line_of_4, "scenario 4 starboard box 5 due 154\n")},
        {"missing scenario", with(good, line_of_4, "")},
        {"repeated scenario", with(good, line_of_4, line_of_4 + line_of_4)},
        {"scenario 19", with(good, line_of_4, "scenario 19 box 5 due 154\n")},
        {"box 6", with(good, line_of_4, "scenario 4 box 6 due 154\n")},
        {"due in the far future", with(good, line_of_4, "scenario 4 box 5 due 169\n")},
        {"the new version's header", with(good, "practice 1", "practice 2")},
    };
    expect_refused(good, bad);
}

TEST(ProgressRecord, LeavesALaterVersionsRecordAlone) {
    const std::string good = write_progress_record(played());
    // The version is judged before the contents and the size: neither the stray word nor 10000
    // bytes of filler turns the result into invalid, though a version 2 record over 8 KiB is. The
    // progress stays at its default, so the caller must look at the status before saving over such
    // a record.
    for (const std::string& text :
         {with(good, "practice 2", "practice 3"), std::string("kvr-trainer practice 17\nanything"),
          "kvr-trainer practice 3\n" + std::string(10000, 'z')}) {
        const ProgressRecord record = read_progress_record(text);
        EXPECT_EQ(record.status, Status::newer) << text.substr(0, 30);
        EXPECT_EQ(record.progress, ReviewProgress{});
    }
}

// Merging at a save: the turns add up; each card is the one changed last, a card graded here
// since the last save counted from the kept record's turns on.
TEST(ProgressRecord, MergesCardByCardTheLaterChangeWinning) {
    using trainer::Card;
    using trainer::CardReview;
    const Card only_here{3, trainer::Side::starboard};
    const Card only_there{5, trainer::Side::astern};
    const Card both{7, trainer::Side::port};
    const Card neither{9, trainer::Side::ahead};
    // The state both copies started from at the last save. A card changed after its turn 100 was
    // graded since then by the copy that holds it.
    ReviewProgress synced;
    synced.turn = 100;
    synced.of(both) = {2, 104, 98};
    synced.of(neither) = {3, 110, 90};
    ReviewProgress ours = synced;
    ours.turn = 103;  // three turns played here, two of them graded
    ours.of(only_here) = {2, 109, 101};
    ours.of(both) = {1, 106, 103};
    ReviewProgress kept = synced;
    kept.turn = 105;  // five played by the other copy
    kept.of(only_there) = {4, 129, 104};
    kept.of(both) = {3, 117, 105};
    // The other copy played 105 - 100 = 5 turns, so cards graded here move 5 turns on in both due
    // and changed, and the turn becomes 105 + 3 = 108. For the card graded in both, 103 + 5 = 108
    // is later than 105, so this run's box 1 wins with due 106 + 5 = 111. The untouched card is
    // not moved.
    const ReviewProgress merged = trainer::merge_progress(kept, synced, ours);
    EXPECT_EQ(merged.turn, 108);
    EXPECT_EQ(merged.of(only_here), (CardReview{2, 114, 106}));
    EXPECT_EQ(merged.of(only_there), (CardReview{4, 129, 104}));
    EXPECT_EQ(merged.of(both), (CardReview{1, 111, 108}));
    EXPECT_EQ(merged.of(neither), (CardReview{3, 110, 90}));
    // Nothing kept meanwhile: this run's progress as it is.
    EXPECT_EQ(trainer::merge_progress(synced, synced, ours), ours);
    // The merged record reads back.
    EXPECT_EQ(read_progress_record(write_progress_record(merged)).progress, merged);
}

}  // namespace
