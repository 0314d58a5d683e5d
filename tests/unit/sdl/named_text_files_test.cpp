/*
 * Checks a store that keeps short texts as files, one for each name, in the user's state folder.
 * The fixture gives each of its tests a fresh directory under /tmp and catches the store's
 * messages in a temporary stream. Tests lay out the folder by hand, call the store, then compare
 * both the Keeping it answers and what is left on disk. A second store on the same folder stands
 * for another run of the program, since what a store remembers in memory does not carry over.
 */
#include "screen/sdl/named_text_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using screen::sdl::NamedTextFiles;
namespace fs = std::filesystem;

// The text or none, and whether it was kept, where a test looks at nothing else.
template <typename Files>
std::optional<std::string> load(Files&& files, std::string_view name) {
    screen::NamedText read = files.read(name);
    if (read.how != screen::Keeping::done) return std::nullopt;
    // A member is not moved by a plain return, so without the move the text would be copied.
    return std::move(read.text);
}
// The forwarding reference takes a named store as well as the temporary one that files() returns.
template <typename Files>
bool save(Files&& files, std::string_view name, std::string_view text) {
    return files.keep(name, text) == screen::Keeping::done;
}

// A file that cannot be opened gives an empty string, so an expected text also proves that the
// file is there.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A state folder of its own for each test, and the messages the files write.
class NamedTextFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp writes the name it chose over
        // the X's.
        char pattern[] = "/tmp/kvr-named-texts-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        top_ = pattern;
        // Removed by the system once it is closed, so it needs no cleaning up.
        messages_ = std::tmpfile();
        ASSERT_NE(messages_, nullptr);
    }
    void TearDown() override {
        // With an error code the file system calls report a failure here and do not throw it out
        // of the teardown.
        std::error_code ignored;
        fs::permissions(top_, fs::perms::owner_all, ignored);
        fs::remove_all(top_, ignored);
        std::fclose(messages_);
    }
    NamedTextFiles files() {
        // The state folder is not created here, so the store has to make it at the first save. The
        // home is a path that must not matter, since an absolute state home comes first.
        return NamedTextFiles((top_ / "state").c_str(), "/nowhere", messages_);
    }
    fs::path folder() const { return top_ / "state" / "kvr-trainer"; }
    // Gives every message since the test began, not just the new ones, so a test that wants the
    // new ones compares counts or takes the last line. Reading stops at the end of the stream,
    // where the next message is then added.
    std::vector<std::string> message_lines() {
        std::fflush(messages_);
        std::rewind(messages_);
        std::vector<std::string> lines;
        char line[1024];
        while (std::fgets(line, sizeof line, messages_)) lines.emplace_back(line);
        return lines;
    }
    // Hidden files are included, so a temporary file left behind shows up here. The order is
    // whatever the file system gives, so a test that expects several names sorts them first.
    std::vector<std::string> folder_names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path top_;
    std::FILE* messages_ = nullptr;
};

