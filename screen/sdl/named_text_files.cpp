#include "screen/sdl/named_text_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "screen/sdl/desktop_texts.h"

namespace screen::sdl {

namespace {

constexpr std::string_view program_folder = "kvr-trainer";
// How long a save waits for another copy of the program to finish its own.
constexpr int lock_tries = 200;
constexpr long lock_pause_ns = 10'000'000;

// Only absolute folders count: a relative one would depend on where the program started.
bool usable(const char* value) { return value && value[0] == '/'; }

std::string reason(int error) { return std::strerror(error); }

// Closes the descriptor when it goes out of scope.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// What a failed write or rename means for the learner.
Keeping keeping_of(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Keeping::full;
        case EACCES:
        case EPERM:
        case EROFS:
            return Keeping::read_only;
        default:
            return Keeping::failed;
    }
}

// Renames without replacing `to`; where the file system cannot, a second link and the first
// one removed do the same.
bool rename_apart(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

void sync_folder(const std::string& folder) {
    // A rename lasts once the folder is synced too.
    OpenFile fd{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (fd.fd >= 0) ::fsync(fd.fd);
}

}  // namespace

// The program's folder locked for one read, save or move: other copies of the program wait
// for it, a short while at the most.
class NamedTextFiles::FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd_{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)} {
        if (fd_.fd < 0) {
            open_error_ = errno;
            return;
        }
        for (int tries = 0; tries < lock_tries; ++tries) {
            if (::flock(fd_.fd, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) break;
            const timespec pause{0, lock_pause_ns};
            ::nanosleep(&pause, nullptr);
        }
    }
    ~FolderLock() {
        if (held_) ::flock(fd_.fd, LOCK_UN);
    }
    // False also where the folder does not lock at all (then nothing waits for it).
    bool held() const { return held_; }
    bool folder_missing() const { return open_error_ == ENOENT; }

private:
    OpenFile fd_;
    bool held_ = false;
    int open_error_ = 0;  // why the folder did not open, as errno said then
};

NamedTextFiles::NamedTextFiles()
    : NamedTextFiles(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"), stderr) {}

NamedTextFiles::NamedTextFiles(const char* state_home, const char* home, std::FILE* messages)
    : messages_(messages) {
    std::string base;
    if (usable(state_home)) {
        base = state_home;
    } else if (usable(home)) {
        base = std::string(home) + "/.local/state";
    } else {
        return;
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    folder_ = base + "/" + std::string(program_folder);
}

std::string NamedTextFiles::path_of(std::string_view name) const {
    return folder_ + "/" + std::string(name);
}

void NamedTextFiles::tell(std::string_view name, const std::string& line) {
    if (!told_.insert(std::string(name)).second) return;
    const std::string nothing_kept(desktop_texts(edition_).nothing_kept);
    std::fprintf(messages_, "kvr-trainer: %s; %s\n", line.c_str(), nothing_kept.c_str());
    std::fflush(messages_);
}

void NamedTextFiles::remove_leftovers(std::string_view name) {
    if (!tidied_.insert(std::string(name)).second) return;
    OpenFile folder{::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0) return;
    // A descriptor of its own for the listing, which closedir closes; the folder's stays open for
    // the removals.
    const int listing = ::fcntl(folder.fd, F_DUPFD_CLOEXEC, 0);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0) ::close(listing);
        return;
    }
    // The save's own temporary file, and those of the saves before it, which were ".NAME-"
    // and six random characters.
    const std::string own = "." + std::string(name) + ".new";
    const std::string earlier = "." + std::string(name) + "-";
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view file = entry->d_name;
        if (file == own || (file.starts_with(earlier) && file.size() == earlier.size() + 6)) {
            stale.emplace_back(file);
        }
    }
    ::closedir(entries);
    for (const std::string& file : stale) {
        struct stat status {};
        if (::fstatat(folder.fd, file.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            ::unlinkat(folder.fd, file.c_str(), 0);
        }
    }
}

NamedText NamedTextFiles::read(std::string_view name) {
    if (folder_.empty()) return {Keeping::nowhere, {}};
    if (!is_text_name(name)) return {Keeping::absent, {}};
    const FolderLock lock(folder_);
    if (lock.folder_missing()) return {Keeping::absent, {}};
    if (lock.held()) remove_leftovers(name);
    return read_locked(name);
}

NamedText NamedTextFiles::read_locked(std::string_view name) {
    const std::string path = path_of(name);
    const DesktopTexts& texts = desktop_texts(edition_);
    const auto unusable = [&](Keeping how) -> NamedText {
        left_alone_.insert_or_assign(std::string(name), how);
        return {how, {}};
    };
    const auto leave_alone = [&](Keeping how, const std::string& why) {
        tell(name, path + ": " + why);
        return unusable(how);
    };
    // Not blocking: a pipe where the file should be must not hold the program up. Not
    // following a link: what it points to is not the program's to read or replace.
    OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW)};
    if (file.fd < 0) {
        if (errno == ENOENT) return {Keeping::absent, {}};
        if (errno == ENOTDIR) return leave_alone(Keeping::nowhere, folder_ + ": " + reason(errno));
        if (errno == ELOOP)
            return leave_alone(Keeping::not_plain, std::string(texts.not_a_plain_file));
        return unusable(Keeping::unreadable);
    }
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) return unusable(Keeping::unreadable);
    if (!S_ISREG(status.st_mode))
        return leave_alone(Keeping::not_plain, std::string(texts.not_a_plain_file));
    if (status.st_size > static_cast<off_t>(max_named_text_bytes)) {
        return unusable(Keeping::too_large);
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return unusable(Keeping::unreadable);
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
        // It may have grown since it was measured.
        if (text.size() > max_named_text_bytes) return unusable(Keeping::too_large);
    }
    if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT) {
        // Readable, but its owner keeps it as it is.
        left_alone_.insert_or_assign(std::string(name), Keeping::read_only);
        tell(name, path + ": " + reason(errno));
    }
    return {Keeping::done, std::move(text)};
}

