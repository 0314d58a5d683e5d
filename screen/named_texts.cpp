// The named texts a device keeps: the names checked once here for every back end.
#include "screen/core.h"

namespace screen {

bool is_text_name(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    for (const char c : name) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!allowed) return false;
    }
    return true;
}

std::optional<std::string> load_named_text(std::string_view name) {
    if (!is_text_name(name)) return std::nullopt;
    std::optional<std::string> text = core::device().load_named_text(name);
    if (text && text->size() > max_named_text_bytes) return std::nullopt;
    return text;
}

bool save_named_text(std::string_view name, std::string_view text) {
    if (!is_text_name(name) || text.size() > max_named_text_bytes) return false;
    return core::device().save_named_text(name, text);
}

}  // namespace screen
