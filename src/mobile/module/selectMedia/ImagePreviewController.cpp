/*
 * Runs the full-screen preview as a cycle: init() picks the photo, load() requests its file,
 * loaded() shows it and showPicture() opens it to marking and swiping. A swipe goes through
 * pressed(), moved() and released(), and slid() starts load() again for the neighbour. Failures
 * end in failed(), from which retry calls load(). The grid is asked for photos and marks by
 * index_, so index_ and image_ change together. UI locks taken while dragging and sliding are
 * tracked in moving_ and transition_, so that cleanUp() can give them back whatever the moment of
 * closing.
 */
#include "mobile/module/selectMedia/ImagePreviewController.h"

#include "mobile/model/transient/sources/SourceIDs.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/selectMedia/PreviewSwipe.h"
#include "mobile/service/cameraRoll/AlbumImageSaver.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/AlbumImageUtil.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/framework/Injector.h"
#include "ui/UIEngine.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::selectMedia {

using model::domain::AlbumImage;
using model::domain::AlbumImagePtr;
using platform::MouseEvent;

namespace {
constexpr const char* LARGE = "large";
constexpr const char* TACTIC_CLOSEST = "tacticClosest";

// Lets callers pass layout children that may be missing; a null view is skipped.
void showIf(const std::shared_ptr<::ui::view::View>& view, bool shown) {
    if (view) view->setVisible(shown);
}
}  // namespace

ImagePreviewController::ImagePreviewController(platform::Injector& injector)
    : OverlayViewController(injector),
      master_(injector.tryGet<mobile::ui::ImageMaster>()),
      manager_(injector.tryGet<albumSource::SourceManager>()),
      alerts_(injector.tryGet<mobile::ui::dialogues::CommunicationProxy>()),
      saver_(std::make_shared<service::cameraRoll::AlbumImageSaver>(injector)) {}

ImagePreviewController::~ImagePreviewController() { cleanUp(); }

// Call before the view is loaded, since loadView() decides on the download button from image_. The
// grid is kept as a plain pointer and is called again in cleanUp(), so it must live until then. It
// is set first because imageAt() reads it.
void ImagePreviewController::init(int startIndex, IImageGridController& grid) {
    grid_ = &grid;
    index_ = startIndex;
    image_ = imageAt(startIndex);
}

// Tries the pick's own photo, then the album photo already associated with the device photo, and
// only then converts the device photo. Null means there is nothing to show at that index, which
// released() uses to find out whether a neighbour exists.
AlbumImagePtr ImagePreviewController::imageAt(int index) const {
    if (!grid_ || index < 0) return nullptr;
    auto pick = grid_->getImageAt(index);
    if (!pick) return nullptr;
    if (pick->image) return pick->image;
    if (!pick->devicePhoto) return nullptr;
    if (auto associated = pick->devicePhoto->association.as<AlbumImage>()) return associated;
    auto album = manager_ ? manager_->selectedAlbum() : nullptr;
    // Without a selected album the converted photo gets an empty album id.
    return util::AlbumImageUtil::convertDevicePhoto(*pick->devicePhoto,
                                                    album ? album->getExternalId().value_or("") : std::string());
}

::ui::view::ViewPtr ImagePreviewController::loadView() {
    preview_ = inflater->inflate<ImagePreview>();
    // Only these two children are required, as later code uses them without a null test.
    if (!preview_ || !preview_->previewImage || !preview_->container)
        throw std::logic_error("The preview's layout ImagePreview cannot be inflated");
    showIf(preview_->tickBox, false);
    showIf(preview_->errorPanel, false);
    showIf(preview_->progressBar, false);
    updateDownloadButton();
    return preview_;
}

void ImagePreviewController::updateDownloadButton() {
    if (preview_) showIf(preview_->downloadButton, image_ && image_->mediaSource == model::transient::sources::SourceIDs::ONLINE);
}

void ImagePreviewController::enableController() {
    auto onClick = [this](const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
        if (button && button->clicked())
            connections_.emplace_back(button->clicked()->connect([action](::ui::controls::BaseControl*) { action(); }));
    };
    onClick(preview_->closeButton, [this] { close(); });
    onClick(preview_->retryButton, [this] { load(); });
    onClick(preview_->downloadButton, [this] { save(); });
    if (preview_->tickBox)
        connections_.emplace_back(preview_->tickBox->selectedChanged().connect([this](::ui::controls::BaseControl*) {
            // The visibility test separates a user's tick from showPicture() setting the box,
            // which happens while the box is still hidden. Without it, showing a marked photo
            // could toggle its mark in the grid.
            if (preview_->tickBox->visible() && grid_) grid_->toggleImageAt(index_);
        }));
    // A file that downloads but cannot be displayed takes the same path as a failed download.
    connections_.emplace_back(preview_->previewImage->imageLoadError().connect([this](::ui::view::ImageView*) { failed(); }));
    load();
}

// --- loading -------------------------------------------------------------------

