#pragma once

#include <map>
#include <string>

#include "mobile/ane/ExtensionContextInterface.h"

namespace mobile::ane::net {

// Facade of the "NetworkAssistant" context: whether a network is available,
// connected and mobile (each answer kept for 5 s), and a monitor that reports
// the network coming back.
class NetworkAssistant : public ExtensionContextInterface {
public:
    static constexpr const char* CONTEXT_TYPE = "NetworkAssistant";
    static constexpr double CACHE_MS = 5000;

    NetworkAssistant();

    bool isNetworkAvailable();
    bool isNetworkConnected();
    bool isMobileNetwork();
    void startNetworkMonitor();
    void stopNetworkMonitor();
    void dispose() override;

protected:
    void handleStatus(const std::string& eventType, const NativeValue& data) override;

private:
    bool query(const char* function, bool& cached);

    bool available_ = false;
    bool connected_ = false;
    bool mobile_ = false;
    std::map<std::string, int64_t> queriedAt_;
};

}  // namespace mobile::ane::net

namespace mobile::ane {
using net::NetworkAssistant;
}
