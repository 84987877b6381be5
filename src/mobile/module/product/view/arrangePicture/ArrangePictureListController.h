#pragma once

#include <memory>

#include "mobile/module/product/vo/PageHolderAlbumImage.h"
#include "platform/core/Signal.h"
#include "ui/view/AdapterView.h"

namespace platform {
class Injector;
}

namespace mobile::ui::view {
class ListAdapter;
}

namespace mobile::module::product::view::arrangePicture {

class ArrangePictureView;

// Runs the page rows of the arrange screen and the picture selection: a
// tap selects a picture, a tap on another one moves the selected picture
// there (or swaps the two when the source is at its minimum, the target
// at its maximum, or both are one page), the delete and add-more buttons
// report their picture or page. Changes only the entries it was given.
class ArrangePictureListController {
public:
    ArrangePictureListController(std::shared_ptr<::ui::view::AdapterView> pagesList, vo::PageHolderList entries,
                                 platform::Injector& injector);
    ~ArrangePictureListController();

    // Taps, as the picture and row views report them.
    void pictureTapped(const vo::HolderAlbumImagePtr& picture);
    void deleteTapped(const vo::HolderAlbumImagePtr& picture);
    void addMoreTapped(const vo::PageHolderAlbumImagePtr& entry);

    // Moves A onto B as the move rule says; true when A was appended to B's page.
    bool move(const vo::HolderAlbumImagePtr& a, const vo::HolderAlbumImagePtr& b);
    void clearSelection();
    const vo::HolderAlbumImagePtr& selectedPicture() const { return selected_; }

    // Shows the entry's row again when on screen, its pictures scrolled to the end when asked.
    void refreshPage(const vo::PageHolderAlbumImagePtr& entry, bool scrollToEnd = false);
    void refreshAll();
    std::shared_ptr<ArrangePictureView> findViewForPage(const vo::PageHolderAlbumImagePtr& entry) const;
    std::shared_ptr<ArrangePictureView> findFirstVisibleView() const;

    bool hasUserChangedPictureOrder = false;
    const std::shared_ptr<mobile::ui::view::ListAdapter>& pagesListAdapter() const { return pages_; }
    const vo::PageHolderList& entries() const { return entries_; }

    platform::Signal<const vo::PageHolderAlbumImagePtr&>& addImagesRequested() { return addImagesRequested_; }
    platform::Signal<const vo::HolderAlbumImagePtr&>& deleteImageRequested() { return deleteImageRequested_; }
    platform::Signal<const vo::HolderAlbumImagePtr&>& selectedImageChanged() { return selectedImageChanged_; }

    void dispose();

private:
    std::vector<std::shared_ptr<ArrangePictureView>> rows() const;

    std::shared_ptr<::ui::view::AdapterView> pagesList_;
    vo::PageHolderList entries_;
    std::shared_ptr<mobile::ui::view::ListAdapter> pages_;
    vo::HolderAlbumImagePtr selected_;
    vo::PageHolderAlbumImagePtr selectedEntry_;
    platform::Signal<const vo::PageHolderAlbumImagePtr&> addImagesRequested_;
    platform::Signal<const vo::HolderAlbumImagePtr&> deleteImageRequested_;
    platform::Signal<const vo::HolderAlbumImagePtr&> selectedImageChanged_;
    bool disposed_ = false;
};

}  // namespace mobile::module::product::view::arrangePicture
