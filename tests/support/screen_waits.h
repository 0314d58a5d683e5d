// Which key wait the program is in, told from the screen alone, as a user would tell it: one
// table of the texts that show each wait, read from the framebuffer or from a window's
// picture.
#pragma once

#include <string_view>
#include <vector>

#include "screen/screen.h"
#include "tests/support/cells.h"

namespace testing_support {

enum class Wait {
    unknown,
    continue_bar,
    next_vessel,
    quit,
    silhouette,
    side,
    vessel,
    state,
    further,
    day,
    second_day,
    fog,
};

// A text on screen: where it starts and in which colour it stands.
struct ScreenText {
    int row;
    int column;
    std::string_view text;
    int colour;
};

// A wait shows when every text of one of its signs does: its prompt as it is first asked, its
// retry text after a wrong answer, (the day signal after a wrong 0) a shortened prompt, or, in
// practice after the second wrong answer, the right answer where the retry text stood.
enum class SignKind { prompt, retry, shortened_prompt, answer_shown };

struct WaitSign {
    Wait wait;
    SignKind kind;
    std::vector<ScreenText> texts;
};

// The edition whose words the screen readers look for: German, unless a test reads an English
// run for as long as it holds a ReadingEdition.
screen::Edition reading_edition();
class ReadingEdition {
public:
    explicit ReadingEdition(screen::Edition edition);
    ~ReadingEdition();
    ReadingEdition(const ReadingEdition&) = delete;
    ReadingEdition& operator=(const ReadingEdition&) = delete;

private:
    screen::Edition before_;
};

// In the order they are tried: the prompt line first, since its bars cover whatever a
// question left there.
const std::vector<WaitSign>& wait_signs();

// The other texts that tell a user where a turn stands, and the keys the prompts take.
struct ScreenWords {
    ScreenText repeats;  // the list starts afresh
    std::vector<ScreenText> other_picture_hint;
    ScreenText no_day_signal_right;
    std::vector<ScreenText> no_day_signal_wrong;
    char yes, no, with_silhouette, without_silhouette;
};
const ScreenWords& screen_words();

bool shows_all(const ScreenView& screen, const std::vector<ScreenText>& texts);

// The wait whose prompt or retry text the screen shows. After a repeated first shape the
// second day-signal wait shows no text at all, so a caller that saw that wait last keeps it.
Wait wait_on_screen(const ScreenView& screen = framebuffer());

// The screen shows the wait's prompt as it is first asked.
bool shows_prompt(const ScreenView& screen, Wait wait);
// The text a question shows after a wrong answer.
const ScreenText& retry_text(Wait wait);

// Escape at these waits ends the program at once.
bool escape_ends(Wait wait);
bool is_question(Wait wait);
const char* wait_name(Wait wait);

}  // namespace testing_support
