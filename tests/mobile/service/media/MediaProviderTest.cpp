/*
 * Downloads run from ImageMasterImpl against the loopback picture server, and each test looks at
 * what gets queued, shared, started or dropped. A request goes from the master into its download
 * queue, at most three run at once in these tests, and the outcome comes back as events while the
 * frame loop is turned. Many tests first fill the three places with "/slow/" addresses, which
 * answer after 300 ms, so that the next request has to wait. The server's request count then shows
 * whether callers shared a download or a file on disk was reused.
 */
#include <gtest/gtest.h>

#include "MediaFixture.h"
#include "mobile/service/media/ImageMasterImpl.h"
#include "mobile/service/media/ImageSources.h"
#include "mobile/ui/DownloadEvents.h"
#include "ui/UIEngine.h"
#include "ui/view/ImageView.h"
#include "util/memory/ObjectPool.h"

namespace media_test {
namespace {

using mobile::service::media::ImageMasterImpl;
using mobile::service::media::ImageSourceRemote;
using mobile::ui::AlbumImageEvent;
using mobile::ui::FileDownloadEvent;
using mobile::ui::FileDownloadNotifier;

// A template whose picture address names the box it was asked for.
struct Template : d::IDomainObjectWithImageUrl {
    // Holds no trailing slash: getImageUrl adds the separator itself, so "/templates" asked for at
    // 100 by 80 gives "/templates/100x80.png".
    std::string base;
    std::string getImageUrl(int32_t w, int32_t h) const override {
        return base + "/" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    }
    std::optional<std::string> getSubdirectory() const override { return "svg-thumbs"; }
};

// The master borrows the fixture's http client by plain pointer, so the client must outlive it. It
// does, because the base class's members are destroyed after those of this class.
class MediaProviderTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        master = std::make_shared<ImageMasterImpl>(
            ImageMasterImpl::Collaborators{.resolver = resolver, .monitor = monitor, .http = &http});
    }
    void TearDown() override {
        // The engine is shared by the whole process. Unlocking here keeps a test that stops early
        // on a failed ASSERT from leaving downloads locked for the tests after it. The key is the
        // fixture itself, the same one the tests lock with.
        auto& engine = ::ui::UIEngine::sharedEngine();
        engine.unlockUIExpensiveOperation(this);
    }
    std::shared_ptr<ImageMasterImpl> master;
};

// A waiting download counts its holders: each request for the same address and file adds one, and
// each cancelQueued takes one away. Here "later.png" has two holders, so the first cancel changes
// nothing and the second takes it out of the queue.
TEST_F(MediaProviderTest, AWaitingDownloadLeavesTheQueueOnlyWhenItsLastHolderLetsGo) {
    std::vector<std::shared_ptr<FileDownloadNotifier>> running;
    for (int i = 0; i < 3; ++i)
        running.push_back(master->downloadRemoteAsset(server.url("/slow/" + std::to_string(i)), tmp / std::to_string(i)));
    auto waiting = master->downloadRemoteAsset(server.url("/later.png"), tmp / "later.png");
    EXPECT_EQ(master->downloadRemoteAsset(server.url("/later.png"), tmp / "later.png"), waiting) << "shared";
    EXPECT_NE(master->downloadRemoteAsset(server.url("/later.png"), tmp / "other.png"), waiting) << "another file";
    // The two waiting are "later.png", counted once for its two holders, and "other.png", which
    // has the same address but a file of its own.
    EXPECT_EQ(master->queuedDownloads(), 2u);
    int told = 0;
    auto sub = waiting->subscribe(FileDownloadEvent::FILE_DOWNLOADED, [&](platform::Event&) { ++told; });
    master->cancelQueued(waiting);
    EXPECT_EQ(master->queuedDownloads(), 2u) << "one holder is left";
    master->cancelQueued(waiting);
    EXPECT_EQ(master->queuedDownloads(), 1u);
    master->cancelQueued(waiting);  // no holder left: nothing changes
    master->cancelQueued(std::shared_ptr<mobile::ui::FileDownloadNotifier>());
    int ended = 0;
    std::vector<platform::Subscription> subs;
    for (auto& n : running)
        subs.push_back(n->subscribe(FileDownloadEvent::FILE_DOWNLOADED, [&](platform::Event&) { ++ended; }));
    // Cancelling reaches only downloads that still wait; this one has started, so all three are
    // still expected to end.
    master->cancelQueued(running[0]);
    ASSERT_TRUE(runUntil([&] { return ended == 3; })) << "running downloads go on to their end";
    ASSERT_TRUE(runUntil([&] { return std::filesystem::exists(tmp / "other.png"); })) << "the next waiting one ran";
    // Three slow requests and one for "other.png". A fifth would mean that the cancelled download
    // had run after all.
    EXPECT_EQ(server.requestCount(), 4u);
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(std::filesystem::exists(tmp / "later.png"));
}

