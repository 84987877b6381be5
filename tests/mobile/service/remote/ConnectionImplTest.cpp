#include "mobile/service/remote/ConnectionImpl.h"

#include <gtest/gtest.h>

#include "mobile/service/events/SessionEvent.h"
#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Clock.h"

namespace mobile::service::remote::test {
namespace {

using platform::Value;
using test_support::RecordedRequest;
using test_support::ScriptedResponse;

ScriptedResponse amf(const Value& body, bool fault = false) {
    ScriptedResponse r;
    r.headers.emplace_back("Content-Type", "application/x-amf");
    r.body = amfAnswer(body, fault);
    return r;
}

class ConnectionTest : public BackendTest {};

// --- AMF ----------------------------------------------------------------------

TEST_F(ConnectionTest, AnAmfCallPostsOneEnvelopeAndAnswersWithTheResult) {
    server.on("/gateway.php", amf(Value::object({{"ok", 1}})));
    Answers a;
    connection->callAMFMethod("com.corvane.quenlow.MobileService", "getStores", Value::array({3, "MobileIOS"}),
                              a.onResult(), a.onError());
    ASSERT_TRUE(runUntil([&] { return !a.log.empty(); }));
    EXPECT_EQ(a.log, (std::vector<std::string>{R"(ok:{"ok":1})"}));
    auto sent = server.requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.header("Content-Type"), "application/x-amf");
    auto envelope = amfRequestOf(sent);
    ASSERT_EQ(envelope.messages.size(), 1u);
    EXPECT_EQ(envelope.messages[0].target, "com.corvane.quenlow.MobileService.getStores");
    EXPECT_EQ(envelope.messages[0].response, "/1");
    EXPECT_EQ(envelope.messages[0].body, Value::array({3, "MobileIOS"}));
    EXPECT_EQ(monitor.resets, 1);
}

TEST_F(ConnectionTest, AmfFaultsAndTransportFailuresBecomeTheirErrors) {
    server.on("/fault", amf(Value::object({{"faultString", "SO001:ended"}}), true));
    server.on("/http500", ScriptedResponse::text("oops", 500));
    server.on("/html", ScriptedResponse::text("<html>not amf</html>"));
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/fault", "err:SO001:SO001"},
        {"/http500", "err:CONNECTION_ERROR:AMF error: NetConnection.Call.Failed"},
        {"/html", "err:CONNECTION_ERROR:AMF error: NetConnection.Call.BadVersion"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Answers a;
        // The gateway address is the server's remoting address: route it per case.
        struct PathServer : Server {
            std::string url;
            std::string remotingUrl() const override { return url; }
            std::string RESTfulUrl() const override { return url; }
            std::string mediaUploadUrl() const override { return url; }
        } pathServer;
        pathServer.url = server.url(c.path);
        ConnectionImpl local({bus, http, aliases, pathServer, resolver, monitor, RestCredential{}, nullptr});
        local.callAMFMethod("S", "m", Value::array(), a.onResult(), a.onError());
        ASSERT_TRUE(runUntil([&] { return !a.log.empty(); }));
        EXPECT_EQ(a.log, (std::vector<std::string>{c.expected}));
    }
}

TEST_F(ConnectionTest, AnAmfIdleTimeOutIsAConnectionError) {
    platform::ScopedVirtualClock clock;
    server.on("/gateway.php", ScriptedResponse::never());
    Answers a;
    connection->callAMFMethod("S", "m", Value::array(), a.onResult(), a.onError(), 1000);
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 1; }));
    EXPECT_TRUE(a.log.empty());
    // The body's upload may end a few polls later and count as activity, so
    // the clock moves on in idle periods until the time-out has passed.
    ASSERT_TRUE(runUntil([&] {
        clock.advance(1000);
        return !a.log.empty();
    }));
    EXPECT_EQ(a.log, (std::vector<std::string>{"err:CONNECTION_ERROR:AMF IO error"}));
    EXPECT_EQ(monitor.resets, 0);
}

// --- session time-outs ----------------------------------------------------------

