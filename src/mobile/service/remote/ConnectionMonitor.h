#pragma once

#include <functional>
#include <string>

namespace mobile::service::remote {

// Whether the backend can be reached. checkConnection answers at once when a
// connection is known, else after the next probe; resetTimer marks the
// backend reachable (an answer proved it) and postpones the next probe.
class ConnectionMonitor {
public:
    // The address with its scheme made https while https is on.
    std::string validateUrlProtocol(const std::string& url) const {
        const auto colon = url.find(':');
        if (!isHttps() || url.empty() || colon == std::string::npos) return url;
        return "https" + url.substr(colon);
    }

    virtual ~ConnectionMonitor() = default;
    virtual void checkConnection(std::function<void(bool)> handler) = 0;
    virtual void resetTimer() = 0;
    // Whether the backend's addresses use https (on unless switched off).
    virtual bool isHttps() const = 0;
    // Marks the connection as lost, so that the next check probes it again.
    virtual void invalidateConnection() {}
};

}  // namespace mobile::service::remote
