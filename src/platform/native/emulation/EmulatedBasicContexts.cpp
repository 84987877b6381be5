// The small emulated contexts: the hub, analytics, notifications, location
// and cookies.
#include <unistd.h>

#include <functional>

#include "platform/core/Diagnostics.h"
#include "platform/core/ValueDates.h"
#include "platform/native/emulation/EmulatedContexts.h"

namespace platform {

namespace {

constexpr const char* kEmulatedBasicContextsTag = "EmulatedDevice";

// Answers device questions straight from the options, by return value and without status events. A
// function name it does not know gets an empty Value rather than an error, so a misspelt name
// shows up only as a missing result.
class HubContext final : public NativeContextBase {
public:
    explicit HubContext(const EmulatedDeviceOptions& o) : NativeContextBase("CorvaneContext"), o_(o) {}

protected:
    NativeValue invoke(const std::string& fn, const NativeArgs& args) override {
        // The comparison is exact: every platform text other than "iOS", "ios" included, is
        // treated as Android.
        bool ios = o_.platform == "iOS";
        if (fn == "DeviceInfo.scale") return o_.screenScale;
        if (fn == "DeviceInfo.manufacturer")
            return !o_.manufacturer.empty() ? o_.manufacturer : std::string(ios ? "Apple" : "Google");
        if (fn == "DeviceInfo.model")
            return !o_.model.empty() ? o_.model
                                     : std::string(ios ? "iPhone (emulated)" : "Pixel (emulated)");
        if (fn == "DeviceInfo.androidId") return deviceId();
        if (fn == "DateFormatter.format") return formatDate(argNumber(args, 0), argBool(args, 1));
        if (fn == "Crashlytics.init") {
            diagnostic(DiagnosticLevel::Debug, kEmulatedBasicContextsTag, "crash reporting started");
            return Value();
        }
        return Value();
    }

private:
    // Derives the id from the host name, so runs of one build on one machine normally agree and a
    // renamed machine gets a new id. The result of std::hash is not fixed by the standard, so
    // another standard library may give a different id for the same host.
    static std::string deviceId() {
        // gethostname may leave a truncated name without a terminator; the zeroed buffer and the
        // one byte held back guarantee it.
        char host[256] = {0};
        gethostname(host, sizeof host - 1);
        size_t h = std::hash<std::string>{}(std::string("brisola-emulated-") + host);
        char buf[17];
        // Pads with zeros to 16 hex digits, which with the terminator fill the 17 bytes: a hash of
        // 0x2a gives "000000000000002a".
        std::snprintf(buf, sizeof buf, "%016zx", h);
        return buf;
    }
    // The phone's own short format, as the application writes dates where a
    // device has none: one format on every screen and every device the walks
    // and the demo runs emulate.
    static std::string formatDate(double ms, bool includeTime) { return valuedates::shortLocalDate(ms, includeTime); }
    // A copy taken at construction, so options changed in the runtime afterwards do not reach a
    // hub already made.
    EmulatedDeviceOptions o_;
};

class LoggingContext final : public NativeContextBase {
public:
    using NativeContextBase::NativeContextBase;

protected:
    // Only the function's name: the arguments carry tokens and profile data.
    NativeValue invoke(const std::string& fn, const NativeArgs&) override {
        // The context type goes into the text because several types share this class and one log
        // tag: "init" called on "Mixpanel" logs "Mixpanel.init called".
        diagnostic(DiagnosticLevel::Debug, kEmulatedBasicContextsTag, type() + "." + fn + " called");
        return Value();
    }
};

class NotificationsContext final : public NativeContextBase {
public:
    NotificationsContext() : NativeContextBase("NotificationsManager") {}

protected:
    NativeValue invoke(const std::string& fn, const NativeArgs& args) override {
        // Arguments are two texts, a sound flag and a badge number. ("Order", "Ready", true, 2)
        // logs: Local notification: "Order" Ready (sound) badge 2.
        if (fn == "presentLocalNotification") {
            diagnostic(DiagnosticLevel::Info, kEmulatedBasicContextsTag,
                       "Local notification: \"" + argText(args, 0) + "\" " + argText(args, 1) +
                           (argBool(args, 2) ? " (sound)" : "") + " badge " +
                           std::to_string(argInt(args, 3)));
        } else if (fn == "clearLocalNotification") {
            diagnostic(DiagnosticLevel::Info, kEmulatedBasicContextsTag, "Local notification cleared");
        } else if (fn == "register") {
            diagnostic(DiagnosticLevel::Info, kEmulatedBasicContextsTag,
                       "Push registration asked; push delivery is not emulated");
        }
        return Value();
    }
};

class LocationContext final : public NativeContextBase {
public:
    LocationContext() : NativeContextBase("LocationManager") {}

protected:
    NativeValue invoke(const std::string& fn, const NativeArgs&) override {
        if (fn == "updateLocation") {
            // The position travels as a status event; the call itself returns an empty Value. One
            // event follows each updateLocation, with the same coordinates every time.
            postStatus("LocationManager.LocationUpdateComplete",
                       Value::object({{"lat", -33.8708011}, {"long", 151.1976658}}));
        }
        return Value();
    }
};

class CookiesContext final : public NativeContextBase {
public:
    CookiesContext() : NativeContextBase("com.nimbra.ClearCookiesANE") {}

protected:
    NativeValue invoke(const std::string& fn, const NativeArgs&) override {
        // The caller learns here that clearing is unavailable; any other call is accepted and does
        // nothing.
        if (fn == "isSupported") return false;
        return Value();
    }
};

}  // namespace

std::shared_ptr<NativeContextBase> makeEmulatedHubContext(const EmulatedDeviceOptions& options) {
    return std::make_shared<HubContext>(options);
}
std::shared_ptr<NativeContextBase> makeEmulatedAnalyticsContext(const std::string& type) {
    return std::make_shared<LoggingContext>(type);
}
std::shared_ptr<NativeContextBase> makeEmulatedNotificationsContext() {
    return std::make_shared<NotificationsContext>();
}
std::shared_ptr<NativeContextBase> makeEmulatedLocationContext() {
    return std::make_shared<LocationContext>();
}
std::shared_ptr<NativeContextBase> makeEmulatedCookiesContext() {
    return std::make_shared<CookiesContext>();
}

}  // namespace platform