TEST_F(ConnectionTest, ASessionTimeOutIsWithheldForTheRestorerAndReRunWithEditedArguments) {
    int calls = 0;
    server.on("/gateway.php", [&](const RecordedRequest& r) {
        auto args = amfRequestOf(r).messages.at(0).body;
        ++calls;
        if (args[0] == Value("old")) return amf(Value::object({{"faultCode", "SESSION_TIMEOUT"}}), true);
        return amf(Value("done with " + args[0].toString()));
    });
    MethodCallerPtr caller;
    bus.addEventListener(events::SessionEvent::SESSION_TIMED_OUT, [&](platform::Event& e) {
        caller = static_cast<events::SessionEvent&>(e).methodCaller;
    });
    Answers a;
    connection->callAMFMethod("S", "m", Value::array({"old"}), a.onResult(), a.onError());
    ASSERT_TRUE(runUntil([&] { return caller != nullptr; }));
    EXPECT_TRUE(a.log.empty());
    EXPECT_EQ(connection->queue().runningTasks().size(), 1u);  // keeps its place
    caller->parameters().set(0, "new");
    caller->callMethod();
    ASSERT_TRUE(runUntil([&] { return !a.log.empty(); }));
    EXPECT_EQ(a.log, (std::vector<std::string>{R"(ok:"done with new")"}));
    EXPECT_EQ(calls, 2);
}

TEST_F(ConnectionTest, ASessionTimeOutGoesToTheErrorHandlerWhenNobodyRestores) {
    server.on("/gateway.php", amf(Value::object({{"faultCode", "SESSION_TIMEOUT"}}), true));
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        restorationAllowed = allowed;
        std::optional<platform::ListenerId> listener;
        if (!allowed) listener = bus.addEventListener(events::SessionEvent::SESSION_TIMED_OUT, [](platform::Event&) {});
        Answers a;
        connection->callAMFMethod("S", "m", Value::array({allowed}), a.onResult(), a.onError());
        ASSERT_TRUE(runUntil([&] { return !a.log.empty(); }));
        EXPECT_EQ(a.log, (std::vector<std::string>{"err:SESSION_TIMEOUT:SESSION_TIMEOUT"}));
        if (listener) bus.removeEventListener(*listener);
    }
}

TEST_F(ConnectionTest, ACallGivenUpAfterASessionExpiryHearsSessionTimeout) {
    server.on("/gateway.php", amf(Value::object({{"faultCode", "SESSION_TIMEOUT"}}), true));
    MethodCallerPtr caller;
    bus.addEventListener(events::SessionEvent::SESSION_TIMED_OUT,
                         [&](platform::Event& e) { caller = static_cast<events::SessionEvent&>(e).methodCaller; });
    Answers a;
    connection->callAMFMethod("S", "m", Value::array(), a.onResult(), a.onError());
    ASSERT_TRUE(runUntil([&] { return caller != nullptr; }));
    caller->callFailMethod();
    EXPECT_EQ(a.log, (std::vector<std::string>{"err:SESSION_TIMEOUT:Session could not be restored"}));
    EXPECT_TRUE(connection->queue().runningTasks().empty());
    EXPECT_EQ(server.requestCount(), 1u);
}

// --- REST -----------------------------------------------------------------------

TEST_F(ConnectionTest, ARestGetSendsTheCredentialAndTheQuery) {
    server.on("/web/app.php/MobileIOS/generic_retailers",
              ScriptedResponse::json(R"({"status":"success","data":[{"id":1}]})"));
    Answers a;
    connection->callRESTfulService("/MobileIOS/generic_retailers", a.onResult(), a.onError(),
                                   Value::object({{"suppliers", "1,2"}}));
    ASSERT_TRUE(runUntil([&] { return !a.log.empty(); }));
    EXPECT_EQ(a.log, (std::vector<std::string>{R"(ok:[{"id":1}])"}));
    auto sent = server.requests().at(0);
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.queryValue("suppliers"), "1,2");
    EXPECT_EQ(sent.header("Authorization"), "Basic bW9iaWxlX2FwcDpzZWNyZXQ=");
    EXPECT_EQ(sent.header("Accept"), "application/json");
    EXPECT_FALSE(sent.header("Content-Type"));
    EXPECT_EQ(sent.body, "");
}

