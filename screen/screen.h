// The screen services: one 640x350 16-colour graphics screen with an 80x25 text grid over it,
// the keyboard, the speaker, the clock and the random numbers. All texts and key strings are
// code page 437 byte strings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace screen {

constexpr int screen_width = 640;
constexpr int screen_height = 350;
constexpr int text_columns = 80;
constexpr int text_rows = 25;
constexpr int cell_width = 8;
constexpr int cell_height = 14;

struct Point {
    int16_t x;
    int16_t y;
};

enum class LineKind : int16_t { line = 0, box = 1, filled_box = 2 };

// Colour -1 in a drawing call stands for the foreground attribute.
constexpr int foreground_colour = -1;
constexpr int16_t solid = -1;

// The edition of the program's texts, which the platform asks for at start.
enum class Edition { german, english };
// The code of each edition's language, as the desktop's --lang=en and the page's ?lang=en name
// it; the first is the default. In the order of Edition's values.
struct EditionCode {
    Edition edition;
    std::string_view code;
};
inline constexpr std::array<EditionCode, 2> edition_codes{
    {{Edition::german, "de"}, {Edition::english, "en"}}};
constexpr std::optional<Edition> edition_of_code(std::string_view code) {
    for (const EditionCode& known : edition_codes) {
        if (known.code == code) return known.edition;
    }
    return std::nullopt;
}
// The edition the program was started in.
Edition edition();

// The program's own options, as it declares them to its platform before the platform opens
// anything: the desktop takes each as --NAME and lists it in its --help, the page reads ?NAME
// from its address and offers a switch or a button for it. The platform knows them by this
// table alone and hands on which are set; what they mean is the program's.
// Code page 437, as every text here.
struct OptionWords {
    std::string_view help = {};      // what it does, for the desktop's --help, wrapped there
    std::string_view label = {};     // the page's switch or button
    std::string_view question = {};  // for one that acts once: what the page asks first
    // More about it, a paragraph of its own after the desktop's list of options; or empty.
    std::string_view about = {};
};
struct ProgramOption {
    enum class Kind {
        // Kept on: the page remembers its switch between visits, ?NAME in the address sets it
        // and ?NAME=0 clears it.
        mode,
        // Acts at the next start only: the page offers it as a button beside the switch of
        // `beside`, while that one is on, and the address cannot ask for it.
        once,
    };
    std::string_view name = {};  // 1 to 32 of a-z, 0-9 and '-', starting with a letter
    Kind kind = Kind::mode;
    std::string_view beside = {};                              // for Kind::once
    std::array<OptionWords, edition_codes.size()> words = {};  // by edition, as in edition_codes
};
// Whether the program's option of this name was set at start.
bool option_set(std::string_view name);

// Graphics screen.
void set_graphics_mode(int16_t mode);
void hide_key_line();
void clear_screen();
void set_function_key(int16_t key, std::string_view text);
void set_colour(int foreground);
void set_colour(int foreground, int background);
void draw_line(Point from, Point to, int colour, LineKind kind = LineKind::line,
               int16_t style = solid);
// Starts at the last point.
void draw_line_to(Point to, int colour, LineKind kind = LineKind::line, int16_t style = solid);
void draw_circle(Point centre, float radius, int colour);
void flood_fill(Point start, int fill_colour, int border_colour = foreground_colour);
void set_pixel(Point p, int colour);
void draw_path(std::string_view path);

// Text grid.
void locate(int16_t row, int16_t column);
void print_text(std::string_view text, bool line_end);
// A single-precision value, printed as sign position, digits and one trailing blank.
void print_number(float value, bool line_end);
void print_spaces(int16_t n);
void tab_to_column(int16_t n);

// Keyboard: "" when no key waits, one byte for an ordinary key, or 0 and a scan code.
std::string poll_key();

