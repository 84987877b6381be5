#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/service/remote/NetworkState.h"
#include "mobile/util/net/UrlPoller.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"

namespace mobile::service::remote {

// Whether the backend can be reached: the device's network (NetworkState)
// and an internet flag learnt from probes of the probe address and from every
// answer of the backend (resetTimer). Listeners subscribe to the monitor
// itself for "connectionStatusChanged" (events/ConnectionEvent.h), sent when
// the internet flag changes.
//
// Polling intervals: 20000 ms before the first result, after a success while
// an interest is registered, and at once when an interest comes while
// connected; 10000 ms after a failure while somebody listens or an interest
// is registered; 600000 ms otherwise. Each probe has a 10000 ms idle time-out.
// checkConnection answers at once (before it returns) when connected,
// otherwise after the next probe; a handler given with a key waits at most
// once per key. Before start() every check answers false at once (logged).
// Timers run on the frame loop, so tests drive them with the virtual clock.
class ConnectionMonitorImpl : public ConnectionMonitor, private util::net::IUrlPollerDelegate {
public:
    static constexpr uint32_t CHECK_EXPIRY_TIME = 600000;
    static constexpr uint32_t FAST_INTERVAL = 20000;
    static constexpr uint32_t RETRY_INTERVAL = 10000;

    ConnectionMonitorImpl(std::shared_ptr<NetworkState> network,
                          std::shared_ptr<util::net::IUrlLoader> loader = nullptr);
    ~ConnectionMonitorImpl() override;

    bool isHttps() const override { return https_; }
    void setHttpsStatus(bool isHttps) override { https_ = isHttps; }
    bool hasConnection() const override { return internet_ && network_->hasNetwork(); }
    bool hasNetwork() const override { return network_->hasNetwork(); }
    bool isNetworkMobile() const override { return network_->isNetworkMobile(); }
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    uint32_t interval() const { return poller_.interval(); }

    // std::invalid_argument("monitorUrl cannot be empty").
    void start(const std::string& monitorUrl);
    void stop();
    void resetTimer() override;
    void checkConnection(std::function<void(bool)> handler) override { checkConnection(std::move(handler), nullptr); }
    void checkConnection(std::function<void(bool)> handler, const void* key);
    void cancelCheck(const void* key);
    void invalidateConnection() override { setInternet(false); }
    bool wasCertificateRefused() const override;
    void registerInterest(const void* key);
    void deregisterInterest(const void* key);

private:
    struct Waiting {
        std::function<void(bool)> handler;
        const void* key;
    };

    bool pollerWillCheckUrl(util::net::UrlPoller& poller) override;
    void pollerCheckedUrl(bool success) override;
    void probeNow();
    void declareNoConnection();
    void setInternet(bool value);
    void onNetworkChanged();

    std::shared_ptr<NetworkState> network_;
    util::net::UrlPoller poller_;
    bool https_ = true;
    bool active_ = true;
    bool internet_ = false;
    bool watching_ = false;
    std::vector<Waiting> waiting_;
    std::set<const void*> interests_;
    platform::TimerId noNetworkTimer_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mobile::service::remote
