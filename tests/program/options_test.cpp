// The program's options as its platforms read them: names that a command line and a page's
// address take as they are, and words for every edition.
#include "trainer/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using screen::ProgramOption;

bool usable_name(std::string_view name) {
    if (name.empty() || name.size() > 32 || !(name[0] >= 'a' && name[0] <= 'z')) return false;
    return std::ranges::all_of(
        name, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

TEST(ProgramOptions, EachHasAUsableNameAndItsWordsInEveryEdition) {
    const auto options = trainer::program_options();
    ASSERT_FALSE(options.empty());
    std::set<std::string_view> names;
    for (const ProgramOption& option : options) {
        SCOPED_TRACE(std::string(option.name));
        EXPECT_TRUE(usable_name(option.name));
        EXPECT_TRUE(names.insert(option.name).second) << "twice";
        // The platform's own options keep their names.
        for (const char* own : {"window", "lang", "help", "version"}) EXPECT_NE(option.name, own);
        const bool once = option.kind == ProgramOption::Kind::once;
        for (const screen::OptionWords& words : option.words) {
            EXPECT_FALSE(words.help.empty());
            EXPECT_FALSE(words.label.empty());
            EXPECT_EQ(words.question.empty(), !once) << "a question only before acting once";
        }
        if (once) {
            // Offered beside a switch declared before it.
            const auto beside = std::ranges::find(options, option.beside, &ProgramOption::name);
            ASSERT_NE(beside, options.end());
            EXPECT_LT(beside, options.begin() + (&option - options.data()));
            EXPECT_EQ(beside->kind, ProgramOption::Kind::mode);
        } else {
            EXPECT_TRUE(option.beside.empty());
        }
    }
}

}  // namespace
