#include "trainer/review_schedule.h"

#include <algorithm>
#include <vector>

namespace trainer {

int begin_review_turn(ReviewProgress& progress, int previous, float random_unit) {
    ++progress.turn;
    const auto& all = progress.scenarios;
    const auto is_due = [&](int index) { return all[index].due_turn <= progress.turn; };
    bool any_due = false;
    for (int i = 0; i < scenario_count; ++i) {
        if (i + 1 != previous && is_due(i)) any_due = true;
    }
    // The candidates that tie for first place: lowest box, then earliest due.
    std::vector<int> best;
    for (int i = 0; i < scenario_count; ++i) {
        if (i + 1 == previous || (any_due && !is_due(i))) continue;
        if (!best.empty()) {
            const ScenarioReview& b = all[best.front()];
            const ScenarioReview& c = all[i];
            if (c.box > b.box || (c.box == b.box && c.due_turn > b.due_turn)) continue;
            if (c.box < b.box || c.due_turn < b.due_turn) best.clear();
        }
        best.push_back(i);
    }
    const float unit = random_unit >= 0 && random_unit < 1 ? random_unit : 0;
    const auto drawn =
        std::min(static_cast<size_t>(unit * static_cast<float>(best.size())), best.size() - 1);
    return best[drawn] + 1;
}

void grade_review_turn(ReviewProgress& progress, int scenario, bool known) {
    ScenarioReview& review = progress.scenarios[static_cast<size_t>(scenario) - 1];
    review.box = known ? std::min(review.box + 1, review_box_count) : 1;
    review.due_turn = progress.turn + review_intervals[static_cast<size_t>(review.box) - 1];
}

std::array<int, review_box_count> box_counts(const ReviewProgress& progress) {
    std::array<int, review_box_count> counts{};
    for (const ScenarioReview& review : progress.scenarios) ++counts[review.box - 1];
    return counts;
}

}  // namespace trainer
