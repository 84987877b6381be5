// The native grid's bridge to online and social albums: info requests by
// index, thumbnails from the disk cache, and every request answered once.
#include "mobile/module/selectMedia/NativeOnlineAlbumAdapter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/util/io/FileUtil.h"
#include "mobile/model/domain/AlbumImageSize.h"
#include "mobile/model/transient/sources/AlbumSource.h"
#include "support/ScopedTempFolder.h"

using mobile::ane::ui::OnlineImage;
using mobile::ane::ui::OnlineImagePtr;
using mobile::model::domain::Album;
using mobile::model::domain::AlbumImage;
using mobile::model::domain::AlbumImagePtr;
using mobile::module::selectMedia::AsyncAlbumImageAdapter;
using mobile::module::selectMedia::NativeOnlineAlbumAdapter;

namespace {

// Stands in for the grid's request. Answers are appended as text, not kept as a last value, so
// comparing the whole vector also catches a second answer or one of the wrong kind.
struct Info : mobile::ane::ui::IOnlineImageRequest {
    Info(int i, std::string a) : i(i), a(std::move(a)) {}
    int index() const override { return i; }
    const std::string& album() const override { return a; }
    void setResponse(OnlineImagePtr image) override { answers.push_back("image " + image->id); }
    void setFailed() override { answers.push_back("failed"); }
    void setCanceled() override { answers.push_back("canceled"); }
    int i;
    std::string a;
    std::vector<std::string> answers;
};

// The same recorder for thumbnails. A success is stored as the bare url, so a test compares it
// directly with the path it expects.
struct Thumb : mobile::ane::ui::IOnlineThumbnailRequest {
    explicit Thumb(OnlineImagePtr image) : img(std::move(image)) {}
    const OnlineImagePtr& image() const override { return img; }
    void setResponse(const std::string& url) override { answers.push_back(url); }
    void setFailed() override { answers.push_back("failed"); }
    void setCanceled() override { answers.push_back("canceled"); }
    OnlineImagePtr img;
    std::vector<std::string> answers;
};

// A source whose loads finish when the test says so: pending[n] belongs to the n-th call of
// loadAlbumImageAt, and calling it delivers a photo or, with null, nothing.
struct Source : mobile::service::media::IAsyncAlbumImageSource {
    void loadAlbumImageAt(const mobile::model::domain::AlbumPtr& album, int32_t index, Callback done) override {
        // Album, index and callback are captured by value because the closure runs long after this
        // call has returned.
        pending.push_back([album, index, done](AlbumImagePtr image) {
            // The photo joins the album before the callback runs, so whoever is called back
            // already finds it there. A null skips the adding but still calls back, which is how a
            // load that brought nothing is played.
            if (image) album->addImage(image);
            (*done)(album, index, image);
        });
    }
    // Does nothing, so the closure stays in pending and the source sends no answer of its own. A
    // "canceled" seen by a test therefore comes from the code under test.
    void cancelAlbumImageLoad(const mobile::model::domain::AlbumPtr&, int32_t, const Callback&) override {}
    std::vector<std::function<void(AlbumImagePtr)>> pending;
};

// The external id is what the tests recognise a photo by: photo("p1") is expected back as "image
// p1".
AlbumImagePtr photo(const std::string& extId) {
    auto image = std::make_shared<AlbumImage>(0);
    image->mediaSource = "facebook";
    image->externalSourceId = extId;
    return image;
}

class NativeOnlineAlbumAdapterTest : public ::testing::Test {
protected:
    NativeOnlineAlbumAdapterTest() {
        // The tests address the album as "facebook_trip", made of the source's "facebook" and the
        // album's "trip", so the album is listed under its source before a test hands it to the
        // bridge.
        facebook->setAlbumsListSource({album}, true);
        bridge.setDisplayParameters(200);
    }
    std::shared_ptr<mobile::model::transient::sources::AlbumSource> facebook =
        std::make_shared<mobile::model::transient::sources::AlbumSource>(
            "facebook", "Facebook", true, false, true, mobile::model::transient::sources::AlbumSourceIcon{});
    std::shared_ptr<Album> album = std::make_shared<Album>(Album::SOCIAL_REMOTE_ID, "trip");
    NativeOnlineAlbumAdapter bridge{nullptr, nullptr};
};

TEST_F(NativeOnlineAlbumAdapterTest, InfoOfHeldPhotosIsAnsweredAtOnceAndOtherAlbumsFail) {
    album->addImage(photo("p0"));
    album->addImage(photo("p1"));
    bridge.setAlbum(album);
    EXPECT_EQ(bridge.getAlbumId(), "facebook_trip");
    EXPECT_EQ(bridge.getCount(), 2);
    auto held = std::make_shared<Info>(1, "facebook_trip");
    bridge.loadInfo(held);
    EXPECT_EQ(held->answers, std::vector<std::string>{"image p1"});
    // Index 0 is held by the album that is set, so the failure here can come from the album id
    // alone.
    auto other = std::make_shared<Info>(0, "facebook_party");
    bridge.loadInfo(other);
    EXPECT_EQ(other->answers, std::vector<std::string>{"failed"});
    auto beyond = std::make_shared<Info>(5, "facebook_trip");
    bridge.loadInfo(beyond);
    EXPECT_EQ(beyond->answers, std::vector<std::string>{"failed"}) << "a snapshot cannot fetch";
    bridge.cancelInfoRequest(held);
    EXPECT_EQ(held->answers.size(), 1u) << "an answered request is not answered again";
}

TEST_F(NativeOnlineAlbumAdapterTest, MissingPositionsWaitForTheSourceAndAnAlbumChangeCancelsThem) {
    auto source = std::make_shared<Source>();
    // Three positions are announced but no photo is held, so indexes 0 to 2 are valid and still
    // have to be fetched.
    album->setImageCount(3);
    album->setGridAdapter(std::make_shared<AsyncAlbumImageAdapter>(album, source));
    bridge.setAlbum(album);
    auto first = std::make_shared<Info>(0, "facebook_trip");
    auto second = std::make_shared<Info>(1, "facebook_trip");
    bridge.loadInfo(first);
    // Asked for while the first is still open: both loads reach the source at once, in request
    // order, which is why pending[0] and pending[1] below match first and second.
    bridge.loadInfo(second);
    EXPECT_TRUE(first->answers.empty());
    source->pending[0](photo("p0"));
    EXPECT_EQ(first->answers, std::vector<std::string>{"image p0"});
    source->pending[1](nullptr);
    EXPECT_EQ(second->answers, std::vector<std::string>{"failed"}) << "nothing came";
    auto third = std::make_shared<Info>(2, "facebook_trip");
    bridge.loadInfo(third);
    // The load for index 2 is never completed by the test, so dropping the album is what has to
    // answer the third request.
    bridge.setAlbum(nullptr);
    EXPECT_EQ(third->answers, std::vector<std::string>{"canceled"});
}

TEST_F(NativeOnlineAlbumAdapterTest, CachedThumbnailsAreAnsweredAtOnceWithTheirPaths) {
    test_support::ScopedTempFolder tmp{"bridge"};
    std::vector<std::shared_ptr<Thumb>> requests;
    for (const char* name : {"a", "b"}) {
        auto file = tmp / (std::string(name) + ".jpg");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the bridge is asked for it.
        std::ofstream(file) << "jpeg";
        auto image = photo(name);
        auto size = std::make_shared<mobile::model::domain::AlbumImageSize>("https://x/" + std::string(name), 200, 200);
        // The size stores the file as a url, while the answer and thumbUrl are expected as the
        // plain native path, so the conversion has to be undone on the way.
        size->setLocalUrl(common::util::io::FileUtil::nativePathToUrl(file));
        image->setSizes({size});
        auto online = std::make_shared<OnlineImage>();
        online->data = image;
        requests.push_back(std::make_shared<Thumb>(online));
        bridge.loadThumbnail(requests.back());
        EXPECT_EQ(requests.back()->answers, std::vector<std::string>{file.string()});
        EXPECT_EQ(online->thumbUrl, file.string());
    }
    auto empty = std::make_shared<Thumb>(std::make_shared<OnlineImage>());
    bridge.loadThumbnail(empty);
    EXPECT_EQ(empty->answers, std::vector<std::string>{"failed"}) << "no image data";
}

}  // namespace
