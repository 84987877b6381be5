#pragma once

#include <memory>
#include <string>

#include "mobile/ane/ExtensionContextInterface.h"
#include "mobile/ane/MobileNative.h"

namespace mobile::ane::analytics {

// Singleton facade of the "Mixpanel" context: events, super-properties, user
// identity and profile. While the user has opted out, reports stay on this side.
// Property objects go to the native side as JSON text.
class Mixpanel final : public ExtensionContextInterface {
public:
    static constexpr const char* CONTEXT_TYPE = "Mixpanel";

    // The singleton, or nullptr before CorvaneExtension::init.
    static Mixpanel* API();
    static bool isSupported();

    void init(bool optOutTrackingDefault);
    void updateOptOutTracking(bool optOut);
    void track(const std::string& eventName, const NativeValue& properties = NativeValue());
    void timeEvent(const std::string& eventName);
    void registerProperties(const NativeValue& properties);
    void registerPropertiesOnce(const NativeValue& properties);
    void unregisterProperty(const std::string& propertyName);
    void identify(const std::string& identifier);
    void createAlias(const std::string& alias);
    void updateProfile(const NativeValue& properties);
    void resetIdentity();

    bool isOptedOut() const { return optOut_; }

    static void createInstance(MobileNativeScope);
    static void dropInstance(MobileNativeScope);

    explicit Mixpanel(MobileNativeScope);

private:
    bool inited_ = false;
    bool optOut_ = false;
};

}  // namespace mobile::ane::analytics

namespace mobile::ane {
using analytics::Mixpanel;
}
