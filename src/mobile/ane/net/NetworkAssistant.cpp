#include "mobile/ane/net/NetworkAssistant.h"

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/events/NetEvents.h"
#include "platform/core/Clock.h"
#include "platform/core/Diagnostics.h"

namespace mobile::ane::net {

using events::NetworkAssistantEvent;

NetworkAssistant::NetworkAssistant() : ExtensionContextInterface(CONTEXT_TYPE) {}

bool NetworkAssistant::query(const char* function, bool& cached) {
    int64_t now = platform::getTimer();
    auto it = queriedAt_.find(function);
    if (it == queriedAt_.end() || it->second == 0 || now - it->second > CACHE_MS) {
        queriedAt_[function] = now;
        cached = call(function).toBoolean();
    }
    return cached;
}

bool NetworkAssistant::isNetworkAvailable() {
    if (!CorvaneExtension::isRunningOnPhone()) return true;
    return query("isNetworkAvailable", available_);
}

bool NetworkAssistant::isNetworkConnected() {
    if (!CorvaneExtension::isRunningOnPhone()) return true;
    return query("isNetworkConnected", connected_);
}

bool NetworkAssistant::isMobileNetwork() {
    if (!CorvaneExtension::isRunningOnPhone()) return false;
    return query("isMobileNetwork", mobile_);
}

void NetworkAssistant::startNetworkMonitor() {
    if (!CorvaneExtension::isRunningOnPhone()) return;
    call("startNetworkMonitor");
}

void NetworkAssistant::stopNetworkMonitor() {
    if (!CorvaneExtension::isRunningOnPhone()) return;
    call("stopNetworkMonitor");
}

void NetworkAssistant::dispose() {
    if (!isDisposed()) stopNetworkMonitor();
    ExtensionContextInterface::dispose();
}

void NetworkAssistant::handleStatus(const std::string& eventType, const NativeValue&) {
    if (eventType != NetworkAssistantEvent::CONNECTION_UPDATED) {
        platform::warn("NetworkAssistant", "Unknown status dropped: " + eventType);
        return;
    }
    available_ = connected_ = true;
    int64_t now = platform::getTimer();
    queriedAt_["isNetworkAvailable"] = now;
    queriedAt_["isNetworkConnected"] = now;
    dispatch<NetworkAssistantEvent>(eventType);
}

}  // namespace mobile::ane::net
