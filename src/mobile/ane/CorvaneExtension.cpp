/*
 * Keeps one process-wide Hub behind static functions, through which the facades reach the native
 * side. init() stores the configuration, opens the hub context and makes the singleton facades;
 * until then createContext() throws. After that, a missing native side is a normal state: contexts
 * come back null and static calls return an empty value. Native exceptions travel the other way,
 * from the hub context's status signal through onHubStatus() to the application's handler.
 */
#include "mobile/ane/CorvaneExtension.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "mobile/ane/DebugConsole.h"
#include "mobile/ane/ExtensionContextInterface.h"
#include "mobile/ane/analytics/FacebookSDK.h"
#include "mobile/ane/analytics/Mixpanel.h"
#include "mobile/ane/notifications/NotificationsManager.h"
#include "platform/core/Diagnostics.h"
#include "platform/native/NativeRuntime.h"

namespace mobile::ane {

namespace {

// The registry holds plain pointers and owns no facade, so an entry must be removed before its
// facade is destroyed. While resetting is true, unregisterInterface() leaves the registry alone.
struct Hub {
    std::optional<ExtensionConfig> config;
    bool resetting = false;
    std::shared_ptr<platform::NativeContext> context;
    platform::Connection statusConnection;
    std::map<std::string, ExtensionContextInterface*> registry;
    std::optional<bool> phone;
    std::string platform;
    CorvaneExtension::ExceptionHandler handler;
};

// Built at first use, so callers do not depend on the order in which static objects are
// initialised.
Hub& hub() {
    static Hub h;
    return h;
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Runs once, with phone as the marker that the answer is known. The search is case-sensitive:
// "Windows" contains "Win" and gives Desktop, while "Darwin" does not. A phone whose version text
// contains "IOS" is iOS; any other phone counts as Android.
void detectPlatform() {
    Hub& h = hub();
    if (h.phone) return;
    auto& runtime = platform::NativeRuntime::current();
    std::string os = runtime.osName();
    bool phone = runtime.isPhone() && !contains(os, "Win") && !contains(os, "Mac OS");
    h.phone = phone;
    if (!phone)
        h.platform = CorvaneExtension::PLATFORM_DESKTOP;
    else if (contains(runtime.osVersion(), "IOS"))
        h.platform = CorvaneExtension::PLATFORM_IOS;
    else
        h.platform = CorvaneExtension::PLATFORM_ANDROID;
}

}  // namespace

void CorvaneExtension::init(const ExtensionConfig& extensionConfig) {
    Hub& h = hub();
    if (h.config) throw std::logic_error("Extension configutation already inited");
    // Stored before the context is made, because createContext() throws without a configuration.
    h.config = extensionConfig;
    h.context = createContext(mobile_native, CONTEXT_TYPE);
    Mixpanel::createInstance(mobile_native);
    NotificationsManager::createInstance(mobile_native);
    FacebookSDK::createInstance(mobile_native);
}

bool CorvaneExtension::isRunningOnPhone() {
    detectPlatform();
    return *hub().phone;
}

bool CorvaneExtension::hasNativeSide(const std::string& contextType) {
    return isRunningOnPhone() || platform::NativeRuntime::current().offersOnDesktop(contextType);
}

const std::string& CorvaneExtension::platform() {
    detectPlatform();
    return hub().platform;
}

void CorvaneExtension::setUncaughtExceptionHandler(ExceptionHandler handler) {
    hub().handler = std::move(handler);
}

const CorvaneExtension::ExceptionHandler& CorvaneExtension::uncaughtExceptionHandler() {
    return hub().handler;
}

std::shared_ptr<platform::NativeContext> CorvaneExtension::createContext(
    MobileNativeScope, const std::string& contextType) {
    Hub& h = hub();
    if (!h.config)
        throw std::logic_error(
            "CorvaneExtension.init has not been called, extension is not configured");
    // Having no native side is not an error, so this returns null silently; the failures below
    // also return null but leave a debug line.
    if (!hasNativeSide(contextType)) return nullptr;
    std::shared_ptr<platform::NativeContext> context;
    try {
        context = platform::NativeRuntime::current().createContext(EXTENSION_ID, contextType);
    } catch (const std::exception& e) {
        DebugConsole::write("Failed to create context [" + contextType + "]: " + e.what());
        return nullptr;
    }
    if (!context) {
        DebugConsole::write("Failed to create context [" + contextType + "]: no context");
        return nullptr;
    }
    // Only the hub's own type gets the init call and the status connection. The call goes straight
    // to the local context because init() has not yet assigned h.context, so callStatic() would
    // find none.
    if (contextType == CONTEXT_TYPE) {
        try {
            context->call("init", {});
        } catch (const std::exception&) {
            // The hub works without its native initialisation.
        }
        h.statusConnection = context->status().connect(
            [](const std::string& level, const std::string& code) { onHubStatus(level, code); });
    }
    return context;
}

platform::NativeValue CorvaneExtension::callStatic(MobileNativeScope,
                                                   const std::string& functionName,
                                                   const platform::NativeArgs& args) {
    // Does not pass on standard exceptions: a missing context or a failed call yields a default
    // NativeValue, and only the log tells the two apart.
    Hub& h = hub();
    if (!h.context) {
        DebugConsole::write(functionName + ": No static context available");
        return platform::NativeValue();
    }
    try {
        return h.context->call(functionName, args);
    } catch (const std::exception& e) {
        platform::warn("CorvaneExtension", functionName + " failed: " + e.what());
        return platform::NativeValue();
    }
}

const ExtensionConfig* CorvaneExtension::configuration(MobileNativeScope) {
    auto& c = hub().config;
    // Points into the hub itself, so the pointer must not be kept across resetForTesting().
    return c ? &*c : nullptr;
}

void CorvaneExtension::onHubStatus(const std::string& level, const std::string& code) {
    Hub& h = hub();
    // Without a handler the code is not even parsed.
    if (level != UNHANDLED_EXCEPTION || !h.handler) return;
    auto data = parseStatusCode("CorvaneExtension", level, code);
    if (!data.isObject()) return;
    UncaughtNativeException e;
    // An absent key leaves the field as it was, a null clears it, and anything else is stored as
    // text. With exception "E" and a null method, exception becomes "E", method is empty and
    // details is untouched.
    auto text = [&](const char* key, std::optional<std::string>& field) {
        if (!data.has(key)) return;
        auto v = data.get(key);
        if (v.isNullish())
            field.reset();
        else
            field = v.toString();
    };
    text("exception", e.exception);
    text("details", e.details);
    text("method", e.method);
    // Called through a copy, so a handler may replace itself with setUncaughtExceptionHandler()
    // while it runs.
    auto handler = h.handler;
    handler(e);
}

void CorvaneExtension::registerInterface(MobileNativeScope, const std::string& contextType,
                                         ExtensionContextInterface* facade) {
    Hub& h = hub();
    // One facade per context type; a duplicate throws and the first entry stays.
    if (h.registry.count(contextType))
        throw std::logic_error("Context [" + contextType + "] already registered an interface");
    h.registry[contextType] = facade;
}

void CorvaneExtension::unregisterInterface(MobileNativeScope, ExtensionContextInterface* facade) {
    Hub& h = hub();
    if (h.resetting) return;
    // Searches by pointer, since the caller does not give the type. An unknown facade is ignored,
    // and the return right after erase() avoids using the invalidated iterator.
    for (auto it = h.registry.begin(); it != h.registry.end(); ++it) {
        if (it->second == facade) {
            h.registry.erase(it);
            return;
        }
    }
}

ExtensionContextInterface* CorvaneExtension::registeredInterface(const std::string& contextType) {
    auto& r = hub().registry;
    auto it = r.find(contextType);
    return it == r.end() ? nullptr : it->second;
}

void CorvaneExtension::reset() {
    Hub& h = hub();
    h.resetting = true;
    // Works on a snapshot because entries are erased during the loop. Singletons are skipped and
    // stay registered.
    std::vector<std::pair<std::string, ExtensionContextInterface*>> facades(h.registry.begin(),
                                                                            h.registry.end());
    try {
        for (auto& [type, facade] : facades) {
            if (facade->isSingleton_) continue;
            h.registry.erase(type);
            facade->dispose();
        }
    } catch (...) {
        // Cleared before rethrowing, or later unregistrations would be ignored. Facades not yet
        // reached remain registered.
        h.resetting = false;
        throw;
    }
    h.resetting = false;
}

void CorvaneExtension::resetForTesting() {
    Hub& h = hub();
    // The singletons go before the flag is set, so unregisterInterface() still works for them.
    Mixpanel::dropInstance(mobile_native);
    NotificationsManager::dropInstance(mobile_native);
    FacebookSDK::dropInstance(mobile_native);
    h.resetting = true;
    auto facades = h.registry;
    h.registry.clear();
    for (auto& [type, facade] : facades) facade->releaseContext();
    h.resetting = false;
    // Disconnected before the context is disposed, so that disposal cannot reach onHubStatus().
    h.statusConnection.disconnect();
    if (h.context) h.context->dispose();
    h.context.reset();
    h.config.reset();
    // Emptying phone is what makes the next query detect the platform again.
    h.phone.reset();
    h.platform.clear();
    h.handler = nullptr;
}

}  // namespace mobile::ane