void ImagePreviewController::load() {
    // No new drag can start until showPicture() subscribes again, so the photo does not change
    // under a running download.
    press_.cancel();
    showIf(preview_->tickBox, false);
    showIf(preview_->errorPanel, false);
    showIf(preview_->activityIndicator, true);
    preview_->previewImage->setImage(nullptr);
    if (download_ && master_) master_->cancelQueued(download_);
    download_.reset();
    if (!image_ || !master_) {
        failed();
        return;
    }
    // Device photos are requested by the name of a size, others by the laid-out size of the image
    // view, so the view must have its layout by now.
    download_ = image_->mediaSource == AlbumImage::SOURCE_DEVICE
                    ? master_->downloadAlbumImageSize(image_, LARGE)
                    : master_->downloadAlbumImage(image_, preview_->previewImage->layoutWidth(),
                                                  preview_->previewImage->layoutHeight(), TACTIC_CLOSEST);
    if (!download_) {
        failed();
        return;
    }
    using E = mobile::ui::AlbumImageEvent;
    // The conditional expression yields a copy of the url, so the text stays valid when loaded()
    // drops the notifier. An event of another type gives an empty url, which counts as a failure.
    downloaded_ = download_->subscribe(E::ALBUM_IMAGE_MEDIA_DOWNLOADED, [this](platform::Event& e) {
        auto* event = dynamic_cast<E*>(&e);
        loaded(event ? event->localUrl : std::string());
    });
    downloadFailed_ = download_->subscribe(E::ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED, [this](platform::Event&) { failed(); });
}

void ImagePreviewController::loaded(const std::string& localUrl) {
    downloaded_.cancel();
    downloadFailed_.cancel();
    download_.reset();
    showIf(preview_->activityIndicator, false);
    if (localUrl.empty()) {
        failed();
        return;
    }
    preview_->previewImage->load(localUrl, false, image_->getRotation());
    showPicture();
}

// Reached without a photo, without a download, on a failure event, on an empty url and on a
// display error. Tick box and press subscription go too, so a photo that is not shown can be
// neither marked nor swiped; retry brings both back through load().
void ImagePreviewController::failed() {
    downloaded_.cancel();
    downloadFailed_.cancel();
    download_.reset();
    press_.cancel();
    showIf(preview_->activityIndicator, false);
    showIf(preview_->tickBox, false);
    showIf(preview_->errorPanel, true);
}

void ImagePreviewController::showPicture() {
    if (preview_->tickBox) {
        // Set before the box becomes visible, so that the handler in enableController() ignores
        // the change.
        preview_->tickBox->setSelected(grid_ && grid_->isImageSelected(index_));
        preview_->tickBox->setVisible(true);
    }
    surface_ = preview_->container->renderedView();
    // Without a rendered view the photo and its tick box still show, but there is no swiping.
    if (!surface_) return;
    press_ = surface_->subscribe(MouseEvent::MOUSE_DOWN, [this](platform::Event& e) {
        if (auto* mouse = dynamic_cast<MouseEvent*>(&e)) pressed(mouse->stagePoint());
    });
}

// --- swiping -------------------------------------------------------------------

void ImagePreviewController::pressed(const platform::Point& stagePoint) {
    // A press during a slide is ignored, because slid() has yet to settle the position and the
    // photo.
    if (!surface_ || !surface_->stage() || slide_) return;
    startX_ = stagePoint.x;
    offset_ = 0;
    moving_ = false;
    platform::Stage* stage = surface_->stage();
    // Moves and the release are listened for on the stage, so a drag goes on when the pointer
    // leaves the photo.
    move_ = stage->subscribe(MouseEvent::MOUSE_MOVE, [this](platform::Event& e) {
        if (auto* mouse = dynamic_cast<MouseEvent*>(&e)) moved(mouse->stagePoint());
    });
    up_ = stage->subscribe(MouseEvent::MOUSE_UP, [this](platform::Event&) { released(); });
}

void ImagePreviewController::moved(const platform::Point& stagePoint) {
    // A press at x 300 moved to x 260 gives -40, so the surface follows the finger to the left.
    offset_ = stagePoint.x - startX_;
    if (!moving_) {
        // The dead zone is tested only until the drag begins. After that the surface follows each
        // move, even back to the starting point.
        if (!PreviewSwipe::isMoving(offset_, ::util::system::DeviceScreen::mmToPixels(PreviewSwipe::DEAD_ZONE_MM))) return;
        moving_ = true;
        ::ui::UIEngine::sharedEngine().lockForAnimation(this);
    }
    surface_->setX(offset_);
}

