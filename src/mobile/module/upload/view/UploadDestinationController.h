#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/Album.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "ui/view/GridView.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::controller::navDef {
class SourceManager;
}
namespace mobile::model::transient {
class OnlineAlbumSource;
}
namespace mobile::ui::controller {
class OverlayViewController;
}
namespace mobile::ui::view {
class ClassRegistry;
class ListAdapter;
}  // namespace mobile::ui::view

namespace mobile::module::upload {

// One destination, laid out as the albums' tiles are (layout "AlbumView"):
// an album's cover with its name and photo count, or, for the add entry (an
// AddItem), the tile's add button with the entry's text.
class DestinationAlbumView : public ui::UIItemView {
public:
    DestinationAlbumView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : UIItemView(std::move(layout), std::move(style), true) {}

    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> descriptionView;
    ::ui::view::ViewPtr albumContent;
    mobile::ui::controls::ButtonPtr addAlbumButton;
    model::domain::AlbumPtr album;
    bool isAddAlbum() const { return addEntry_; }

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;

private:
    bool addEntry_ = false;
};

// The destination screen's layout: the header, the grid of destinations
// and, in one variant only, an add button.
class UploadDestinationContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> headerView;
    std::shared_ptr<::ui::view::GridView> albumsList;
    mobile::ui::controls::ButtonPtr addAlbumButton;
};

// The online album to upload photos into ("onlineAlbumsScreen"): the add
// entry, then the account's online albums in the source's order without
// its event albums. A tapped album is handed to the flow; the add entry
// (or the add button) opens the new-album dialogue mapped as
// "NewAlbumOverlayController", which has the album created on the server;
// the list then shows it at the end.
// The list is built when the screen is made and again whenever the online
// albums may have changed while it is enabled (a load of the source ended,
// an album was created).
class UploadDestinationController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(UploadDestinationController, NavScreenController)
    static constexpr const char* ADD_ALBUM_LOCALE = "createNewAlbum";

    explicit UploadDestinationController(platform::Injector& injector);
    ~UploadDestinationController() override;

    const std::shared_ptr<UploadDestinationContent>& content() const { return content_; }
    // The destinations listed now: the add entry first, then albums.
    std::vector<::ui::view::AdapterItem> destinations() const;

protected:
    std::optional<std::string> titleLocale() const override { return std::string("onlineAlbumsScreen"); }
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    void buildList();
    void askNewAlbumName();
    void onItemClicked(mobile::ui::view::ItemView* row);

    std::shared_ptr<controller::navDef::SourceManager> sources_;
    std::shared_ptr<model::transient::OnlineAlbumSource> onlineAlbums_;
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<UploadDestinationContent> content_;
    std::shared_ptr<model::transient::AddItem> addEntry_;
    std::vector<platform::ScopedConnection> connections_;
    platform::ScopedConnection itemClick_;
    platform::ScopedConnection addClick_;
    std::shared_ptr<mobile::ui::controller::OverlayViewController> newAlbum_;
    platform::ScopedConnection newAlbumGone_;
    platform::Lifetime life_;
};

void defineUploadDestinationViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::upload
