/*
 * Checks how a design session picks its size name, which session counts as current, and where its
 * asset files lie and when they go. The fixture puts an asset resolver on a storage in a temporary
 * folder, and the tests start sessions from that resolver and a drawn square container. The
 * current session and the screen's facts outlive a single test, so TearDown resets both.
 */
#include "mobile/module/design/util/DesignSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "common/util/io/FileUtil.h"
#include "mobile/service/local/StorageInFolder.h"
#include "mobile/ui/ScopedScreen.h"
#include "mobile/util/AssetResolver.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Sprite.h"
#include "support/ScopedTempFolder.h"
#include "util/system/DeviceScreen.h"

namespace {

using mobile::module::design::util::DesignSession;

using Storage = local_test::StorageInFolder;

class DesignSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The storage gets its folder before the resolver is built on it, so the resolver never
        // meets a storage without one.
        storage->folder = tmp.path();
        resolver = std::make_shared<mobile::util::AssetResolver>(storage);
    }
    void TearDown() override {
        DesignSession::resetForTesting();
        util::system::DeviceScreen::setRuntimeFacts({});
    }
    // A container whose fitted page has the larger side given.
    std::shared_ptr<platform::Sprite> containerFitting(double longer) {
        // The drawn square gives the sprite its size. A 400 x 300 page fitted into a square of 500
        // becomes 500 x 375, so its longer side is the side of the square.
        auto c = std::make_shared<platform::Sprite>();
        c->graphics().beginFill(0);
        c->graphics().drawRect(0, 0, longer, longer);
        c->graphics().endFill();
        return c;
    }
    test_support::ScopedTempFolder tmp{"design-session"};
    std::shared_ptr<Storage> storage = std::make_shared<Storage>();
    std::shared_ptr<mobile::util::AssetResolver> resolver;
};

TEST_F(DesignSessionTest, SizeClassesOfTheFittedPage) {
    struct Row {
        double side;
        bool phone;
        const char* size;
    };
    // The rows sit on both sides of each limit: 961 is still small and 962 medium, 1280 still
    // medium and 1282 large. On a phone 1282 stays medium.
    for (const Row& r : {Row{960, false, "small"}, Row{961, false, "small"}, Row{962, false, "medium"},
                         Row{1280, false, "medium"}, Row{1282, false, "large"}, Row{1282, true, "medium"}}) {
        mobile::ui::test::ScopedScreen screen(r.phone ? 4.5 : 10, 6.7, 15);
        ASSERT_EQ(util::system::DeviceScreen::isPhoneSize(), r.phone);
        EXPECT_EQ(DesignSession::sizeClass(r.side, r.side, 400, 300), r.size) << r.side << (r.phone ? " phone" : "");
        EXPECT_EQ(DesignSession::start(resolver, *containerFitting(r.side), 400, 300)->sizeName(), r.size);
    }
    EXPECT_EQ(DesignSession::sizeClass(0, 500, 400, 300), "small") << "an empty container";
    EXPECT_EQ(DesignSession::sizeClass(500, 500, 0, 0), "small") << "a fitted size that is no number";
}

TEST_F(DesignSessionTest, TheNewestSessionIsCurrentAndEndingAnOlderOneLeavesIt) {
    auto first = DesignSession::start(resolver, *containerFitting(500), 400, 300);
    auto second = DesignSession::start(resolver, *containerFitting(500), 400, 300);
    EXPECT_EQ(DesignSession::current(), second);
    EXPECT_TRUE(first->active());
    // Ending the older session must leave the newer one current; the end of the current one leaves
    // none.
    first->end();
    EXPECT_EQ(DesignSession::current(), second);
    second->end();
    EXPECT_FALSE(DesignSession::current());
    EXPECT_FALSE(second->localFileForDesignAsset("http://x/a.png"));
    second->end();
}

TEST_F(DesignSessionTest, AssetsLieInTheSessionsTemporaryFolderAndGoWithIt) {
    auto session = DesignSession::start(resolver, *containerFitting(500), 400, 300);
    auto file = session->localFileForDesignAsset("https://shop.example/clipart/small/star.png");
    ASSERT_TRUE(file);
    EXPECT_EQ(file, session->localFileForDesignAsset("http://shop.example/clipart/small/star.png"))
        << "the scheme does not count";
    EXPECT_EQ(file->extension(), ".png");
    EXPECT_EQ(file->parent_path(), resolver->tempStorageDir() / session->identifier());
    EXPECT_FALSE(std::filesystem::exists(*file)) << "nothing is made on disk";
    // The session has only named the path, so the test makes the folder and file itself to give
    // end() something to delete.
    std::filesystem::create_directories(file->parent_path());
    std::ofstream(*file) << "x";
    session->end();
    // The deletion runs in the background; its end comes back to the loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // The loop has to turn for the pending count to fall; the deadline keeps a stuck deletion from
    // hanging the test.
    while (common::util::io::FileUtil::pendingOperations() > 0 && std::chrono::steady_clock::now() < deadline)
        platform::FrameLoop::main().turn(false);
    EXPECT_FALSE(std::filesystem::exists(file->parent_path()));
}

}  // namespace