void ImagePreviewController::released() {
    move_.cancel();
    up_.cancel();
    // A press that never left the dead zone took no lock and moved nothing, so dropping the two
    // subscriptions is enough.
    if (!moving_) return;
    moving_ = false;
    ::ui::UIEngine::sharedEngine().unlockAnimation(this);
    ::ui::UIEngine::sharedEngine().lockForTransition(this);
    // Records that the transition lock is held; slid() or cleanUp() gives it back.
    transition_ = true;
    const double width = preview_->container->frame().width();
    // The callback tells the swipe rules which neighbours exist. At index 0 the question for -1
    // gets false, since imageAt() turns negative indexes down.
    auto outcome = PreviewSwipe::released(offset_, width, index_, [this](int i) { return imageAt(i) != nullptr; });
    if (outcome.nextIndex) {
        // Index and photo switch before the slide ends, while the old picture is still moving out;
        // the new file is requested only in slid().
        index_ = *outcome.nextIndex;
        image_ = imageAt(index_);
        updateDownloadButton();
    }
    auto next = outcome.nextIndex;
    slide_ = platform::Tween::to(surface_, outcome.seconds,
                                 {{"x", outcome.targetX}, {"onComplete", [this, next] { slid(next); }}});
}

// Without a next index the same photo stays, with its press subscription intact, and nothing is
// loaded.
void ImagePreviewController::slid(std::optional<int> nextIndex) {
    slide_.reset();
    if (transition_) ::ui::UIEngine::sharedEngine().unlockTransition(this);
    transition_ = false;
    if (!nextIndex) return;
    // One surface serves all photos, so it returns from where the slide left it before the next
    // one loads into it.
    surface_->setX(0);
    load();
}

// --- saving ---------------------------------------------------------------------

void ImagePreviewController::save() {
    if (!image_ || !saver_) return;
    preview_->downloadButton->setDisabled(true);
    showIf(preview_->container, false);
    showIf(preview_->progressBar, true);
    if (preview_->progressBar) preview_->progressBar->setProgress(0);
    // Both signals are connected before save() starts, so a report made during that call is not
    // missed.
    connections_.emplace_back(saver_->progressReceived().connect([this](double fraction) {
        if (preview_->progressBar) preview_->progressBar->setProgress(fraction);
    }));
    connections_.emplace_back(saver_->saveComplete().connect([this](bool success) {
        preview_->downloadButton->setDisabled(false);
        showIf(preview_->container, true);
        showIf(preview_->progressBar, false);
        // The screen is restored after a failure as well; only a success refreshes the device
        // album and shows the notice.
        if (!success) return;
        if (manager_)
            if (auto device = manager_->deviceAlbumType()) device->refreshRequested();
        if (alerts_) alerts_->fade("onlineImageSaved");
    }));
    try {
        saver_->save(image_);
    } catch (const std::logic_error&) {
        // A save already runs: its end restores the screen.
    }
}

// --- ending ----------------------------------------------------------------------

void ImagePreviewController::close() {
    cleanUp();
    remove();
}

void ImagePreviewController::viewWillBeRemoved(const ::ui::view::AdapterItem&) { cleanUp(); }

// Called from close(), from the view's removal and from the destructor, often more than one of
// them for one preview. The flag lets the first call do the work, so the grid hears of the end
// once. It is never reset, so a closed controller is not meant for another preview.
void ImagePreviewController::cleanUp() {
    if (cleaned_) return;
    cleaned_ = true;
    if (download_ && master_) master_->cancelQueued(download_);
    download_.reset();
    downloaded_.cancel();
    downloadFailed_.cancel();
    // The slide's completion handler uses this controller, so the slide must not outlive it.
    if (slide_) slide_->kill();
    slide_.reset();
    // Only a lock actually held is released: the first during a drag, the second during a slide.
    if (moving_) ::ui::UIEngine::sharedEngine().unlockAnimation(this);
    if (transition_) ::ui::UIEngine::sharedEngine().unlockTransition(this);
    moving_ = transition_ = false;
    if (saver_) saver_->dispose();
    press_.cancel();
    move_.cancel();
    up_.cancel();
    connections_.clear();
    if (grid_) grid_->finishPreviewing();
}

// The quoted names tie children of the layout to the fields of ImagePreview. loadView() throws if
// previewImage or container stays unset, so a renamed property must be renamed in the layout too.
void defineImagePreviewViews(mobile::ui::view::ClassRegistry& r) {
    using mobile::ui::view::childProperty;
    using P = ImagePreview;
    r.define<P>("ImagePreview", &r.of<::ui::view::ViewContainer>(), mobile::ui::view::LayoutKind::Plain,
                [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                    return std::make_shared<P>(l, s);
                })
        .property("downloadButton", childProperty(&P::downloadButton))
        .property("closeButton", childProperty(&P::closeButton))
        .property("errorPanel", childProperty(&P::errorPanel))
        .property("retryButton", childProperty(&P::retryButton))
        .property("activityIndicator", childProperty(&P::activityIndicator))
        .property("progressBar", childProperty(&P::progressBar))
        .property("container", childProperty(&P::container))
        .property("tickBox", childProperty(&P::tickBox))
        .property("previewImage", childProperty(&P::previewImage));
}

}  // namespace mobile::module::selectMedia
