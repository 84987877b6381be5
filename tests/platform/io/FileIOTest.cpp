#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/io/FileIO.h"
#include "support/ScopedTempFolder.h"

using namespace platform;
using test_support::ScopedTempFolder;
namespace fs = std::filesystem;

namespace {
size_t entriesIn(const fs::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}
}  // namespace

TEST(FileIO, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    ScopedTempFolder dir;
    auto file = dir / "a" / "b" / "data.json";
    ASSERT_TRUE(writeFileAtomically(file, "first"));
    ASSERT_TRUE(writeFileAtomically(file, std::string("sec\0ond", 7)));
    EXPECT_EQ(readWholeFile(file), std::string("sec\0ond", 7));
    EXPECT_EQ(entriesIn(file.parent_path()), 1u);
}

TEST(FileIO, FailedWriteKeepsTheOldContent) {
    // A file-size limit makes the write itself fail (root included).
    ScopedTempFolder dir;
    auto file = dir / "data.json";
    ASSERT_TRUE(writeFileAtomically(file, "old"));
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string why;
    bool ok = writeFileAtomically(file, "a new content longer than eight bytes", &why);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(readWholeFile(file), "old");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(FileIO, WriteOverAFolderFailsAndTouchesNothing) {
    ScopedTempFolder dir;
    fs::create_directories(dir / "folder" / "inner");
    std::string why;
    EXPECT_FALSE(writeFileAtomically(dir / "folder", "x", &why));
    EXPECT_TRUE(fs::is_directory(dir / "folder" / "inner"));
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(FileIO, ReadingMissingOrFolderGivesNothing) {
    ScopedTempFolder dir;
    std::string why;
    EXPECT_EQ(readWholeFile(dir / "missing", &why), std::nullopt);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(readWholeFile(dir.path()), std::nullopt);
    EXPECT_EQ(readWholeFile(dir.write("empty", "")), "");
}

TEST(FileIO, KeepsTheModeOfTheReplacedFile) {
    ScopedTempFolder dir;
    auto file = dir.write("mode", "x");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileAtomically(file, "y"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileAtomically(dir / "fresh", "z"));
    EXPECT_NE(fs::status(dir / "fresh").permissions() & fs::perms::others_read, fs::perms::none);
}
