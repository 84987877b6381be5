/*
 * Turns app events into named native calls with positional arguments, for one shared instance.
 * createInstance builds that instance using the hub's configuration, init opens the gate inherited
 * from ConsentGatedFacade, and the log methods pass through report, which holds, sends or drops
 * them.
 */
#include "mobile/ane/analytics/FacebookSDK.h"

#include "mobile/ane/CorvaneExtension.h"

namespace mobile::ane::analytics {

namespace {
std::unique_ptr<FacebookSDK>& slot() {
    static std::unique_ptr<FacebookSDK> f;
    return f;
}
// A missing configuration counts as unsupported.
bool supported() {
    auto* c = CorvaneExtension::configuration(mobile_native);
    return c && c->facebookSupported;
}
}  // namespace

FacebookSDK* FacebookSDK::instance() { return slot().get(); }

bool FacebookSDK::isSupported() { return supported(); }

// A second call keeps the existing instance, with its held calls and opt-out flag; dropInstance
// has to run before a new one can be made.
void FacebookSDK::createInstance(MobileNativeScope scope) {
    if (!slot()) slot() = std::make_unique<FacebookSDK>(scope);
}

void FacebookSDK::dropInstance(MobileNativeScope) { slot().reset(); }

FacebookSDK::FacebookSDK(MobileNativeScope) : ConsentGatedFacade(CONTEXT_TYPE, true, supported()) {}

// On later calls idfaAuthorised is ignored; just the flag is passed on, and only if it changed.
void FacebookSDK::init(bool optOutTrackingDefault, bool idfaAuthorised) {
    if (!initialiseOnce(optOutTrackingDefault, {optOutTrackingDefault, idfaAuthorised}))
        updateOptOutTracking(optOutTrackingDefault);
}

void FacebookSDK::enableDebugging() { send("enableDebugging", {}); }

void FacebookSDK::logItemView(const std::string& itemID, const std::string& type) {
    report("logItemView", {itemID, type});
}

void FacebookSDK::logItemAddedToCart(double price, const std::string& description, const std::string& itemID,
                                     const std::string& currencyCode) {
    report("logItemAddedToCart", {price, description, itemID, currencyCode});
}

void FacebookSDK::logCheckoutInitiated(double orderTotal, int numItems, const std::string& currencyCode) {
    report("logCheckoutInitiated", {orderTotal, numItems, currencyCode});
}

void FacebookSDK::logPurchase(double amount, const std::string& currencyCode) {
    report("logPurchase", {amount, currencyCode});
}

}  // namespace mobile::ane::analytics
