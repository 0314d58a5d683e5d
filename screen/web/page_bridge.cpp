#include "screen/web/page_bridge.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "screen/cp437.h"
#include "screen/picture_geometry.h"
#include "screen/web/web_keys.h"

// The JavaScript side, in page_bridge.js.
extern "C" {
void kvr_page_open(char* name, int name_size);
void kvr_page_present(const uint32_t* pixels, int width, int height, int first, int end);
void kvr_page_wait(int ms);
double kvr_page_seconds_of_day();
char* kvr_page_read_named_text(const char* name, int largest, int* how);
int kvr_page_keep_named_text(const char* name, const char* text);
int kvr_page_move_named_text(const char* name, const char* new_name);
int kvr_page_remove_named_text(const char* name);
char* kvr_page_named_text_names();
int kvr_page_edition_is(const char* code);
char* kvr_page_take_options(const char* json);
void kvr_page_offer_choices(const char* json);
void kvr_page_show_end(const char* message);
}

namespace screen::web::page {

namespace {

// Where the page puts the name of a key for kvr_key_down.
constexpr size_t key_name_size = 64;
char key_name[key_name_size];

// A UTF-8 text as a JSON string.
void append_json_string(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += ch;
        }
    }
    out += '"';
}

// The lines of a text the page made with the module's malloc, which this frees; none for null.
std::vector<std::string> lines_of(char* listed) {
    std::vector<std::string> lines;
    if (!listed) return lines;
    std::string_view rest = listed;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    std::free(listed);
    return lines;
}

// The program's options as the page offers them, in the words of the edition:
// [{name, kind: "mode" | "once", beside, label, question}].
std::string options_json(std::span<const ProgramOption> options, Edition edition) {
    std::string json = "[";
    for (const ProgramOption& option : options) {
        const OptionWords& words = option.words[static_cast<size_t>(edition)];
        if (json.size() > 1) json += ',';
        json += "{\"name\":";
        append_json_string(json, option.name);
        json += ",\"kind\":";
        append_json_string(json, option.kind == ProgramOption::Kind::once ? "once" : "mode");
        json += ",\"beside\":";
        append_json_string(json, option.beside);
        json += ",\"label\":";
        append_json_string(json, cp437_to_utf8(words.label));
        json += ",\"question\":";
        append_json_string(json, cp437_to_utf8(words.question));
        json += '}';
    }
    return json + "]";
}

}  // namespace

void open() { kvr_page_open(key_name, static_cast<int>(key_name_size)); }

void present(const uint32_t* pixels, int width, int height, int first, int end) {
    kvr_page_present(pixels, width, height, first, end);
}

void wait_for_key(int ms) { kvr_page_wait(ms); }

double seconds_of_day() { return kvr_page_seconds_of_day(); }

NamedText read_named_text(std::string_view name) {
    int how = 0;
    char* text = kvr_page_read_named_text(std::string(name).c_str(),
                                          static_cast<int>(max_named_text_bytes), &how);
    if (!text) return {static_cast<Keeping>(how), {}};
    NamedText kept{Keeping::done, text};
    std::free(text);
    return kept;
}

Keeping keep_named_text(std::string_view name, std::string_view text) {
    // A zero byte would end the text early in the page: such a text is not kept at all.
    if (text.find('\0') != std::string_view::npos) return Keeping::failed;
    return static_cast<Keeping>(
        kvr_page_keep_named_text(std::string(name).c_str(), std::string(text).c_str()));
}

Keeping move_named_text(std::string_view name, std::string_view new_name) {
    return static_cast<Keeping>(
        kvr_page_move_named_text(std::string(name).c_str(), std::string(new_name).c_str()));
}

Keeping remove_named_text(std::string_view name) {
    return static_cast<Keeping>(kvr_page_remove_named_text(std::string(name).c_str()));
}

std::vector<std::string> named_text_names() { return lines_of(kvr_page_named_text_names()); }

StartOptions start_options(std::span<const ProgramOption> program_options) {
    StartOptions options;
    for (const EditionCode& known : edition_codes) {
        if (kvr_page_edition_is(std::string(known.code).c_str())) options.edition = known.edition;
    }
    const std::string json = options_json(program_options, options.edition);
    // Only what the program declared, each once.
    for (const std::string& name : lines_of(kvr_page_take_options(json.c_str()))) {
        const bool declared =
            std::any_of(program_options.begin(), program_options.end(),
                        [&name](const ProgramOption& o) { return o.name == name; });
        if (declared &&
            std::find(options.set.begin(), options.set.end(), name) == options.set.end()) {
            options.set.push_back(name);
        }
    }
    return options;
}

void offer_choices(const Choices& choices) {
    std::string json = "{\"question\":";
    append_json_string(json, cp437_to_utf8(choices.question));
    json += ",\"result\":";
    append_json_string(json, cp437_to_utf8(choices.result));
    json += ",\"note\":";
    append_json_string(json, cp437_to_utf8(choices.note));
    json += ",\"keys\":[";
    for (size_t i = 0; i < choices.keys.size(); ++i) {
        if (i > 0) json += ',';
        json += "{\"key\":";
        // The name of the key event that gives the key: the page presses it for a tapped choice.
        append_json_string(json, event_name_of_key(choices.keys[i].key));
        json += ",\"meaning\":";
        append_json_string(json, cp437_to_utf8(choices.keys[i].meaning));
        json += ",\"drawing\":[";
        const std::vector<std::string>& parts = choices.keys[i].drawing;
        for (size_t p = 0; p < parts.size(); ++p) {
            if (p > 0) json += ',';
            append_json_string(json, parts[p]);
        }
        json += "],\"ends\":";
        json += choices.keys[i].ends_program ? "true" : "false";
        json += '}';
    }
    json += "]}";
    kvr_page_offer_choices(json.c_str());
}

void show_end(std::string_view message) { kvr_page_show_end(cp437_to_utf8(message).c_str()); }

}  // namespace screen::web::page

extern "C" EMSCRIPTEN_KEEPALIVE int kvr_key_down(int repeat) {
    using namespace screen::web::page;
    return key_from_page(key_name, repeat != 0) ? 1 : 0;
}

// The largest canvas, in pixels, that every browser draws (the tightest, a phone's WebKit,
// draws 4096 x 4096): beyond it a canvas stays blank or costs gigabytes. A factor of 8, 5120 x
// 2800, is what it allows; outputs larger than that get the rest from the browser's smoothing.
constexpr long long largest_canvas_pixels = 4096LL * 4096;

// Where the page shows the picture in an output of the given size (device pixels): the 4:3
// box (x, y, width, height) and the whole factor it enlarges by first, as the desktop does,
// and no more than the largest canvas allows.
extern "C" EMSCRIPTEN_KEEPALIVE const int* kvr_picture_layout(int width, int height) {
    static int layout[5];
    const screen::Box box = screen::picture_box(width, height);
    layout[0] = box.x;
    layout[1] = box.y;
    layout[2] = box.w;
    layout[3] = box.h;
    layout[4] =
        screen::factor_within_pixels(screen::enlarge_factor(width, height), largest_canvas_pixels);
    return layout;
}