TEST_F(ConnectionTest, ARestPostSendsItsParamsAsJson) {
    server.on("/web/app.php/album/images/upload/status", ScriptedResponse::json(R"({"status":"success","data":1})"));
    Answers a;
    connection->callRESTfulService("/album/images/upload/status", a.onResult(), a.onError(), Value::array({4, 5}),
                                   "POST");
    ASSERT_TRUE(runUntil([&] { return !a.log.empty(); }));
    auto sent = server.requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, "[4,5]");
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_EQ(sent.query, "");
}

TEST_F(ConnectionTest, ARestTransportFailureIsAConnectionErrorThatProvesNothing) {
    server.on("/web/app.php/x", [](const RecordedRequest&) {
        ScriptedResponse r;
        r.mode = ScriptedResponse::Mode::CloseWithoutAnswer;
        return r;
    });
    Answers a;
    connection->callRESTfulService("/x", a.onResult(), a.onError());
    ASSERT_TRUE(runUntil([&] { return !a.log.empty(); }));
    EXPECT_EQ(a.log, (std::vector<std::string>{"err:CONNECTION_ERROR:I/O network error"}));
    EXPECT_EQ(monitor.resets, 0);
}

TEST_F(ConnectionTest, ARestErrorEnvelopeProvesTheBackendReachable) {
    server.on("/web/app.php/x", ScriptedResponse::json(R"({"status":"fail","error":{"name":"E"}})", 400));
    Answers a;
    connection->callRESTfulService("/x", a.onResult(), a.onError());
    ASSERT_TRUE(runUntil([&] { return !a.log.empty(); }));
    EXPECT_EQ(a.log, (std::vector<std::string>{"err:E:Error(status=fail, statusCode=400,  errorName=E)"}));
    EXPECT_EQ(monitor.resets, 1);
}

// A backend that answers, but with something that is no answer, is said to
// be unreadable and the call named; an answer that never came, or a real
// error of the backend, is not.
TEST_F(ConnectionTest, ASpoiledAnswerIsUnreadableAndNamesItsCall) {
    std::string truncated = amfAnswer(Value::object({{"ok", 1}}));
    truncated.resize(truncated.size() / 2);
    ScriptedResponse cut;
    cut.body = truncated;
    server.on("/web/app.php/html", ScriptedResponse::text("<!DOCTYPE html><html>a login page</html>", 200, "text/html"));
    server.on("/web/app.php/cut", ScriptedResponse::json(R"({"status":"success","data":{"a":)"));
    server.on("/web/app.php/deep", ScriptedResponse::json(std::string(100000, '[')));
    server.on("/web/app.php/null", ScriptedResponse::json("null"));
    server.on("/web/app.php/list", ScriptedResponse::json("[1,2,3]"));
    server.on("/web/app.php/error", ScriptedResponse::json(R"({"status":"fail","error":{"name":"E"}})", 400));
    server.on("/web/app.php/proxy", ScriptedResponse::text("<html>502 Bad Gateway</html>", 502, "text/html"));
    server.on("/web/app.php/gone", [](const RecordedRequest&) {
        ScriptedResponse r;
        r.mode = ScriptedResponse::Mode::CloseWithoutAnswer;
        return r;
    });
    server.on("/amf-html", ScriptedResponse::text("<html>not amf</html>"));
    server.on("/amf-cut", cut);
    server.on("/amf-500", ScriptedResponse::text("oops", 500));
    const struct {
        const char* path;
        bool amf;
        const char* call;  // "" when the answer is not unreadable
    } cases[] = {
        {"/html", false, "GET /html"}, {"/cut", false, "GET /cut"},   {"/deep", false, "GET /deep"},
        {"/null", false, "GET /null"}, {"/list", false, "GET /list"}, {"/error", false, ""},
        {"/proxy", false, ""},         {"/gone", false, ""},          {"/amf-html", true, "getStores"},
        {"/amf-cut", true, "getStores"}, {"/amf-500", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ResponseFaultPtr fault;
        bool answered = false;
        ResponseHandler result = [&](const Response&) { answered = true; };
        ResponseHandler error = [&](const Response& r) {
            fault = r.fault();
            answered = true;
        };
        struct PathServer : Server {
            std::string url;
            std::string remotingUrl() const override { return url; }
            std::string RESTfulUrl() const override { return url; }
            std::string mediaUploadUrl() const override { return url; }
        } pathServer;
        pathServer.url = c.amf ? server.url(c.path) : server.url("/web/app.php");
        ConnectionImpl local({bus, http, aliases, pathServer, resolver, monitor, RestCredential{}, nullptr});
        if (c.amf)
            local.callAMFMethod("com.corvane.quenlow.MobileService", "getStores", Value::array(), result, error);
        else
            local.callRESTfulService(c.path, result, error);
        ASSERT_TRUE(runUntil([&] { return answered; }));
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->isUnreadableAnswer(), *c.call != '\0') << fault->description();
        EXPECT_EQ(fault->unreadableCall(), c.call);
    }
}

