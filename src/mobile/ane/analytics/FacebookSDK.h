#pragma once

#include <memory>
#include <string>

#include "mobile/ane/analytics/ConsentGatedFacade.h"
#include "mobile/ane/MobileNative.h"

namespace mobile::ane::analytics {

// Singleton facade of the "FacebookSDK" context: the social network's app
// events. Nothing reaches the native side before the first init, and app
// events stay on this side while the user has opted out
// (ConsentGatedFacade); enableDebugging is no report.
class FacebookSDK final : public ConsentGatedFacade {
public:
    static constexpr const char* CONTEXT_TYPE = "FacebookSDK";

    // The singleton, or nullptr before CorvaneExtension::init.
    static FacebookSDK* instance();
    static bool isSupported();

    // The first call sends the native "init" with the flag and whether
    // tracking is authorised; every later one is updateOptOutTracking.
    void init(bool optOutTrackingDefault, bool idfaAuthorised);
    void enableDebugging();
    void logItemView(const std::string& itemID, const std::string& type = "");
    void logItemAddedToCart(double price, const std::string& description, const std::string& itemID,
                            const std::string& currencyCode);
    void logCheckoutInitiated(double orderTotal, int numItems, const std::string& currencyCode);
    void logPurchase(double amount, const std::string& currencyCode);

    static void createInstance(MobileNativeScope);
    static void dropInstance(MobileNativeScope);

    explicit FacebookSDK(MobileNativeScope);
};

}  // namespace mobile::ane::analytics

namespace mobile::ane {
using analytics::FacebookSDK;
}
