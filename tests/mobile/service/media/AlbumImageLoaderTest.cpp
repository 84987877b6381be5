#include <gtest/gtest.h>

#include "FakeAccount.h"
#include "FakeConnection.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/events/AccountEvent.h"
#include "mobile/service/media/album/AlbumImageLoaderImpl.h"
#include "mobile/service/remote/IAccount.h"
#include "mobile/service/stock/converters/AccountObjectConverters.h"
#include "FakeSources.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace media_test {
namespace {

namespace d = mobile::model::domain;
using mobile::service::media::AlbumImageLoaderImpl;
using mobile::service::media::IAsyncAlbumImageSource;


// One image object of the backend's album image list.
platform::Value imageObject(int id, int width = 800, int height = 600) {
    return platform::Value::object(
        {{"albumImageId", id},
         {"width", width},
         {"height", height},
         {"urls", platform::Value::object({{"small", "https://h/" + std::to_string(id) + "/s.jpg"},
                                           {"large", "https://h/" + std::to_string(id) + "/l.jpg"}})}});
}

// The album lists are converted in time slices on the task executor, which
// runs at frames: the clock is virtual.
class AlbumImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        session->who->setRemoteId(77);
        session->session = "s-1";
        album->name = "Holiday";
        sources->online()->setAlbums({album});
        loader = std::make_shared<AlbumImageLoaderImpl>(
            connection, sources, session,
            [] { return std::make_shared<mobile::service::stock::converters::ObjectToAlbumImage>(); }, bus);
    }
    void TearDown() override { ::util::concurrency::AsyncTaskExecutor::cancelAll(); }
    void frames(int n = 5) { platform::FrameLoop::main().stepFrames(n); }
    IAsyncAlbumImageSource::Callback recorder(std::vector<std::string>& log) {
        return IAsyncAlbumImageSource::callback([&log](const d::AlbumPtr&, int32_t index, const d::AlbumImagePtr& image) {
            log.push_back(std::to_string(index) + ":" + (image ? std::to_string(image->getRemoteId()) : "none"));
        });
    }

    platform::ScopedVirtualClock clock{1000};
    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    std::shared_ptr<mobile::service::media::test::FakeSourceManager> sources =
        std::make_shared<mobile::service::media::test::FakeSourceManager>();
    std::shared_ptr<FakeAccount> session = std::make_shared<FakeAccount>();
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    d::AlbumPtr album = std::make_shared<d::Album>(12, "12");
    std::shared_ptr<AlbumImageLoaderImpl> loader;
};

TEST_F(AlbumImageLoaderTest, PositionsFillInOrderAndCompleteTheAlbum) {
    std::vector<std::string> log;
    auto cb = recorder(log);
    loader->loadAlbumImageAt(album, 1, cb);
    loader->loadAlbumImageAt(album, 1, cb);  // the same callback waits once
    loader->loadAlbumImageAt(album, 5, cb);
    ASSERT_EQ(connection->calls.size(), 1u);
    EXPECT_EQ(connection->calls[0].route, "/77/album/12/images");
    connection->answer(0, platform::Value::array({imageObject(100), imageObject(101, 0, 600), imageObject(102)}));
    EXPECT_TRUE(log.empty()) << "converted between frames";
    frames();
    EXPECT_EQ(log, (std::vector<std::string>{"1:102", "5:none"})) << "a photo without a size is left out";
    EXPECT_EQ(album->getImageCount(), 2);
    ASSERT_TRUE(album->getCoverImage());
    EXPECT_EQ(album->getCoverImage()->getRemoteId(), 100);
    EXPECT_EQ(album->getImages().getAt(0)->albumRemoteId, 12);
    log.clear();
    loader->loadAlbumImageAt(album, 0, cb);
    loader->loadAlbumImageAt(album, 9, cb);
    EXPECT_EQ(log, (std::vector<std::string>{"0:100", "9:none"})) << "answered at once, no new call";
    EXPECT_EQ(connection->calls.size(), 1u);
}

TEST_F(AlbumImageLoaderTest, AnAlbumTheOnlineSourceDoesNotHoldIsAnsweredAtOnce) {
    std::vector<std::string> log;
    loader->loadAlbumImageAt(std::make_shared<d::Album>(12, "12"), 0, recorder(log));  // another object
    EXPECT_EQ(log, std::vector<std::string>{"0:none"});
    EXPECT_TRUE(connection->calls.empty());
}

