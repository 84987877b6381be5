// The transfer destination: device photos become their image once, batches
// stopped by the delegate, unpicking, clearing all or one album's photos,
// the mode it accepts; and the transfer statistics' text.
#include <gtest/gtest.h>

#include "mobile/model/domain/Album.h"
#include "mobile/module/brisolaair/model/TransferInfo.h"
#include "mobile/module/brisolaair/model/TransferSelectMediaAdapter.h"
#include "platform/core/Clock.h"

namespace {

using mobile::ane::DevicePhoto;
using mobile::ane::DevicePhotoPtr;
using mobile::model::domain::AlbumImagePtr;
using mobile::module::brisolaair::TransferSelectMediaAdapter;
using Photos = std::vector<AlbumImagePtr>;

// The source manager as far as the destination reads it: the album selected.
struct SelectedAlbum : mobile::controller::navDef::SourceManager {
    mobile::model::domain::AlbumPtr album;
    mobile::controller::navDef::AlbumSourcePtr selectedSource() const override { return nullptr; }
    void setSelectedSource(mobile::controller::navDef::AlbumSourcePtr) override {}
    mobile::model::domain::AlbumPtr selectedAlbum() const override { return album; }
    void setSelectedAlbum(mobile::model::domain::AlbumPtr a) override { album = std::move(a); }
    mobile::controller::navDef::AlbumSourcePtr deviceAlbumType() const override { return nullptr; }
    mobile::controller::navDef::AlbumSourcePtr onlineAlbumType() const override { return nullptr; }
    std::string state(const mobile::model::transient::AlbumSource&) const override { return LOADED; }
    bool refreshRequired(const mobile::model::transient::AlbumSource&) const override { return false; }
    void refreshSource(const mobile::controller::navDef::AlbumSourcePtr&, Completion) override {}
    void requestRevive(const mobile::controller::navDef::AlbumSourcePtr&, Completion) override {}
    platform::Signal<mobile::model::transient::AlbumSource*>& stateChanged() override { return changed; }
    void updateRefreshStatus(bool) override {}
    platform::Signal<mobile::model::transient::AlbumSource*> changed;
};

struct StoppingDelegate : mobile::module::brisolaair::ISelectionDelegate {
    int stopAfter = 0;
    std::vector<std::string> told;
    bool imageSelected(const AlbumImagePtr& image, int count, const std::vector<DevicePhotoPtr>& batch) override {
        told.push_back("selected " + image->nativeUrl + " " + std::to_string(count) + "/" + std::to_string(batch.size()));
        return stopAfter == 0 || count < stopAfter;
    }
    void imageSelectionComplete() override { told.push_back("complete"); }
    void imageDeselected(const AlbumImagePtr& image) override { told.push_back("deselected " + image->nativeUrl); }
};

class TransferSelection : public ::testing::Test {
protected:
    void SetUp() override {
        sources->album = std::make_shared<mobile::model::domain::Album>(0, std::string("camera"));
        connections.emplace_back(adapter.imagesSelected().connect([this](const Photos& p) { heard.push_back("selected " + urls(p)); }));
        connections.emplace_back(adapter.imagesDeselected().connect([this](const Photos& p) { heard.push_back("deselected " + urls(p)); }));
        connections.emplace_back(adapter.allImagesDeselected().connect([this](const Photos& p) { heard.push_back("all " + urls(p)); }));
    }
    static DevicePhotoPtr photo(const std::string& url) {
        auto p = std::make_shared<DevicePhoto>();
        p->nativeUrl = url;
        p->width = 4000;
        p->height = 3000;
        return p;
    }
    static std::string urls(const Photos& photos) {
        std::string out;
        for (const auto& p : photos) out += (out.empty() ? "" : ",") + p->nativeUrl;
        return out;
    }
    std::string list() { return urls(adapter.selected()->toArray()); }

