// The wireless transfer's photos on the media selection screen: the
// composition's destination under the transfer flow's name.
#include "mobile/module/TransferSelectionDestination.h"

#include <gtest/gtest.h>

#include "mobile/model/domain/Album.h"
#include "mobile/model/transient/ImageSelectionMode.h"
#include "mobile/module/brisolaair/controller/DoBrisolaAirMappingCommand.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace {

using mobile::model::domain::AlbumImagePtr;
using mobile::module::brisolaair::TransferSelectMediaAdapter;
using mobile::module::selectMedia::Pick;
using Photos = std::vector<AlbumImagePtr>;

// The source manager as far as the transfer's adapter reads it: the album selected.
struct SelectedAlbum : mobile::controller::navDef::SourceManager {
    mobile::model::domain::AlbumPtr album = std::make_shared<mobile::model::domain::Album>(0, std::string("camera"));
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

// The selection screen's delegate as far as the transfer tells it.
struct ScreenDelegate : mobile::module::selectMedia::ISelectionDelegate {
    std::vector<std::string> told;
    bool imageSelected(const AlbumImagePtr& image, int count, const mobile::module::selectMedia::Picks& picks) override {
        told.push_back("selected " + image->nativeUrl + " " + std::to_string(count) + "/" + std::to_string(picks.size()));
        return true;
    }
    void imageSelectionComplete() override { told.push_back("complete"); }
    void imageDeselected(const AlbumImagePtr& image) override { told.push_back("deselected " + image->nativeUrl); }
};

mobile::ane::DevicePhotoPtr photo(const std::string& url) {
    auto p = std::make_shared<mobile::ane::DevicePhoto>();
    p->nativeUrl = url;
    p->width = 4000;
    p->height = 3000;
    return p;
}

}  // namespace

// The transfer's flow hands the media selection screen the destination
// mapped as "TransferSelectMediaAdapter": the screen takes only its own kind
// of destination, whose picks then reach the transfer's adapter (which the
// transfer service follows) and whose delegate hears of them. The transfer
// module's own mapping, which comes later, leaves it.
TEST(TransferSelectionDestination, IsOneTheSelectionScreenTakesAndItsPicksReachTheTransfer) {
    platform::Injector injector;
    platform::EventDispatcher bus;
    platform::CommandMap commands(bus, injector);
    injector.mapValue<mobile::controller::navDef::SourceManager>(std::make_shared<SelectedAlbum>());
    mobile::module::mapTransferSelection(injector);
    commands.execute<mobile::module::brisolaair::DoBrisolaAirMappingCommand>();
    auto mapped = injector.tryGet<mobile::controller::navDef::ISelectMediaDestination>("TransferSelectMediaAdapter");
    auto screens = std::dynamic_pointer_cast<mobile::module::selectMedia::ISelectMediaDestination>(mapped);
    ASSERT_TRUE(screens) << "the selection screen refuses the transfer's destination";
    auto transfer = injector.get<TransferSelectMediaAdapter>();
    Photos sent;
    platform::ScopedConnection heardSent =
        transfer->imagesSelected().connect([&sent](const Photos& p) { sent.insert(sent.end(), p.begin(), p.end()); });
    screens->startAddingImages(mobile::model::transient::ImageSelectionMode::MULTI_IMAGE);
    auto delegate = std::make_shared<ScreenDelegate>();
    const auto a = photo("a"), b = photo("b");
    screens->select({Pick::of(a), Pick::of(b)}, delegate);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]->nativeUrl, "a");
    EXPECT_EQ(screens->getSelectedList()->length(), 2u);
    EXPECT_TRUE(screens->isEnoughImages());
    screens->deselect({Pick::of(a)}, delegate);
    EXPECT_EQ(transfer->selected()->length(), 1u);
    EXPECT_EQ(delegate->told, (std::vector<std::string>{"selected a 1/2", "selected b 2/2", "complete", "deselected a"}));
}
