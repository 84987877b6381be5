#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "mobile/ane/ExtensionConfig.h"
#include "mobile/ane/MobileNative.h"
#include "mobile/ane/UncaughtNativeException.h"
#include "platform/native/NativeContext.h"

namespace mobile::ane {

class ExtensionContextInterface;

// The static hub of the maker's native extension: configured once by init(),
// knows the platform, makes contexts, owns the hub context for static calls,
// relays native exceptions and keeps the registry of facades.
class CorvaneExtension {
public:
    static constexpr const char* EXTENSION_ID = "au.corvane.mobile.ane.CorvaneExtension";
    static constexpr const char* CONTEXT_TYPE = "CorvaneContext";
    static constexpr const char* PLATFORM_IOS = "iOS";
    static constexpr const char* PLATFORM_ANDROID = "Android";
    static constexpr const char* PLATFORM_DESKTOP = "Desktop";
    static constexpr const char* UNHANDLED_EXCEPTION = "UNHANDLED_EXCEPTION";

    using ExceptionHandler = std::function<void(const UncaughtNativeException&)>;

    // Configures the extension once: the hub context, then the singleton
    // facades Mixpanel, NotificationsManager and FacebookSDK.
    static void init(const ExtensionConfig& extensionConfig);

    // Fixed at first use. A phone runtime whose system name has neither "Win"
    // nor "Mac OS"; a desktop (Linux included) never counts as a phone.
    static bool isRunningOnPhone();
    // Whether contexts of this type are made: every type on a phone; off a
    // phone only those the runtime offers there (a desktop's photo library:
    // the image assistant, the photo grid and the background uploads).
    static bool hasNativeSide(const std::string& contextType);
    // "iOS", "Android" or "Desktop".
    static const std::string& platform();
    static bool isIOS() { return platform() == PLATFORM_IOS; }
    static bool isAndroid() { return platform() == PLATFORM_ANDROID; }

    static void setUncaughtExceptionHandler(ExceptionHandler handler);
    static const ExceptionHandler& uncaughtExceptionHandler();

    // Disposes every registered facade that is not a singleton.
    static void reset();

    // --- the native-extension layer only ---------------------------------
    static std::shared_ptr<platform::NativeContext> createContext(MobileNativeScope,
                                                                  const std::string& contextType);
    template <class... A>
    static platform::NativeValue call(MobileNativeScope scope, const std::string& functionName,
                                 A&&... args) {
        return callStatic(scope, functionName,
                          platform::NativeArgs{platform::NativeValue(std::forward<A>(args))...});
    }
    static platform::NativeValue callStatic(MobileNativeScope, const std::string& functionName,
                                            const platform::NativeArgs& args);
    // Nullptr until init().
    static const ExtensionConfig* configuration(MobileNativeScope);

    static void registerInterface(MobileNativeScope, const std::string& contextType,
                                  ExtensionContextInterface* facade);
    static void unregisterInterface(MobileNativeScope, ExtensionContextInterface* facade);
    // The registered facade of a type, or nullptr.
    static ExtensionContextInterface* registeredInterface(const std::string& contextType);

    // Tests only: forgets everything a process keeps (configuration, hub
    // context, singletons, registry, handler, platform detection).
    static void resetForTesting();

private:
    static void onHubStatus(const std::string& level, const std::string& code);
};

}  // namespace mobile::ane
