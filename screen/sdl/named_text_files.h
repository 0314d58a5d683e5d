// The desktop's named texts: one file each in the program's folder under the user's state
// folder ($XDG_STATE_HOME/kvr-trainer, or ~/.local/state/kvr-trainer). A file is replaced
// whole: written beside it, synced, then renamed over it, with the folder locked against
// other copies of the program meanwhile. A file is opened without following a link: a link,
// a folder or a pipe where a text should be is left as it is, and so is a read-only file;
// nothing is saved under its name in this run, and one line on the error stream says so. A
// file that cannot be read or is too large is not replaced either, but may be moved aside.
#pragma once

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

    NamedText read(std::string_view name);
    Keeping keep(std::string_view name, std::string_view text);
    Keeping update(std::string_view name, NamedTextChange change, void* context);
    Keeping move(std::string_view name, std::string_view new_name);
    Keeping remove(std::string_view name);
    std::vector<std::string> names();

private:
    class FolderLock;
    std::string path_of(std::string_view name) const;
    // Says once per name why nothing is kept under it.
    void tell(std::string_view name, const std::string& line);
    Keeping make_folder(std::string_view name);
    NamedText read_locked(std::string_view name);
    Keeping keep_locked(std::string_view name, std::string_view text);
    // Removes what saves interrupted before this run may have left of the name.
    void remove_leftovers(std::string_view name);

    std::string folder_;
    std::FILE* messages_;
    Edition edition_ = Edition::german;
    // Names whose file this run must not replace, and why.
    std::map<std::string, Keeping, std::less<>> left_alone_;
    std::set<std::string, std::less<>> told_;
    std::set<std::string, std::less<>> tidied_;
};

}  // namespace screen::sdl
