#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TurnUntil.h"
#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "mobile/service/remote/BackendProperties.h"
#include "mobile/service/remote/ConnectionImpl.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/amf/AmfEnvelope.h"
#include "platform/net/amf/ClassAliasRegistry.h"
#include "support/LoopbackHttpServer.h"

namespace mobile::service::remote::test {

// Configuration of a test build: user group 12 on MobileIOS, version 2.1.
struct TestBackendProperties : BackendProperties {
    std::string host = "api.example.com";
    bool debug = true;
    std::string serverDomain() const override { return host; }
    std::string userGroupId() const override { return "12"; }
    std::string platformForServer() const override { return "MobileIOS"; }
    std::string applicationVersion() const override { return "2.1"; }
    bool isDebugRuntime() const override { return debug; }
};

struct FakeServer : Server {
    std::string base;
    std::string remotingUrl() const override { return base + "/gateway.php"; }
    std::string RESTfulUrl() const override { return base + "/web/app.php"; }
    std::string mediaUploadUrl() const override { return base + "/image_utils/save_image.php"; }
};

struct FakeResolver : SoftwareInfoResolver {
    bool resolved = true;
    bool valid = true;
    int loads = 0;
    bool isSoftwareResolved() const override { return resolved; }
    bool isSoftwareValid() const override { return valid; }
    std::optional<common::data::SoftwareVersion> coreVersion() const override { return std::nullopt; }
    void load() override { ++loads; }
    void checkVersion() override {}
};

// Answers at once with `connected`, or holds the handlers when `hold` is set.
struct FakeMonitor : ConnectionMonitor {
    bool connected = true;
    bool hold = false;
    int checks = 0;
    int resets = 0;
    std::vector<std::function<void(bool)>> waiting;
    void checkConnection(std::function<void(bool)> handler) override {
        ++checks;
        if (hold)
            waiting.push_back(std::move(handler));
        else
            handler(connected);
    }
    void resetTimer() override { ++resets; }
    bool https = true;
    bool isHttps() const override { return https; }
    void answer(bool value) {
        auto handlers = std::move(waiting);
        waiting.clear();
        for (auto& h : handlers) h(value);
    }
};

// Lets a test hold server answers until it releases them, one at a time.
class AnswerGate {
public:
    void waitOpen() {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return permits_ > 0 || stopped_; });
        if (permits_ > 0) --permits_;
    }
    void release(int n = 1) {
        std::lock_guard lock(mutex_);
        permits_ += n;
        cv_.notify_all();
    }
    void stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        cv_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int permits_ = 0;
    bool stopped_ = false;
};

// An AMF gateway answer: one message "/1/onResult" or "/1/onStatus".
inline std::string amfAnswer(const platform::Value& body, bool fault = false) {
    platform::AmfEnvelope e;
    e.messages.push_back({fault ? "/1/onStatus" : "/1/onResult", "null", body});
    auto bytes = platform::encodeAmfEnvelope(e);
    return std::string(bytes.begin(), bytes.end());
}

inline platform::AmfEnvelope amfRequestOf(const test_support::RecordedRequest& r) {
    return platform::decodeAmfEnvelope(
        std::span(reinterpret_cast<const std::uint8_t*>(r.body.data()), r.body.size()), platform::ClassAliasRegistry());
}

// A connection against a loopback server, with fake gates.
class BackendTest : public ::testing::Test {
protected:
    platform::FrameLoop loop;
    platform::HttpClient http{loop};
    // Declared before the server: its threads may wait on the gate, which
    // TearDown opens for good before the server joins them.
    AnswerGate gate;
    test_support::LoopbackHttpServer server;
    platform::EventDispatcher bus;
    platform::ClassAliasRegistry aliases;
    FakeServer addresses;
    FakeResolver resolver;
    FakeMonitor monitor;
    bool restorationAllowed = true;
    std::unique_ptr<ConnectionImpl> connection;

    void SetUp() override {
        addresses.base = server.url("");
        connection = std::make_unique<ConnectionImpl>(ConnectionImpl::Dependencies{
            bus, http, aliases, addresses, resolver, monitor, RestCredential{"mobile_app", "secret"},
            [this] { return restorationAllowed; }});
    }
    void TearDown() override {
        gate.stop();
        connection.reset();
    }

    bool runUntil(const std::function<bool()>& done) {
        return test_support::turnUntil(loop, http, done, std::chrono::seconds(120));
    }
};

// Records every answer a call's handlers got, in order, as "ok:<result json>"
// or "err:<code>:<description>".
struct Answers {
    std::vector<std::string> log;
    ResponseHandler onResult(std::string who = "") {
        return [this, who](const Response& r) { log.push_back(who + "ok:" + r.result().toJsonText()); };
    }
    ResponseHandler onError(std::string who = "") {
        return [this, who](const Response& r) {
            log.push_back(who + "err:" + r.fault()->error()->code() + ":" + r.fault()->description());
        };
    }
};

}  // namespace mobile::service::remote::test
