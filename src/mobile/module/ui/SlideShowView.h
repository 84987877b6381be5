#pragma once

#include <memory>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Signal.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "ui/view/ImageView.h"
#include "ui/view/Placeholder.h"
#include "ui/view/ViewContainer.h"

namespace mobile::model::domain {
class RetailerAsset;
}
namespace mobile::ui {
class FileDownloadNotifier;
class ImageMaster;
}
namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::module::transition::effects {
class AdjustLevelsEffect;
}

namespace mobile::module::ui {

// The home screen's slide show of the retailer's pictures (the layout
// component "SlideShowView"; its layout is in the tablet package only:
// `imageView`, an aspect-fill image view, and `slideContainer`, a
// placeholder, both filling the view).
//
// How the home screen drives it:
//   slideShow->init(imageMaster);        // once, when the screen builds its content
//   slideShow->setAssets(homeAssets);    // the assets named "HOME_SLIDESHOW_...", in
//                                        // order; again after every language change
//   slideShow->play();                   // the screen became active
//   slideShow->pause();                  // the screen became inactive
// and disposes it with its view.
//
// Each picture is downloaded once per list (through the image master, when
// its turn first comes), kept in memory as a bitmap and shown for 14 s from
// the start of the change to it; a change is a 6.1 s adjust-levels effect
// through white. The first picture of a list comes without a change, and a
// list of one picture shows it without timer or change. A failed download
// leaves the picture out and goes on; a pass through the list that ends in
// a failure waits 30 s before the next one, and after three such passes the
// failed pictures are dropped for the life of the list (also when a single
// picture is left, which then stays without timer). A picture file that
// cannot be decoded counts as a failed download. pause() keeps the picture,
// lets a running change and a running download finish (that picture then
// shows without a change) and play() goes on after a full 14 s. setAssets()
// starts again with the new list: a running change ends at once, pictures
// of the old list are released; while paused nothing shows until play().
// All of it runs on the frame loop; disposal stops everything quietly.
class SlideShowView : public ::ui::view::ViewContainer {
public:
    static constexpr double SLIDE_DURATION_MS = 14000;
    static constexpr double FAILED_CYCLE_WAIT_MS = 30000;
    static constexpr int FAILED_CYCLES_BEFORE_DROPPING = 3;
    static constexpr double TRANSITION_DELAY = 0.1;
    static constexpr double TRANSITION_DURATION = 6;

    using Asset = std::shared_ptr<const model::domain::RetailerAsset>;
    using AssetList = std::vector<Asset>;

    SlideShowView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style);
    ~SlideShowView() override;

    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::Placeholder> slideContainer;

    // Throws std::logic_error when the layout gave no imageView or slideContainer.
    void init(std::shared_ptr<mobile::ui::ImageMaster> master);
    void setAssets(AssetList assets);
    void play();
    void pause();

    // What the show is doing (for its screen and tests).
    bool isPlaying() const { return playing_; }
    const AssetList& assets() const { return assets_; }
    // The position of the picture shown or coming (-1 before the first).
    int currentIndex() const { return index_; }
    // The kept picture of a position, or none (not loaded, failed).
    platform::BitmapDataPtr pictureAt(int index) const;
    bool isPictureShown() const { return pictureShown_; }
    bool isDownloading() const { return static_cast<bool>(download_); }
    bool isTimerRunning() const { return slideTimer_ && slideTimer_->running(); }
    bool isChangeRunning() const;
    int failedCycles() const { return failedCycles_; }
    // The bitmap that shows the slides after the first one.
    const std::shared_ptr<platform::Bitmap>& slideDisplay() const { return slideDisplay_; }

protected:
    void onDispose() override;

private:
    // A picture is on its way: downloading, or waiting for the image view.
    bool isLoading() const;
    void nextSlide();
    void download();
    void downloadSucceeded(const std::string& localFile);
    void downloadFailed();
    void imageRendered();
    void pictureReady(const platform::BitmapDataPtr& picture);
    void showPicture(const platform::BitmapDataPtr& picture);
    void armTimer();
    void releasePictures();
    void stopListening();
    void resetTimer();
    void cancelScheduledSlide();
    transition::effects::AdjustLevelsEffect& transition();

    std::shared_ptr<mobile::ui::ImageMaster> master_;
    AssetList assets_;
    std::vector<platform::BitmapDataPtr> pictures_;
    bool hasPictureList_ = false;
    int index_ = -1;
    std::shared_ptr<platform::Bitmap> slideDisplay_;
    ::ui::display::CachedImagePtr awaited_;
    std::shared_ptr<mobile::ui::FileDownloadNotifier> download_;
    platform::Subscription downloaded_;
    platform::Subscription downloadFailed_;
    platform::ScopedConnection rendered_;
    platform::ScopedConnection loadError_;
    platform::ScopedConnection pixels_;
    platform::ScopedConnection rasterPaused_;
    int failedCycles_ = 0;
    bool pictureShown_ = false;
    bool playing_ = false;
    std::unique_ptr<transition::effects::AdjustLevelsEffect> transition_;
    std::unique_ptr<platform::Timer> slideTimer_;
    platform::ScopedConnection timerTick_;
    platform::TimerId scheduledSlide_ = 0;
};

// Registers the view with the inflater's class registry.
void defineSlideShowView(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::ui
