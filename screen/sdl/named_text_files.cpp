#include "screen/sdl/named_text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "screen/screen.h"
#include "screen/sdl/desktop_texts.h"

namespace screen::sdl {

namespace {

constexpr std::string_view program_folder = "kvr-trainer";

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
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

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

std::optional<std::string> NamedTextFiles::load(std::string_view name) {
    if (folder_.empty() || !is_text_name(name)) return std::nullopt;
    const std::string path = path_of(name);
    const auto leave_alone = [&](const std::string& why) -> std::optional<std::string> {
        left_alone_.insert(std::string(name));
        tell(name, path + ": " + why);
        return std::nullopt;
    };
    // Not blocking: a pipe where the file should be must not hold the program up.
    OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        return leave_alone(reason(errno));
    }
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) return leave_alone(reason(errno));
    const DesktopTexts& texts = desktop_texts(edition_);
    if (!S_ISREG(status.st_mode)) return leave_alone(std::string(texts.not_a_plain_file));
    if (::access(path.c_str(), W_OK) != 0) return leave_alone(reason(errno));
    if (status.st_size > static_cast<off_t>(max_named_text_bytes)) {
        return leave_alone(std::string(texts.larger_than_expected));
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return leave_alone(reason(errno));
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
        // It may have grown since it was measured.
        if (text.size() > max_named_text_bytes) {
            return leave_alone(std::string(texts.larger_than_expected));
        }
    }
    return text;
}

bool NamedTextFiles::make_folder() {
    // Every missing folder on the way, private to the user as state folders are.
    for (size_t at = 1; at <= folder_.size(); ++at) {
        if (at < folder_.size() && folder_[at] != '/') continue;
        const std::string part = folder_.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat status {};
    if (::stat(folder_.c_str(), &status) != 0) return false;
    if (S_ISDIR(status.st_mode)) return true;
    errno = ENOTDIR;
    return false;
}

bool NamedTextFiles::save(std::string_view name, std::string_view text) {
    if (folder_.empty() || !is_text_name(name) || left_alone_.contains(name)) return false;
    if (!make_folder()) {
        tell(name, folder_ + ": " + reason(errno));
        return false;
    }
    const std::string path = path_of(name);
    std::string temporary = folder_ + "/." + std::string(name) + "-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        tell(name, folder_ + ": " + reason(errno));
        return false;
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
        return false;
    }
    // The rename itself lasts once the folder is synced too.
    OpenFile folder{::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd >= 0) ::fsync(folder.fd);
    return true;
}

}  // namespace screen::sdl