TEST(NamedTextFolder, FollowsTheStateHomeOrTheHome) {
    const struct {
        const char* state_home;
        const char* home;
        std::string folder;
    } cases[] = {
        {"/data/state", "/home/ute", "/data/state/kvr-trainer"},
        {"/data/state/", "/home/ute", "/data/state/kvr-trainer"},
        {"", "/home/ute", "/home/ute/.local/state/kvr-trainer"},
        {nullptr, "/home/ute", "/home/ute/.local/state/kvr-trainer"},
        // A relative state home is not one.
        {"state", "/home/ute", "/home/ute/.local/state/kvr-trainer"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"", "home/ute", ""},
    };
    for (const auto& c : cases) {
        // A null pointer must not be streamed as a string, hence the words for an unset variable.
        EXPECT_EQ(NamedTextFiles(c.state_home, c.home, stderr).folder(), c.folder)
            << (c.state_home ? c.state_home : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(NamedTextFolder, KeepsNothingWithoutAHome) {
    NamedTextFiles files(nullptr, nullptr, stderr);
    EXPECT_FALSE(save(files, "practice", "x"));
    EXPECT_FALSE(load(files, "practice"));
}

TEST_F(NamedTextFilesTest, KeepsATextWholeInAPrivateFolder) {
    NamedTextFiles kept = files();
    // Neither the folder nor the file exists yet, and reading must cope with that.
    EXPECT_FALSE(load(kept, "practice"));
    ASSERT_TRUE(save(kept, "practice", "first\n"));
    ASSERT_TRUE(save(kept, "practice", "second, longer\n"));
    EXPECT_EQ(load(kept, "practice"), "second, longer\n");
    // Another run finds it.
    EXPECT_EQ(load(files(), "practice"), "second, longer\n");
    // Exactly one name after two saves: no temporary file stays beside the text.
    EXPECT_EQ(folder_names(), std::vector<std::string>{"practice"});
    // The mask leaves the nine access bits, so the folder must have mode 0700: everything for the
    // owner, nothing for others.
    EXPECT_EQ(fs::status(folder()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(message_lines().empty());
}

TEST_F(NamedTextFilesTest, RefusesNamesThatAreNotPlain) {
    NamedTextFiles kept = files();
    // Refused are an empty name, path separators, capitals, blanks and a leading dot, with which
    // the store's own temporary files begin.
    for (const char* name : {"", "../practice", "Practice", "a/b", ".practice", "a b"}) {
        EXPECT_FALSE(save(kept, name, "x")) << name;
        EXPECT_FALSE(load(kept, name)) << name;
    }
    EXPECT_FALSE(fs::exists(top_ / "practice"));
}

// What stands where a text should be and is not the program's to read or replace (a folder, a
// pipe, a link, a read-only file): left as it is, nothing saved under the name, said once.
TEST_F(NamedTextFilesTest, LeavesAloneWhatItCannotUseAndSaysSoOnce) {
    using screen::Keeping;
    const struct {
        const char* what;
        // The lambdas capture nothing and so convert to a plain function pointer. They return
        // nothing, which ASSERT_EQ needs in the function it stands in.
        void (*make)(const fs::path&);
        Keeping read;
        bool needs_permissions;  // root writes everything
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, Keeping::not_plain, false},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         Keeping::not_plain, false},
        {"a link",
         [](const fs::path& p) {
             std::ofstream(p.parent_path().parent_path() / "elsewhere") << "not ours";
             // A relative link is resolved from the folder it lies in, so this one leads to the
             // file just written one level up.
             fs::create_symlink("../elsewhere", p);
         },
         Keeping::not_plain, false},
        {"a read-only file",
         [](const fs::path& p) {
             std::ofstream(p) << "kept";
             fs::permissions(p, fs::perms::owner_read);
         },
         Keeping::done, true},
    };
    for (const auto& c : cases) {
        // Permission bits do not stop root, so the read-only file would be written and the row
        // would fail.
        if (c.needs_permissions && ::geteuid() == 0) {
            std::cout << "[ SKIPPED  ] " << c.what << ": running as root\n";
            continue;
        }
        fs::remove_all(folder());
        fs::remove(top_ / "state" / "elsewhere");
        fs::create_directories(folder());
        const fs::path path = folder() / "practice";
        c.make(path);
        // Looks at the link itself; status would follow it and report the file it points to.
        const auto before = fs::symlink_status(path).type();
        const long lines_before = static_cast<long>(message_lines().size());
        // A new store for each row, as one that has already spoken about this name would not do so
        // again.
        NamedTextFiles kept = files();
        EXPECT_EQ(kept.read("practice").how, c.read) << c.what;
        // A read-only file can still be read, so its refusal shows only when something is to be
        // kept.
        const Keeping refused = c.read == Keeping::done ? Keeping::read_only : c.read;
        EXPECT_EQ(kept.keep("practice", "new\n"), refused) << c.what;
        EXPECT_EQ(kept.keep("practice", "newer\n"), refused) << c.what;
        // Renaming needs write permission on the folder and not on the file, so the read-only file
        // can be moved while the others are refused.
        EXPECT_EQ(kept.move("practice", "practice-unreadable-1"),
                  c.read == Keeping::done ? Keeping::done : Keeping::not_plain)
            << c.what;
        // This row's file has just been moved away, and the checks below are for things that must
        // stay where they are.
        if (c.read == Keeping::done) continue;
        EXPECT_EQ(fs::symlink_status(path).type(), before) << c.what;
        EXPECT_FALSE(fs::exists(folder() / "practice-unreadable-1")) << c.what;
        const auto lines = message_lines();
        // One read, two saves and a move were refused, and together they may add only one line.
        ASSERT_EQ(static_cast<long>(lines.size()), lines_before + 1) << c.what;
        EXPECT_NE(lines.back().find(path.string()), std::string::npos) << lines.back();
        // Other names are still kept.
        EXPECT_TRUE(save(kept, "other", "x")) << c.what;
    }
    EXPECT_EQ(contents(top_ / "state" / "elsewhere"), "not ours");
}

// A file too large or unreadable is not replaced, nor blocks the name for good: moved aside,
// never over another, it leaves the name free for a new text.
TEST_F(NamedTextFilesTest, MovesAsideWhatItCannotReadAndNeverOverAnother) {
    using screen::Keeping;
    const struct {
        const char* what;
        void (*make)(const fs::path&);
        Keeping read;
        bool needs_permissions;
    } cases[] = {
        {"a file too large", [](const fs::path& p) { std::ofstream(p) << std::string(70000, 'x'); },
         Keeping::too_large, false},
        {"an unreadable file",
         [](const fs::path& p) {
             std::ofstream(p) << "kept";
             fs::permissions(p, fs::perms::owner_write);
         },
         Keeping::unreadable, true},
    };
    for (const auto& c : cases) {
        if (c.needs_permissions && ::geteuid() == 0) continue;
        fs::remove_all(folder());
        fs::create_directories(folder());
        const fs::path path = folder() / "practice";
        c.make(path);
        // The size can be had without permission to read the file, so it serves both rows as the
        // sign that nothing was changed.
        const auto size = fs::file_size(path);
        // Takes the first name the test moves to, so that the move has something it could
        // overwrite.
        std::ofstream(folder() / "practice-unreadable-1") << "an earlier copy";
        NamedTextFiles kept = files();
        EXPECT_EQ(kept.read("practice").how, c.read) << c.what;
        // Saving answers with the same reason as reading did and leaves the old file in place.
        EXPECT_EQ(kept.keep("practice", "new\n"), c.read) << c.what;
        EXPECT_EQ(fs::file_size(path), size) << c.what;
        EXPECT_EQ(kept.move("practice", "practice-unreadable-1"), Keeping::taken) << c.what;
        EXPECT_EQ(contents(folder() / "practice-unreadable-1"), "an earlier copy") << c.what;
        EXPECT_EQ(kept.move("practice", "practice-unreadable-2"), Keeping::done) << c.what;
        EXPECT_EQ(fs::file_size(folder() / "practice-unreadable-2"), size) << c.what;
        EXPECT_EQ(kept.read("practice").how, Keeping::absent) << c.what;
        // The same store that refused before must accept now: the refusal may not outlast the file
        // that caused it.
        EXPECT_EQ(kept.keep("practice", "new\n"), Keeping::done) << c.what;
        EXPECT_EQ(contents(path), "new\n") << c.what;
        // These cases are told by the answer alone, unlike a folder or a link under the name,
        // which also writes a message.
        EXPECT_TRUE(message_lines().empty()) << c.what;
    }
}

TEST_F(NamedTextFilesTest, ListsAndRemovesOnlyItsPlainTexts) {
    using screen::Keeping;
    NamedTextFiles kept = files();
    ASSERT_TRUE(save(kept, "practice", "a"));
    ASSERT_TRUE(save(kept, "practice-reset-1", "b"));
    fs::create_directory(folder() / "a-folder");
    // Points to a text that is listed under its own name, yet the link must not be listed or
    // removed as one.
    fs::create_symlink("practice", folder() / "a-link");
    std::ofstream(folder() / "Not-A-Name") << "c";
    std::vector<std::string> names = kept.names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"practice", "practice-reset-1"}));
    EXPECT_EQ(kept.remove("a-link"), Keeping::not_plain);
    EXPECT_EQ(kept.remove("practice-reset-1"), Keeping::done);
    // Removing what is already gone is told apart from having removed it.
    EXPECT_EQ(kept.remove("practice-reset-1"), Keeping::absent);
    EXPECT_TRUE(fs::is_symlink(folder() / "a-link"));
    EXPECT_EQ(kept.names(), std::vector<std::string>{"practice"});
}

