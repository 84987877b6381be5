#pragma once

#include <string>

#include "mobile/ane/ExtensionContextInterface.h"
#include "platform/core/FrameLoop.h"

namespace mobile::ane::net {

// Facade of the "TransferServerLocator" context: broadcasts a discovery
// message on the local network and reports the replies of in-store kiosks,
// or "Broadcast timeout" after 10 s on iOS and 6 s elsewhere.
class TransferServerLocator : public ExtensionContextInterface {
public:
    static constexpr const char* CONTEXT_TYPE = "TransferServerLocator";
    static constexpr int BROADCAST_PORT = 46000;
    static constexpr int RESPONSE_PORT = 46001;
    static constexpr double TIMEOUT_IOS_MS = 10000;
    static constexpr double TIMEOUT_MS = 6000;
    static constexpr const char* BROADCAST_TIMEOUT = "Broadcast timeout";

    TransferServerLocator();
    ~TransferServerLocator() override;

    void search(const std::string& message, int broadcastPort = BROADCAST_PORT,
                int responsePort = RESPONSE_PORT);
    void stop();
    void dispose() override;
    bool isSearching() const { return timer_ != 0; }

protected:
    void handleStatus(const std::string& eventType, const NativeValue& data) override;

private:
    void endTimer();
    void onTimeout();

    platform::TimerId timer_ = 0;
};

}  // namespace mobile::ane::net

namespace mobile::ane {
using net::TransferServerLocator;
}
