#pragma once

#include <memory>

#include "mobile/module/product/vo/PageHolderAlbumImage.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "ui/view/AdapterView.h"
#include "ui/view/ImageView.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::product::view::arrangePicture {

class ArrangePictureListController;

// The overlay's frame (layouts "ArrangePicturesScreen", phones "-Landscape"
// and "-Portrait"): back, title, help, sort and save around `content`.
class ArrangePicturesScreen : public mobile::ui::view::NavigableScreen {
public:
    using NavigableScreen::NavigableScreen;
    mobile::ui::controls::ButtonPtr infoButton;
    mobile::ui::controls::ButtonPtr sortButton;
    mobile::ui::controls::ButtonPtr saveChangesButton;
};

// The overlay's content: the instruction, one row per page and, laid over
// the top while a picture is selected, the move panel with its thumbnail.
class ArrangePicturesContent : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    std::shared_ptr<::ui::view::AdapterView> pagesList;
    std::shared_ptr<::ui::view::ViewContainer> moveImageInfo;
    std::shared_ptr<::ui::view::ImageView> imageView;
    mobile::ui::controls::ButtonPtr crossButton;
};

// One picture of a row: its photo, a transparent selection button over it
// and the delete button, shown while the picture is selected.
class PagePicturesItemView : public ui::UIItemView {
public:
    PagePicturesItemView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : UIItemView(std::move(layout), std::move(style), false) {}

    std::shared_ptr<::ui::view::ImageView> imageView;
    mobile::ui::controls::ButtonPtr selectionButton;
    mobile::ui::controls::ButtonPtr deleteButton;
    vo::HolderAlbumImagePtr holderData;
    // Set by the row; taps go to it.
    ArrangePictureListController* owner = nullptr;

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;

protected:
    void onStateChanged(int updatedState) override;
    void onDispose() override;

private:
    void wire();
    std::vector<platform::ScopedConnection> clicks_;
};

// The row of one page: its label, the add-more button and its pictures in
// a sideways list with an adapter of its own.
class ArrangePictureView : public ui::UIItemView {
public:
    ArrangePictureView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : UIItemView(std::move(layout), std::move(style), false) {}

    std::shared_ptr<::ui::view::TextView> pageTitle;
    mobile::ui::controls::ButtonPtr addMorePictureButton;
    std::shared_ptr<::ui::view::AdapterView> picturesList;
    vo::PageHolderAlbumImagePtr pageData;
    ArrangePictureListController* owner = nullptr;

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    void refresh() override;
    const std::shared_ptr<mobile::ui::view::ListAdapter>& picturesAdapter() const { return pictures_; }
    // The row's own adapter of its pictures (set once, when the row is made).
    void setPicturesAdapter(std::shared_ptr<mobile::ui::view::ListAdapter> adapter);
    // The picture view showing `picture`, when on screen.
    std::shared_ptr<PagePicturesItemView> viewOf(const vo::HolderAlbumImagePtr& picture) const;

protected:
    void onDispose() override;

private:
    void bind();
    std::shared_ptr<mobile::ui::view::ListAdapter> pictures_;
    platform::ScopedConnection addMore_;
};

void defineArrangePictureViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product::view::arrangePicture