Keeping NamedTextFiles::make_folder(std::string_view name) {
    // Every missing folder on the way, private to the user as state folders are.
    for (size_t at = 1; at <= folder_.size(); ++at) {
        if (at < folder_.size() && folder_[at] != '/') continue;
        const std::string part = folder_.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            const int error = errno;
            tell(name, folder_ + ": " + reason(error));
            return error == ENOTDIR ? Keeping::nowhere : keeping_of(error);
        }
    }
    struct stat status {};
    if (::stat(folder_.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        tell(name, folder_ + ": " + reason(ENOTDIR));
        return Keeping::nowhere;
    }
    return Keeping::done;
}

Keeping NamedTextFiles::keep(std::string_view name, std::string_view text) {
    if (folder_.empty()) return Keeping::nowhere;
    if (!is_text_name(name)) return Keeping::failed;
    if (const auto alone = left_alone_.find(name); alone != left_alone_.end()) {
        return alone->second;
    }
    if (const Keeping made = make_folder(name); made != Keeping::done) return made;
    const FolderLock lock(folder_);
    return keep_locked(name, text);
}

Keeping NamedTextFiles::keep_locked(std::string_view name, std::string_view text) {
    const std::string path = path_of(name);
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) {
            left_alone_.insert_or_assign(std::string(name), Keeping::not_plain);
            tell(name, path + ": " + std::string(desktop_texts(edition_).not_a_plain_file));
            return Keeping::not_plain;
        }
        if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT) {
            tell(name, path + ": " + reason(errno));
            return Keeping::read_only;
        }
    }
    // One temporary name per text: saves wait for each other, and an interrupted one leaves
    // the one file that the next save or start removes.
    const std::string temporary = folder_ + "/." + std::string(name) + ".new";
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const int error = errno;
        tell(name, folder_ + ": " + reason(error));
        return keeping_of(error);
    }
    bool written = write_all(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        if (written) error = errno;
        ::unlink(temporary.c_str());
        tell(name, path + ": " + reason(error));
        return keeping_of(error);
    }
    sync_folder(folder_);
    return Keeping::done;
}

Keeping NamedTextFiles::update(std::string_view name, NamedTextChange change, void* context) {
    if (folder_.empty()) {
        (void)change({Keeping::nowhere, {}}, context);
        return Keeping::nowhere;
    }
    if (!is_text_name(name)) return Keeping::failed;
    if (const Keeping made = make_folder(name); made != Keeping::done) {
        (void)change(read(name), context);
        return made;
    }
    const FolderLock lock(folder_);
    const std::optional<std::string> changed = change(read_locked(name), context);
    if (!changed) return Keeping::done;
    if (const auto alone = left_alone_.find(name); alone != left_alone_.end()) {
        return alone->second;
    }
    return keep_locked(name, *changed);
}

namespace {

// Whether a plain file stands at `path`, looked at without following a link: done when it
// does, else why not.
Keeping plain_file_at(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? Keeping::absent : Keeping::failed;
    }
    return S_ISREG(status.st_mode) ? Keeping::done : Keeping::not_plain;
}

}  // namespace

Keeping NamedTextFiles::move(std::string_view name, std::string_view new_name) {
    if (folder_.empty()) return Keeping::nowhere;
    if (!is_text_name(name) || !is_text_name(new_name)) return Keeping::failed;
    const FolderLock lock(folder_);
    const std::string path = path_of(name);
    if (const Keeping found = plain_file_at(path); found != Keeping::done) return found;
    if (!rename_apart(path, path_of(new_name))) {
        return errno == EEXIST ? Keeping::taken : keeping_of(errno);
    }
    sync_folder(folder_);
    // What stood there is kept aside now: the name is free for a new text.
    if (const auto alone = left_alone_.find(name);
        alone != left_alone_.end() && alone->second != Keeping::nowhere) {
        left_alone_.erase(alone);
    }
    return Keeping::done;
}

Keeping NamedTextFiles::remove(std::string_view name) {
    if (folder_.empty()) return Keeping::nowhere;
    if (!is_text_name(name)) return Keeping::failed;
    const FolderLock lock(folder_);
    const std::string path = path_of(name);
    if (const Keeping found = plain_file_at(path); found != Keeping::done) return found;
    if (::unlink(path.c_str()) != 0) return keeping_of(errno);
    return Keeping::done;
}

std::vector<std::string> NamedTextFiles::names() {
    std::vector<std::string> found;
    if (folder_.empty()) return found;
    DIR* entries = ::opendir(folder_.c_str());
    if (!entries) return found;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view file = entry->d_name;
        if (!is_text_name(file)) continue;
        struct stat status {};
        if (::fstatat(::dirfd(entries), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            found.emplace_back(file);
        }
    }
    ::closedir(entries);
    return found;
}

}  // namespace screen::sdl
