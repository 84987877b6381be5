#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/NativeRuntime.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"

namespace platform {

// The desktop with a photo library: no phone (no hub, analytics, kiosk or
// notifications), but the machine's pictures as the device's photo library.
// Its albums are the subfolders of the library folder; the photo grid is
// drawn on the stage's overlay and the photos are processed and uploaded in
// the background, as on the emulated phone (the same native side, over
// files of this machine). Native URLs are the photos' file paths.
class DesktopRuntime final : public NoNativeRuntime {
public:
    // The contexts the desktop makes: the image assistant, the photo grid
    // and the background uploads.
    static const std::vector<std::string>& contextTypes();

    explicit DesktopRuntime(std::filesystem::path photoFolder);

    std::shared_ptr<NativeContext> createContext(const std::string& extensionId,
                                                 const std::string& contextType) override;
    bool offersOnDesktop(const std::string& contextType) const override;
    bool hasPhotoLibrary() const override { return true; }
    void trustAuthority(const std::string& caFile) override { options_.uploadCaFile = caFile; }
    void setStage(std::weak_ptr<Stage> stage) override { stage_ = std::move(stage); }

    const std::string& photoFolder() const { return options_.photoFolder; }

    // The library of a start without --photos: the user's pictures folder
    // (Folders::userPictures) when it holds a photo (JPEG or PNG, also in a
    // subfolder), else the demo photos of the application folder ("photos"),
    // else none (empty).
    static std::filesystem::path defaultPhotoFolder();
    // The demo photos the application ships.
    static constexpr const char* DEMO_PHOTOS_FOLDER = "photos";

private:
    EmulatedDeviceOptions options_;
    std::weak_ptr<Stage> stage_;
};

}  // namespace platform
