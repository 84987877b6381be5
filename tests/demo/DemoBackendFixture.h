#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "demo/BackendProcess.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Value.h"
#include "platform/net/HttpClient.h"
#include "platform/net/amf/AmfEnvelope.h"
#include "platform/net/amf/ClassAliasRegistry.h"

namespace demo_tests {

inline constexpr const char* kDestination = "com.corvane.quenlow.MobileService";
inline constexpr const char* kUserName = "mobile_app";
inline constexpr const char* kPassword = "R5342@mojv8Q";
inline constexpr long long kUserGroup = 4711;

// One backend for the whole suite, and a client that trusts its authority.
class DemoBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }
    void SetUp() override { client.setCaFile(backend().authorityFile()); }

    static BackendProcess& backend() { return *backend_; }

    platform::HttpResponse fetch(platform::HttpRequest request);
    platform::HttpResponse fetchWith(platform::HttpClient& http, platform::HttpRequest request);

    // A REST call under the "latest" version with the expected credential.
    platform::HttpResponse rest(const std::string& method, const std::string& route,
                                const std::string& version = "latest", bool authorised = true);

    // POSTs an envelope's bytes to the gateway; the answer decoded with
    // `aliases` (the stock aliases by default).
    platform::AmfEnvelope gateway(const std::string& bytes);
    // One call with the platform name and version appended after `own`.
    platform::AmfMessage call(const std::string& method, platform::Value::Array own, bool appendPlatform = true);

    // A guest's order whose payment is registered with `registration` (as
    // "insertWindcaveRecord") and waits on the gateway's page; its id.
    long long orderAwaitingPayment(const std::string& registration = "insertWindcaveRecord");
    // The address of the gateway's page for order `id`.
    static std::string paymentPage(const std::string& gateway, long long id);

    platform::FrameLoop loop;
    platform::HttpClient client{loop};
    platform::ClassAliasRegistry aliases;

private:
    static std::unique_ptr<BackendProcess> backend_;
};

std::string encodeCall(const std::string& target, const std::string& response, platform::Value::Array args);

// Sends `request` with `http` and turns `loop` until the answer is there.
platform::HttpResponse awaitAnswer(platform::HttpClient& http, platform::FrameLoop& loop,
                                   platform::HttpRequest request);

}  // namespace demo_tests
