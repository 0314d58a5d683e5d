// The practice progress as the text kept on the device: a versioned header, the turn, then one
// line per card. Read strictly: anything this version would not have written is refused; a
// record of the first version, one line per scenario, gives the starboard cards.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "trainer/review_schedule.h"

namespace trainer {

constexpr std::size_t max_progress_record_bytes = 8192;

struct ProgressRecord {
    enum class Status {
        loaded,   // `progress` holds the record
        invalid,  // damaged or not ours: start afresh
        newer     // written by a later version: start afresh, but leave it alone
    };
    Status status = Status::invalid;
    ReviewProgress progress;  // fresh unless loaded
};

ProgressRecord read_progress_record(std::string_view text);
std::string write_progress_record(const ReviewProgress& progress);

// What another copy of the program kept (`kept`) and this run's progress (`ours`) together, as
// this run saves: `synced` is what it last read or kept itself. The turns played here since
// add to the kept record's; each card is the one changed last, so a card graded here since
// wins, and one graded only by the other copy stays as kept.
ReviewProgress merge_progress(const ReviewProgress& kept, const ReviewProgress& synced,
                              const ReviewProgress& ours);

}  // namespace trainer
