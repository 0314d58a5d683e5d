#include "trainer/options.h"

#include <vector>

#include "trainer/all_sides.h"
#include "trainer/modes.h"
#include "trainer/practice.h"
#include "trainer/texts.h"

namespace trainer {
namespace {

using Kind = screen::ProgramOption::Kind;

struct OptionRow {
    std::string_view name;
    Kind kind;
    std::string_view beside;  // for Kind::once: the switch it is offered beside
    screen::OptionWords Texts::Options::*words;
    void (*choose)(Mode& mode);  // what it does when set
};

// Practice with a fresh record implies practice, so it comes second and has the last word.
constexpr OptionRow option_rows[] = {
    {"practice", Kind::mode, {}, &Texts::Options::practice, choose_practice},
    {"reset-progress", Kind::once, "practice", &Texts::Options::reset_progress,
     choose_practice_afresh},
    {"all-sides", Kind::mode, {}, &Texts::Options::all_sides, choose_every_side},
};

Mode chosen;

std::vector<screen::ProgramOption> make_table() {
    std::vector<screen::ProgramOption> table;
    for (const OptionRow& row : option_rows) {
        screen::ProgramOption option{.name = row.name, .kind = row.kind, .beside = row.beside};
        for (const screen::EditionCode& known : screen::edition_codes) {
            option.words[static_cast<size_t>(known.edition)] =
                texts_of(known.edition).options.*row.words;
        }
        table.push_back(option);
    }
    return table;
}

}  // namespace

std::span<const screen::ProgramOption> program_options() {
    static const std::vector<screen::ProgramOption> table = make_table();
    return table;
}

const Mode& mode() { return chosen; }

void choose_mode() {
    chosen = Mode{};
    for (const OptionRow& row : option_rows) {
        if (screen::option_set(row.name)) row.choose(chosen);
    }
}

}  // namespace trainer
