/*
 * Encodes one bitmap as JPEG and stores it, in a numbered file on the desktop or in the photo
 * library on a mobile device. saveBitmap() picks the route, and on mobile addToLibrary() runs once
 * the permission is granted. Every accepted save that completes ends in report(), which frees the
 * service and emits the result. bitmap_ is both the picture in work and the busy mark.
 */
#include "mobile/service/cameraRoll/CameraRollService.h"

#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/media/download/OffLoopFiles.h"
#include "mobile/module/transition/GenieEffect.h"
#include "mobile/util/AssetResolver.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/ImageCodec.h"
#include "platform/framework/Injector.h"
#include "platform/native/NativeRuntime.h"
#include "platform/tween/Ease.h"

namespace mobile::service::cameraRoll {

CameraRollService::CameraRollService(bool isMobile, std::filesystem::path desktopFolder)
    : isMobile_(isMobile), desktopFolder_(std::move(desktopFolder)) {}

CameraRollService::CameraRollService(platform::Injector& injector)
    : CameraRollService(injector.get<local::ApplicationProperties>()->platform().isMobile(),
                        injector.get<util::AssetResolver>()->assetsCacheDir() / "camera_roll") {}

// Expires the trackers first, so a late answer from the file write, permission request or library
// finds them expired and leaves the members alone.
CameraRollService::~CameraRollService() { life_.expire(); }

bool CameraRollService::isBitmapSupported() const {
    return !isMobile_ || platform::NativeRuntime::current().hasPhotoLibrary();
}

std::filesystem::path CameraRollService::newDesktopFile() const {
    std::error_code ec;
    // Takes the lowest free number: with picture_1.jpg and picture_3.jpg present the next file is
    // picture_2.jpg.
    for (int n = 1;; ++n) {
        auto file = desktopFolder_ / ("picture_" + std::to_string(n) + ".jpg");
        if (!std::filesystem::exists(file, ec)) return file;
    }
}

void CameraRollService::saveBitmap(platform::BitmapDataPtr bitmap, platform::DisplayObjectPtr transitionView) {
    // An ignored call emits nothing, so a caller waiting for saveComplete must not count on an
    // answer to it.
    if (!bitmap || bitmap_) return;
    bitmap_ = std::move(bitmap);
    view_ = std::move(transitionView);
    if (!isMobile_) {
        const auto bytes = platform::ImageCodec::encodeJPEG(*bitmap_, DESKTOP_QUALITY);
        // This failure is reported before saveBitmap() returns, so listeners have to be connected
        // beforehand.
        if (bytes.empty()) return report(RESULT_FAILED);
        media::writeOffLoop(newDesktopFile(), std::string(bytes.begin(), bytes.end()), life_.tracker(),
                            [this](bool written) { report(written ? RESULT_SAVED : RESULT_FAILED); });
        return;
    }
    auto& runtime = platform::NativeRuntime::current();
    if (runtime.permissionStatus(platform::NativeRuntime::PERMISSION_CAMERA_ROLL) == platform::NativeRuntime::STATUS_GRANTED)
        return addToLibrary();
    auto alive = life_.tracker();
    runtime.requestPermission(platform::NativeRuntime::PERMISSION_CAMERA_ROLL, [this, alive](const std::string& status) {
        // Must come before any use of a member, since the user may answer after the service is
        // gone.
        if (alive.expired()) return;
        // A refusal counts as cancelled, which listeners can tell from a failed write or library
        // save.
        if (status == platform::NativeRuntime::STATUS_GRANTED) addToLibrary();
        else report(RESULT_CANCELLED);
    });
}

void CameraRollService::addToLibrary() {
    // Needs bitmap_ to be set, as saveBitmap() does before either way in; quality here is 90, not
    // DESKTOP_QUALITY.
    const auto bytes = platform::ImageCodec::encodeJPEG(*bitmap_, 90);
    auto alive = life_.tracker();
    platform::NativeRuntime::current().addToPhotoLibrary(std::string(bytes.begin(), bytes.end()),
                                                         [this, alive](bool saved, const std::string&) {
                                                             if (!alive.expired()) report(saved ? RESULT_SAVED : RESULT_FAILED);
                                                         });
}

void CameraRollService::report(int result) {
    // Emptied before the signal, so isSaving() is already false for listeners and one of them may
    // start the next save; the local keeps the picture alive for them.
    auto bitmap = std::move(bitmap_);
    bitmap_.reset();
    auto view = std::move(view_);
    view_.reset();
    // The view is forgotten first, so the transition plays once.
    if (result == RESULT_SAVED && view) playTransition(view);
    saveComplete_.emit(result, bitmap);
}

void CameraRollService::playTransition(const platform::DisplayObjectPtr& view) {
    auto* parent = view->parent();
    // A view that is not on display has no parent to play the transition in, so it is skipped and
    // the save still counts as done.
    if (!parent) return;
    module::transition::GenieEffect genie(0.1, 1.1, platform::Ease::quadInOut, 0.5, 1, 0.7, 9, 0.2);
    genie.prepare(*parent, view, false);
    genie.execute(*parent, view, nullptr, false);
}

}  // namespace mobile::service::cameraRoll
