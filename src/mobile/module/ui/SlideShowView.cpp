/*
 * Plays a list of retailer pictures in a loop. nextSlide moves index_ on and either shows a
 * picture kept in pictures_ or starts a chain: download, load into imageView, wait for the pixels,
 * pictureReady, showPicture. The timer armed there leads to the next slide, while a failed step
 * goes to downloadFailed, which skips, waits or drops. pictures_ runs parallel to assets_, and
 * init has to come before playing.
 */
#include "mobile/module/ui/SlideShowView.h"

#include <stdexcept>

#include "common/util/io/FileUtil.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/module/transition/effects/AdjustLevelsEffect.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "ui/UIEngine.h"
#include "ui/display/CachedImage.h"

namespace mobile::module::ui {

using mobile::ui::FileDownloadEvent;

SlideShowView::SlideShowView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
    : ViewContainer(std::move(layout), std::move(style)),
      slideDisplay_(std::make_shared<platform::Bitmap>(nullptr, platform::PixelSnapping::Always, false)) {}

SlideShowView::~SlideShowView() = default;

void SlideShowView::init(std::shared_ptr<mobile::ui::ImageMaster> master) {
    if (!imageView || !slideContainer)
        throw std::logic_error("SlideShowView needs the children imageView and slideContainer");
    // One before the first, so that the first nextSlide lands on 0.
    index_ = -1;
    master_ = std::move(master);
    slideDisplay_->setVisible(false);
    slideContainer->container()->addChild(slideDisplay_);
}

// Out of range, not yet loaded, failed and disposed all give null, so nextSlide simply downloads
// such a picture again.
platform::BitmapDataPtr SlideShowView::pictureAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= pictures_.size()) return nullptr;
    const auto& picture = pictures_[index];
    return picture && !picture->disposed() ? picture : nullptr;
}

bool SlideShowView::isChangeRunning() const { return transition_ && transition_->isExecuting(); }

// Covers the three waits of the chain in turn: the file, its rendering in the image view and its
// pixels.
bool SlideShowView::isLoading() const { return download_ || rendered_.connected() || pixels_.connected(); }

void SlideShowView::setAssets(AssetList assets) {
    assets_ = std::move(assets);
    index_ = -1;
    failedCycles_ = 0;
    // Timer, scheduled slide and old pictures are cleared before the new list starts, so nothing
    // of the old list can advance it.
    resetTimer();
    cancelScheduledSlide();
    releasePictures();
    if (playing_ && !assets_.empty()) {
        hasPictureList_ = true;
        nextSlide();
    }
}

void SlideShowView::play() {
    if (playing_ || disposed()) return;
    playing_ = true;
    // A load already under way will show its picture and arm the timer itself, now that playing_
    // is set.
    if (assets_.empty() || isLoading()) return;
    // The picture on screen gets a full duration again instead of being replaced at once.
    if (slideTimer_ && pictureShown_) {
        slideTimer_->reset();
        slideTimer_->start();
        return;
    }
    hasPictureList_ = true;
    nextSlide();
}

// A running download is left alone: its picture is still kept and shown, but without a transition
// and without starting the timer.
void SlideShowView::pause() {
    if (!playing_) return;
    playing_ = false;
    cancelScheduledSlide();
    if (!assets_.empty()) resetTimer();
}

void SlideShowView::nextSlide() {
    if (assets_.empty()) return;
    ++index_;
    // With three assets the index runs 0, 1, 2 and then 0 again.
    if (index_ >= static_cast<int>(assets_.size())) index_ = 0;
    // Hidden for the first picture, which the image view shows. From the second on it is visible
    // and still holds the previous picture, from which the transition starts.
    slideDisplay_->setVisible(pictureShown_);
    if (auto picture = pictureAt(index_)) showPicture(picture);
    else download();
}

void SlideShowView::download() {
    download_ = master_ ? master_->downloadRetailerAsset(*assets_[index_]) : nullptr;
    if (!download_) {
        // An asset without an address (or without a master) cannot come.
        downloadFailed();
        return;
    }
    downloaded_ = download_->subscribe(FileDownloadEvent::FILE_DOWNLOADED, [this](platform::Event& e) {
        downloadSucceeded(static_cast<FileDownloadEvent&>(e).localUrl);
    }, 0, tracker());
    downloadFailed_ = download_->subscribe(FileDownloadEvent::FILE_DOWNLOAD_FAILED,
                                           [this](platform::Event&) { downloadFailed(); }, 0, tracker());
}

