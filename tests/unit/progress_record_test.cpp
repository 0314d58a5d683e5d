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

ReviewProgress played() {
    ReviewProgress progress;
    progress.turn = 120;
    for (int i = 0; i < trainer::scenario_count; ++i) {
        progress.scenarios[i] = {1 + i % 5, 100 + 3 * i};
    }
    progress.scenarios[17] = {5, 168};  // as far ahead as anything can be due
    return progress;
}

// `good` with its first `from` replaced by `to`.
std::string with(std::string good, const std::string& from, const std::string& to) {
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
                    .starts_with("kvr-trainer practice 1\nturn 0\nscenario 1 box 1 due 0\n"));
}

TEST(ProgressRecord, RefusesEverythingItWouldNotHaveWritten) {
    const std::string good = write_progress_record(played());
    const std::string line_of_4 = "scenario 4 box 4 due 109\n";
    ASSERT_NE(good.find(line_of_4), std::string::npos);
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"empty", ""},
        {"over 4 KiB", good + std::string(4096, '\n')},
        {"padded to over 4 KiB with a comment", good + "# " + std::string(4096, 'x') + "\n"},
        {"wrong header", with(good, "kvr-trainer practice", "kvr-trainer progress")},
        {"header without version", with(good, "practice 1\n", "practice\n")},
        {"version 0", with(good, "practice 1", "practice 0")},
        {"version with a leading zero", with(good, "practice 1", "practice 01")},
        {"no turn line", with(good, "turn 120\n", "")},
        {"turn not a number", with(good, "turn 120", "turn 12x")},
        {"negative turn", with(good, "turn 120", "turn -120")},
        {"turn with a plus", with(good, "turn 120", "turn +120")},
        {"turn too large", with(good, "turn 120", "turn 1000000000")},
        {"unknown field", good + "streak 4\n"},
        {"unknown word in a line", with(good, line_of_4, "scenario 4 kasten 4 due 109\n")},
        {"extra word", with(good, line_of_4, "scenario 4 box 4 due 109 x\n")},
        {"double blank", with(good, line_of_4, "scenario 4 box 4  due 109\n")},
        {"trailing blank", with(good, line_of_4, "scenario 4 box 4 due 109 \n")},
        {"missing scenario", with(good, line_of_4, "")},
        {"repeated scenario", with(good, line_of_4, line_of_4 + line_of_4)},
        {"repeated instead of another", with(good, "scenario 5 box", "scenario 4 box")},
        {"scenario 0", with(good, line_of_4, "scenario 0 box 4 due 109\n")},
        {"scenario 19", with(good, line_of_4, "scenario 19 box 4 due 109\n")},
        {"box 0", with(good, line_of_4, "scenario 4 box 0 due 109\n")},
        {"box 6", with(good, line_of_4, "scenario 4 box 6 due 109\n")},
        {"due in the far future", with(good, line_of_4, "scenario 4 box 4 due 169\n")},
        {"due overflowing", with(good, line_of_4, "scenario 4 box 4 due 99999999999\n")},
        {"leading zero", with(good, line_of_4, "scenario 04 box 4 due 109\n")},
        {"carriage returns", with(good, "\n", "\r\n")},
        {"blank line", good + "\n"},
        {"binary junk", std::string("\x7f"
                                    "ELF\x02\x01\x01\0\0\0\xff\xfe",
                                    12)},
        {"junk after a good record", good + std::string("\0\x01\x02", 3)},
        {"zero byte inside", with(good, "due 109",
                                  std::string("due 1\0"
                                              "9",
                                              7))},
    };
    for (const auto& [what, text] : bad) {
        const ProgressRecord record = read_progress_record(text);
        EXPECT_EQ(record.status, Status::invalid) << what;
        EXPECT_EQ(record.progress, ReviewProgress{}) << what;
    }
    // A record cut off anywhere is refused, including just before its last line end.
    for (size_t length = 0; length < good.size(); ++length) {
        EXPECT_EQ(read_progress_record(good.substr(0, length)).status, Status::invalid) << length;
    }
}

TEST(ProgressRecord, LeavesALaterVersionsRecordAlone) {
    const std::string good = write_progress_record(played());
    for (const std::string& text :
         {with(good, "practice 1", "practice 2"), std::string("kvr-trainer practice 17\nanything"),
          "kvr-trainer practice 3\n" + std::string(10000, 'z')}) {
        const ProgressRecord record = read_progress_record(text);
        EXPECT_EQ(record.status, Status::newer) << text.substr(0, 30);
        EXPECT_EQ(record.progress, ReviewProgress{});
    }
}

}  // namespace
