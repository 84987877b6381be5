/*
 * Drives ConnectionMonitorImpl on a virtual clock, with a loader and a network state that live in
 * memory, so nothing is sent and nobody waits. A test starts the monitor, answers the probes the
 * loader has queued, moves the clock, then compares the log of handlers and events, the requested
 * URLs or the interval. Loader and network are shared with the monitor, so a test can change
 * either while it runs. A probe stays open until the test answers it or the monitor cancels it.
 */
#include "mobile/service/remote/ConnectionMonitorImpl.h"

#include <map>

#include <gtest/gtest.h>

#include "mobile/service/events/ConnectionEvent.h"
#include "platform/core/Clock.h"
#include "support/ErrorText.h"

namespace mobile::service::remote {
namespace {

using util::net::IUrlLoader;

class ProbeLoader : public IUrlLoader {
public:
    LoadId load(const platform::HttpRequest& request, Done onDone) override {
        urls.push_back(request.url);
        // Ids start at 1 and are not reused. The map is ordered by id, so its first entry is the
        // oldest open probe.
        pending[++next] = std::move(onDone);
        return next;
    }
    void cancel(LoadId id) override {
        // Only a probe that is still open counts; cancelling one already answered leaves the
        // counter alone.
        if (pending.erase(id)) ++cancelled;
    }
    void answer(bool ok) {
        ASSERT_FALSE(pending.empty());
        // The callback leaves the map before it runs, because it may load or cancel and so change
        // `pending`.
        auto done = std::move(pending.begin()->second);
        pending.erase(pending.begin());
        platform::HttpResponse r;
        r.status = ok ? 200 : 0;
        r.error = ok ? platform::HttpError::None : platform::HttpError::Network;
        done(r);
    }
    std::vector<std::string> urls;
    std::map<LoadId, Done> pending;
    LoadId next = 0;
    int cancelled = 0;
};

// Setting `network` tells nobody. A test that wants the monitor to notice must call `onChange`
// itself.
struct FakeNetwork : NetworkState {
    bool network = true;
    int watches = 0;
    std::function<void()> onChange;
    bool hasNetwork() const override { return network; }
    bool isNetworkMobile() const override { return false; }
    void startWatching(std::function<void()> f) override {
        ++watches;
        onChange = std::move(f);
    }
    void stopWatching() override { onChange = nullptr; }
};

class MonitorTest : public ::testing::Test {
protected:
    // Declared ahead of `monitor`, so virtual time begins before the monitor is built and ends
    // after it is destroyed.
    platform::ScopedVirtualClock clock{0};
    std::shared_ptr<ProbeLoader> loader = std::make_shared<ProbeLoader>();
    std::shared_ptr<FakeNetwork> network = std::make_shared<FakeNetwork>();
    ConnectionMonitorImpl monitor{network, loader};
    std::vector<std::string> log;

