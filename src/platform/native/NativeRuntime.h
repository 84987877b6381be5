#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/native/NativeContext.h"

namespace platform {

class Stage;

// The runtime's side of native extensions: it tells which system the
// application runs on, makes extension contexts and owns the device
// permissions that the runtime (not an extension) asks for.
//
// Four kinds exist: NoNativeRuntime (a desktop without a photo library:
// contexts cannot be made), DesktopRuntime (the desktop with its photo
// library), ScriptedNativeRuntime (tests) and EmulatedDeviceRuntime
// (`--device`).
class NativeRuntime {
public:
    // Permission names and status texts, as the runtime reports them.
    static constexpr const char* PERMISSION_CAMERA_ROLL = "cameraRoll";
    static constexpr const char* PERMISSION_LOCATION = "location";
    static constexpr const char* STATUS_GRANTED = "granted";
    static constexpr const char* STATUS_DENIED = "denied";
    static constexpr const char* STATUS_UNKNOWN = "unknown";

    using PermissionCallback = std::function<void(const std::string& status)>;

    virtual ~NativeRuntime() = default;

    // The operating-system name and the runtime's version text, as a phone
    // runtime reports them ("iPhone OS 17.2" / "IOS 17,2", "Linux 5.10" / "AND 14").
    virtual std::string osName() const = 0;
    virtual std::string osVersion() const = 0;
    // Whether this is a phone runtime at all. A Linux desktop is not one, even
    // though its system name contains neither "Win" nor "Mac OS".
    virtual bool isPhone() const = 0;

    // Makes a context of the extension; throws NativeContextError when refused.
    virtual std::shared_ptr<NativeContext> createContext(const std::string& extensionId,
                                                         const std::string& contextType) = 0;
    // Whether a runtime that is no phone still makes contexts of this type
    // (a desktop's photo library has a native side of its own); a phone
    // runtime makes every context it knows.
    virtual bool offersOnDesktop(const std::string& contextType) const {
        (void)contextType;
        return false;
    }

    // The runtime's permission status ("granted", "denied", "unknown").
    virtual std::string permissionStatus(const std::string& permission) const;
    // Asks the user; the answer arrives later on the frame loop.
    virtual void requestPermission(const std::string& permission, PermissionCallback onStatus);

    // The device's photo library: whether it takes pictures, and adding a
    // JPEG picture to it (the answer, saved or the reason, arrives later on
    // the frame loop). Without a library every picture is refused.
    using LibraryCallback = std::function<void(bool saved, const std::string& error)>;
    // The authorities the native side's HTTPS transfers (background uploads)
    // trust from now on, as the application's own clients do; none: the
    // system's.
    virtual void trustAuthority(const std::string& caFile) { (void)caFile; }
    virtual bool hasPhotoLibrary() const { return false; }
    // The stage the native views float above (a phone's native views are
    // drawn over the application's); none until the application has one.
    virtual void setStage(std::weak_ptr<Stage> stage) { (void)stage; }
    virtual void addToPhotoLibrary(std::string jpegBytes, LibraryCallback onDone);

    // The runtime in use; NoNativeRuntime until another is installed.
    static NativeRuntime& current();
    // Installs a runtime (nullptr: back to NoNativeRuntime).
    static void install(std::shared_ptr<NativeRuntime> runtime);
    static std::shared_ptr<NativeRuntime> installed();
};

// The desktop: no context can be made and no permission is needed.
class NoNativeRuntime : public NativeRuntime {
public:
    std::string osName() const override;
    std::string osVersion() const override;
    bool isPhone() const override { return false; }
    std::shared_ptr<NativeContext> createContext(const std::string& extensionId,
                                                 const std::string& contextType) override;
    std::string permissionStatus(const std::string& permission) const override;
};

// Installs a runtime for the lifetime of the guard (tests).
class ScopedNativeRuntime {
public:
    explicit ScopedNativeRuntime(std::shared_ptr<NativeRuntime> runtime);
    ~ScopedNativeRuntime();
    ScopedNativeRuntime(const ScopedNativeRuntime&) = delete;
    ScopedNativeRuntime& operator=(const ScopedNativeRuntime&) = delete;

private:
    std::shared_ptr<NativeRuntime> previous_;
};

}  // namespace platform
