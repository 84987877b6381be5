#pragma once

#include <memory>

#include "mobile/model/domain/Album.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/controls/Button.h"
#include "ui/view/ImageView.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::selectMedia {

// An album as a list item: its cover (where the layout has one), its name and
// "albumImageCount" with its photo count, kept up to date while the album's
// count or cover changes. The cover picture survives recycling through the
// list's cache.
class BaseAlbumView : public ui::UIItemView {
public:
    BaseAlbumView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style, bool reactsToTaps)
        : UIItemView(std::move(layout), std::move(style), reactsToTaps) {}
    ~BaseAlbumView() override;

    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> descriptionView;
    model::domain::AlbumPtr album;

    // Shows the album (none shows nothing), with the list's cached cover when given.
    void setAlbum(const model::domain::AlbumPtr& shown, const ::util::memory::ICacheEntryPtr& cachedCover = nullptr);

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;

protected:
    void onDispose() override;

private:
    void showCount();
    void showCover();

    platform::ScopedConnection countChanged_, coverChanged_;
};

// A tile of an album grid (layout "AlbumView"): an album, or the add tile an
// AddItem makes (the album part hidden, the add button with the item's
// label). Tiles react to taps.
class AlbumView : public BaseAlbumView {
public:
    AlbumView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : BaseAlbumView(std::move(layout), std::move(style), true) {}

    std::shared_ptr<::ui::view::ViewContainer> albumContent;
    mobile::ui::controls::ButtonPtr addAlbumButton;
    bool isAddAlbum = false;

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// A row of the event editor's list (layout "EventAlbumView"): an event
// album's cover, name and count; rows do not react to taps.
class EventAlbumView : public BaseAlbumView {
public:
    EventAlbumView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : BaseAlbumView(std::move(layout), std::move(style), false) {}
};

// Registers the album tiles with the inflater's classes.
void defineAlbumViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::selectMedia
