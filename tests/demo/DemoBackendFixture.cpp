/*
 * Carries a test's request to the demo backend process and brings the answer back as a plain
 * return value. The REST helper and the AMF gateway helper each build a request on the backend's
 * address and pass it through one waiting function, which turns the client's callback into a
 * result. A remote call is wrapped in an envelope first, and the answer is decoded with the
 * fixture's aliases. The backend lives in a static pointer which the suite's set-up fills, so the
 * helpers work only between set-up and tear-down.
 */
#include "demo/DemoBackendFixture.h"

#include <chrono>

#include "platform/crypto/Encoding.h"

namespace demo_tests {

using namespace platform;

// Static, so the tests of a suite share one process and whatever earlier tests stored in it; the
// suite's tear-down ends it.
std::unique_ptr<BackendProcess> DemoBackendTest::backend_;

HttpResponse DemoBackendTest::fetch(HttpRequest request) { return fetchWith(client, std::move(request)); }

HttpResponse DemoBackendTest::fetchWith(HttpClient& http, HttpRequest request) {
    return awaitAnswer(http, loop, std::move(request));
}

HttpResponse awaitAnswer(HttpClient& http, FrameLoop& loop, HttpRequest request) {
    HttpResponse out;
    bool done = false;
    // The answer is copied out because the callback is only given a reference to it.
    http.send(std::move(request), [&](const HttpResponse& r) {
        out = r;
        done = true;
    });
    // Waits on the answer; the bound only turns a hang into a failure.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // The client and the loop are both driven here on the test's own thread, since nothing else
    // turns them while the test waits.
    while (!done && std::chrono::steady_clock::now() < deadline) {
        http.waitAndPoll(5);
        loop.turn(false);
    }
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value; without an
    // answer the caller gets a default response.
    EXPECT_TRUE(done) << "no answer";
    return out;
}

// The route starts with its own slash: "/Desktop/4711/privacy" becomes
// "/quenlowPHP/latest/web/app.php/Desktop/4711/privacy".
HttpResponse DemoBackendTest::rest(const std::string& method, const std::string& route, const std::string& version,
                                   bool authorised) {
    HttpRequest request(method, backend().url("/quenlowPHP/" + version + "/web/app.php" + route));
    if (authorised) {
        request.setHeader("Authorization", BackendProcess::adminAuthorization());
    }
    request.setHeader("Accept", "application/json");
    return fetch(std::move(request));
}

// The response address comes back in the answer's target: "/1" is answered as "/1/onResult" when
// the call succeeds.
std::string encodeCall(const std::string& target, const std::string& response, Value::Array args) {
    AmfEnvelope envelope;
    envelope.messages.push_back({target, response, Value(std::move(args))});
    auto bytes = encodeAmfEnvelope(envelope);
    return {bytes.begin(), bytes.end()};
}

AmfEnvelope DemoBackendTest::gateway(const std::string& bytes) {
    HttpRequest request("POST", backend().url("/quenlowPHP/latest/amfphp_19/gateway.php"));
    request.setHeader("Content-Type", "application/x-amf");
    request.body = bytes;
    HttpResponse response = fetch(std::move(request));
    EXPECT_EQ(response.status, 200);
    // Only a view of the body's bytes, so the response has to outlive the decoding.
    auto data = std::span(reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size());
    return decodeAmfEnvelope(data, aliases);
}

// The arguments are taken by value, so the two appended ones do not reach the caller's list. A
// list of just 4711 is sent as 4711, "MobileAndroid", "2.3.0".
AmfMessage DemoBackendTest::call(const std::string& method, Value::Array own, bool appendPlatform) {
    if (appendPlatform) {
        own.push_back("MobileAndroid");
        own.push_back("2.3.0");
    }
    AmfEnvelope answer = gateway(encodeCall(std::string(kDestination) + "." + method, "/1", std::move(own)));
    EXPECT_EQ(answer.messages.size(), 1u);
    return answer.messages.empty() ? AmfMessage{} : answer.messages.front();
}

long long DemoBackendTest::orderAwaitingPayment(const std::string& registration) {
    Value order = Value::object({{"total", 17.5}, {"jobs", Value::array({Value::object({{"product_id", 101}, {"qty", 2}})})}});
    AmfMessage placed = call("setOrder", {"", order});
    EXPECT_EQ(placed.target, "/1/onResult") << placed.body.toJsonText();
    const long long id = placed.body["order_id"].asInteger();
    // The order was placed with an empty session, so the payment has to use the one the backend
    // handed out with it.
    AmfMessage registered =
        call(registration, {placed.body["session_id"].toString(), id, 17.5, "AUD", 2.5, 0});
    EXPECT_EQ(registered.body, Value(true)) << registered.body.toJsonText();
    return id;
}

std::string DemoBackendTest::paymentPage(const std::string& gateway, long long id) {
    return backend().url("/quenlowPHP/latest/web/app.php/MobileAndroid/" + std::to_string(kUserGroup) +
                         "/public/payment/" + gateway + "/" + std::to_string(id));
}

}  // namespace demo_tests