// The software resolution's own answer unreadable: the calls waiting for it
// say so, naming the resolution's call.
TEST_F(ConnectionTest, CallsWaitingForAnUnreadableResolutionSayItsAnswerCouldNotBeRead) {
    resolver.resolved = false;
    Answers a;
    ResponseFaultPtr fault;
    connection->callRESTfulService("/a", a.onResult(), [&](const Response& r) { fault = r.fault(); });
    bus.dispatch<events::SoftwareInfoResolutionFailureEvent>(
        events::SoftwareInfoResolutionFailureEvent::RESOLUTION_ERROR,
        events::SoftwareInfoResolutionFailureEvent::CODE_RESPONSE_UNPARSABLE, "Unreadable software resolution answer",
        ResponseFault::unreadableAnswer(ResponseError::UNKNOWN_ERROR(), "GET /12/MobileIOS/app_update/2.1",
                                        "Unreadable software resolution answer"));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->error(), ResponseError::UNKNOWN_ERROR());
    EXPECT_EQ(fault->description(), "Unreadable software resolution answer");
    EXPECT_EQ(fault->unreadableCall(), "GET /12/MobileIOS/app_update/2.1");
}

// --- equality -------------------------------------------------------------------

TEST_F(ConnectionTest, EqualCallsMergeAndEveryCallerIsAnswered) {
    server.on("/web/app.php/r", [&](const RecordedRequest&) {
        gate.waitOpen();
        return ScriptedResponse::json(R"({"status":"success","data":"d"})");
    });
    Answers a;
    auto first = connection->callRESTfulService("/r", a.onResult("1"), a.onError("1"), Value::object({{"k", 1}}));
    auto second = connection->callRESTfulService("/r", a.onResult("2"), a.onError("2"), Value::object({{"k", 1}}));
    EXPECT_EQ(first, second);
    gate.release(5);
    ASSERT_TRUE(runUntil([&] { return a.log.size() == 2; }));
    EXPECT_EQ(a.log, (std::vector<std::string>{"1ok:\"d\"", "2ok:\"d\""}));
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ConnectionTest, CallsThatDifferInMethodKindOrParametersDoNotMerge) {
    server.setFallback([&](const RecordedRequest&) {
        gate.waitOpen();
        return ScriptedResponse::json(R"({"status":"success","data":1})");
    });
    Answers a;
    auto get = connection->callRESTfulService("/r", a.onResult(), a.onError(), Value::object({{"k", 1}}));
    auto post = connection->callRESTfulService("/r", a.onResult(), a.onError(), Value::object({{"k", 1}}), "POST");
    // Parameters are compared both ways: a superset is not equal.
    auto wider =
        connection->callRESTfulService("/r", a.onResult(), a.onError(), Value::object({{"k", 1}, {"more", 2}}));
    auto amfCall = connection->callAMFMethod("/r", "", Value::array(), a.onResult(), a.onError());
    EXPECT_NE(get, post);
    EXPECT_NE(get, wider);
    EXPECT_NE(get, amfCall);
    gate.release(10);
    ASSERT_TRUE(runUntil([&] { return a.log.size() == 4; }));
}