void SlideShowView::downloadSucceeded(const std::string& localFile) {
    // The download is over, so its subscriptions go before the image view's signals are connected.
    // Those are connected before load so that an early signal is not missed.
    stopListening();
    if (!pictureShown_) imageView->disableFadeIn();
    rendered_ = imageView->displayRendered().connect(tracker(), [this](::ui::view::View*) { imageRendered(); });
    // A file that cannot be decoded is as good as one that never came.
    loadError_ = imageView->imageLoadError().connect(tracker(), [this](::ui::view::ImageView*) {
        stopListening();
        downloadFailed();
    });
    imageView->load(common::util::io::FileUtil::nativePathToUrl(localFile).value_or(localFile), true);
}

void SlideShowView::imageRendered() {
    auto cached = imageView->getCachedImage();
    // A rendering without a cached image is not the awaited one; the connection stays for the
    // next.
    if (!cached) return;
    rendered_.disconnect();
    loadError_.disconnect();
    // The first picture of a list stays in the image view; the slide display shows the rest.
    if (pictureShown_) imageView->setImage(nullptr);
    // Holds the entry until its pixels arrive and lets the handler below ignore any other entry.
    awaited_ = cached;
    if (cached->hasValidBitmapData()) {
        pictureReady(cached->bitmapData());
        return;
    }
    pixels_ = cached->bitmapDataUpdated().connect(tracker(), [this](::ui::display::CachedImage* entry) {
        if (entry != awaited_.get()) return;
        pixels_.disconnect();
        rasterPaused_.disconnect();
        pictureReady(entry->bitmapData());
    });
    // The shared raster queue stands still for as long as anything on the
    // screen animates (a spinner of a list still loading, pictures fading
    // in): the show draws its picture itself then, rather than stop at it.
    if (!::ui::display::CachedImage::isQueueActive()) {
        cached->rasterize();
        return;
    }
    rasterPaused_ = ::ui::UIEngine::sharedEngine().rasterizingPausedChanged().connect(tracker(), [this](bool paused) {
        if (!paused) return;
        // After the engine's signal: showing the picture may start a change,
        // which pauses the queue again.
        platform::FrameLoop::main().post(tracker(), [this] {
            // The pixels may have arrived between the signal and this call, so both conditions are
            // checked again.
            if (awaited_ && pixels_.connected()) awaited_->rasterize();
        });
    });
}

void SlideShowView::pictureReady(const platform::BitmapDataPtr& picture) {
    awaited_.reset();
    if (index_ < 0) return;
    // Slots skipped by the resize are null, which pictureAt reports as not loaded.
    if (pictures_.size() <= static_cast<size_t>(index_)) pictures_.resize(index_ + 1);
    pictures_[index_] = picture;
    showPicture(picture);
}

void SlideShowView::showPicture(const platform::BitmapDataPtr& picture) {
    // The same bitmap needs no change, only the timer for the next slide.
    if (slideDisplay_->bitmapData() != picture) {
        const bool change = pictureShown_ && playing_;
        const auto container = slideContainer->container();
        if (change) {
            // Normally long over (the timer outlasts it); never prepared twice.
            transition().cancel();
            // prepare runs while the display still holds the old picture and execute once it holds
            // the new one, so the assignment must stay between them.
            transition().prepare(container, slideDisplay_, false);
        }
        slideDisplay_->setBitmapData(picture);
        if (change) transition().execute(container, slideDisplay_, slideDisplay_, false);
        pictureShown_ = true;
    }
    armTimer();
}

void SlideShowView::armTimer() {
    if (assets_.size() <= 1) return;
    if (!slideTimer_) {
        slideTimer_ = std::make_unique<platform::Timer>(SLIDE_DURATION_MS);
        timerTick_ = slideTimer_->tick.connect(tracker(), [this] {
            // The timer stops at each tick and starts again only when a picture is shown, so a
            // slow download is never overtaken by the next tick.
            slideTimer_->stop();
            nextSlide();
        });
    }
    if (playing_) slideTimer_->start();
}

