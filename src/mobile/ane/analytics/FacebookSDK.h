#pragma once

#include <memory>
#include <string>

#include "mobile/ane/ExtensionContextInterface.h"
#include "mobile/ane/MobileNative.h"

namespace mobile::ane::analytics {

// Singleton facade of the "FacebookSDK" context: the social network's app
// events. While the user has opted out, reports stay on this side.
class FacebookSDK final : public ExtensionContextInterface {
public:
    static constexpr const char* CONTEXT_TYPE = "FacebookSDK";

    // The singleton, or nullptr before CorvaneExtension::init.
    static FacebookSDK* instance();
    static bool isSupported();

    void init(bool optOutTrackingDefault, bool idfaAuthorised);
    void updateOptOutTracking(bool optOut);
    void enableDebugging();
    void logItemView(const std::string& itemID, const std::string& type = "");
    void logItemAddedToCart(double price, const std::string& description, const std::string& itemID,
                            const std::string& currencyCode);
    void logCheckoutInitiated(double orderTotal, int numItems, const std::string& currencyCode);
    void logPurchase(double amount, const std::string& currencyCode);

    bool isOptedOut() const { return optOut_; }

    static void createInstance(MobileNativeScope);
    static void dropInstance(MobileNativeScope);

    explicit FacebookSDK(MobileNativeScope);

private:
    bool inited_ = false;
    bool optOut_ = false;
};

}  // namespace mobile::ane::analytics

namespace mobile::ane {
using analytics::FacebookSDK;
}
