#pragma once

#include <memory>

#include "mobile/module/navigation/INavProcessDelegate.h"
#include "mobile/module/product/vo/AlbumImageSortOption.h"
#include "mobile/module/product/vo/PageHolderAlbumImage.h"
#include "mobile/ui/controller/OverlayViewController.h"
#include "platform/core/Signal.h"

namespace mobile::model {
class ShoppingCart;
}
namespace mobile::ui::dialogues {
class CommunicationProxy;
}
namespace mobile::ui::view {
class ListAdapter;
}

namespace mobile::module::product::view::arrangePicture {

class ArrangePicturesScreen;
class ArrangePicturesContent;
class ArrangePictureListController;
}  // namespace mobile::module::product::view::arrangePicture
namespace mobile::module::product::view::help {
class ArrangePicturesHelpController;
}
namespace mobile::module::product::view::arrangePicture {

// The overlay on which a book's pictures are rearranged page by page: moves
// and swaps, deletions (asked first), photos added through a presented
// photo selection, and the four sorts. Only the entries given to init
// change; saving with a change reports them once through pageDesignChanged,
// back with a change asks before the changes are dropped. `init` before
// show; the first time (until the help was closed once) the arrange help
// opens with the screen.
class ArrangePicturesScreenController : public mobile::ui::controller::OverlayViewController,
                                        public navigation::INavProcessDelegate {
public:
    explicit ArrangePicturesScreenController(platform::Injector& injector);
    ~ArrangePicturesScreenController() override;

    void init(vo::PageHolderList entries);
    platform::Signal<const vo::PageHolderList&>& pageDesignChanged() { return pageDesignChanged_.get(); }

    // The delegate of the photo selection that adds a photo.
    void processCreated(navigation::NavProcess& process) override;
    void processFinished(navigation::NavProcess& process) override;
    void processCancelled(navigation::NavProcess&) override {}

    void save();
    void back();
    void sort();
    void sortWith(const vo::AlbumImageSortOption& option);
    bool hasChanges() const;

    const std::shared_ptr<ArrangePicturesScreen>& screen() const { return screen_; }
    const std::shared_ptr<ArrangePicturesContent>& content() const { return content_; }
    const std::shared_ptr<ArrangePictureListController>& listController() const { return list_; }
    // The help last opened, while it shows.
    const std::shared_ptr<help::ArrangePicturesHelpController>& help() const { return help_; }

protected:
    ::ui::view::ViewPtr loadView() override;
    bool alertCancelable() const override { return true; }
    void enableController() override;
    bool viewWillBeCancelled() override;
    void onDispose() override;

private:
    void selectionChanged(const vo::HolderAlbumImagePtr& picture);
    void addRequested(const vo::PageHolderAlbumImagePtr& entry);
    void deleteRequested(const vo::HolderAlbumImagePtr& picture);
    void applySort();
    void showHelp();

    std::shared_ptr<model::ShoppingCart> cart_;
    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> alerts_;
    std::shared_ptr<mobile::ui::view::ListAdapter> sortOptions_;
    std::shared_ptr<platform::EventDispatcher> bus_;
    vo::PageHolderList entries_;
    std::shared_ptr<ArrangePicturesScreen> screen_;
    std::shared_ptr<ArrangePicturesContent> content_;
    std::shared_ptr<ArrangePictureListController> list_;
    int32_t minImgPerPage_ = 0;
    vo::PageHolderAlbumImagePtr addingTo_;
    std::shared_ptr<help::ArrangePicturesHelpController> help_;
    platform::ScopedConnection helpRemoved_;
    bool isSortOrderChanged_ = false;
    bool hasAddedImages_ = false;
    const vo::AlbumImageSortOption* sortOption_ = nullptr;
    platform::LazySignal<const vo::PageHolderList&> pageDesignChanged_;
    std::vector<platform::ScopedConnection> connections_;
    platform::Lifetime life_;
};

}  // namespace mobile::module::product::view::arrangePicture
