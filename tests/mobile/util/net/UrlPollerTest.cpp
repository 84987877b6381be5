/*
 * Drives a poller that loads a URL at intervals and reports to a delegate whether each check
 * succeeded. A virtual clock and a fake loader put time and answers in the test's hands: advancing
 * the frame loop ends the wait, the delegate allows or refuses the check, and answering the
 * pending load produces the outcome that starts the next wait. The last test swaps the fake for
 * the HTTP client and a loopback server.
 */
#include "mobile/util/net/UrlPoller.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "support/LoopbackHttpServer.h"

using mobile::util::net::IUrlLoader;
using mobile::util::net::IUrlPollerDelegate;
using mobile::util::net::UrlPoller;

namespace {

class FakeLoader : public IUrlLoader {
public:
    // Ids count up from 1 and key an ordered map, so begin() is the load that has waited longest.
    LoadId load(const platform::HttpRequest& request, Done onDone) override {
        requests.push_back(request);
        pending[++next] = std::move(onDone);
        return next;
    }
    void cancel(LoadId id) override {
        // erase returns 0 for a load already answered or cancelled, so the counter covers just
        // those that were really pending.
        if (pending.erase(id)) ++cancelled;
    }
    // Answers the oldest pending load.
    void answer(int status, std::string body = "", platform::HttpError error = platform::HttpError::None) {
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its next
        // line.
        ASSERT_FALSE(pending.empty());
        auto it = pending.begin();
        // The callback is moved out and its entry erased before the call, so it may start or
        // cancel loads without disturbing an entry still in use here.
        auto done = std::move(it->second);
        pending.erase(it);
        platform::HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        r.error = error;
        done(r);
    }
    std::vector<platform::HttpRequest> requests;
    std::map<LoadId, Done> pending;
    LoadId next = 0;
    int cancelled = 0;
};

// Records what the poller asks and reports; setting allow to false refuses the checks that follow.
struct Delegate : IUrlPollerDelegate {
    bool pollerWillCheckUrl(UrlPoller&) override {
        ++asked;
        return allow;
    }
    void pollerCheckedUrl(bool success) override { outcomes.push_back(success); }
    bool allow = true;
    int asked = 0;
    std::vector<bool> outcomes;
};

class UrlPollerTest : public ::testing::Test {
protected:
    void advance(double ms) { platform::FrameLoop::main().advance(ms); }
    // Members are built in this order and destroyed in reverse: the virtual clock, delegate and
    // loader must exist before the poller is constructed and outlive it.
    platform::ScopedVirtualClock clock{0};
    Delegate delegate;
    std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>();
    UrlPoller poller{delegate, loader};
    platform::HttpRequest probe{"GET", "http://127.0.0.1:9/ping"};
};

TEST_F(UrlPollerTest, PollsOneIntervalAfterStartingAndAgainAfterEachOutcome) {
    poller.setRunning(true);
    advance(30000);
    EXPECT_EQ(delegate.asked, 0);  // no request: nothing happens
    // With the poller already running, setting the request begins the wait, so the 30000 ms that
    // went by before do not count. The check comes exactly 20000 ms from here.
    poller.setUrlRequest(probe);
    advance(19999);
    EXPECT_TRUE(loader->requests.empty());
    advance(1);
    ASSERT_EQ(loader->requests.size(), 1u);
    EXPECT_EQ(loader->requests[0].idleTimeoutMs, UrlPoller::DEFAULT_TIMEOUT);
    loader->answer(200, "pong");
    EXPECT_EQ(poller.lastResponse(), "pong");
    EXPECT_EQ(poller.lastFault(), nullptr);
    // The next interval is measured from the answer, not from the moment the load was sent.
    advance(20000);
    EXPECT_EQ(loader->requests.size(), 2u);
    EXPECT_EQ(delegate.outcomes, (std::vector<bool>{true}));
}

TEST_F(UrlPollerTest, OnlyA2xxAnswerCountsAsConnected) {
    struct Case {
        int status;
        platform::HttpError error;
        bool success;
        const char* faultType;
    } cases[] = {
        {200, platform::HttpError::None, true, nullptr},
        {204, platform::HttpError::None, true, nullptr},
        {302, platform::HttpError::None, false, "ioError"},
        {404, platform::HttpError::None, false, "ioError"},
        {503, platform::HttpError::None, false, "ioError"},
        {0, platform::HttpError::Network, false, "ioError"},
        {0, platform::HttpError::Timeout, false, "ioError"},
        {0, platform::HttpError::Security, false, "securityError"},
    };
    poller.setUrlRequest(probe);
    for (const auto& c : cases) {
        // check() works without setRunning(true), so the cases need no clock. Successes come
        // first, which means the first failing case also shows that lastResponse is cleared rather
        // than left at "body".
        poller.check();
        loader->answer(c.status, "body", c.error);
        EXPECT_EQ(delegate.outcomes.back(), c.success) << c.status;
        if (c.success) {
            EXPECT_EQ(poller.lastResponse(), "body");
            EXPECT_EQ(poller.lastFault(), nullptr);
        } else {
            EXPECT_EQ(poller.lastResponse(), std::nullopt) << c.status;
            ASSERT_NE(poller.lastFault(), nullptr);
            EXPECT_EQ(poller.lastFault()->type(), c.faultType) << c.status;
        }
    }
}

TEST_F(UrlPollerTest, RefusedCheckLoadsNothingAndWaitsAgain) {
    poller.setUrlRequest(probe);
    poller.setRunning(true);
    poller.check();
    loader->answer(200, "first");
    // The first question came from the explicit check() above; the timer asks the second one 20000
    // ms after its answer. A refusal gives no outcome and keeps the last response, but the wait
    // still begins anew.
    delegate.allow = false;
    advance(20000);
    EXPECT_EQ(delegate.asked, 2);
    EXPECT_EQ(loader->requests.size(), 1u);
    EXPECT_EQ(poller.lastResponse(), "first");  // kept
    delegate.allow = true;
    advance(20000);
    EXPECT_EQ(loader->requests.size(), 2u);
}

TEST_F(UrlPollerTest, StoppingOrChangingTheRequestAbortsAPendingCheckSilently) {
    poller.setUrlRequest(probe);
    poller.setRunning(true);
    poller.check();
    poller.check();  // pending: nothing more
    EXPECT_EQ(loader->requests.size(), 1u);
    poller.setRunning(false);
    EXPECT_EQ(loader->cancelled, 1);
    EXPECT_FALSE(poller.isWaiting());
    // Three default intervals pass without a check, and the cancelled load never reaches the
    // delegate.
    advance(60000);
    EXPECT_TRUE(delegate.outcomes.empty());

    poller.setRunning(true);
    poller.check();
    poller.setUrlRequest(probe);  // any value aborts and re-arms
    EXPECT_EQ(loader->cancelled, 2);
    EXPECT_TRUE(poller.isWaiting());
    EXPECT_TRUE(delegate.outcomes.empty());
    // Without a request there is nothing to wait for even while running, and an explicit check()
    // becomes an error.
    poller.setUrlRequest(std::nullopt);
    EXPECT_FALSE(poller.isWaiting());
    try {
        poller.check();
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No URLRequest has been set");
    }
}

TEST_F(UrlPollerTest, IntervalChangesReTimeTheRunningWait) {
    EXPECT_THROW(poller.setInterval(0), std::invalid_argument);
    poller.setUrlRequest(probe);
    poller.setRunning(true);
    advance(15000);
    // The wait began at 0, so with the new interval it would have ended at 10000, before the
    // current 15000. It is therefore set to end 1 ms from now, at 15001, rather than firing inside
    // setInterval.
    poller.setInterval(10000);  // its end has passed: 1 ms from now
    advance(0.5);
    EXPECT_TRUE(loader->requests.empty());
    advance(0.5);
    EXPECT_EQ(loader->requests.size(), 1u);
    loader->answer(200);
    advance(5000);
    // This wait began with the answer at 15001 and it is now 20001. The new end is 15001 + 30000 =
    // 45001, so 24999 ms reach 45000 and the last 1 ms triggers the load.
    poller.setInterval(30000);  // ends 30000 after its beginning
    advance(24999);
    EXPECT_EQ(loader->requests.size(), 1u);
    advance(1);
    EXPECT_EQ(loader->requests.size(), 2u);
}

TEST_F(UrlPollerTest, ResetTimerStartsTheWaitAgainFromNow) {
    poller.setUrlRequest(probe);
    poller.setRunning(true);
    advance(15000);
    // The wait would have ended at 20000; restarted at 15000, it ends at 35000.
    poller.resetTimer();
    advance(19999);
    EXPECT_TRUE(loader->requests.empty());
    advance(1);
    EXPECT_EQ(loader->requests.size(), 1u);
}

// Against a real server on 127.0.0.1 through the HTTP client.
TEST(UrlPollerHttpTest, ProbesARealServer) {
    test_support::LoopbackHttpServer server;
    server.on("/ok", test_support::ScriptedResponse::text("alive"));
    server.on("/down", test_support::ScriptedResponse::text("maintenance", 503));
    Delegate delegate;
    UrlPoller poller(delegate);
    // Loads one path and returns once its outcome is in. The poller is not running, so check() is
    // the sole source of outcomes and the count must grow by exactly one. The loop is bounded so
    // that a lost answer fails the assertion instead of hanging the test.
    auto run = [&](const std::string& path) {
        poller.setUrlRequest(platform::HttpRequest("GET", server.url(path)));
        size_t before = delegate.outcomes.size();
        poller.check();
        for (int i = 0; i < 500 && delegate.outcomes.size() == before; ++i)
            platform::HttpClient::shared().waitAndPoll(10);
        ASSERT_EQ(delegate.outcomes.size(), before + 1) << path;
    };
    run("/ok");
    EXPECT_TRUE(delegate.outcomes.back());
    EXPECT_EQ(poller.lastResponse(), "alive");
    run("/down");
    EXPECT_FALSE(delegate.outcomes.back());
    ASSERT_NE(poller.lastFault(), nullptr);
    EXPECT_EQ(poller.lastFault()->status(), 503);
    // No answer was set up for this path, and the check still ends with a failed outcome.
    run("/missing");
    EXPECT_FALSE(delegate.outcomes.back());
}

}  // namespace
