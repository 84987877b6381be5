/*
 * Drives a list of pages, each row holding its own list of pictures, and rearranges pictures by
 * pairs of taps. The two adapters hand the controller to the views they set up, so taps come back
 * to it. The first tap stores a selection and the second turns it into a move, which changes the
 * page entries first and then redraws the affected rows. Rows are looked up among the list's
 * present children, so a page without one changes its data with nothing redrawn.
 */
#include "mobile/module/product/view/arrangePicture/ArrangePictureListController.h"

#include <algorithm>

#include "mobile/module/product/view/arrangePicture/ArrangePictureViews.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "platform/framework/Injector.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::product::view::arrangePicture {

using vo::HolderAlbumImagePtr;
using vo::PageHolderAlbumImagePtr;
using vo::PageHolderAlbumImageUtil;

namespace {

// A row's pictures: each picture view reports its taps to the controller.
class PicturesAdapter : public ui::UIListAdapter {
public:
    PicturesAdapter(platform::Injector& injector, ArrangePictureListController& owner)
        : UIListAdapter(injector), owner_(owner) {
        setConfig(mobile::ui::view::ListConfig(mobile::ui::view::ClassRegistry::shared().of<PagePicturesItemView>()));
    }

protected:
    void initItemView(mobile::ui::view::ItemView& itemView) override {
        UIListAdapter::initItemView(itemView);
        if (auto* picture = dynamic_cast<PagePicturesItemView*>(&itemView)) picture->owner = &owner_;
    }

private:
    ArrangePictureListController& owner_;
};

// The page adapter hands every row its controller and its pictures' adapter.
class PagesAdapter : public ui::UIListAdapter {
public:
    PagesAdapter(platform::Injector& injector, ArrangePictureListController& owner)
        : UIListAdapter(injector), injector_(injector), owner_(owner) {}

protected:
    // Each row gets a pictures adapter of its own, which lets the selection be marked in one row
    // without touching the others.
    void initItemView(mobile::ui::view::ItemView& itemView) override {
        UIListAdapter::initItemView(itemView);
        if (auto* row = dynamic_cast<ArrangePictureView*>(&itemView)) {
            row->owner = &owner_;
            row->setPicturesAdapter(std::make_shared<PicturesAdapter>(injector_, owner_));
        }
    }

private:
    platform::Injector& injector_;
    ArrangePictureListController& owner_;
};

}  // namespace

ArrangePictureListController::ArrangePictureListController(std::shared_ptr<::ui::view::AdapterView> pagesList,
                                                           vo::PageHolderList entries, platform::Injector& injector)
    : pagesList_(std::move(pagesList)),
      entries_(std::move(entries)),
      pages_(std::make_shared<PagesAdapter>(injector, *this)) {
    pages_->setConfig(mobile::ui::view::ListConfig(mobile::ui::view::ClassRegistry::shared().of<ArrangePictureView>()));
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    for (const auto& entry : entries_) items->emplace_back(entry);
    // Row config and items are in place before the adapter reaches the list, so the list starts
    // with a complete one.
    pages_->setItems(items);
    if (pagesList_) pagesList_->setAdapter(pages_);
}

ArrangePictureListController::~ArrangePictureListController() { dispose(); }

// The first tap selects; the next one ends the selection whatever it hits. Tapping the selected
// picture again just deselects it.
void ArrangePictureListController::pictureTapped(const HolderAlbumImagePtr& picture) {
    if (!picture) return;
    if (!selected_) {
        selected_ = picture;
        selectedEntry_ = PageHolderAlbumImageUtil::findPageHolder(entries_, picture);
        if (auto row = findViewForPage(selectedEntry_)) row->picturesAdapter()->setSelectedItem(::ui::view::AdapterItem(picture));
        selectedImageChanged_.emit(selected_);
        return;
    }
    // Copied first, because clearSelection() resets selected_.
    const auto moving = selected_;
    clearSelection();
    if (moving != picture) move(moving, picture);
}

// Drops the selection before reporting, so listeners find nothing selected that they are about to
// remove. The entries are left to the listeners.
void ArrangePictureListController::deleteTapped(const HolderAlbumImagePtr& picture) {
    clearSelection();
    if (picture) deleteImageRequested_.emit(picture);
}

void ArrangePictureListController::addMoreTapped(const PageHolderAlbumImagePtr& entry) {
    clearSelection();
    if (entry) addImagesRequested_.emit(entry);
}

