#pragma once

#include <memory>
#include <optional>

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/module/selectMedia/IImageGridController.h"
#include "mobile/ui/controller/OverlayViewController.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/ProgressBar.h"
#include "mobile/ui/controls/ToggleButton.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "platform/tween/Tween.h"
#include "ui/view/ImageView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui {
class AlbumImageDownloadNotifier;
class ImageMaster;
}  // namespace mobile::ui
namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::ui::dialogues {
class CommunicationProxy;
}
namespace mobile::service::cameraRoll {
class AlbumImageSaver;
}
namespace mobile::module::albumSource {
class SourceManager;
}

namespace mobile::module::selectMedia {

// The preview's layout (layout "ImagePreview"): a header with the download
// and close buttons over the content area, which holds the error panel with
// retry, the activity indicator, the save progress, the swipe area with the
// photo and the tick box over the photo.
class ImagePreview : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;

    mobile::ui::controls::ButtonPtr downloadButton;
    mobile::ui::controls::ButtonPtr closeButton;
    std::shared_ptr<::ui::view::ViewContainer> errorPanel;
    mobile::ui::controls::ButtonPtr retryButton;
    std::shared_ptr<mobile::ui::controls::ActivityIndicator> activityIndicator;
    std::shared_ptr<mobile::ui::controls::ProgressBar> progressBar;
    std::shared_ptr<::ui::view::ViewContainer> container;
    std::shared_ptr<mobile::ui::controls::ToggleButton> tickBox;
    std::shared_ptr<::ui::view::ImageView> previewImage;
};

// The full-screen preview of one photo of the grid, over the selection
// screen: the photo's file at the size of the screen (a device photo's
// prepared large variant), a tick box that marks it through the grid, a
// sideways swipe to the grid's neighbours (PreviewSwipe's rules), retry
// after a failed load (also a file that cannot be shown), and saving a
// photo of the customer's online albums to the device. Every way out
// cancels the file still queued and tells the grid the preview is over.
class ImagePreviewController : public mobile::ui::controller::OverlayViewController {
public:
    explicit ImagePreviewController(platform::Injector& injector);
    ~ImagePreviewController() override;

    void init(int startIndex, IImageGridController& grid);
    int index() const { return index_; }
    const model::domain::AlbumImagePtr& image() const { return image_; }
    const std::shared_ptr<ImagePreview>& preview() const { return preview_; }
    // Closes the preview as its close button does.
    void close();

protected:
    ::ui::view::ViewPtr loadView() override;
    bool alertCancelable() const override { return true; }
    void enableController() override;
    void viewWillBeRemoved(const ::ui::view::AdapterItem& data) override;

private:
    model::domain::AlbumImagePtr imageAt(int index) const;
    void load();
    void loaded(const std::string& localUrl);
    void failed();
    void showPicture();
    void updateDownloadButton();
    void pressed(const platform::Point& stagePoint);
    void moved(const platform::Point& stagePoint);
    void released();
    void slid(std::optional<int> nextIndex);
    void save();
    void cleanUp();

    std::shared_ptr<mobile::ui::ImageMaster> master_;
    std::shared_ptr<albumSource::SourceManager> manager_;
    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> alerts_;
    std::shared_ptr<service::cameraRoll::AlbumImageSaver> saver_;
    IImageGridController* grid_ = nullptr;
    int index_ = -1;
    model::domain::AlbumImagePtr image_;
    std::shared_ptr<ImagePreview> preview_;
    std::shared_ptr<mobile::ui::AlbumImageDownloadNotifier> download_;
    platform::Subscription downloaded_, downloadFailed_;
    platform::Subscription press_, move_, up_;
    platform::DisplayObjectPtr surface_;
    bool moving_ = false;
    bool transition_ = false;
    double startX_ = 0, offset_ = 0;
    platform::TweenPtr slide_;
    bool cleaned_ = false;
    std::vector<platform::ScopedConnection> connections_;
    platform::Lifetime life_;
};

// Registers the preview's view with the inflater's classes.
void defineImagePreviewViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::selectMedia
