#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "mobile/service/media/download/OffLoopFiles.h"
#include "platform/io/FileIO.h"
#include "support/ScopedTempFolder.h"

namespace fs = std::filesystem;
using mobile::service::media::finishOffLoopWrites;
using mobile::service::media::writeOffLoop;

// What the program hands the writer before it quits is on the disk once
// finishOffLoopWrites returns, in the order handed in, also when nobody is
// left to hear of it.
TEST(OffLoopFiles, WritesHandedInBeforeTheEndAreWholeOnceTheyAreFinished) {
    test_support::ScopedTempFolder dir;
    const std::string big(4 << 20, 'p');
    for (int i = 0; i < 20; ++i)
        writeOffLoop(dir / "photos" / (std::to_string(i) + ".jpg"), big + std::to_string(i), std::weak_ptr<void>(),
                     [](bool) {});
    writeOffLoop(dir / "photos" / "0.jpg", "again", std::weak_ptr<void>(), [](bool) {}, true);
    finishOffLoopWrites();
    for (int i = 1; i < 20; ++i)
        EXPECT_EQ(platform::readWholeFile(dir / "photos" / (std::to_string(i) + ".jpg")), big + std::to_string(i)) << i;
    EXPECT_EQ(platform::readWholeFile(dir / "photos" / "0.jpg"), "again");
}

// The program's exit waits for what was handed in: every photo is whole on
// the disk after std::exit, with no call of its own before it.
TEST(OffLoopFilesDeathTest, TheProcessExitWaitsForTheWritesHandedIn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test_support::ScopedTempFolder dir;
    // The child runs this test again from its start: it keeps its parent's folder.
    const char* kFolder = "BRISOLA_OFF_LOOP_EXIT_FOLDER";
    setenv(kFolder, dir.path().c_str(), 0);
    const fs::path folder = std::getenv(kFolder);
    const std::string big(4 << 20, 'p');
    EXPECT_EXIT(
        {
            for (int i = 0; i < 20; ++i)
                writeOffLoop(folder / "photos" / (std::to_string(i) + ".jpg"), big + std::to_string(i),
                             std::weak_ptr<void>(), [](bool) {});
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv(kFolder);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(platform::readWholeFile(folder / "photos" / (std::to_string(i) + ".jpg")), big + std::to_string(i))
            << i;
}
