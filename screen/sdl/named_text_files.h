// The desktop's named texts: one file each in the program's folder under the user's state
// folder ($XDG_STATE_HOME/kvr-trainer, or ~/.local/state/kvr-trainer). A file is replaced
// whole: written beside it, synced, then renamed over it. A file the program cannot use as
// its own (unreadable, read-only, too large, not a plain file) is left as it is: nothing is
// saved under its name in this run, and one line on the error stream says so.
#pragma once

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "screen/screen.h"

namespace screen::sdl {

class NamedTextFiles {
public:
    // The folder from the environment as it is; no folder when there is no home.
    NamedTextFiles();
    // The folder from these values of XDG_STATE_HOME and HOME (null: unset); messages go to
    // `messages`.
    NamedTextFiles(const char* state_home, const char* home, std::FILE* messages);

    const std::string& folder() const { return folder_; }  // empty: none
    // The language of the lines it writes; German until set.
    void set_edition(Edition edition) { edition_ = edition; }
    std::optional<std::string> load(std::string_view name);
    bool save(std::string_view name, std::string_view text);

private:
    std::string path_of(std::string_view name) const;
    // Says once per name why nothing is kept under it.
    void tell(std::string_view name, const std::string& line);
    bool make_folder();

    std::string folder_;
    std::FILE* messages_;
    Edition edition_ = Edition::german;
    std::set<std::string, std::less<>> left_alone_;
    std::set<std::string, std::less<>> told_;
};

}  // namespace screen::sdl