// A failure before the last asset just moves on to the next one. A failure of the last asset ends
// a pass and counts in failedCycles_.
void SlideShowView::downloadFailed() {
    stopListening();
    if (index_ < 0) return;
    if (pictures_.size() <= static_cast<size_t>(index_)) pictures_.resize(index_ + 1);
    pictures_[index_] = nullptr;
    if (!playing_) return;
    if (index_ != static_cast<int>(assets_.size()) - 1) {
        nextSlide();
        return;
    }
    ++failedCycles_;
    if (failedCycles_ < FAILED_CYCLES_BEFORE_DROPPING) {
        // The next pass starts from the first asset after a wait. The wait also breaks the chain
        // of direct calls that arises when no asset yields a download.
        scheduledSlide_ = platform::FrameLoop::main().setTimeout(FAILED_CYCLE_WAIT_MS, tracker(), [this] {
            scheduledSlide_ = 0;
            nextSlide();
        });
        return;
    }
    // The failed pictures were dropped already, so no further slide is scheduled from here.
    if (failedCycles_ > FAILED_CYCLES_BEFORE_DROPPING) return;
    // The pictures that failed are left out for the life of the list.
    AssetList kept;
    std::vector<platform::BitmapDataPtr> keptPictures;
    for (size_t i = 0; i < assets_.size(); ++i) {
        if (!pictureAt(static_cast<int>(i))) continue;
        kept.push_back(assets_[i]);
        keptPictures.push_back(pictures_[i]);
    }
    assets_ = std::move(kept);
    pictures_ = std::move(keptPictures);
    // If the second and fourth of four assets failed, the first and third remain and index_
    // becomes 1, so nextSlide wraps to 0. A single remaining picture just stays.
    index_ = static_cast<int>(assets_.size()) - 1;
    if (assets_.size() > 1) nextSlide();
}

void SlideShowView::stopListening() {
    downloaded_.cancel();
    downloadFailed_.cancel();
    download_.reset();
    rendered_.disconnect();
    loadError_.disconnect();
    pixels_.disconnect();
    rasterPaused_.disconnect();
}

void SlideShowView::releasePictures() {
    // The transition ends before its pictures are disposed, and the queued download is withdrawn
    // before stopListening drops the pointer to it.
    if (transition_) transition_->cancel();
    if (download_ && master_) master_->cancelQueued(download_);
    stopListening();
    for (auto& picture : pictures_)
        if (picture) picture->dispose();
    pictures_.clear();
    hasPictureList_ = false;
    // Its pixels have not been handed to pictures_ yet, so the loop above did not reach them.
    if (awaited_) awaited_->dispose();
    awaited_.reset();
    pictureShown_ = false;
    slideDisplay_->setBitmapData(nullptr);
    if (imageView && !imageView->disposed()) imageView->setImage(nullptr);
}

void SlideShowView::resetTimer() {
    if (slideTimer_) slideTimer_->reset();
}

void SlideShowView::cancelScheduledSlide() {
    // 0 means that no slide is scheduled.
    if (scheduledSlide_ == 0) return;
    platform::FrameLoop::main().clearTimer(scheduledSlide_);
    scheduledSlide_ = 0;
}

transition::effects::AdjustLevelsEffect& SlideShowView::transition() {
    if (!transition_)
        transition_ = std::make_unique<transition::effects::AdjustLevelsEffect>(
            TRANSITION_DELAY, TRANSITION_DURATION, platform::Ease::quadInOut, 255, 0, 0, 0, true);
    return *transition_;
}

void SlideShowView::onDispose() {
    cancelScheduledSlide();
    // Runs while the transition and the children still exist, since it cancels the one and clears
    // the image view; the base class comes last.
    releasePictures();
    transition_.reset();
    timerTick_.disconnect();
    slideTimer_.reset();
    playing_ = false;
    ViewContainer::onDispose();
}

void defineSlideShowView(mobile::ui::view::ClassRegistry& registry) {
    using namespace mobile::ui::view;
    registry
        .define<SlideShowView>("SlideShowView", &registry.of<::ui::view::ViewContainer>(), LayoutKind::Plain,
                               [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                   return std::make_shared<SlideShowView>(l, s);
                               })
        .property("imageView", childProperty(&SlideShowView::imageView))
        .property("slideContainer", childProperty(&SlideShowView::slideContainer));
}

}  // namespace mobile::module::ui
