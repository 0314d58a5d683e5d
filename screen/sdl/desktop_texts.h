// What the desktop program itself says, in the edition's language: its window title, its
// answers to --help and to a command line it does not understand, and the lines that say why
// it cannot start. UTF-8, as the terminal and the window manager take it.
#pragma once

#include <string_view>

#include "screen/screen.h"

namespace screen::sdl {

struct DesktopTexts {
    std::string_view window_title;
    // The answer to --help: the head, a line or more for each option, the foot. Head and foot
    // end every line in a line end; an option's words are wrapped to the terminal's width.
    std::string_view usage_head;
    std::string_view window_help;
    std::string_view lang_help;
    std::string_view help_help;
    std::string_view version_help;
    std::string_view usage_foot;
    std::string_view unknown_option;
    std::string_view unexpected_argument;
    std::string_view open_quote;
    std::string_view close_quote;
    std::string_view options_named_by;  // between the argument and the quoted "kvr-trainer --help"
    std::string_view no_window;
    std::string_view no_display;
    std::string_view no_display_found;
    std::string_view display_lost;  // a whole line
    // Why a kept text cannot be used, and what follows: "kvr-trainer: PATH: WHY; NOTHING_KEPT".
    std::string_view not_a_plain_file;
    std::string_view larger_than_expected;
    std::string_view nothing_kept;
};

const DesktopTexts& desktop_texts(Edition edition);

}  // namespace screen::sdl
