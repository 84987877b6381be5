/*
 * Fills the rows of the picture arranging overlay and the picture cells inside them, and passes
 * taps on to the list controller. A row's update stores its page, then bind sets the title and
 * rebuilds the picture list through the row's own adapter, which has to be handed over with
 * setPicturesAdapter before pictures can appear. A cell's update stores its picture, connects the
 * buttons once and loads the photo. Click handlers read the stored data at tap time, so a view can
 * be given another item without being connected again. The last function registers the view
 * classes with their child properties.
 */
#include "mobile/module/product/view/arrangePicture/ArrangePictureViews.h"

#include "mobile/module/product/view/arrangePicture/ArrangePictureListController.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "project_designer/views/containers/BookPageVO.h"
#include "ui/controls/ControlState.h"

namespace mobile::module::product::view::arrangePicture {

using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;
using Item = ::ui::view::AdapterItem;

// Can run again on the same cell with another item, so whatever depended on the former picture is
// set anew: holderData, the delete button and the photo.
void PagePicturesItemView::update(const Item& item, const ::util::memory::ICacheEntryPtr&) {
    holderData = item.as<const vo::HolderAlbumImage>();
    wire();
    if (deleteButton) deleteButton->setVisible(selected());
    if (!imageView) return;
    const auto photo = holderData ? holderData->albumImage() : nullptr;
    auto source = photo && master ? master->getSource(photo, imageView->layoutWidth(), imageView->layoutHeight()) : nullptr;
    // A null source (no picture, no photo or no image master) clears the view, so a reused cell
    // does not go on showing its former photo.
    if (source) imageView->loadSource(source, true, photo->getRotation());
    else imageView->setImage(nullptr);
}

// A filled clicks_ marks the cell as connected. Without this test a second update would add
// another pair of handlers, and one tap would be reported twice.
void PagePicturesItemView::wire() {
    if (!clicks_.empty()) return;
    auto on = [this](const mobile::ui::controls::ButtonPtr& button, bool remove) {
        if (!button || !button->clicked()) return;
        clicks_.emplace_back(button->clicked()->connect([this, remove](::ui::controls::BaseControl*) {
            if (!owner || !holderData) return;
            // The copy keeps the picture alive through the call, even if the tap leads to a new
            // holderData in this cell.
            const auto picture = holderData;
            if (remove) owner->deleteTapped(picture);
            else owner->pictureTapped(picture);
        }));
    };
    on(selectionButton, false);
    on(deleteButton, true);
}

// updatedState tells which state changed, not its new value, so selected() is asked; that covers
// selecting as well as deselecting.
void PagePicturesItemView::onStateChanged(int updatedState) {
    if (updatedState == ::ui::controls::ControlState::SELECTED && deleteButton) deleteButton->setVisible(selected());
}

void PagePicturesItemView::onDispose() {
    clicks_.clear();
    owner = nullptr;
    UIItemView::onDispose();
}

void ArrangePictureView::update(const Item& item, const ::util::memory::ICacheEntryPtr&) {
    pageData = item.as<vo::PageHolderAlbumImage>();
    // Connected once; later updates replace pageData, which the handler reads when the button is
    // tapped.
    if (addMorePictureButton && !addMore_.connected() && addMorePictureButton->clicked())
        addMore_ = addMorePictureButton->clicked()->connect([this](::ui::controls::BaseControl*) {
            if (owner && pageData) owner->addMoreTapped(pageData);
        });
    bind();
}

// The first non-null adapter stays and later calls are ignored. The row disposes it in onDispose,
// so it must not be shared between rows.
void ArrangePictureView::setPicturesAdapter(std::shared_ptr<mobile::ui::view::ListAdapter> adapter) {
    if (pictures_ || !adapter) return;
    pictures_ = std::move(adapter);
    if (picturesList) picturesList->setAdapter(pictures_);
}

void ArrangePictureView::refresh() { bind(); }

// Also runs without a page: the title becomes empty, the list gets no items and the selection is
// cleared. Before an adapter is set it ends after the button and the title.
void ArrangePictureView::bind() {
    if (addMorePictureButton) addMorePictureButton->data = pageData ? Item(pageData) : Item();
    if (pageTitle) pageTitle->setText(pageData && pageData->pageVO() ? pageData->pageVO()->label() : std::string());
    if (!pictures_) return;
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    if (pageData)
        for (const auto& picture : pageData->holdersAlbumImage()) items->emplace_back(picture);
    pictures_->setItems(items);
    const auto& selected = owner ? owner->selectedPicture() : nullptr;
    // Searching a list that holds just this page tests whether the selected picture is on it. With
    // a picture of the third page selected, the third row marks it and the fourth passes an empty
    // Item, which clears its own mark.
    const bool here = selected && pageData && vo::PageHolderAlbumImageUtil::findPageHolder({pageData}, selected);
    pictures_->setSelectedItem(here ? Item(selected) : Item());
}

// Compares pointers, so it needs the very picture object the cell was bound to; an equal copy is
// not found.
std::shared_ptr<PagePicturesItemView> ArrangePictureView::viewOf(const vo::HolderAlbumImagePtr& picture) const {
    if (!picturesList) return nullptr;
    for (const auto& child : picturesList->children())
        if (auto view = std::dynamic_pointer_cast<PagePicturesItemView>(child); view && view->holderData == picture)
            return view;
    return nullptr;
}

void ArrangePictureView::onDispose() {
    addMore_.disconnect();
    // The row owns this adapter, so it is disposed here and not by the controller.
    if (pictures_) pictures_->dispose();
    owner = nullptr;
    UIItemView::onDispose();
}

// Ties the property names used by the layouts to the members of each view. A renamed property has
// to change in the layouts too, otherwise its member stays null.
void defineArrangePictureViews(ClassRegistry& registry) {
    registry
        .define<ArrangePicturesScreen>("ArrangePicturesScreen", &registry.of<mobile::ui::view::NavigableScreen>(),
                                       LayoutKind::Plain,
                                       [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                           return std::make_shared<ArrangePicturesScreen>(l, s);
                                       })
        .property("infoButton", childProperty(&ArrangePicturesScreen::infoButton))
        .property("sortButton", childProperty(&ArrangePicturesScreen::sortButton))
        .property("saveChangesButton", childProperty(&ArrangePicturesScreen::saveChangesButton));
    registry
        .define<ArrangePicturesContent>("ArrangePicturesContent", &registry.of<::ui::view::ViewContainer>(),
                                        LayoutKind::Plain,
                                        [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                            return std::make_shared<ArrangePicturesContent>(l, s);
                                        })
        .property("pagesList", childProperty(&ArrangePicturesContent::pagesList))
        .property("moveImageInfo", childProperty(&ArrangePicturesContent::moveImageInfo))
        .property("imageView", childProperty(&ArrangePicturesContent::imageView))
        .property("crossButton", childProperty(&ArrangePicturesContent::crossButton));
    registry
        .define<ArrangePictureView>("ArrangePictureView", &registry.of<mobile::ui::view::ItemView>(), LayoutKind::Plain,
                                    [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                        return std::make_shared<ArrangePictureView>(l, s);
                                    })
        .property("pageTitle", childProperty(&ArrangePictureView::pageTitle))
        .property("addMorePictureButton", childProperty(&ArrangePictureView::addMorePictureButton))
        .property("picturesList", childProperty(&ArrangePictureView::picturesList));
    registry
        .define<PagePicturesItemView>("PagePicturesItemView", &registry.of<mobile::ui::view::ItemView>(), LayoutKind::Plain,
                                      [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                          return std::make_shared<PagePicturesItemView>(l, s);
                                      })
        .property("imageView", childProperty(&PagePicturesItemView::imageView))
        .property("selectionButton", childProperty(&PagePicturesItemView::selectionButton))
        .property("deleteButton", childProperty(&PagePicturesItemView::deleteButton));
}

}  // namespace mobile::module::product::view::arrangePicture
