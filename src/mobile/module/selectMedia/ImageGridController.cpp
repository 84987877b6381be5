/*
 * Shows an album's photos and the marked photos in two grids that share one layout, one of them
 * visible at a time. displayAlbum() fills the album grid from the album's adapter, with a position
 * string standing in for each photo not there yet; binding such a cell starts its load, and
 * itemArrived() puts the photo in place. selected_ holds the marks for both grids, and ticks,
 * clicks and the preview edit it before telling the delegate. setDelegate() must come before cells
 * are created, since it fixes whether they get tick boxes.
 */
#include "mobile/module/selectMedia/ImageGridController.h"

#include <algorithm>

#include "mobile/model/transient/ImageSelectionMode.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "ui/view/ImageView.h"

namespace mobile::module::selectMedia {

using model::domain::AlbumImagePtr;
using mobile::ui::controls::Button;
using mobile::ui::controls::ToggleButton;
using mobile::ui::view::ItemView;

ImageGridController::ImageGridController(platform::Injector& injector)
    : ViewController(injector),
      imagesAdapter_(injector.get<mobile::ui::view::ListAdapter>()),
      selectionsAdapter_(injector.get<mobile::ui::view::ListAdapter>()) {}

ImageGridController::~ImageGridController() {
    // The pending refreshes call into this object, so none may outlive it.
    for (auto id : refreshes_) platform::FrameLoop::main().clearTimer(id);
}

void ImageGridController::setDelegate(IImageGridDelegate* delegate) {
    delegate_ = delegate;
    // Several images can be marked unless the delegate asks for a single one; without a delegate
    // this is also the case.
    multi_ = !delegate_ || delegate_->selectionModeRequested() != model::transient::ImageSelectionMode::SINGLE_IMAGE;
}

::ui::view::ViewPtr ImageGridController::loadView() {
    grid_ = inflater->inflate<ImageGrid>();
    if (!grid_ || !grid_->images || !grid_->selections)
        throw std::logic_error("The list grid's layout ImageGrid cannot be inflated with its two grids");
    // albumShown() reads the visibility of the album grid, so the controller starts out in album
    // mode.
    grid_->selections->setVisible(false);
    const auto& cellClass = mobile::ui::view::ClassRegistry::shared().of<SelectableImageView>();
    auto config = [&] {
        return mobile::ui::view::ListConfig(
            cellClass, [this](ItemView& cell) { cellCreated(cell); }, [this](ItemView& cell) { cellBound(cell); });
    };
    imagesAdapter_->setConfig(config());
    selectionsAdapter_->setConfig(config());
    grid_->images->setAdapter(imagesAdapter_);
    grid_->selections->setAdapter(selectionsAdapter_);
    return grid_;
}

void ImageGridController::onDispose() {
    // Comes first because it cancels the running loads through the album's adapter, which it then
    // lets go.
    leaveAdapter();
    cellConnections_.clear();
    imagesAdapter_->dispose();
    selectionsAdapter_->dispose();
}

// --- cells -------------------------------------------------------------------

void ImageGridController::cellCreated(ItemView& row) {
    auto* cell = dynamic_cast<SelectableImageView*>(&row);
    if (!cell) return;
    if (cell->tickBox) {
        if (multi_) {
            auto* box = cell->tickBox.get();
            // Connected once, when the cell is made, not at each bind: a recycled cell keeps its
            // box, and the handler reads the image from the box's data when it fires.
            cellConnections_.emplace_back(
                box->selectedChanged().connect([this, box](::ui::controls::BaseControl*) { tickChanged(*box); }));
        } else {
            cell->tickBox->setVisible(false);
        }
    }
    if (cell->imageButton && cell->imageButton->clicked()) {
        auto* button = cell->imageButton.get();
        cellConnections_.emplace_back(
            button->clicked()->connect([this, button](::ui::controls::BaseControl*) { imageClicked(*button); }));
    }
}

// Runs at each bind and so has to cope with recycled cells. A cell waiting for position 12 that is
// bound to 40 cancels the load of 12, takes over 40 in both maps and loads it. If it is bound to
// 12 again, for instance after notifyDataChanged(), nothing is requested twice.
void ImageGridController::cellBound(ItemView& row) {
    auto* cell = dynamic_cast<SelectableImageView*>(&row);
    if (!cell) return;
    auto async = std::dynamic_pointer_cast<AsyncAlbumImageAdapter>(adapter_);
    if (loadingByView_ && async && !cell->albumImage) {
        auto was = loadingByView_->find(cell);
        const std::string position = cell->pendingPosition;
        if (was == loadingByView_->end() || was->second != position) {
            if (was != loadingByView_->end()) {
                auto waiting = loadingByPosition_.find(was->second);
                // Another cell may have taken over the old position in the meantime; its load must
                // then go on.
                if (waiting != loadingByPosition_.end() && waiting->second == cell) {
                    async->cancelLoading(std::stoi(was->second));
                    loadingByPosition_.erase(waiting);
                }
            }
            (*loadingByView_)[cell] = position;
            loadingByPosition_[position] = cell;
            if (!position.empty()) async->loadItemAt(std::stoi(position));
        }
    }
    if (multi_ && cell->tickBox) {
        // Setting the tick from code also fires selectedChanged. The lock makes tickChanged()
        // ignore it, as the binding would otherwise be reported to the delegate as the user's
        // choice.
        lockedTickBox_ = cell->tickBox.get();
        cell->tickBox->setSelected(cell->albumImage && selectedIndex(cell->albumImage) >= 0);
        lockedTickBox_ = nullptr;
    }
}

void ImageGridController::tickChanged(ToggleButton& box) {
    if (&box == lockedTickBox_) return;
    auto image = box.data.as<model::domain::AlbumImage>();
    if (!image) return;
    const bool ticked = box.selected();
    // The image is added only when absent, which keeps selected_ free of duplicates although both
    // grids can tick the same photo.
    if (ticked && selectedIndex(image) < 0) selected_->push_back(image);
    if (!ticked) {
        int at = selectedIndex(image);
        if (at >= 0) selected_->erase(selected_->begin() + at);
    }
    selectionsAdapter_->notifyDataChanged();
    // With the marked photos in front, the tick was changed there and the hidden album grid has to
    // catch up.
    if (!grid_->images->visible()) refreshAlbumWith(image);
    if (!delegate_) return;
    if (ticked) delegate_->imagesSelectionRequested({Pick::of(image)});
    else delegate_->imagesDeselectionRequested({Pick::of(image)});
}

void ImageGridController::imageClicked(Button& button) {
    auto image = button.data.as<model::domain::AlbumImage>();
    if (!image) return;
    // In single mode a click is the choice itself and opens no preview. The delegate is told even
    // when the image is marked already.
    if (!multi_) {
        if (selectedIndex(image) < 0) selected_->push_back(image);
        if (delegate_) delegate_->imagesSelectionRequested({Pick::of(image)});
        return;
    }
    int index;
    if (albumShown()) {
        index = adapter_ ? adapter_->getItemIndex(image) : -1;
    } else {
        // The preview works with indexes, and unmarking shifts selected_. With A, B and C marked,
        // unmarking B in the preview leaves C at index 2 of the snapshot, though it is now at 1 in
        // selected_.
        previewSnapshot_ = selectedImages();
        index = selectedIndex(image);
    }
    if (delegate_) delegate_->imagePreviewRequested(index);
}

// --- albums ------------------------------------------------------------------

void ImageGridController::activateGrid() {
    // The delegate's selection is copied on the first activation only; from then on the grid keeps
    // its own marks, and hiding and showing it again does not reset them.
    if (!copiedSelection_) {
        copiedSelection_ = true;
        selected_->clear();
        if (delegate_)
            for (const auto& pick : delegate_->selectedImagesRequested())
                if (pick.image) selected_->push_back(pick.image);
        selectionsAdapter_->setItems(selected_);
    }
    view()->setVisible(true);
}

void ImageGridController::deactivateGrid() {
    if (hasView()) view()->setVisible(false);
}

// Ends all work tied to the present adapter: pending refreshes, its signal and the loads still
// awaited. The adapter is released last because cancelling needs it.
void ImageGridController::leaveAdapter() {
    for (auto id : refreshes_) platform::FrameLoop::main().clearTimer(id);
    refreshes_.clear();
    itemChanged_.disconnect();
    if (auto async = std::dynamic_pointer_cast<AsyncAlbumImageAdapter>(adapter_); async && loadingByView_)
        for (const auto& [position, cell] : loadingByPosition_)
            if (!position.empty()) async->cancelLoading(std::stoi(position));
    loadingByView_.reset();
    loadingByPosition_.clear();
    adapter_.reset();
}

void ImageGridController::displayAlbum(const model::domain::AlbumPtr& album) {
    view();
    showAlbumImages();
    // The former album is unlocked before the new one is locked, so showing the same album again
    // leaves it locked.
    if (album_) album_->setDisplaLock(false);
    album_ = album;
    leaveAdapter();
    if (!album_) {
        imagesAdapter_->setItems(std::make_shared<mobile::ui::view::ItemList>());
        return;
    }
    album_->setDisplaLock(true);
    adapter_ = album_->getGridAdapter();
    // An album without an adapter of its own is shown from a filtered snapshot of the photos it
    // holds now.
    if (!adapter_) {
        snapshotAdapter_->setImages(album_->getImages().source().get());
        adapter_ = snapshotAdapter_;
    }
    itemChanged_ = adapter_->itemChanged().connect([this](int position) { itemArrived(position); });
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    bool missing = false;
    // The adapter's count may exceed the photos it can give: a count of 5 with three photos makes
    // three images followed by the strings "3" and "4". A count of -1 makes an empty list.
    for (int position = 0; position < adapter_->getCount(); ++position) {
        if (auto image = adapter_->getItemAt(position)) {
            items->push_back(image);
        } else {
            items->push_back(std::to_string(position));
            missing = true;
        }
    }
    // This map doubles as the switch for loading: while it is unset, cellBound() requests nothing
    // and itemArrived() returns at once. It has to exist before setItems(), since cells bound from
    // the new items look for it.
    if (missing) loadingByView_.emplace();
    imagesAdapter_->setItems(items, true);
}

void ImageGridController::itemArrived(int position) {
    if (!loadingByView_ || !adapter_) return;
    SelectableImageView* waiting = nullptr;
    auto found = loadingByPosition_.find(std::to_string(position));
    if (found != loadingByPosition_.end()) {
        waiting = found->second;
        // The wait is forgotten whether or not a photo came, so a later bind of the same cell can
        // ask again.
        loadingByView_->erase(waiting);
        loadingByPosition_.erase(found);
    }
    auto image = adapter_->getItemAt(position);
    // An answer without an image leaves the position string in the list.
    if (!image || position < 0 || position >= static_cast<int>(imagesAdapter_->getCount())) return;
    imagesAdapter_->replaceItemAt(image, static_cast<std::size_t>(position), false);
    if (!waiting) return;
    // The redraw is delayed, and its timer id is kept so that a change of album or the end of the
    // controller can call it off. Arrivals that no cell waits for schedule none.
    refreshes_.push_back(platform::FrameLoop::main().setTimeout(ARRIVAL_REFRESH_MS, life_.tracker(), [this] {
        imagesAdapter_->notifyDataChanged();
    }));
}

void ImageGridController::showAlbumImages() {
    view();
    grid_->images->setVisible(true);
    grid_->selections->setVisible(false);
}

void ImageGridController::showSelectedImages() {
    view();
    grid_->images->setVisible(false);
    grid_->selections->setVisible(true);
    // Marks may have changed while this grid was hidden.
    selectionsAdapter_->notifyDataChanged();
}

// --- selection ----------------------------------------------------------------

std::vector<AlbumImagePtr> ImageGridController::selectedImages() const {
    std::vector<AlbumImagePtr> images;
    for (const auto& item : *selected_) images.push_back(item.as<model::domain::AlbumImage>());
    return images;
}

// Returns -1 for an unmarked image, which callers use as the test for being marked.
int ImageGridController::selectedIndex(const AlbumImagePtr& image) const {
    auto at = std::find(selected_->begin(), selected_->end(), Item(image));
    return at == selected_->end() ? -1 : static_cast<int>(at - selected_->begin());
}

void ImageGridController::refreshAlbumWith(const AlbumImagePtr& image) {
    if (imagesAdapter_->hasItem(image)) imagesAdapter_->notifyDataChanged();
}

void ImageGridController::refreshBoth() {
    imagesAdapter_->notifyDataChanged();
    selectionsAdapter_->notifyDataChanged();
}

bool ImageGridController::albumShown() const { return grid_ && grid_->images->visible(); }

void ImageGridController::selectAllImages(int limit) {
    if (!album_) return;
    Picks batch;
    for (const auto& image : album_->getImages()) {
        // The limit counts new marks only. With A marked in an album of A to E and a limit of 3, A
        // is skipped and B, C and D are marked.
        if (limit > 0 && static_cast<int>(batch.size()) >= limit) break;
        if (!image || selectedIndex(image) >= 0) continue;
        batch.push_back(Pick::of(image));
        selected_->push_back(image);
    }
    if (!batch.empty()) refreshBoth();
    // There is one batch, reported as final even when it is empty, so the delegate gets its end
    // signal whenever an album is shown.
    if (delegate_) delegate_->selectAllProgressReceived(batch, true);
}

// The result is none on every path. The marks are removed here without telling the delegate.
std::optional<Picks> ImageGridController::deselectAllImages(bool onlyForCurrentAlbum) {
    if (selected_->empty()) return std::nullopt;
    if (onlyForCurrentAlbum) {
        if (!album_) return std::nullopt;
        std::erase_if(*selected_, [this](const Item& item) {
            auto image = item.as<model::domain::AlbumImage>();
            return image && isImageOfAlbum(*image, *album_);
        });
    } else {
        selected_->clear();
    }
    refreshBoth();
    return std::nullopt;
}

void ImageGridController::deselectImages(const Picks& images) {
    bool removed = false;
    for (const auto& pick : images) {
        // A pick without an image, or one listed twice, finds no mark and is passed over.
        int at = pick.image ? selectedIndex(pick.image) : -1;
        if (at < 0) continue;
        selected_->erase(selected_->begin() + at);
        removed = true;
    }
    if (removed) selectionsAdapter_->notifyDataChanged();
}

// --- preview -----------------------------------------------------------------

AlbumImagePtr ImageGridController::previewItem(int index) const {
    if (index < 0) return nullptr;
    if (albumShown()) return adapter_ ? adapter_->getItemAt(index) : nullptr;
    if (!previewSnapshot_ || index >= static_cast<int>(previewSnapshot_->size())) return nullptr;
    return (*previewSnapshot_)[static_cast<std::size_t>(index)];
}

std::optional<Pick> ImageGridController::getImageAt(int index) {
    auto image = previewItem(index);
    if (!image) return std::nullopt;
    return Pick::of(image);
}

bool ImageGridController::isImageSelected(int index) {
    auto image = previewItem(index);
    return image && selectedIndex(image) >= 0;
}

void ImageGridController::toggleImageAt(int index) {
    auto image = previewItem(index);
    if (!image) return;
    // Read before mark() changes the answer, as it also decides which request the delegate gets.
    const bool marking = selectedIndex(image) < 0;
    mark(image, marking);
    refreshAlbumWith(image);
    selectionsAdapter_->notifyDataChanged();
    if (!delegate_) return;
    if (marking) delegate_->imagesSelectionRequested({Pick::of(image)});
    else delegate_->imagesDeselectionRequested({Pick::of(image)});
}

// Marking a marked image, or unmarking an unmarked one, changes nothing.
void ImageGridController::mark(const AlbumImagePtr& image, bool marked) {
    int at = selectedIndex(image);
    if (marked && at < 0) selected_->push_back(image);
    if (!marked && at >= 0) selected_->erase(selected_->begin() + at);
}

}  // namespace mobile::module::selectMedia