// Five downloads are asked for under the lock, so none runs. Unlocking starts three at once,
// without a turn of the loop. With the lock taken again those three finish, but the last two must
// wait for the second unlock.
TEST_F(MediaProviderTest, NothingStartsDuringAnExpensiveOperationAndThenUpToTheLimitsStart) {
    auto& engine = ::ui::UIEngine::sharedEngine();
    engine.lockForUIExpensiveOperation(this);
    std::vector<std::shared_ptr<FileDownloadNotifier>> files;
    for (int i = 0; i < 5; ++i)
        files.push_back(master->downloadRemoteAsset(server.url("/slow/" + std::to_string(i)), tmp / std::to_string(i)));
    EXPECT_EQ(master->downloadQueue().runningTasks().size(), 0u);
    engine.unlockUIExpensiveOperation(this);
    EXPECT_EQ(master->downloadQueue().runningTasks().size(), 3u);
    engine.lockForUIExpensiveOperation(this);  // running ones go on, nothing new starts
    int ended = 0;
    std::vector<platform::Subscription> subs;
    for (auto& n : files)
        subs.push_back(n->subscribe(FileDownloadEvent::FILE_DOWNLOADED, [&](platform::Event&) { ++ended; }));
    ASSERT_TRUE(runUntil([&] { return ended == 3; }));
    // Extra turns give a wrongly started download the chance to show itself before the count is
    // checked again.
    settle();
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(master->downloadQueue().runningTasks().size(), 0u);
    engine.unlockUIExpensiveOperation(this);
    ASSERT_TRUE(runUntil([&] { return ended == 5; }));
}

TEST_F(MediaProviderTest, ASecondCallerWithProgressMakesTheSharedDownloadReportIt) {
    // A scripted answer of known length for this path, so that the last progress event can be
    // checked exactly: 100000 of 100000 bytes.
    server.on("/big", ScriptedResponse::text(std::string(100000, 'b')));
    auto first = master->downloadRemoteAsset(server.url("/big"), tmp / "big");
    std::vector<std::pair<int64_t, int64_t>> progress;
    auto sub = first->subscribe(FileDownloadEvent::FILE_DOWNLOAD_PROGRESS, [&](platform::Event& e) {
        auto& p = static_cast<FileDownloadEvent&>(e);
        progress.emplace_back(p.bytesDownloaded, p.bytesTotal);
    });
    // The first caller did not ask for progress. Joining with the extra arguments still returns
    // the first notifier, and the subscription made on it earlier now receives the progress
    // events.
    EXPECT_EQ(master->downloadRemoteAsset(server.url("/big"), tmp / "big", true, true), first);
    bool done = false;
    auto end = first->subscribe(FileDownloadEvent::FILE_DOWNLOADED, [&](platform::Event&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), (std::pair<int64_t, int64_t>{100000, 100000}));
}

