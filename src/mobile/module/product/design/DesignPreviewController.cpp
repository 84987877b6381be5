/*
 * Shows a design's picture in an overlay by downloading it to a temporary file and loading it from
 * there. showDesign stores the design and shows the overlay, loadView prepares the view and the
 * file, and enableController starts the first request once the picture has a size. Each request
 * leads to ended, which shows either the picture or the error panel, from where a retry starts
 * request again. cleanUp runs once, whichever way the overlay goes.
 */
#include "mobile/module/product/design/DesignPreviewController.h"

#include "common/util/io/FileUtil.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"

namespace mobile::module::product {

using mobile::ui::FileDownloadEvent;

namespace {
// Lets a layout leave out the error panel or the progress bar; the preview image is the one part
// loadView insists on.
void showIf(const std::shared_ptr<::ui::view::View>& view, bool shown) {
    if (view) view->setVisible(shown);
}
}  // namespace

DesignPreviewController::DesignPreviewController(platform::Injector& injector)
    : OverlayViewController(injector),
      resolver_(injector.tryGet<util::AssetResolver>()),
      master_(injector.tryGet<mobile::ui::ImageMaster>()) {}

// The download's subscriptions capture this, so they must not outlive the controller. After a
// normal close this call does nothing.
DesignPreviewController::~DesignPreviewController() { cleanUp(); }

// The design has to be stored before show, because request reads it for the picture's address.
void DesignPreviewController::showDesign(const model::transient::DesignTemplatePtr& design) {
    design_ = design;
    show();
}

::ui::view::ViewPtr DesignPreviewController::loadView() {
    view_ = inflater->inflate<DesignPreviewView>();
    if (!view_ || !view_->preview) throw std::logic_error("The design preview's layout DesignPreviewView cannot be inflated");
    // One file serves all attempts of this overlay: a retry downloads to the same path.
    if (resolver_) file_ = resolver_->getTemporaryFile();
    showIf(view_->errorPanel, false);
    showIf(view_->progressBar, false);
    return view_;
}

void DesignPreviewController::enableController() {
    auto onClick = [this](const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
        if (button && button->clicked())
            connections_.emplace_back(button->clicked()->connect([action](::ui::controls::BaseControl*) { action(); }));
    };
    onClick(view_->retryButton, [this] { request(); });
    onClick(view_->closeButton, [this] { close(); });
    // The size class follows the picture's laid-out size: the first request
    // waits for the picture to have been rendered.
    if (view_->preview->layoutWidth() > 0) return request();
    // The signal can fire again at later renders; requested_ keeps these from starting another
    // download, and a render that still leaves the width at 0 is passed over.
    connections_.emplace_back(view_->displayRendered().connect([this](::ui::view::View*) {
        if (!requested_ && view_->preview->layoutWidth() > 0) request();
    }));
}

void DesignPreviewController::request() {
    requested_ = true;
    showIf(view_->errorPanel, false);
    showIf(view_->progressBar, true);
    if (view_->progressBar) view_->progressBar->setProgress(0);
    // A retry gives up the download it replaces before starting its own, so at most one is held in
    // download_.
    if (download_ && master_) master_->cancelQueued(download_);
    download_.reset();
    const std::string url = design_ ? design_->getImageUrl(view_->preview->layoutWidth(), view_->preview->layoutHeight()) : "";
    if (master_ && file_) download_ = master_->downloadRemoteAsset(url, *file_, true, true);
    // A missing image master or temporary file, or a download that was not started, goes straight
    // to the error panel, where the user can retry.
    if (!download_) return ended(false);
    done_ = download_->subscribe(FileDownloadEvent::FILE_DOWNLOADED, [this](platform::Event&) { ended(true); });
    failed_ = download_->subscribe(FileDownloadEvent::FILE_DOWNLOAD_FAILED, [this](platform::Event&) { ended(false); });
    // Progress is a fraction of the total: 50 of 200 bytes sets the bar to 0.25. The cast to
    // double matters, as integer division would give 0 until the end.
    progress_ = download_->subscribe(FileDownloadEvent::FILE_DOWNLOAD_PROGRESS, [this](platform::Event& e) {
        auto* event = dynamic_cast<FileDownloadEvent*>(&e);
        // A download that does not know its size yet shows no progress.
        if (event && event->bytesTotal > 0 && view_->progressBar)
            view_->progressBar->setProgress(static_cast<double>(event->bytesDownloaded) / static_cast<double>(event->bytesTotal));
    });
}

// Success and failure share this exit, so whichever comes first cancels the other's subscription.
// Resetting download_ also tells cleanUp that no download is under way.
void DesignPreviewController::ended(bool succeeded) {
    done_.cancel();
    failed_.cancel();
    progress_.cancel();
    download_.reset();
    showIf(view_->progressBar, false);
    if (succeeded && file_) view_->preview->load(file_->string());
    else showIf(view_->errorPanel, true);
}

// Cleans up before the overlay is removed. If the removal then calls viewWillBeRemoved, the
// cleaned_ flag turns that second clean-up into a no-op.
void DesignPreviewController::close() {
    cleanUp();
    remove();
}

void DesignPreviewController::viewWillBeRemoved(const ::ui::view::AdapterItem&) { cleanUp(); }

void DesignPreviewController::cleanUp() {
    if (cleaned_) return;
    cleaned_ = true;
    connections_.clear();
    done_.cancel();
    failed_.cancel();
    progress_.cancel();
    // With a download still held, it is cancelled and the file is left alone; otherwise the
    // temporary file is deleted, both after a shown picture and after a failed attempt.
    if (download_) {
        if (master_) master_->cancelQueued(download_);
        download_.reset();
    } else if (file_) {
        common::util::io::FileUtil::deleteFile(*file_, true);
    }
}

void defineDesignPreviewViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    // The property names must match the child names used in the layout, and loadView throws if
    // preview is not filled in.
    registry
        .define<DesignPreviewView>("DesignPreviewView", &registry.of<::ui::view::ViewContainer>(),
                                   mobile::ui::view::LayoutKind::Plain,
                                   [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                       return std::make_shared<DesignPreviewView>(l, s);
                                   })
        .property("preview", childProperty(&DesignPreviewView::preview))
        .property("errorPanel", childProperty(&DesignPreviewView::errorPanel))
        .property("retryButton", childProperty(&DesignPreviewView::retryButton))
        .property("progressBar", childProperty(&DesignPreviewView::progressBar))
        .property("closeButton", childProperty(&DesignPreviewView::closeButton));
}

}  // namespace mobile::module::product
