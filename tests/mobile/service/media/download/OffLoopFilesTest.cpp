#include <gtest/gtest.h>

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
