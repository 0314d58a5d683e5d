// The named texts a device keeps: the names and sizes checked once here for every back end.
#include "screen/core.h"

namespace screen {

// The ranges are compared byte by byte, so capitals and bytes above 127 are refused in any locale.
bool is_text_name(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    for (const char c : name) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!allowed) return false;
    }
    return true;
}

namespace {

// What a back end read, with anything over the limit taken for too large.
NamedText checked(NamedText read) {
    // The limit itself still passes: 65536 bytes are handed on, 65537 are not.
    if (read.how == Keeping::done && read.text.size() > max_named_text_bytes) {
        return {Keeping::too_large, {}};
    }
    // Callers find text only beside done, whatever the device left in it with another answer.
    if (read.how != Keeping::done) read.text.clear();
    return read;
}

// A NamedTextChange is a plain function pointer and carries no state, so the caller's function and
// its context travel together through the device's void pointer.
struct CheckedChange {
    NamedTextChange change;
    void* context;
    bool too_large = false;  // the change made a text over the limit
};

// The device calls this in place of the caller's change, which thus sees the kept text under the
// same limit as a read. A result over the limit becomes none, so nothing is kept, and the flag
// remembers why.
std::optional<std::string> change_checked(const NamedText& kept, void* context) {
    auto& outer = *static_cast<CheckedChange*>(context);
    std::optional<std::string> changed = outer.change(checked(kept), outer.context);
    if (changed && changed->size() > max_named_text_bytes) {
        outer.too_large = true;
        return std::nullopt;
    }
    return changed;
}

}  // namespace

NamedText read_named_text(std::string_view name) {
    if (!is_text_name(name)) return {Keeping::absent, {}};
    return checked(core::device().read_named_text(name));
}

Keeping keep_named_text(std::string_view name, std::string_view text) {
    if (!is_text_name(name)) return Keeping::failed;
    if (text.size() > max_named_text_bytes) return Keeping::too_large;
    return core::device().keep_named_text(name, text);
}

Keeping update_named_text(std::string_view name, NamedTextChange change, void* context) {
    if (!is_text_name(name)) return Keeping::failed;
    CheckedChange outer{change, context};
    const Keeping how = core::device().update_named_text(name, change_checked, &outer);
    // The device knows only that the change returned none, so the flag has to override its answer.
    return outer.too_large ? Keeping::too_large : how;
}

Keeping move_named_text(std::string_view name, std::string_view new_name) {
    if (!is_text_name(name) || !is_text_name(new_name)) return Keeping::failed;
    // Decided before the device is asked, so even a name with nothing under it answers taken here.
    if (name == new_name) return Keeping::taken;
    return core::device().move_named_text(name, new_name);
}

Keeping remove_named_text(std::string_view name) {
    if (!is_text_name(name)) return Keeping::failed;
    return core::device().remove_named_text(name);
}

std::vector<std::string> named_text_names() {
    std::vector<std::string> names = core::device().named_text_names();
    // Each name listed is one that the other functions here accept.
    std::erase_if(names, [](const std::string& name) { return !is_text_name(name); });
    return names;
}

}  // namespace screen
