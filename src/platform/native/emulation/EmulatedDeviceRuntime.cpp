/*
 * Plays the native side of a phone: it reports an operating system, grants permissions, makes the
 * emulated context for a requested type and saves pictures into a folder. The options given at
 * construction steer all of this and are handed to the factories that need them. Image assistants
 * are also remembered weakly, so that a picture saved later can be announced to those still alive.
 * Permission and save results reach their callbacks through the main frame loop.
 */
#include "platform/native/emulation/EmulatedDeviceRuntime.h"

#include <sys/utsname.h>

#include <filesystem>

#include "platform/io/FileIO.h"

#include "platform/core/FrameLoop.h"
#include "platform/native/emulation/EmulatedContexts.h"

namespace platform {

EmulatedDeviceRuntime::EmulatedDeviceRuntime(EmulatedDeviceOptions options)
    : options_(std::move(options)) {
    // Filled in once here, so the contexts made from these options find a callable function.
    if (!options_.interfaces) options_.interfaces = [] { return NetworkInterfaces::list(); };
}

std::string EmulatedDeviceRuntime::osName() const {
    if (isIOS()) return "iPhone OS 17.2";
    struct utsname u {};
    std::string release = uname(&u) == 0 ? u.release : "5.10";
    return "Linux " + release;
}

std::string EmulatedDeviceRuntime::osVersion() const {
    return isIOS() ? "IOS 50,0,1,1" : "AND 50,0,1,1";
}

// The extension id plays no part; the type alone selects the factory. An unknown type throws
// instead of returning null.
std::shared_ptr<NativeContext> EmulatedDeviceRuntime::createContext(const std::string&,
                                                                    const std::string& type) {
    if (type == "CorvaneContext") return makeEmulatedHubContext(options_);
    if (type == "Mixpanel" || type == "FacebookSDK") return makeEmulatedAnalyticsContext(type);
    if (type == "NotificationsManager") return makeEmulatedNotificationsContext();
    if (type == "LocationManager") return makeEmulatedLocationContext();
    if (type == "com.nimbra.ClearCookiesANE") return makeEmulatedCookiesContext();
    if (type == "NetworkAssistant") return makeEmulatedNetworkAssistant(options_);
    if (type == "TransferServerLocator") return makeEmulatedTransferServerLocator(options_);
    if (type == "FTPClient") return makeEmulatedFtpClient(options_);
    if (type == "ImageUploader") return makeEmulatedImageUploader(options_);
    if (type == "ImageAssistant") {
        auto assistant = makeEmulatedImageAssistant(options_);
        // Drops entries of destroyed assistants before adding one, so the list does not grow with
        // every assistant ever made.
        std::erase_if(assistants_, [](const auto& a) { return a.expired(); });
        assistants_.push_back(assistant);
        return assistant;
    }
    if (type == "SVGRenderer") return makeEmulatedSvgRenderer();
    if (type == "ImageSelection") return makeEmulatedImageSelection(options_, stage_);
    throw NativeContextError("the emulated device has no native side for " + type);
}

std::string EmulatedDeviceRuntime::permissionStatus(const std::string&) const {
    return STATUS_GRANTED;
}

void EmulatedDeviceRuntime::requestPermission(const std::string&, PermissionCallback onStatus) {
    if (!onStatus) return;
    // Posted rather than called here, so the caller is not re-entered from inside its own request.
    FrameLoop::main().post([onStatus = std::move(onStatus)] { onStatus(STATUS_GRANTED); });
}

void EmulatedDeviceRuntime::addToPhotoLibrary(std::string jpegBytes, LibraryCallback onDone) {
    std::string error;
    bool saved = false;
    if (options_.photoFolder.empty()) {
        error = "No photo library";
    } else {
        const auto album = std::filesystem::path(options_.photoFolder) / "Camera Roll";
        std::error_code ec;
        std::filesystem::create_directories(album, ec);
        // Takes the lowest free number: with IMG_1.jpg and IMG_3.jpg present the picture becomes
        // IMG_2.jpg. A failed write ends the search too, and its error text is kept for the
        // callback.
        for (int n = 1; n < 100000 && !saved; ++n) {
            const auto file = album / ("IMG_" + std::to_string(n) + ".jpg");
            if (std::filesystem::exists(file, ec)) continue;
            saved = writeFileAtomically(file, jpegBytes, &error);
            break;
        }
        if (!saved && error.empty()) error = "The photo library is full";
    }
    // Announced only after the file is in place, since the assistants read the folder again. The
    // list holds NativeContext pointers, hence the cast to the type the announcement takes.
    if (saved)
        for (const auto& made : assistants_)
            if (auto assistant = std::dynamic_pointer_cast<NativeContextBase>(made.lock())) announceLibraryChange(*assistant);
    if (!onDone) return;
    FrameLoop::main().post([onDone = std::move(onDone), saved, error] { onDone(saved, error); });
}

}  // namespace platform