TEST_F(AlbumImageLoaderTest, AnEmptyListCompletesTheAlbumWithNoPhotoAndNoCover) {
    album->setImageCount(3);
    std::vector<std::string> log;
    loader->loadAlbumImageAt(album, 0, recorder(log));
    connection->answer(0, platform::Value::array());
    EXPECT_EQ(log, std::vector<std::string>{"0:none"});
    EXPECT_EQ(album->getImageCount(), 0);
    EXPECT_FALSE(album->getCoverImage());
    loader->loadAlbumImageAt(album, 0, recorder(log));
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(connection->calls.size(), 1u);
}

TEST_F(AlbumImageLoaderTest, AnUploadRaisesTheCountByOneAndTheListIsFetchedAgainReusingItsPhotos) {
    std::vector<std::string> log;
    loader->loadAlbumImageAt(album, 0, recorder(log));
    connection->answer(0, platform::Value::array({imageObject(100), imageObject(101)}));
    frames();
    auto kept = album->getImages().getAt(1);
    loader->requestAlbumUpdate(12, 1);
    EXPECT_EQ(album->getImageCount(), 3);
    EXPECT_EQ(sources->online()->refreshRequests(), 0) << "only an album of 0 photos refreshes the list";
    EXPECT_EQ(album->getImages().length(), 0u) << "nobody shows the album: the list goes now";
    log.clear();
    loader->loadAlbumImageAt(album, 2, recorder(log));
    ASSERT_EQ(connection->calls.size(), 2u);
    connection->answer(1, platform::Value::array({imageObject(100), imageObject(101), imageObject(103)}));
    frames();
    EXPECT_EQ(log, std::vector<std::string>{"2:103"});
    EXPECT_EQ(album->getImages().getAt(1), kept) << "the earlier photo object, found by remote id";
    EXPECT_EQ(album->getImageCount(), 3);

    auto empty = std::make_shared<d::Album>(13, "13");
    sources->online()->setAlbums({album, empty});
    loader->requestAlbumUpdate(13, 1);
    EXPECT_EQ(empty->getImageCount(), 1);
    EXPECT_EQ(sources->online()->refreshRequests(), 1);
}

TEST_F(AlbumImageLoaderTest, AReplyToACallReplacedByARefreshIsIgnored) {
    std::vector<std::string> log;
    album->setDisplaLock(true);  // on display: the list waits for the next load
    loader->loadAlbumImageAt(album, 0, recorder(log));
    loader->requestAlbumUpdate(12, 1);
    loader->loadAlbumImageAt(album, 0, recorder(log));
    ASSERT_EQ(connection->calls.size(), 2u);
    EXPECT_TRUE(connection->calls[0].token->cancelled);
    connection->answer(0, platform::Value::array({imageObject(200)}));
    frames();
    EXPECT_TRUE(log.empty());
    connection->answer(1, platform::Value::array({imageObject(201)}));
    frames();
    EXPECT_EQ(log, (std::vector<std::string>{"0:201", "0:201"}));
}

TEST_F(AlbumImageLoaderTest, AFaultAnswersTheWaitingAndTheNextLoadStartsAfresh) {
    std::vector<std::string> log;
    loader->loadAlbumImageAt(album, 0, recorder(log));
    connection->fault(0);
    EXPECT_EQ(log, std::vector<std::string>{"0:none"});
    loader->loadAlbumImageAt(album, 0, recorder(log));
    EXPECT_EQ(connection->calls.size(), 2u);
}

TEST_F(AlbumImageLoaderTest, LoggingOutWhileAListLoadsDropsItWithoutCallingBack) {
    std::vector<std::string> log;
    auto cb = recorder(log);
    loader->loadAlbumImageAt(album, 0, cb);
    loader->loadAlbumImageAt(album, 1, recorder(log));
    loader->cancelAlbumImageLoad(album, 0, cb);
    connection->answer(0, platform::Value::array({imageObject(300), imageObject(301), imageObject(302)}));
    platform::FrameLoop::main().stepFrames(1);
    session->session.reset();
    bus->dispatchEvent(std::make_shared<mobile::model::events::AccountEvent>(
        mobile::model::events::AccountEvent::LOGIN_STATUS_UPDATED));
    frames();
    EXPECT_LE(log.size(), 1u);
    for (const auto& line : log) EXPECT_EQ(line, "1:301") << "only what arrived before the logout";
    log.clear();
    session->session = "s-2";
    loader->loadAlbumImageAt(album, 0, recorder(log));
    EXPECT_EQ(connection->calls.size(), 2u) << "a new request";
}

}  // namespace
}  // namespace media_test
