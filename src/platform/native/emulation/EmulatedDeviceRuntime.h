#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/NativeRuntime.h"
#include "platform/native/NetworkInterfaces.h"

namespace platform {

// What the emulated phone is and where its emulated services reach.
struct EmulatedDeviceOptions {
    std::string platform = "Android";  // "Android" or "iOS"
    std::string manufacturer;          // "" gives "Google" / "Apple"
    std::string model;                 // "" gives "Pixel (emulated)" / "iPhone (emulated)"
    double screenScale = 2;

    // The device photo library: albums are the subfolders of this folder.
    std::string photoFolder;

    // Kiosk discovery: where the discovery message goes, and optional port
    // overrides (0: the ports the application asks for).
    std::string broadcastAddress = "255.255.255.255";
    int broadcastPort = 0;
    int responsePort = 0;
    double rebroadcastMs = 1000;

    // FTPS: the kiosk's certificate is checked against this CA file (or the
    // system's CA store when empty). Checking can be switched off only
    // explicitly.
    std::string ftpsCaFile;
    bool ftpsVerifyPeer = true;

    // Background uploads check HTTPS peers against this CA file (the system's
    // CA store when empty); the application names it (trustAuthority).
    std::string uploadCaFile;

    // Network state: the machine's interfaces unless a test supplies them.
    std::function<std::vector<NetworkInterface>()> interfaces;
    double networkMonitorIntervalMs = 2000;
};

// A phone's native side emulated on this machine (`--device android|ios`):
// the hub (device information, date format), network state from the
// machine's interfaces, kiosk discovery over UDP, FTP/FTPS and HTTP uploads
// through libcurl, the device photo library over a folder with image
// processing, SVG text through pango/cairo, local notifications and analytics
// logged, and the native photo grid drawn on the stage's overlay. The map
// and push delivery are not emulated: their contexts are refused.
class EmulatedDeviceRuntime final : public NativeRuntime {
public:
    explicit EmulatedDeviceRuntime(EmulatedDeviceOptions options = {});

    std::string osName() const override;
    std::string osVersion() const override;
    bool isPhone() const override { return true; }
    std::shared_ptr<NativeContext> createContext(const std::string& extensionId,
                                                 const std::string& contextType) override;
    std::string permissionStatus(const std::string& permission) const override;
    void requestPermission(const std::string& permission, PermissionCallback onStatus) override;
    // Pictures land in the album "Camera Roll" of the photo folder, each
    // under a new name.
    void trustAuthority(const std::string& caFile) override { options_.uploadCaFile = caFile; }
    bool hasPhotoLibrary() const override { return !options_.photoFolder.empty(); }
    void setStage(std::weak_ptr<Stage> stage) override { stage_ = std::move(stage); }
    void addToPhotoLibrary(std::string jpegBytes, LibraryCallback onDone) override;

    const EmulatedDeviceOptions& options() const { return options_; }
    bool isIOS() const { return options_.platform == "iOS"; }

private:
    EmulatedDeviceOptions options_;
    std::weak_ptr<Stage> stage_;
    // The image assistants made, told when a saved picture changes the library.
    std::vector<std::weak_ptr<NativeContext>> assistants_;
};

}  // namespace platform