TEST_F(ConnectionTest, ACallEqualToAFinishedOneIsNew) {
    server.on("/web/app.php/r", ScriptedResponse::json(R"({"status":"success","data":1})"));
    Answers a;
    auto first = connection->callRESTfulService("/r", a.onResult(), a.onError());
    ASSERT_TRUE(runUntil([&] { return a.log.size() == 1; }));
    auto second = connection->callRESTfulService("/r", a.onResult(), a.onError());
    EXPECT_NE(first, second);
    ASSERT_TRUE(runUntil([&] { return a.log.size() == 2; }));
    EXPECT_EQ(server.requestCount(), 2u);
}

// --- the four places --------------------------------------------------------------

TEST_F(ConnectionTest, FourRunAtOnceAndTheFifthStartsBeforeTheFirstHandlerRuns) {
    server.setFallback([&](const RecordedRequest&) {
        gate.waitOpen();
        return ScriptedResponse::json(R"({"status":"success","data":1})");
    });
    std::vector<RequestTokenPtr> tokens;
    std::optional<bool> fifthRunningInFirstHandler;
    Answers a;
    for (int i = 0; i < 5; ++i) {
        ResponseHandler onResult = a.onResult(std::to_string(i));
        // The server answers whichever of the four it likes first.
        if (i < 4)
            onResult = [&, inner = onResult](const Response& r) {
                if (!fifthRunningInFirstHandler)
                    fifthRunningInFirstHandler = std::static_pointer_cast<ServiceRequest>(tokens[4])->isExecuting();
                inner(r);
            };
        tokens.push_back(connection->callRESTfulService("/r" + std::to_string(i), onResult, a.onError()));
    }
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 4; }));
    EXPECT_EQ(connection->queue().runningTasks().size(), 4u);
    EXPECT_FALSE(std::static_pointer_cast<ServiceRequest>(tokens[4])->isExecuting());
    gate.release(1);
    ASSERT_TRUE(runUntil([&] { return a.log.size() == 1; }));
    EXPECT_EQ(fifthRunningInFirstHandler, true);
    gate.release(4);
    ASSERT_TRUE(runUntil([&] { return a.log.size() == 5; }));
}

// --- gates --------------------------------------------------------------------------

TEST_F(ConnectionTest, CallsWaitForTheResolutionAndFailWithItsDescription) {
    resolver.resolved = false;
    Answers a;
    connection->callRESTfulService("/a", a.onResult(), a.onError());
    connection->callRESTfulService("/b", a.onResult(), a.onError());
    EXPECT_EQ(resolver.loads, 2);
    EXPECT_TRUE(a.log.empty());
    bus.dispatch<events::SoftwareInfoResolutionFailureEvent>(
        events::SoftwareInfoResolutionFailureEvent::RESOLUTION_ERROR,
        events::SoftwareInfoResolutionFailureEvent::CODE_ENDPOINT_UNREACHABLE, "No connection");
    EXPECT_EQ(a.log, (std::vector<std::string>{"err:AMFPHP_RUNTIME_ERROR:No connection",
                                               "err:AMFPHP_RUNTIME_ERROR:No connection"}));
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ConnectionTest, AResolutionOpensTheGateWithoutAnotherCheck) {
    server.setFallback([](const RecordedRequest&) { return ScriptedResponse::json(R"({"status":"success"})"); });
    resolver.resolved = false;
    Answers a;
    connection->callRESTfulService("/a", a.onResult(), a.onError());
    resolver.resolved = true;
    bus.dispatch<events::SoftwareInfoResolutionEvent>(events::SoftwareInfoResolutionEvent::SOFTWARE_INFO_RESOLVED);
    ASSERT_TRUE(runUntil([&] { return a.log.size() == 1; }));
    EXPECT_EQ(monitor.checks, 0);
    EXPECT_FALSE(bus.hasEventListener(events::SoftwareInfoResolutionEvent::SOFTWARE_INFO_RESOLVED));
}