// What the waiting prompt takes: each key with its meaning as the screen words it, the prompt's
// question in a few words and, after an answer, how it was judged. A back end may offer the
// keys as buttons or read them out; the keys themselves still come through poll_key.
struct Choice {
    std::string key;      // a key string
    std::string meaning;  // code page 437, as all texts
    // What the choice stands for as a drawing, for a back end that shows it: the names of its
    // parts from the top ("ball", "diamond", ...), "+" before a group that stands beside the
    // parts before it; empty for a choice that is words only.
    std::vector<std::string> drawing = {};
    // The key ends the program at once, without asking (Escape at a question).
    bool ends_program = false;
};
struct Choices {
    std::string question;
    std::string result;  // empty, or the answer just given and whether it was right
    std::vector<Choice> keys;
    // Empty, or what the program shows in small print around the question: in practice mode
    // the progress during a turn and the rule after it, whole.
    std::string note = {};
};
// Called once before each key wait.
void offer_choices(const Choices& choices);

// Small named texts the device keeps between runs, a few hundred bytes each. A name is 1 to 32
// of the characters a-z, 0-9, '-' and '_', so that no back end has to quote it.
constexpr std::size_t max_named_text_bytes = 65536;
bool is_text_name(std::string_view name);

// What became of reading or keeping a named text, so that the program can tell the learner.
enum class Keeping : uint8_t {
    done,        // read, kept, moved or removed
    absent,      // nothing is kept under the name
    nowhere,     // the device keeps nothing: it has no place for texts, or may not use it
    unreadable,  // something is kept under the name, but it cannot be read
    too_large,   // what is kept is over max_named_text_bytes long
    not_plain,   // something else than a text stands under the name: left as it is
    full,        // no room left to keep it
    read_only,   // what is kept, or its place, may not be changed
    taken,       // the name to move it to is in use
    failed,      // anything else
};
struct NamedText {
    Keeping how = Keeping::absent;
    std::string text;  // when read (done)
};
NamedText read_named_text(std::string_view name);
// Keeps `text` under `name`, replacing what was kept whole or not at all.
Keeping keep_named_text(std::string_view name, std::string_view text);
// Reads what is kept and keeps what `change` makes of it in one step, which another copy of
// the program keeping the same name does not come between; `change` returning none keeps
// nothing. Answers how the keeping went (done without keeping when `change` returned none).
using NamedTextChange = std::optional<std::string> (*)(const NamedText& kept, void* context);
Keeping update_named_text(std::string_view name, NamedTextChange change, void* context);
// Moves whatever text stands under `name`, readable or not and however large, to `new_name`,
// which it never replaces (then: taken). Something that is not a text is not moved.
Keeping move_named_text(std::string_view name, std::string_view new_name);
Keeping remove_named_text(std::string_view name);
// The names under which texts are kept, in no particular order.
std::vector<std::string> named_text_names();

// Speaker.
void beep();
void play_tone(int16_t frequency, float length);

// One step of a sound signal: a whistle blast of a pitch, a silence, or a stroke on the bell
// or the gong at a pitch, struck at the step's start and ringing on into the steps after it.
struct SignalStep {
    enum class Kind : uint8_t { whistle, gap, bell, gong };
    Kind kind;
    double seconds;
    int frequency = 0;  // hertz, 37 to 32767; unused by a gap
};

// Plays the steps one after another while the program goes on, starting once a sounding tone
// has ended. It ends by itself, or when the program takes its next key (the key stays the
// program's), sounds a tone or a bell, or calls stop_signal; another signal replaces it. Steps
// out of range, or more than a minute in all, are an illegal call.
void play_signal(std::span<const SignalStep> steps);
void stop_signal();

// Clock and random numbers.
float clock_seconds();
void seed_random(double value);
float random_unit();

// The message a service called outside its range ends the program with; the program names
// it in its own language at start.
void set_run_time_error_text(std::string_view text);

// Ends the program with exit code 0: sound stopped, display restored.
[[noreturn]] void end_program();

// Ordinary conversions the trainer relies on.
int16_t to_int16(float value);  // nearest, a half to the even neighbour
int first_code(std::string_view text);
std::string one_char(int code);

}  // namespace screen