    void advance(double ms) { platform::FrameLoop::main().advance(ms); }
    std::function<void(bool)> recorder(std::string who) {
        return [this, who](bool v) { log.push_back(who + (v ? ":true" : ":false")); };
    }
    void listen() {
        monitor.addEventListener(events::ConnectionEvent::CONNECTION_STATUS_CHANGED, [this](platform::Event& e) {
            log.push_back(std::string("event:") +
                          (static_cast<events::ConnectionEvent&>(e).connectionNotAvailable ? "down" : "up"));
        });
    }
};

TEST_F(MonitorTest, ChecksBeforeStartAnswerFalseAtOnce) {
    monitor.checkConnection(recorder("a"));
    // The clock has not moved, so the handler must have run inside checkConnection.
    EXPECT_EQ(log, (std::vector<std::string>{"a:false"}));
    EXPECT_TRUE(loader->urls.empty());
    EXPECT_EQ(test_support::errorOf([&] { monitor.start(""); }), "monitorUrl cannot be empty");
}

TEST_F(MonitorTest, AProbeAnswersTheWaitingHandlersOnceEachAndAConnectedCheckCostsNothing) {
    listen();
    monitor.start("https://h/quenlowPHP/check.php");
    ASSERT_EQ(loader->urls.size(), 1u);
    // Only the address of `key` matters. Two checks under the same key get one answer, the first
    // handler's, so "a again" is missing from the log below.
    int key = 0;
    monitor.checkConnection(recorder("a"), &key);
    monitor.checkConnection(recorder("a again"), &key);
    monitor.checkConnection(recorder("b"));
    EXPECT_EQ(loader->urls.size(), 1u);  // one probe outstanding
    loader->answer(true);
    // Listeners hear of the change before the waiting handlers get their answers.
    EXPECT_EQ(log, (std::vector<std::string>{"event:up", "a:true", "b:true"}));
    log.clear();
    monitor.checkConnection(recorder("c"));
    EXPECT_EQ(log, (std::vector<std::string>{"c:true"}));
    EXPECT_EQ(loader->urls.size(), 1u);
    EXPECT_EQ(monitor.interval(), ConnectionMonitorImpl::CHECK_EXPIRY_TIME);
}

TEST_F(MonitorTest, AFailedProbeRetriesFastOnlyWhenSomebodyCares) {
    monitor.start("https://h/check.php");
    loader->answer(false);
    // Nobody listens or waits yet, so the failure keeps the long interval.
    EXPECT_EQ(monitor.interval(), ConnectionMonitorImpl::CHECK_EXPIRY_TIME);
    listen();
    // The new listener does not shorten the wait already running; the next probe has to fail
    // before the retry interval applies.
    advance(ConnectionMonitorImpl::CHECK_EXPIRY_TIME);
    ASSERT_EQ(loader->urls.size(), 2u);
    loader->answer(false);
    EXPECT_EQ(monitor.interval(), ConnectionMonitorImpl::RETRY_INTERVAL);
    // One millisecond short of the interval the count stays at 2; the last millisecond brings the
    // third probe.
    advance(ConnectionMonitorImpl::RETRY_INTERVAL - 1);
    EXPECT_EQ(loader->urls.size(), 2u);
    advance(1);
    EXPECT_EQ(loader->urls.size(), 3u);
}

TEST_F(MonitorTest, InterestsSetTheIntervalWhileConnected) {
    monitor.start("https://h/check.php");
    loader->answer(true);
    EXPECT_EQ(monitor.interval(), ConnectionMonitorImpl::CHECK_EXPIRY_TIME);
    int screen = 0;
    monitor.registerInterest(&screen);
    EXPECT_EQ(monitor.interval(), ConnectionMonitorImpl::FAST_INTERVAL);
    monitor.deregisterInterest(&screen);
    EXPECT_EQ(monitor.interval(), ConnectionMonitorImpl::CHECK_EXPIRY_TIME);
    // Drops the connection, so that the same registration which only changed the interval above
    // now sends a probe, taking the count from 1 to 2.
    monitor.invalidateConnection();
    monitor.registerInterest(&screen);  // without a connection: probe now
    EXPECT_EQ(loader->urls.size(), 2u);
}

TEST_F(MonitorTest, WithoutANetworkACheckAnswersFalseTenMillisecondsLaterWithoutAProbe) {
    monitor.start("https://h/check.php");
    loader->answer(true);
    monitor.invalidateConnection();
    network->network = false;
    monitor.checkConnection(recorder("a"));
    // The answer is due at 10 ms: nothing after 9, "a:false" after one more.
    advance(9);
    EXPECT_TRUE(log.empty());
    advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:false"}));
    // The single URL is the probe from start(); the check added none.
    EXPECT_EQ(loader->urls.size(), 1u);
    EXPECT_EQ(network->watches, 1);
    // The network comes back: the watch probes at once.
    network->network = true;
    network->onChange();
    EXPECT_EQ(loader->urls.size(), 2u);
}

TEST_F(MonitorTest, ResetTimerMarksTheBackendReachableOnlyOnceStarted) {
    listen();
    monitor.resetTimer();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(monitor.hasConnection());
    monitor.start("https://h/check.php");
    // The probe from start() is still unanswered, so the "up" event comes from resetTimer alone.
    monitor.resetTimer();
    EXPECT_EQ(log, (std::vector<std::string>{"event:up"}));
    EXPECT_TRUE(monitor.hasConnection());
}

TEST_F(MonitorTest, StartingTheSameAddressIsANoOpAndANewOneProbesAtOnce) {
    monitor.start("https://a/check.php");
    monitor.start("https://a/check.php");
    EXPECT_EQ(loader->urls.size(), 1u);
    monitor.start("https://b/check.php");
    // The probe to the first address was still open, so moving to the second cancels it.
    EXPECT_EQ(loader->cancelled, 1);
    EXPECT_EQ(loader->urls, (std::vector<std::string>{"https://a/check.php", "https://b/check.php"}));
}

TEST_F(MonitorTest, ValidateUrlProtocolForcesHttpsWhileOn) {
    EXPECT_EQ(monitor.validateUrlProtocol("http://x/y"), "https://x/y");
    // Whatever stands before the colon is replaced, so "ftp" becomes "https" too. Text without a
    // colon comes back unchanged.
    EXPECT_EQ(monitor.validateUrlProtocol("ftp:z"), "https:z");
    EXPECT_EQ(monitor.validateUrlProtocol("no-colon"), "no-colon");
    EXPECT_EQ(monitor.validateUrlProtocol(""), "");
    monitor.setHttpsStatus(false);
    EXPECT_EQ(monitor.validateUrlProtocol("http://x/y"), "http://x/y");
}

}  // namespace
}  // namespace mobile::service::remote