    std::shared_ptr<SelectedAlbum> sources = std::make_shared<SelectedAlbum>();
    TransferSelectMediaAdapter adapter{sources};
    std::vector<std::string> heard;
    std::vector<platform::ScopedConnection> connections;
};

TEST_F(TransferSelection, APhotoBecomesItsImageOnceAndUnpickingRemovesExactlyThat) {
    auto a = photo("a");
    adapter.select({a});
    auto image = adapter.selected()->getAt(0);
    EXPECT_EQ(image->mediaSource, "device");
    EXPECT_EQ(image->nativeAlbumId, "camera");
    EXPECT_EQ(image->width, 4000);
    // Chosen again, alone or with another photo, or twice in one batch: kept
    // once, and only the new photo is announced, so it is sent once.
    auto b = photo("b");
    StoppingDelegate delegate;
    adapter.select({a, b, b}, &delegate);
    EXPECT_EQ(list(), "a,b");
    EXPECT_EQ(adapter.selected()->getAt(0), image) << "the same image object";
    EXPECT_EQ(delegate.told, (std::vector<std::string>{"selected b 2/3", "complete"}));
    adapter.select({a});
    EXPECT_EQ(list(), "a,b");
    adapter.deselect({a, photo("never picked")});
    EXPECT_EQ(list(), "b");
    EXPECT_EQ(heard, (std::vector<std::string>{"selected a", "selected b", "selected ", "deselected a"}));
}

TEST_F(TransferSelection, ADelegateStopsABatchAfterTheThirdPhoto) {
    StoppingDelegate delegate;
    delegate.stopAfter = 3;
    adapter.select({photo("1"), photo("2"), photo("3"), photo("4"), photo("5")}, &delegate);
    EXPECT_EQ(list(), "1,2,3");
    EXPECT_EQ(heard, std::vector<std::string>{"selected 1,2,3"});
    EXPECT_EQ(delegate.told.back(), "selected 3 3/5") << "no completion for a stopped batch";
    delegate.stopAfter = 0;
    delegate.told.clear();
    adapter.select({photo("6")}, &delegate);
    EXPECT_EQ(delegate.told, (std::vector<std::string>{"selected 6 1/1", "complete"}));
}

TEST_F(TransferSelection, DeselectingAllOrTheCurrentAlbumsPhotos) {
    adapter.select({photo("c1"), photo("c2")});
    sources->album = std::make_shared<mobile::model::domain::Album>(0, std::string("holiday"));
    adapter.select({photo("h1")});
    sources->album = std::make_shared<mobile::model::domain::Album>(0, std::string("camera"));
    heard.clear();
    StoppingDelegate delegate;
    adapter.deselectAll(true, &delegate);
    EXPECT_EQ(list(), "h1") << "other albums' photos stay";
    EXPECT_EQ(heard, std::vector<std::string>{"deselected c2,c1"});
    EXPECT_EQ(delegate.told, (std::vector<std::string>{"deselected c2", "deselected c1"}));
    adapter.deselectAll(false, &delegate);
    EXPECT_EQ(list(), "");
    EXPECT_EQ(heard.back(), "all h1");
    EXPECT_EQ(delegate.told.size(), 2u) << "clearing all tells the delegate nothing";
}

TEST_F(TransferSelection, OnlyTheMultiImageModeIsAcceptedAndAnAbandonedSelectionEmptiesTheList) {
    for (int mode : {mobile::model::transient::ImageSelectionMode::SINGLE_IMAGE, mobile::model::transient::ImageSelectionMode::ADD_IMAGES}) {
        try {
            adapter.startAddingImages(mode);
            ADD_FAILURE() << "mode " << mode << " accepted";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Only ImageSelectionMode.MULTI_IMAGE mode is supported");
        }
    }
    adapter.startAddingImages(mobile::model::transient::ImageSelectionMode::MULTI_IMAGE);
    adapter.select({photo("a")});
    EXPECT_TRUE(adapter.isEnoughImages());
    heard.clear();
    adapter.finishAddingImages(false);
    EXPECT_EQ(list(), "");
    EXPECT_TRUE(heard.empty()) << "no signal";
}

TEST(TransferInfoText, SixLinesAndNoSpeedBeforeASecond) {
    platform::ScopedVirtualClock clock(1000);
    mobile::module::brisolaair::TransferInfo info;
    auto upload = std::make_shared<mobile::model::transient::ImageUpload>(std::make_shared<mobile::model::domain::AlbumImage>(),
                                                                         common::geometry::Dimensions(0, 0));
    info.track(upload);
    EXPECT_NE(info.text().find("Av. transfer speed: n/a\n"), std::string::npos);
    EXPECT_EQ(info.text().rfind("Total transfers: 0\nComplete transfers: 0\nFailed transfers: 0\n", 0), 0u);
}

}  // namespace

