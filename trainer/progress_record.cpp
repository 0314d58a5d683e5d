#include "trainer/progress_record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace trainer {
namespace {

constexpr std::string_view header = "kvr-trainer practice ";
// Version 1 kept one card per scenario, the light picture's, without naming its side.
constexpr int first_version = 1;
constexpr int record_version = 2;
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

constexpr std::array<std::string_view, sides_per_scenario> side_words{"ahead", "starboard",
                                                                      "astern", "port"};

std::optional<Side> side_named(std::string_view word) {
    for (size_t i = 0; i < side_words.size(); ++i) {
        if (word == side_words[i]) return all_sides[i];
    }
    return std::nullopt;
}

// A card's line: "scenario S SIDE box B due D changed C", or in version 1 "scenario S box B
// due D" for the starboard card, never changed as far as a merge can tell. False for anything
// else.
bool read_card(std::string_view line, int version, const ReviewProgress& progress, Card& card,
               CardReview& review) {
    std::array<std::string_view, 9> words;
    std::string_view side = side_words[static_cast<size_t>(Side::starboard)];
    if (version == first_version) {
        std::array<std::string_view, 6> six;
        if (!words_of(line, six)) return false;
        words = {six[0], six[1], side, six[2], six[3], six[4], six[5], "changed", "0"};
    } else if (!words_of(line, words)) {
        return false;
    }
    if (words[0] != "scenario" || words[3] != "box" || words[5] != "due" || words[7] != "changed") {
        return false;
    }
    const auto scenario = whole_number(words[1]);
    const auto named_side = side_named(words[2]);
    const auto box = whole_number(words[4]);
    const auto due = whole_number(words[6]);
    const auto changed = whole_number(words[8]);
    if (!scenario || *scenario < 1 || *scenario > scenario_count || !named_side) return false;
    if (!box || *box < 1 || *box > review_box_count) return false;
    // Nothing is ever due later than the longest interval ahead, nor changed after this turn.
    if (!due || *due > progress.turn + review_intervals.back()) return false;
    if (!changed || *changed > progress.turn) return false;
    card = {*scenario, *named_side};
    review = {*box, *due, *changed};
    return true;
}

bool read_lines(std::string_view text, ReviewProgress& progress) {
    std::string_view line;
    if (!take_until(text, '\n', line)) return false;
    const auto version = header_version(line);
    if (version != first_version && version != record_version) return false;

    std::array<std::string_view, 2> turn_words;
    if (!take_until(text, '\n', line) || !words_of(line, turn_words)) return false;
    const auto turn = whole_number(turn_words[1]);
    if (turn_words[0] != "turn" || !turn || *turn > max_turn) return false;
    progress.turn = *turn;

    std::array<bool, card_count> seen{};
    int lines = 0;
    while (take_until(text, '\n', line)) {
        Card card;
        CardReview review;
        if (!read_card(line, *version, progress, card, review)) return false;
        const auto index = static_cast<size_t>(index_of(card));
        if (seen[index]) return false;
        seen[index] = true;
        progress.cards[index] = review;
        ++lines;
    }
    // What is left did not end in a line end: a cut-off record.
    return text.empty() && lines == (*version == first_version ? scenario_count : card_count);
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
    for (int i = 0; i < card_count; ++i) {
        const Card card = card_at(i);
        const CardReview& review = progress.cards[static_cast<std::size_t>(i)];
        text += "scenario " + std::to_string(card.scenario) + " " +
                std::string(side_words[static_cast<size_t>(card.side)]) + " box " +
                std::to_string(review.box) + " due " + std::to_string(review.due_turn) +
                " changed " + std::to_string(review.changed) + "\n";
    }
    return text;
}

ReviewProgress merge_progress(const ReviewProgress& kept, const ReviewProgress& synced,
                              const ReviewProgress& ours) {
    ReviewProgress merged = kept;
    const int played_here = std::max(0, ours.turn - synced.turn);
    merged.turn = std::min(kept.turn + played_here, max_turn);
    // This run's turns, counted from where the kept record's turns end.
    const int shift = merged.turn - ours.turn;
    for (size_t i = 0; i < merged.cards.size(); ++i) {
        if (ours.cards[i] == synced.cards[i]) continue;
        CardReview mine = ours.cards[i];
        mine.due_turn = std::max(0, mine.due_turn + shift);
        mine.changed = std::max(0, mine.changed + shift);
        // The later change wins; one made here since the last save, counted so, always does.
        if (mine.changed >= kept.cards[i].changed) merged.cards[i] = mine;
    }
    return merged;
}

}  // namespace trainer
