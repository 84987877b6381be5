#pragma once

#include <memory>
#include <string>

#include "mobile/ane/analytics/ConsentGatedFacade.h"
#include "mobile/ane/MobileNative.h"

namespace mobile::ane::analytics {

// Singleton facade of the "Mixpanel" context: events, super-properties, user
// identity and profile. Nothing reaches the native side before the first
// init, and reports stay on this side while the user has opted out
// (ConsentGatedFacade); timeEvent is no report. Property objects go to the
// native side as JSON text, taken when the call is made.
class Mixpanel final : public ConsentGatedFacade {
public:
    static constexpr const char* CONTEXT_TYPE = "Mixpanel";

    // The singleton, or nullptr before CorvaneExtension::init.
    static Mixpanel* API();
    static bool isSupported();

    // The first call sends the native "init" with the project token; every
    // later one is updateOptOutTracking.
    void init(bool optOutTrackingDefault);
    void track(const std::string& eventName, const NativeValue& properties = NativeValue());
    void timeEvent(const std::string& eventName);
    void registerProperties(const NativeValue& properties);
    void registerPropertiesOnce(const NativeValue& properties);
    void unregisterProperty(const std::string& propertyName);
    void identify(const std::string& identifier);
    void createAlias(const std::string& alias);
    void updateProfile(const NativeValue& properties);
    void resetIdentity();

    static void createInstance(MobileNativeScope);
    static void dropInstance(MobileNativeScope);

    explicit Mixpanel(MobileNativeScope);
};

}  // namespace mobile::ane::analytics

namespace mobile::ane {
using analytics::Mixpanel;
}