// False means a swap as well as a picture found on no page. If the source holds 3 pictures with a
// minimum of 1 and the target 2 with a maximum of 4, A is appended and the pages hold 2 and 3. If
// the source held just 1, the two pictures would be swapped and both counts kept.
bool ArrangePictureListController::move(const HolderAlbumImagePtr& a, const HolderAlbumImagePtr& b) {
    auto source = PageHolderAlbumImageUtil::findPageHolder(entries_, a);
    auto target = PageHolderAlbumImageUtil::findPageHolder(entries_, b);
    if (!source || !target) return false;
    hasUserChangedPictureOrder = true;
    const auto sourceCount = static_cast<int32_t>(source->holdersAlbumImage().size());
    const auto targetCount = static_cast<int32_t>(target->holdersAlbumImage().size());
    bool appended = false;
    if (source == target || sourceCount <= source->minImgPerPage() || targetCount >= target->maxImgPerPage()) {
        // Exchanges A and B in a copy of the list, then hands the copy to the entry. On one page a
        // single pass swaps both; across two pages each pass replaces the one picture it finds.
        auto swapIn = [&](const PageHolderAlbumImagePtr& entry) {
            auto list = entry->holdersAlbumImage();
            for (auto& p : list) {
                if (p == a) p = b;
                else if (p == b) p = a;
            }
            entry->updateHoldersAlbumImage(std::move(list));
        };
        swapIn(source);
        // Skipped for a single page, where a second pass would undo the swap.
        if (target != source) swapIn(target);
    } else {
        source->deleteHolder(a);
        auto list = target->holdersAlbumImage();
        list.push_back(a);
        target->updateHoldersAlbumImage(std::move(list));
        appended = true;
    }
    refreshPage(source);
    // Scrolls just after an append, to bring the picture added at the end into view.
    if (target != source) refreshPage(target, appended);
    return appended;
}

// Returns early when nothing is selected, so listeners get no needless null. The row is unmarked
// while selectedEntry_ can still find it.
void ArrangePictureListController::clearSelection() {
    if (!selected_) return;
    if (auto row = findViewForPage(selectedEntry_)) row->picturesAdapter()->setSelectedItem({});
    selected_ = nullptr;
    selectedEntry_ = nullptr;
    selectedImageChanged_.emit(nullptr);
}

// Children of another type and rows without a page are left out, so callers can rely on pageData.
std::vector<std::shared_ptr<ArrangePictureView>> ArrangePictureListController::rows() const {
    std::vector<std::shared_ptr<ArrangePictureView>> found;
    if (!pagesList_) return found;
    for (const auto& child : pagesList_->children())
        if (auto row = std::dynamic_pointer_cast<ArrangePictureView>(child); row && row->pageData) found.push_back(row);
    return found;
}

std::shared_ptr<ArrangePictureView> ArrangePictureListController::findViewForPage(
    const PageHolderAlbumImagePtr& entry) const {
    if (!entry) return nullptr;
    const auto shown = rows();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if ((*it)->pageData == entry) return *it;
    return nullptr;
}

std::shared_ptr<ArrangePictureView> ArrangePictureListController::findFirstVisibleView() const {
    auto shown = rows();
    // A row that has not been rendered counts as lying at 0.
    auto top = [](const std::shared_ptr<ArrangePictureView>& row) {
        auto shownAs = row->display() ? row->display()->renderedView() : nullptr;
        return shownAs ? shownAs->y() : 0.0;
    };
    if (shown.empty()) return nullptr;
    // Sorted by position, since the order of the children need not be their order on screen. If 2
    // mm were 12 pixels and the first row lay at 300, a scroll position of 320 would pass 312 and
    // the second row would be answered.
    std::sort(shown.begin(), shown.end(), [&](const auto& x, const auto& y) { return top(x) < top(y); });
    // A first row scrolled more than 2 mm out of sight gives way to the next.
    if (shown.size() > 1 && pagesList_ && pagesList_->scrollPosition() > 0 &&
        pagesList_->scrollPosition() > top(shown[0]) + ::util::system::DeviceScreen::mmToPixels(2))
        return shown[1];
    return shown[0];
}

void ArrangePictureListController::refreshPage(const PageHolderAlbumImagePtr& entry, bool scrollToEnd) {
    auto row = findViewForPage(entry);
    if (!row) return;
    row->refresh();
    // The empty check guards back(), which needs at least one picture.
    if (scrollToEnd && row->picturesList && !entry->holdersAlbumImage().empty())
        row->picturesList->scrollToItem(::ui::view::AdapterItem(entry->holdersAlbumImage().back()));
}

void ArrangePictureListController::refreshAll() {
    for (const auto& row : rows()) row->refresh();
}

// May be called early, as the destructor calls it again and the flag makes that harmless.
// Listeners go first, so the teardown reports nothing to them. Rows are shared and can outlive the
// controller, so their raw owner pointer is cleared.
void ArrangePictureListController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    addImagesRequested_.disconnectAll();
    deleteImageRequested_.disconnectAll();
    selectedImageChanged_.disconnectAll();
    for (const auto& row : rows()) row->owner = nullptr;
    pages_->dispose();
}

}  // namespace mobile::module::product::view::arrangePicture
