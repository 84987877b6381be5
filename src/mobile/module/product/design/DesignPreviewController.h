#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/ui/controller/OverlayViewController.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/ProgressBar.h"
#include "platform/core/EventDispatcher.h"
#include "ui/view/ImageView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui {
class FileDownloadNotifier;
class ImageMaster;
}  // namespace mobile::ui
namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::util {
class AssetResolver;
}

namespace mobile::module::product {

// The preview overlay's layout: the picture, the error panel with retry
// over it, the progress bar and the close button.
class DesignPreviewView : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    std::shared_ptr<::ui::view::ImageView> preview;
    std::shared_ptr<::ui::view::ViewContainer> errorPanel;
    mobile::ui::controls::ButtonPtr retryButton;
    std::shared_ptr<mobile::ui::controls::ProgressBar> progressBar;
    mobile::ui::controls::ButtonPtr closeButton;
};

// A large picture of one design template in a cancelable alert: the
// thumbnail size class that fits the picture's laid-out size, downloaded
// into one temporary file of this overlay with a progress bar, an error
// panel with retry when it fails. Closing (button, beside it, back key)
// withdraws a running download, else deletes the file in the background.
class DesignPreviewController : public mobile::ui::controller::OverlayViewController {
public:
    explicit DesignPreviewController(platform::Injector& injector);
    ~DesignPreviewController() override;

    // Stores the template and shows the overlay.
    void showDesign(const model::transient::DesignTemplatePtr& design);
    const std::shared_ptr<DesignPreviewView>& content() const { return view_; }
    const std::shared_ptr<mobile::ui::FileDownloadNotifier>& download() const { return download_; }
    // The downloaded picture's file (taken when the view is built).
    const std::optional<std::filesystem::path>& previewFile() const { return file_; }
    // Closes the overlay as its close button does.
    void close();

protected:
    ::ui::view::ViewPtr loadView() override;
    bool alertCancelable() const override { return true; }
    void enableController() override;
    void viewWillBeRemoved(const ::ui::view::AdapterItem& data) override;

private:
    void request();
    void ended(bool succeeded);
    void cleanUp();

    std::shared_ptr<util::AssetResolver> resolver_;
    std::shared_ptr<mobile::ui::ImageMaster> master_;
    model::transient::DesignTemplatePtr design_;
    std::shared_ptr<DesignPreviewView> view_;
    std::optional<std::filesystem::path> file_;
    std::shared_ptr<mobile::ui::FileDownloadNotifier> download_;
    platform::Subscription done_, failed_, progress_;
    std::vector<platform::ScopedConnection> connections_;
    bool requested_ = false;
    bool cleaned_ = false;
};

void defineDesignPreviewViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product
