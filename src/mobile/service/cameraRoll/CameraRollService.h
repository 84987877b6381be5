#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {
class Injector;
}

namespace mobile::service::cameraRoll {

// Saves one picture to the device's photo library, asking for the
// photo-library permission first where it is not granted, and then plays a
// genie transition that draws the given view into its bottom centre. On the
// desktop the picture becomes a new JPEG file (quality 75) under
// "camera_roll/" in the disk cache folder; an earlier one is never replaced.
// saveComplete hears every save started exactly once, with its result and
// the picture (the listener releases it). One save at a time: another
// saveBitmap while one runs is ignored, as is one without a picture.
class CameraRollService {
public:
    static constexpr int RESULT_SAVED = 0;
    static constexpr int RESULT_FAILED = 1;
    static constexpr int RESULT_CANCELLED = 2;
    static constexpr int DESKTOP_QUALITY = 75;

    // `desktopFolder`: where a desktop build writes its pictures.
    CameraRollService(bool isMobile, std::filesystem::path desktopFolder);
    explicit CameraRollService(platform::Injector& injector);
    ~CameraRollService();

    bool isBitmapSupported() const;
    void saveBitmap(platform::BitmapDataPtr bitmap, platform::DisplayObjectPtr transitionView = nullptr);
    platform::Signal<int, platform::BitmapDataPtr>& saveComplete() { return saveComplete_.get(); }
    bool isSaving() const { return static_cast<bool>(bitmap_); }

private:
    void addToLibrary();
    void report(int result);
    void playTransition(const platform::DisplayObjectPtr& view);
    std::filesystem::path newDesktopFile() const;

    bool isMobile_;
    std::filesystem::path desktopFolder_;
    platform::BitmapDataPtr bitmap_;
    platform::DisplayObjectPtr view_;
    platform::LazySignal<int, platform::BitmapDataPtr> saveComplete_;
    platform::Lifetime life_;
};

}  // namespace mobile::service::cameraRoll
