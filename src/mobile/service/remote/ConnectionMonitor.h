#pragma once

#include <functional>
#include <string>

#include "platform/core/EventDispatcher.h"

namespace mobile::service::remote {

// Whether the backend can be reached. checkConnection answers at once when a
// connection is known, else after the next probe; resetTimer marks the
// backend reachable (an answer proved it) and postpones the next probe.
// Listeners subscribe to the monitor itself for "connectionStatusChanged"
// (events/ConnectionEvent.h), sent when hasConnection changes. A monitor
// that knows nothing of the device's network (off phones) reports a network
// that is there and not a mobile one.
class ConnectionMonitor : public platform::EventDispatcher {
public:
    // The address with its scheme made https while https is on.
    std::string validateUrlProtocol(const std::string& url) const {
        const auto colon = url.find(':');
        if (!isHttps() || url.empty() || colon == std::string::npos) return url;
        return "https" + url.substr(colon);
    }

    virtual ~ConnectionMonitor() = default;
    virtual void checkConnection(std::function<void(bool)> handler) = 0;
    // The internet is reachable over a connected network.
    virtual bool hasConnection() const { return true; }
    // The device has a network connection.
    virtual bool hasNetwork() const { return true; }
    // That connection is a mobile-data one.
    virtual bool isNetworkMobile() const { return false; }
    virtual void resetTimer() = 0;
    // Whether the backend's addresses use https (on unless switched off).
    virtual bool isHttps() const = 0;
    // Marks the connection as lost, so that the next check probes it again.
    virtual void invalidateConnection() {}
    // Switches the scheme of later backend addresses (the debug overlay's
    // switch; in memory only). A monitor without a switch ignores it.
    virtual void setHttpsStatus(bool isHttps) { (void)isHttps; }
    // Whether the last probe failed on the backend's certificate.
    virtual bool wasCertificateRefused() const { return false; }
};

}  // namespace mobile::service::remote