// What interrupted saves left (this version's one temporary file, and the randomly named ones
// of the saves before it) goes at the first read of the name; nothing else does.
TEST_F(NamedTextFilesTest, RemovesTheLeftoversOfInterruptedSavesAtStart) {
    fs::create_directories(folder());
    // A leftover is the name with .new, or the name, a dash and six characters. toolong has seven
    // and .other belongs to another name, so both stay.
    for (const char* file : {".practice.new", ".practice-a1B2c3", ".practice-x9y8z7", "practice",
                             ".practice-toolong", ".other-a1B2c3", "notes"}) {
        std::ofstream(folder() / file) << "x";
    }
    // The ending has the right six characters, but a link is not a file a save left, so it stays.
    fs::create_symlink("../elsewhere", folder() / ".practice-l1nk00");
    NamedTextFiles kept = files();
    EXPECT_EQ(load(kept, "practice"), "x");
    std::vector<std::string> names = folder_names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".other-a1B2c3", ".practice-l1nk00",
                                               ".practice-toolong", "notes", "practice"}));
}

// A save waits while another copy of the program holds the folder, and reads what that one
// kept only once it let go.
TEST_F(NamedTextFilesTest, AnUpdateWaitsForAnotherCopysSave) {
    NamedTextFiles kept = files();
    ASSERT_TRUE(save(kept, "practice", "1"));
    // A flock belongs to the open file description, so a lock taken through this separate open
    // shuts out the store even within one process.
    const int held = ::open(folder().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Writes the other copy's text while still holding the lock. An update that did not wait would
    // see "1" and write "13", which this "2" would then replace.
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::ofstream(folder() / "practice") << "2";
        ::flock(held, LOCK_UN);
    });
    std::string seen;
    // Captures nothing, so that it can be passed as a plain function; what it saw gets out through
    // the context pointer.
    const auto change = [](const screen::NamedText& text, void* context) {
        *static_cast<std::string*>(context) = text.text;
        return std::optional<std::string>(text.text + "3");
    };
    EXPECT_EQ(kept.update("practice", change, &seen), screen::Keeping::done);
    // Joined before the descriptor is closed, since the thread unlocks through it.
    other.join();
    ::close(held);
    EXPECT_EQ(seen, "2");
    EXPECT_EQ(contents(folder() / "practice"), "23");
}