TEST_F(MediaProviderTest, TwoRowsOfTheSamePictureGetTwoSourcesFedByOneDownload) {
    Template item;
    item.base = server.url("/templates");
    auto a = master->getSource(item, 100, 80);
    auto b = master->getSource(item, 100, 80);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    ASSERT_TRUE(runUntil([&] { return a->hasUrl() && b->hasUrl(); }));
    EXPECT_EQ(a->url(), b->url());
    // The source's address is a local file that can be read directly. Its text names the path the
    // server was asked for, which proves that the box reached the template's address.
    EXPECT_EQ(readFile(*a->url()), "picture /templates/100x80.png");
    EXPECT_EQ(server.requestCount(), 1u);
    auto onDisk = master->getSource(item, 100, 80);
    // No loop is turned between getSource and this check, so the file must have been found during
    // the call itself.
    EXPECT_TRUE(onDisk->hasUrl()) << "a file on disk is shown at once";
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(MediaProviderTest, ASourceLetGoBeforeItsDownloadStartedTakesItOutOfTheQueue) {
    for (int i = 0; i < 3; ++i) master->downloadRemoteAsset(server.url("/slow/" + std::to_string(i)), tmp / std::to_string(i));
    Template item;
    item.base = server.url("/t");
    auto source = master->getSource(item, 10, 10);
    EXPECT_EQ(master->queuedDownloads(), 1u);
    // The pool outlives a single test and may already hold idle sources, so the check compares
    // with this count and not with zero.
    const size_t idle = ::util::memory::ObjectPool::idleCount<ImageSourceRemote>();
    auto view = std::make_shared<::ui::view::ImageView>();
    // Interest has to be registered first, because giving up the last interest is what releases
    // the source. That takes its download out of the queue and puts the source back in the pool.
    source->registerInterest(*view);
    source->deregisterInterest(*view);
    EXPECT_EQ(master->queuedDownloads(), 0u);
    EXPECT_EQ(::util::memory::ObjectPool::idleCount<ImageSourceRemote>(), idle + 1) << "back in its pool";
    auto again = master->getSource(item, 10, 10);
    EXPECT_EQ(again, source) << "taken from the pool";
}

TEST_F(MediaProviderTest, APhotoAskedForWithoutABoxGetsTheSmallOnlineBox) {
    // One side of zero is enough to count as no box, whichever side it is, and the other side's
    // 500 is then ignored. Of the widths 100, 160 and 600, both passes fetch 160.
    for (auto [w, h] : {std::pair{0, 500}, std::pair{500, 0}}) {
        auto source = master->getSource(onlinePhoto(7, {100, 160, 600}), w, h);
        ASSERT_TRUE(runUntil([&] { return source->hasUrl(); }));
    }
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/photo/7/160", "/photo/7/160"}));
}

TEST_F(MediaProviderTest, APhotoNoneOfWhoseSizesCanBeFetchedShowsTheErrorContent) {
    // The folder name makes the server answer 404 for both sizes. The failure of one size leads on
    // to the other, and the error content comes only after both have failed.
    auto photo = onlinePhoto(8, {160, 400}, "/missing");
    auto source = master->getSource(photo, 160, 120);
    auto view = std::make_shared<::ui::view::ImageView>();
    source->registerInterest(*view);
    ASSERT_TRUE(runUntil([&] { return view->hasErrorContent(); }));
    EXPECT_EQ(server.requestCount(), 2u) << "each size once";
    EXPECT_TRUE(photo->getContentFailedToLoad());
    EXPECT_FALSE(source->hasUrl());
}

// A task is shared only when the photo object, the box and the tactic all agree. One pixel of
// height, or a second object with the same remote id, gives another task. Tasks asked for by size
// name are shared among themselves but are separate from those asked for by box.
TEST_F(MediaProviderTest, EqualPhotoRequestsShareOneTaskAndAnotherBoxDoesNot) {
    auto photo = onlinePhoto(9);
    auto a = master->downloadAlbumImage(photo, 100, 100, "tacticClosest");
    EXPECT_EQ(master->downloadAlbumImage(photo, 100, 100, "tacticClosest"), a);
    EXPECT_NE(master->downloadAlbumImage(photo, 100, 101, "tacticClosest"), a);
    EXPECT_NE(master->downloadAlbumImage(onlinePhoto(9), 100, 100, "tacticClosest"), a) << "another photo object";
    auto named = master->downloadAlbumImageSize(photo, "small");
    EXPECT_EQ(master->downloadAlbumImageSize(photo, "small"), named);
    EXPECT_NE(named, a);
    std::string local;
    auto sub = named->subscribe(AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOADED,
                                [&](platform::Event& e) { local = static_cast<AlbumImageEvent&>(e).localUrl; });
    ASSERT_TRUE(runUntil([&] { return !local.empty(); }));
    // The event's local address is also stored on the size that was fetched, so later users of the
    // photo can find the file there.
    EXPECT_EQ(photo->getSizeByName("small")->getLocalUrl(), local);
}

}  // namespace
}  // namespace media_test
