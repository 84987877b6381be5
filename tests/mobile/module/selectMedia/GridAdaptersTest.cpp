// The grid adapters: a snapshot of an album's photos, and photos fetched by
// position from a remote source.
#include "mobile/module/selectMedia/GridAdapters.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using mobile::model::domain::Album;
using mobile::model::domain::AlbumImage;
using mobile::model::domain::AlbumImagePtr;
using mobile::module::selectMedia::AlbumImageAdapter;
using mobile::module::selectMedia::AsyncAlbumImageAdapter;
using mobile::module::selectMedia::GridAdapterState;

namespace {

// Records the index of each request and keeps the answer as a closure, so a test decides when and
// with what photo a load ends. There is one closure, so a second request replaces the first.
struct Source : mobile::service::media::IAsyncAlbumImageSource {
    void loadAlbumImageAt(const mobile::model::domain::AlbumPtr& album, int32_t index, Callback done) override {
        asked.push_back(index);
        pending = [album, index, done](AlbumImagePtr image) {
            // The photo goes into the album before the callback runs, so a listener that reads the
            // album finds it there. It is appended, which gives it the right position only when
            // the positions before it are filled.
            if (image) album->addImage(image);
            (*done)(album, index, image);
        };
    }
    void cancelAlbumImageLoad(const mobile::model::domain::AlbumPtr&, int32_t index, const Callback&) override {
        cancelled.push_back(index);
    }
    std::vector<int> asked, cancelled;
    std::function<void(AlbumImagePtr)> pending;
};

TEST(GridAdaptersTest, ASnapshotLeavesOutPhotosThatFailedToLoad) {
    AlbumImageAdapter adapter;
    int changes = 0;
    adapter.stateChanged().connect([&] { ++changes; });
    std::vector<AlbumImagePtr> images{std::make_shared<AlbumImage>(1), std::make_shared<AlbumImage>(2),
                                      std::make_shared<AlbumImage>(3)};
    // The flag is set before the list is handed over. Photos 1 and 3 remain, so position 1 holds
    // the third photo and the second has no index.
    images[1]->setContentFailedToLoad(true);
    adapter.setImages(&images);
    EXPECT_EQ(changes, 2) << "not ready, then ready";
    EXPECT_EQ(adapter.state(), GridAdapterState::READY);
    EXPECT_EQ(adapter.getCount(), 2);
    EXPECT_EQ(adapter.getItemAt(1), images[2]);
    EXPECT_EQ(adapter.getItemIndex(images[1]), -1);
    EXPECT_EQ(adapter.getItemAt(5), nullptr);
    // Taking the list away announces one change, not two, and the count becomes -1 rather than 0.
    adapter.setImages(nullptr);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(adapter.getCount(), -1);
    EXPECT_EQ(adapter.state(), GridAdapterState::NOT_READY);
}

TEST(GridAdaptersTest, OnDemandPositionsArriveFromTheSource) {
    auto album = std::make_shared<Album>(12, "12");
    // Fifty photos are present while the album claims 120. The count follows the claim, and 50 is
    // the first position without a photo.
    for (int i = 0; i < 50; ++i) album->addImage(std::make_shared<AlbumImage>(100 + i));
    album->setImageCount(120);
    auto source = std::make_shared<Source>();
    AsyncAlbumImageAdapter adapter(album, source);
    EXPECT_EQ(adapter.state(), GridAdapterState::READY);
    EXPECT_EQ(adapter.getCount(), 120);
    EXPECT_EQ(adapter.getItemAt(50), nullptr);
    std::vector<int> arrived;
    adapter.itemChanged().connect([&](int pos) { arrived.push_back(pos); });
    adapter.loadItemAt(50);
    auto fifty = std::make_shared<AlbumImage>(150);
    source->pending(fifty);
    EXPECT_EQ(arrived, std::vector<int>{50});
    EXPECT_EQ(adapter.getItemAt(50), fifty);
    EXPECT_EQ(adapter.getItemIndex(fifty), 50);
    adapter.loadItemAt(51);
    source->pending(nullptr);
    EXPECT_EQ(arrived, (std::vector<int>{50, 51})) << "nothing still announces the position";
    adapter.cancelLoading(52);
    EXPECT_EQ(source->cancelled, std::vector<int>{52});
    // The adapter reads the count from the album again; it is not fixed when the adapter is made.
    album->setImageCount(130);
    EXPECT_EQ(adapter.getCount(), 130);
}

}  // namespace