TEST_F(ConnectionTest, InvalidSoftwareAndAFailedCheckFailAtOnce) {
    Answers a;
    resolver.valid = false;
    connection->callRESTfulService("/a", a.onResult(), a.onError());
    resolver.valid = true;
    monitor.connected = false;
    connection->callAMFMethod("S", "m", Value::array(), a.onResult(), a.onError());
    EXPECT_EQ(a.log, (std::vector<std::string>{"err:AMFPHP_RUNTIME_ERROR:Invalid software",
                                               "err:CONNECTION_ERROR:Connection unavailable"}));
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ConnectionTest, OneConnectionCheckServesABurstOfCalls) {
    server.setFallback([](const RecordedRequest&) { return ScriptedResponse::json(R"({"status":"success"})"); });
    monitor.hold = true;
    Answers a;
    for (int i = 0; i < 3; ++i) connection->callRESTfulService("/r" + std::to_string(i), a.onResult(), a.onError());
    EXPECT_EQ(monitor.checks, 1);
    monitor.answer(true);
    ASSERT_TRUE(runUntil([&] { return a.log.size() == 3; }));
}

// --- cancel and close -------------------------------------------------------------

TEST_F(ConnectionTest, ACancelledWaitingCallIsNeverAnsweredButARunningOneIs) {
    server.setFallback([](const RecordedRequest&) { return ScriptedResponse::json(R"({"status":"success"})"); });
    monitor.hold = true;
    Answers a;
    auto waiting = connection->callRESTfulService("/w", a.onResult("w"), a.onError("w"));
    waiting->cancel();
    monitor.answer(true);
    auto running = connection->callRESTfulService("/r", a.onResult("r"), a.onError("r"));
    monitor.answer(true);
    running->cancel();
    ASSERT_TRUE(runUntil([&] { return a.log.size() == 1; }));
    EXPECT_EQ(a.log, (std::vector<std::string>{"rok:null"}));
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ConnectionTest, AfterCloseNoQueuedCallIsAnswered) {
    server.setFallback([&](const RecordedRequest&) {
        gate.waitOpen();
        return ScriptedResponse::json(R"({"status":"success"})");
    });
    Answers a;
    for (int i = 0; i < 6; ++i) connection->callRESTfulService("/c" + std::to_string(i), a.onResult(), a.onError());
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 4; }));
    connection->close();
    gate.release(10);
    ASSERT_TRUE(runUntil([&] { return http.activeCount() == 0; }));
    loop.turn(false);
    EXPECT_TRUE(a.log.empty());
    EXPECT_TRUE(connection->queue().runningTasks().empty());
}

TEST_F(ConnectionTest, AfterDisposalNoCallIsAnsweredAndNoneIsSent) {
    server.setFallback([&](const RecordedRequest&) {
        gate.waitOpen();
        return amf(Value::object({{"ok", 1}}));
    });
    Answers a;
    connection->callAMFMethod("S", "running", Value::array(), a.onResult(), a.onError());
    connection->callAMFMethodNow("S", "now", Value::array(), a.onResult(), a.onError());
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 2; }));
    connection->dispose();
    gate.release(10);
    ASSERT_TRUE(runUntil([&] { return http.activeCount() == 0; }));
    platform::drainBackgroundWorker();
    loop.turn(false);

    connection->callAMFMethod("S", "late", Value::array(), a.onResult(), a.onError());
    connection->callAMFMethodNow("S", "lateNow", Value::array(), a.onResult(), a.onError());
    connection->callRESTfulService("/late", a.onResult(), a.onError());
    EXPECT_EQ(http.activeCount(), 0u);
    platform::drainBackgroundWorker();
    loop.turn(false);
    EXPECT_TRUE(a.log.empty());
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_TRUE(connection->queue().tasks().empty());
}

}  // namespace
}  // namespace mobile::service::remote::test
