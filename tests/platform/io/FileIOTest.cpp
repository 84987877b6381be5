/*
 * Checks file reading and all-or-nothing replacement on a real file system, in scratch folders. A
 * write goes to a temporary file beside the target and takes the target's place only on commit, so
 * the tests count folder entries to show that no temporary file stays behind. Failures are
 * provoked for real, by a file-size limit, a folder in the target's place or a killed child
 * process, and one test writes from a worker while its process exits.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "platform/io/FileIO.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/ScopedTempFolder.h"

using namespace platform;
using test_support::ScopedTempFolder;
namespace fs = std::filesystem;

namespace {
// Counts direct entries, hidden files and folders included, without descending. A folder that does
// not exist makes the iterator throw.
size_t entriesIn(const fs::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}
}  // namespace

TEST(FileIO, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    ScopedTempFolder dir;
    // Neither "a" nor "b" exists yet, so the write has to create the parent folders too.
    auto file = dir / "a" / "b" / "data.json";
    ASSERT_TRUE(writeFileAtomically(file, "first"));
    // The explicit length of 7 keeps the zero byte and what follows; built from the bare literal,
    // the string would end after "sec".
    ASSERT_TRUE(writeFileAtomically(file, std::string("sec\0ond", 7)));
    EXPECT_EQ(readWholeFile(file), std::string("sec\0ond", 7));
    EXPECT_EQ(entriesIn(file.parent_path()), 1u);
    // A cache file is written the same way, only not flushed.
    ASSERT_TRUE(writeCacheFile(file, "third"));
    ASSERT_TRUE(writeCacheFile(dir / "c" / "new.jpg", "fourth"));
    EXPECT_EQ(readWholeFile(file), "third");
    EXPECT_EQ(readWholeFile(dir / "c" / "new.jpg"), "fourth");
    EXPECT_EQ(entriesIn(file.parent_path()), 1u);
}

TEST(FileIO, FailedWriteKeepsTheOldContent) {
    // A file-size limit makes the write itself fail (root included).
    ScopedTempFolder dir;
    auto file = dir / "data.json";
    ASSERT_TRUE(writeFileAtomically(file, "old"));
    std::string why;
    bool ok;
    {
        // The limit covers the write alone and is lifted before the checks, so that it cannot
        // hamper the reads or the test's own output.
        test_support::ScopedFileSizeLimit limit(8);
        ok = writeFileAtomically(file, "a new content longer than eight bytes", &why);
    }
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
    // Still a single entry, so the refused write has also cleared away anything it put beside the
    // folder.
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(FileIO, ReadingMissingOrFolderGivesNothing) {
    ScopedTempFolder dir;
    std::string why;
    EXPECT_EQ(readWholeFile(dir / "missing", &why), std::nullopt);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(readWholeFile(dir.path()), std::nullopt);
    // An empty file is a successful read of an empty string, distinct from the nullopt of a failed
    // one.
    EXPECT_EQ(readWholeFile(dir.write("empty", "")), "");
}

TEST(FileIO, KeepsTheModeOfTheReplacedFile) {
    ScopedTempFolder dir;
    auto file = dir.write("mode", "x");
    // The replacement is a new file, so without a deliberate copy of the mode it would not keep
    // this 0600.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileAtomically(file, "y"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileAtomically(dir / "fresh", "z"));
    EXPECT_NE(fs::status(dir / "fresh").permissions() & fs::perms::others_read, fs::perms::none);
}

TEST(FileIO, LongestValidNameCanBeWritten) {
    ScopedTempFolder dir;
    // The temporary name adds 12 characters to the target's: a dot in front, then ".tmp-" and six
    // more. With 255 as the usual longest file name, 243 + 12 = 255 still fits while 244 + 12 =
    // 256 does not, so from 244 on the temporary name cannot simply hold the whole target name.
    for (size_t length : {243u, 244u, 250u, 255u}) {
        const auto file = dir / std::string(length, 'n');
        std::string why;
        EXPECT_TRUE(writeFileAtomically(file, "x", &why)) << length << ": " << why;
        EXPECT_EQ(readWholeFile(file), "x") << length;
    }
    EXPECT_EQ(entriesIn(dir.path()), 4u);
}

TEST(FileIO, CrashLeftoversGoWhenTheFolderIsNextUsed) {
    ScopedTempFolder dir;
    // Only this name fits the temporary pattern in full. The next has four characters after
    // ".tmp-" instead of six, and the third has no leading dot, so both must be left alone.
    const auto leftover = dir.write(".data.json.tmp-a1B2c3", "half");
    const auto foreign = dir.write(".data.json.tmp-a1B2", "not ours");
    const auto plain = dir.write("notes.tmp-abcdef", "not ours either");
    // The sweep covers the folder, not just the target: writing other.json removes a leftover of
    // data.json.
    ASSERT_TRUE(writeFileAtomically(dir / "other.json", "x"));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(foreign));
    EXPECT_TRUE(fs::exists(plain));
}

// A writer killed before its commit leaves its temporary file and the old
// content; the next process to write into the folder removes the leftover.
TEST(FileIO, WriterKilledMidWriteLeavesTheOldContentAndItsLeftoverIsSwept) {
    ScopedTempFolder dir;
    const auto file = dir.write("kill/data.json", "old");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFile out(file);
        // SIGKILL cannot be caught, so no destructor gets to remove the temporary file. The _exit
        // below is reached only if open or write failed, and the parent then sees a normal exit
        // instead of a signal.
        if (out.open() && out.write("half of the new")) raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(readWholeFile(file), "old");
    ASSERT_EQ(entriesIn(dir / "kill"), 2u);  // the target and the leftover
    ASSERT_TRUE(writeFileAtomically(dir / "kill" / "other.json", "x"));
    EXPECT_EQ(entriesIn(dir / "kill"), 2u);  // the target and other.json
    EXPECT_EQ(readWholeFile(file), "old");
}

TEST(FileIO, TemporaryFileOfALiveWriterIsKept) {
    ScopedTempFolder dir;
    fs::create_directories(dir / "sub");
    AtomicFile live(dir / "sub" / "live.json");
    ASSERT_TRUE(live.open());
    ASSERT_TRUE(live.write("part"));
    // This write sweeps the folder while live's temporary file lies there under the same kind of
    // name as a crash leftover. It has to be spared because its writer is still open, or the
    // commit below would have nothing to put in place.
    ASSERT_TRUE(writeFileAtomically(dir / "sub" / "other.json", "x"));
    EXPECT_EQ(entriesIn(dir / "sub"), 2u);  // live's temporary file and other.json
    ASSERT_TRUE(live.commit());
    EXPECT_EQ(readWholeFile(dir / "sub" / "live.json"), "part");
    EXPECT_EQ(entriesIn(dir / "sub"), 2u);
}

TEST(FileIO, DroppedWriterLeavesTheOldContentAndNoTemporaryFile) {
    ScopedTempFolder dir;
    auto file = dir.write("data", "old");
    {
        AtomicFile out(file);
        ASSERT_TRUE(out.open());
        // Without a commit, leaving the block discards the new content together with its temporary
        // file.
        ASSERT_TRUE(out.write("new"));
    }
    EXPECT_EQ(readWholeFile(file), "old");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(FileIO, TemporaryNamesAreRecognised) {
    // The accepted form is a dot, a target name, ".tmp-" and six letters or digits. The refused
    // ones lack the leading dot, have five characters at the end, end in a dash, or have no target
    // name.
    EXPECT_TRUE(isAtomicTemporaryName(".a.tmp-Xy09zQ"));
    EXPECT_FALSE(isAtomicTemporaryName("a.tmp-Xy09zQ"));
    EXPECT_FALSE(isAtomicTemporaryName(".a.tmp-Xy09z"));
    EXPECT_FALSE(isAtomicTemporaryName(".a.tmp-Xy09z-"));
    EXPECT_FALSE(isAtomicTemporaryName(".tmp-Xy09zQ"));
}

namespace {
// Lets a worker's write start only once the process is exiting and the
// statics made after this one are gone, then waits for it to end.
struct WriteAtExit {
    std::promise<void> go, done;
    // Holds up the exit until the worker is done, so statics constructed before this one are still
    // alive during the write.
    ~WriteAtExit() {
        go.set_value();
        done.get_future().wait();
    }
};
}  // namespace

// A worker thread may still write a file while the process exits (a
// download's picture written off the loop, say); the write works, the exit
// stays clean.
TEST(FileIODeathTest, AWriteOnAWorkerWhileTheProcessExitsWorks) {
    // In this style the child runs the test program afresh up to this test instead of going on
    // from a fork, so the writes below really are its first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedTempFolder dir;
    const fs::path late = dir / "late" / "picture.jpg";
    // The order in the block matters. Statics are destroyed in reverse order of construction, so
    // those created by the early writes go before the marker, and only then does its destructor
    // release the worker.
    EXPECT_EXIT(
        {
            static WriteAtExit atExit;
            // The first writes of the process, made after the marker above.
            for (int folder = 0; folder < 64; ++folder)
                writeCacheFile(dir / std::to_string(folder) / "early.jpg", "early");
            std::thread([&] {
                atExit.go.get_future().wait();
                const bool written = writeCacheFile(late, "late");
                const bool read = readWholeFile(late) == "late";
                std::fprintf(stderr, written && read ? "written\n" : "not written\n");
                // std::exit does not unwind the stack, so dir's destructor does not run in this
                // process; the folder has to go before done lets the exit continue.
                fs::remove_all(dir.path());
                atExit.done.set_value();
            }).detach();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "(^|\n)written\n");
}
