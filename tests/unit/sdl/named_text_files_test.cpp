#include "screen/sdl/named_text_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using screen::sdl::NamedTextFiles;
namespace fs = std::filesystem;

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
        char pattern[] = "/tmp/kvr-named-texts-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        top_ = pattern;
        messages_ = std::tmpfile();
        ASSERT_NE(messages_, nullptr);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(top_, fs::perms::owner_all, ignored);
        fs::remove_all(top_, ignored);
        std::fclose(messages_);
    }
    NamedTextFiles files() {
        return NamedTextFiles((top_ / "state").c_str(), "/nowhere", messages_);
    }
    fs::path folder() const { return top_ / "state" / "kvr-trainer"; }
    std::vector<std::string> message_lines() {
        std::fflush(messages_);
        std::rewind(messages_);
        std::vector<std::string> lines;
        char line[1024];
        while (std::fgets(line, sizeof line, messages_)) lines.emplace_back(line);
        return lines;
    }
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
        EXPECT_EQ(NamedTextFiles(c.state_home, c.home, stderr).folder(), c.folder)
            << (c.state_home ? c.state_home : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(NamedTextFolder, KeepsNothingWithoutAHome) {
    NamedTextFiles files(nullptr, nullptr, stderr);
    EXPECT_FALSE(files.save("practice", "x"));
    EXPECT_FALSE(files.load("practice"));
}

TEST_F(NamedTextFilesTest, KeepsATextWholeInAPrivateFolder) {
    NamedTextFiles kept = files();
    EXPECT_FALSE(kept.load("practice"));
    ASSERT_TRUE(kept.save("practice", "first\n"));
    ASSERT_TRUE(kept.save("practice", "second, longer\n"));
    EXPECT_EQ(kept.load("practice"), "second, longer\n");
    // Another run finds it.
    EXPECT_EQ(files().load("practice"), "second, longer\n");
    EXPECT_EQ(folder_names(), std::vector<std::string>{"practice"});
    EXPECT_EQ(fs::status(folder()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(message_lines().empty());
}

TEST_F(NamedTextFilesTest, RefusesNamesThatAreNotPlain) {
    NamedTextFiles kept = files();
    for (const char* name : {"", "../practice", "Practice", "a/b", ".practice", "a b"}) {
        EXPECT_FALSE(kept.save(name, "x")) << name;
        EXPECT_FALSE(kept.load(name)) << name;
    }
    EXPECT_FALSE(fs::exists(top_ / "practice"));
}

TEST_F(NamedTextFilesTest, LeavesAloneWhatItCannotUseAndSaysSoOnce) {
    const struct {
        const char* what;
        void (*make)(const fs::path&);
        bool needs_permissions;  // root reads and writes everything
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"a file too large", [](const fs::path& p) { std::ofstream(p) << std::string(70000, 'x'); },
         false},
        {"an unreadable file",
         [](const fs::path& p) {
             std::ofstream(p) << "kept";
             fs::permissions(p, fs::perms::owner_write);
         },
         true},
        {"a read-only file",
         [](const fs::path& p) {
             std::ofstream(p) << "kept";
             fs::permissions(p, fs::perms::owner_read);
         },
         true},
    };
    for (const auto& c : cases) {
        if (c.needs_permissions && ::geteuid() == 0) {
            std::cout << "[ SKIPPED  ] " << c.what << ": running as root\n";
            continue;
        }
        fs::remove_all(folder());
        fs::create_directories(folder());
        const fs::path path = folder() / "practice";
        c.make(path);
        const auto before = fs::status(path).type();
        const long lines_before = static_cast<long>(message_lines().size());
        NamedTextFiles kept = files();
        EXPECT_FALSE(kept.load("practice")) << c.what;
        EXPECT_FALSE(kept.save("practice", "new\n")) << c.what;
        EXPECT_FALSE(kept.save("practice", "newer\n")) << c.what;
        EXPECT_EQ(fs::status(path).type(), before) << c.what;
        if (before == fs::file_type::regular && !c.needs_permissions) {
            EXPECT_EQ(fs::file_size(path), 70000u) << c.what;
        }
        const auto lines = message_lines();
        ASSERT_EQ(static_cast<long>(lines.size()), lines_before + 1) << c.what;
        EXPECT_NE(lines.back().find(path.string()), std::string::npos) << lines.back();
        // Other names are still kept.
        EXPECT_TRUE(kept.save("other", "x")) << c.what;
    }
}

TEST_F(NamedTextFilesTest, AFullDiskKeepsTheOldTextAndLeavesNoTemporaryFile) {
    NamedTextFiles kept = files();
    ASSERT_TRUE(kept.save("practice", "old\n"));
    // A file size limit makes writes fail as a full disk does.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_long = kept.save("practice", std::string(200, 'n'));
    const bool saved_again = kept.save("practice", std::string(300, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, saved_handler);

    EXPECT_FALSE(saved_long);
    EXPECT_FALSE(saved_again);
    EXPECT_EQ(contents(folder() / "practice"), "old\n");
    EXPECT_EQ(folder_names(), std::vector<std::string>{"practice"});
    EXPECT_EQ(message_lines().size(), 1u);
    // Once there is room again, saving goes on.
    EXPECT_TRUE(kept.save("practice", "new\n"));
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
        kept.set_edition(edition);
        EXPECT_FALSE(kept.load("practice"));
        const std::string said = message_lines().back();
        EXPECT_EQ(said, "kvr-trainer: " + (folder() / "practice").string() + ": " + line);
    }
}

TEST_F(NamedTextFilesTest, AFileWhereTheFolderShouldBeKeepsNothing) {
    fs::create_directories(top_ / "state");
    std::ofstream(folder()) << "not a folder";
    NamedTextFiles kept = files();
    EXPECT_FALSE(kept.load("practice"));
    EXPECT_FALSE(kept.save("practice", "x"));
    EXPECT_EQ(contents(folder()), "not a folder");
    EXPECT_EQ(message_lines().size(), 1u);
}

}  // namespace