TEST_F(NamedTextFilesTest, AFullDiskKeepsTheOldTextAndLeavesNoTemporaryFile) {
    NamedTextFiles kept = files();
    ASSERT_TRUE(save(kept, "practice", "old\n"));
    // A file size limit makes writes fail as a full disk does.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error instead.
    const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the old value can be set again without privileges. Both
    // long texts are far above 16 bytes.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The results are only noted here and checked once the limit is lifted, because it holds for
    // the whole process, test output included.
    const bool saved_long = save(kept, "practice", std::string(200, 'n'));
    const bool saved_again = save(kept, "practice", std::string(300, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, saved_handler);

    EXPECT_FALSE(saved_long);
    EXPECT_FALSE(saved_again);
    EXPECT_EQ(contents(folder() / "practice"), "old\n");
    EXPECT_EQ(folder_names(), std::vector<std::string>{"practice"});
    // Two saves failed, but the trouble is reported once.
    EXPECT_EQ(message_lines().size(), 1u);
    // Once there is room again, saving goes on.
    EXPECT_TRUE(save(kept, "practice", "new\n"));
    EXPECT_EQ(contents(folder() / "practice"), "new\n");
}

TEST_F(NamedTextFilesTest, SaysWhyInTheEditionsLanguage) {
    for (const auto& [edition, line] :
         {std::pair{screen::Edition::german,
                    "keine gew\xc3\xb6hnliche Datei; es wird nichts gespeichert\n"},
          std::pair{screen::Edition::english, "not a plain file; nothing is saved\n"}}) {
        fs::remove_all(folder());
        fs::create_directories(folder() / "practice");
        NamedTextFiles kept = files();
        // Set before the first read, which is what writes the message.
        kept.set_edition(edition);
        EXPECT_FALSE(load(kept, "practice"));
        // The second pass still finds the first pass's message in the stream, so only the last
        // line counts.
        const std::string said = message_lines().back();
        EXPECT_EQ(said, "kvr-trainer: " + (folder() / "practice").string() + ": " + line);
    }
}

TEST_F(NamedTextFilesTest, AFileWhereTheFolderShouldBeKeepsNothing) {
    fs::create_directories(top_ / "state");
    // A plain file takes the folder's own path, so the folder can be neither opened nor created.
    std::ofstream(folder()) << "not a folder";
    NamedTextFiles kept = files();
    EXPECT_FALSE(load(kept, "practice"));
    EXPECT_FALSE(save(kept, "practice", "x"));
    EXPECT_EQ(contents(folder()), "not a folder");
    // The failed read and the failed save share one message.
    EXPECT_EQ(message_lines().size(), 1u);
}

}  // namespace
