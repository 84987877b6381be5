#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Signal.h"

namespace platform {

// The outside native extensions the application uses beside the maker's
// own: their shared core, the deep-link session, tracking authorisation and
// the application services (the status bar). None of them exists on a
// desktop; this layer says what the application may expect there:
//
// - initialiseCore() and deepLinks() throw OutsideExtensionError (the
//   application goes on without deep links);
// - trackingAuthorisation() answers "authorised" on a later turn of the
//   frame loop, never during the request;
// - applicationServices() styles nothing.
//
// Tests and emulated devices install their own with ScopedOutsideExtensions.
// Everything runs on the frame-loop thread; answers and notifications are
// delivered from the loop, never inside the call that asked for them.
class OutsideExtensionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The deep-link extension's single shared instance: a session opened with
// options, and two notifications, each a type name and a data text.
class DeepLinkExtension {
public:
    struct SessionOptions {
        bool debug = false;
    };
    using Notification = Signal<const std::string& /*type*/, const std::string& /*data*/>;

    virtual ~DeepLinkExtension() = default;
    virtual void initSession(const SessionOptions& options) = 0;
    Notification& sessionOpened() { return opened_; }
    Notification& sessionFailed() { return failed_; }

private:
    Notification opened_;
    Notification failed_;
};

// The platform's tracking-authorisation request; the answer is a status text.
class TrackingAuthorisation {
public:
    static constexpr const char* AUTHORISED = "authorised";
    using Answer = std::function<void(const std::string& status)>;

    virtual ~TrackingAuthorisation() = default;
    virtual void requestAuthorisation(Answer onAnswer) = 0;
};

// The outside application-services extension: the device's status bar.
class ApplicationServices {
public:
    virtual ~ApplicationServices() = default;
    virtual void setStatusBarStyle(int style) = 0;
    virtual void setStatusBarColor(std::uint32_t rgb) = 0;
};

// The photo-library permission extension: the authorisation status, a
// request that shows the system's question, and one notification when the
// answer is known (on a later turn). Without one installed the library is
// authorised: a desktop asks nothing, and an emulated device's photo folder
// is the user's own.
class PhotoLibraryPermission {
public:
    enum class Status { Authorised, NotDetermined, RationaleRequired, Denied };

    virtual ~PhotoLibraryPermission() = default;
    virtual Status status() = 0;
    virtual void requestAuthorisation() = 0;
    Signal<>& authorisationChanged() { return changed_; }

private:
    Signal<> changed_;
};

class OutsideExtensions {
public:
    struct Set {
        bool hasCore = false;
        std::shared_ptr<DeepLinkExtension> deepLinks;
        std::shared_ptr<TrackingAuthorisation> tracking;
        std::shared_ptr<ApplicationServices> services;
        std::shared_ptr<PhotoLibraryPermission> photoLibrary;
    };

    // Throws OutsideExtensionError where the extensions are not installed.
    static void initialiseCore();
    static DeepLinkExtension& deepLinks();
    static TrackingAuthorisation& trackingAuthorisation();
    static ApplicationServices& applicationServices();
    static PhotoLibraryPermission& photoLibraryPermission();

    // Replaces the installed set (members left empty get the desktop's).
    static void install(Set set);
    static const Set& installed();
};

// Installs a set for the lifetime of the guard, then the previous one.
class ScopedOutsideExtensions {
public:
    explicit ScopedOutsideExtensions(OutsideExtensions::Set set);
    ~ScopedOutsideExtensions();
    ScopedOutsideExtensions(const ScopedOutsideExtensions&) = delete;
    ScopedOutsideExtensions& operator=(const ScopedOutsideExtensions&) = delete;

private:
    OutsideExtensions::Set previous_;
};

}  // namespace platform
