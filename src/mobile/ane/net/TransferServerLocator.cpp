#include "mobile/ane/net/TransferServerLocator.h"

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/events/NetEvents.h"
#include "platform/core/Diagnostics.h"

namespace mobile::ane::net {

using events::TransferLocatorEvent;

TransferServerLocator::TransferServerLocator() : ExtensionContextInterface(CONTEXT_TYPE) {}

TransferServerLocator::~TransferServerLocator() { endTimer(); }

void TransferServerLocator::search(const std::string& message, int broadcastPort,
                                   int responsePort) {
    endTimer();
    double period = CorvaneExtension::isIOS() ? TIMEOUT_IOS_MS : TIMEOUT_MS;
    std::weak_ptr<void> alive = tracker();
    timer_ = platform::FrameLoop::main().setTimeout(period, [this, alive] {
        if (!alive.expired()) onTimeout();
    });
    call("search", message, broadcastPort, responsePort);
}

void TransferServerLocator::onTimeout() {
    stop();
    dispatch<TransferLocatorEvent>(TransferLocatorEvent::TRANSFER_SERVER_UNAVAILABLE,
                                   BROADCAST_TIMEOUT);
}

void TransferServerLocator::stop() {
    if (!timer_) return;
    endTimer();
    call("stop");
}

void TransferServerLocator::endTimer() {
    if (timer_) platform::FrameLoop::main().clearTimer(timer_);
    timer_ = 0;
}

void TransferServerLocator::dispose() {
    endTimer();
    ExtensionContextInterface::dispose();
}

void TransferServerLocator::handleStatus(const std::string& eventType, const NativeValue& data) {
    if (eventType != TransferLocatorEvent::TRANSFER_SERVER_LOCATED &&
        eventType != TransferLocatorEvent::TRANSFER_SERVER_UNAVAILABLE) {
        platform::warn("TransferServerLocator", "Unknown status dropped: " + eventType);
        return;
    }
    if (!timer_) return;  // queued before the search ended
    auto details = data.get("details");
    if (!details.isText() || details.asText().empty()) {
        platform::warn("TransferServerLocator", eventType + " without details dropped");
        return;
    }
    dispatch<TransferLocatorEvent>(eventType, details.asText());
}

}  // namespace mobile::ane::net
