#pragma once

#include <memory>

#include "mobile/model/domain/AlbumImage.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "platform/display/BitmapData.h"

namespace platform {
class Injector;
}
namespace mobile::util {
class ActiveLoader;
}

namespace mobile::service::cameraRoll {

class CameraRollService;

// Saves the full-size original of an online photo to the photo library:
// loads it (progressReceived with the loaded fraction), turns it upright by
// the photo's rotation and saves it through its own CameraRollService.
// saveComplete(true) once saved; when the picture cannot be had, read or
// turned, or the save fails or is refused, saveComplete(false) and the
// original's address opens in the system browser, where the user can save
// it. dispose() ends a save in progress without any notification.
class AlbumImageSaver {
public:
    using BrowserOpener = std::function<bool(const std::string& url)>;

    AlbumImageSaver(std::shared_ptr<CameraRollService> cameraRoll, BrowserOpener openBrowser);
    explicit AlbumImageSaver(platform::Injector& injector);
    ~AlbumImageSaver();

    // Throws std::logic_error "Already saving image" while a save runs.
    void save(const model::domain::AlbumImagePtr& image);
    void dispose();

    platform::Signal<bool>& saveComplete() { return saveComplete_.get(); }
    platform::Signal<double>& progressReceived() { return progressReceived_.get(); }

    // The picture turned by 0, 90, 180 or 270 degrees clockwise (270 as -90),
    // transparent where the original is; none for a picture it cannot read.
    static platform::BitmapDataPtr upright(const platform::BitmapData& original, int rotation);

private:
    void loaded(const std::shared_ptr<platform::DisplayObject>& content);
    void saved(int result);
    void failed();

    std::shared_ptr<CameraRollService> cameraRoll_;
    BrowserOpener openBrowser_;
    model::domain::AlbumImagePtr image_;
    std::string originalUrl_;
    std::shared_ptr<util::ActiveLoader> loader_;
    platform::ScopedConnection saving_;
    platform::LazySignal<bool> saveComplete_;
    platform::LazySignal<double> progressReceived_;
    platform::Lifetime life_;
};

}  // namespace mobile::service::cameraRoll
