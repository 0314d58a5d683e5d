#include "trainer/progress_record.h"

#include <array>
#include <charconv>
#include <optional>

namespace trainer {
namespace {

constexpr std::string_view header = "kvr-trainer practice ";
constexpr int record_version = 1;
// Far more turns than any learner plays, and small enough that a due turn never overflows.
constexpr int max_turn = 999'999'999;

// A whole number as this version writes it: digits only, no leading zero, nine at most.
std::optional<int> whole_number(std::string_view token) {
    if (token.empty() || token.size() > 9) return std::nullopt;
    if (token.size() > 1 && token.front() == '0') return std::nullopt;
    for (const char c : token) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc{} || end != token.data() + token.size()) return std::nullopt;
    return value;
}

// Splits off the text up to `separator`; false when there is none.
bool take_until(std::string_view& text, char separator, std::string_view& taken) {
    const auto at = text.find(separator);
    if (at == std::string_view::npos) return false;
    taken = text.substr(0, at);
    text.remove_prefix(at + 1);
    return true;
}

// The words of a line, which are separated by single blanks.
template <std::size_t n>
bool words_of(std::string_view line, std::array<std::string_view, n>& words) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (!take_until(line, ' ', words[i])) return false;
    }
    words[n - 1] = line;
    return line.find(' ') == std::string_view::npos;
}

// The version a header line names, if it is one.
std::optional<int> header_version(std::string_view line) {
    if (!line.starts_with(header)) return std::nullopt;
    return whole_number(line.substr(header.size()));
}

bool read_lines(std::string_view text, ReviewProgress& progress) {
    std::string_view line;
    if (!take_until(text, '\n', line) || header_version(line) != record_version) return false;

    std::array<std::string_view, 2> turn_words;
    if (!take_until(text, '\n', line) || !words_of(line, turn_words)) return false;
    const auto turn = whole_number(turn_words[1]);
    if (turn_words[0] != "turn" || !turn || *turn > max_turn) return false;
    progress.turn = *turn;

    std::array<bool, scenario_count> seen{};
    int lines = 0;
    while (take_until(text, '\n', line)) {
        std::array<std::string_view, 6> words;
        if (!words_of(line, words)) return false;
        if (words[0] != "scenario" || words[2] != "box" || words[4] != "due") return false;
        const auto scenario = whole_number(words[1]);
        const auto box = whole_number(words[3]);
        const auto due = whole_number(words[5]);
        if (!scenario || *scenario < 1 || *scenario > scenario_count) return false;
        if (!box || *box < 1 || *box > review_box_count) return false;
        // Nothing is ever due later than the longest interval ahead.
        if (!due || *due > progress.turn + review_intervals.back()) return false;
        if (seen[*scenario - 1]) return false;
        seen[*scenario - 1] = true;
        progress.scenarios[*scenario - 1] = {*box, *due};
        ++lines;
    }
    // What is left did not end in a line end: a cut-off record.
    return text.empty() && lines == scenario_count;
}

}  // namespace

ProgressRecord read_progress_record(std::string_view text) {
    ProgressRecord record;
    const std::string_view first_line = text.substr(0, text.find('\n'));
    if (const auto version = header_version(first_line); version && *version > record_version) {
        record.status = ProgressRecord::Status::newer;
        return record;
    }
    ReviewProgress progress;
    if (text.size() <= max_progress_record_bytes && read_lines(text, progress)) {
        record.status = ProgressRecord::Status::loaded;
        record.progress = progress;
    }
    return record;
}

std::string write_progress_record(const ReviewProgress& progress) {
    std::string text = std::string(header) + std::to_string(record_version) + "\n";
    text += "turn " + std::to_string(progress.turn) + "\n";
    for (int i = 0; i < scenario_count; ++i) {
        const ScenarioReview& review = progress.scenarios[static_cast<std::size_t>(i)];
        text += "scenario " + std::to_string(i + 1) + " box " + std::to_string(review.box) +
                " due " + std::to_string(review.due_turn) + "\n";
    }
    return text;
}

}  // namespace trainer
