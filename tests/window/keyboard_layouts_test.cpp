// The real keyboard as users have it: keys pressed by position through XTEST under the
// layouts of German, American and French keyboards, with Num Lock and Caps Lock on and off,
// and the key strings the program's back end makes of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/window/harness/trainer_window.h"
#include "tests/window/harness/xtest_keyboard.h"

namespace {

using namespace window_testing;

// The key strings of a row, in hex as the probe echoes them, one after the other.
struct Row {
    std::string what;
    int keycode;
    bool shift, num_lock, caps_lock;
    std::string keys;
};

struct Layout {
    std::string layout, variant;
    std::string top_row, top_row_shifted;  // what the ten keys 1 ... 0 type, in hex
    int keycode_m, keycode_a;              // where m and a are on this layout
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.layout << (layout.variant.empty() ? "" : " " + layout.variant);
}

constexpr int keycodes_j_n_o[] = {44, 57, 32};
// The keypad's 1 ... 9 and 0, and what each is without Num Lock (5 is nothing then).
constexpr int keypad[] = {87, 88, 89, 83, 84, 85, 79, 80, 81, 90};
const char* const keypad_without_num_lock[] = {"004f", "0050", "0051", "004b", "",
                                               "004d", "0047", "0048", "0049", "0052"};
const std::string separator = "003b";  // F1, after every row

std::string hex_pair(const std::string& all, int i) { return all.substr(2 * i, 2); }

std::vector<Row> rows_of(const Layout& l) {
    std::vector<Row> rows;
    for (int i = 0; i < 10; ++i) {
        const std::string key = "top row " + std::to_string((i + 1) % 10);
        rows.push_back({key, keycode::top_row_1 + i, false, false, false, hex_pair(l.top_row, i)});
        rows.push_back({"shift+" + key, keycode::top_row_1 + i, true, false, false,
                        hex_pair(l.top_row_shifted, i)});
        const std::string digit = hex_pair("31323334353637383930", i);
        rows.push_back(
            {"keypad " + key.substr(8) + " num lock", keypad[i], false, true, false, digit});
        rows.push_back({"keypad " + key.substr(8), keypad[i], false, false, false,
                        keypad_without_num_lock[i]});
    }
    const std::pair<char, int> letters[] = {{'j', keycodes_j_n_o[0]},
                                            {'n', keycodes_j_n_o[1]},
                                            {'o', keycodes_j_n_o[2]},
                                            {'m', l.keycode_m},
                                            {'a', l.keycode_a}};
    for (const auto& [letter, code] : letters) {
        char lower[3], upper[3];
        std::snprintf(lower, sizeof lower, "%02x", letter);
        std::snprintf(upper, sizeof upper, "%02x", letter - 'a' + 'A');
        const std::string name(1, letter);
        rows.push_back({name, code, false, false, false, lower});
        rows.push_back({"shift+" + name, code, true, false, false, upper});
        rows.push_back({"caps lock " + name, code, false, false, true, upper});
        rows.push_back({"caps lock shift+" + name, code, true, false, true, lower});
    }
    rows.push_back({"Escape", keycode::escape, false, false, false, "1b"});
    rows.push_back({"caps lock Escape", keycode::escape, false, true, true, "1b"});
    rows.push_back({"F10", keycode::f10, false, false, false, "0044"});
    rows.push_back({"num lock shift+F10", keycode::f10, true, true, false, "0044"});
    return rows;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class KeyboardLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(KeyboardLayout, EveryKeyGivesTheKeyStringItsLayoutPrints) {
    const Layout& layout = GetParam();
    XServer server(800, 600);
    ASSERT_TRUE(server.ok());
    ASSERT_TRUE(set_keyboard_layout(server.display(), layout.layout, layout.variant));
    XTestKeyboard keyboard(server.display());
    ASSERT_TRUE(keyboard.ok()) << "no XTEST extension";
    ASSERT_TRUE(keyboard.set_num_lock(false) && keyboard.set_caps_lock(false));

    const std::vector<Row> rows = rows_of(layout);
    // More keys than will come: the probe is stopped once the last separator is in.
    TrainerWindow probe(server, {KVR_DEVICE_PROBE, "keys", "100000"});
    ASSERT_TRUE(probe.window());
    ASSERT_TRUE(keyboard.focus(*probe.window()));
    // The probe's lines, split at the separators: what each row typed.
    std::vector<std::string> received;
    auto read_rows = [&] {
        received.assign(1, "");
        for (const std::string& line : lines_of(probe.standard_output())) {
            if (line == separator) {
                received.emplace_back();
            } else {
                received.back() += line;
            }
        }
    };
    // Each row's keys are taken in before the locks change for the next: a program that
    // reads its events late would otherwise see them under the next row's locks.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        ASSERT_TRUE(keyboard.set_num_lock(row.num_lock)) << row.what;
        ASSERT_TRUE(keyboard.set_caps_lock(row.caps_lock)) << row.what;
        keyboard.tap(row.keycode, row.shift);
        keyboard.tap(keycode::f1);
        const double until = now_seconds() + 10;
        for (read_rows(); received.size() <= i + 1 && now_seconds() < until; read_rows())
            sleep_seconds(0.005);
        ASSERT_GT(received.size(), i + 1) << "no separator after " << row.what;
    }
    ASSERT_EQ(received.size(), rows.size() + 1) << "a separator too many";
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(received[i], rows[i].keys) << rows[i].what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KeyboardLayout,
    ::testing::Values(Layout{"us", "", "31323334353637383930", "21402324255e262a2829", 58, 38},
                      // The German shifted 3 is the section sign, code page 437 byte 0x15.
                      Layout{"de", "", "31323334353637383930",
                             "212215242526"
                             "2f28293d",
                             58, 38},
                      Layout{"de", "nodeadkeys", "31323334353637383930",
                             "212215242526"
                             "2f28293d",
                             58, 38},
                      // French: the top row types & é " ' ( - è _ ç à, its digits need Shift; a and
                      // m are where q and ; are on the others.
                      Layout{"fr", "",
                             "2682222728"
                             "2d8a5f8785",
                             "31323334353637383930", 47, 24}),
    [](const auto& info) {
        return info.param.layout + (info.param.variant.empty() ? "" : "_" + info.param.variant);
    });

}  // namespace
