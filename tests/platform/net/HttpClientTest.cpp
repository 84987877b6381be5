#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/TurnUntil.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/net/HttpClient.h"
#include "support/CapturedDiagnostics.h"
#include "support/LoopbackHttpServer.h"

using namespace platform;
using test_support::LoopbackHttpServer;
using test_support::RecordedRequest;
using test_support::ScriptedResponse;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    FrameLoop loop;
    HttpClient client{loop};
    LoopbackHttpServer server;

    bool runUntil(const std::function<bool()>& done) {
        return test_support::turnUntil(loop, client, done, std::chrono::seconds(120));
    }

    HttpResponse fetch(HttpRequest request) {
        HttpResponse out;
        bool done = false;
        client.send(std::move(request), [&](const HttpResponse& r) {
            out = r;
            done = true;
        });
        EXPECT_TRUE(runUntil([&] { return done; }));
        return out;
    }
};

}  // namespace

TEST_F(HttpClientTest, GetWithQueryVariablesAndHeaders) {
    server.on("/web/app.php/1/generic_retailers", [](const RecordedRequest&) {
        auto r = ScriptedResponse::json(R"({"status":"success","data":[1,2]})");
        r.headers.emplace_back("X-Answer", "42");
        return r;
    });
    HttpRequest req("GET", server.url("/web/app.php/1/generic_retailers"));
    req.query = {{"suppliers", "a b&c=d"}, {"lang", "ünï"}};
    req.setHeader("Accept", "application/json");
    req.setHeader("Authorization", "Basic bW9iaWxlOnNlY3JldA==");

    std::vector<std::string> events;
    auto loopThread = std::this_thread::get_id();
    HttpResponse got;
    HttpHandlers h;
    h.onStatus = [&](int status, const HttpFields&) {
        events.push_back("status " + std::to_string(status));
        EXPECT_EQ(std::this_thread::get_id(), loopThread);
    };
    h.onComplete = [&](const HttpResponse& r) {
        events.push_back("complete");
        EXPECT_EQ(std::this_thread::get_id(), loopThread);
        got = r;
    };
    auto id = client.send(req, h);
    EXPECT_TRUE(events.empty());  // never from inside send
    EXPECT_TRUE(client.isActive(id));
    ASSERT_TRUE(runUntil([&] { return !events.empty() && events.back() == "complete"; }));

    EXPECT_EQ(events, (std::vector<std::string>{"status 200", "complete"}));
    EXPECT_TRUE(got.ok());
    EXPECT_EQ(got.body, R"({"status":"success","data":[1,2]})");
    EXPECT_EQ(got.header("x-answer"), "42");
    EXPECT_EQ(got.header("content-type"), "application/json");
    EXPECT_FALSE(client.isActive(id));
    // The logged form of the address carries no query.
    EXPECT_EQ(got.url, server.url("/web/app.php/1/generic_retailers?..."));

    ASSERT_EQ(server.requestCount(), 1u);
    auto rec = server.requests()[0];
    EXPECT_EQ(rec.method, "GET");
    EXPECT_EQ(rec.queryValue("suppliers"), "a b&c=d");
    EXPECT_EQ(rec.queryValue("lang"), "ünï");
    EXPECT_EQ(rec.header("Accept"), "application/json");
    EXPECT_EQ(rec.header("Authorization"), "Basic bW9iaWxlOnNlY3JldA==");
    EXPECT_TRUE(rec.body.empty());
}

TEST_F(HttpClientTest, SendsJsonFormAndBinaryBodies) {
    server.setFallback([](const RecordedRequest& r) {
        return ScriptedResponse::text(r.method + "|" + r.header("Content-Type").value_or("-") + "|" + r.body);
    });
    HttpRequest json("POST", server.url("/album/images/upload/status"));
    json.setJsonBody("[101,102]");
    EXPECT_EQ(fetch(json).body, "POST|application/json|[101,102]");

    HttpRequest form("POST", server.url("/form"));
    form.setFormBody({{"user", "a b"}, {"pass", "x&y=z"}});
    EXPECT_EQ(fetch(form).body, "POST|application/x-www-form-urlencoded|user=a%20b&pass=x%26y%3Dz");

    std::string binary("\x00\x01\xff\r\n\x00", 6);
    HttpRequest put("PUT", server.url("/upload"));
    put.body = binary;
    put.setHeader("Content-Type", "image/jpeg");
    EXPECT_EQ(fetch(put).body, "PUT|image/jpeg|" + binary);

    HttpRequest del("DELETE", server.url("/item/5"));
    EXPECT_EQ(fetch(del).body, "DELETE|-|");

    for (const char* method : {"POST", "PUT"}) {
        HttpRequest empty(method, server.url("/empty"));
        std::string prefix = std::string(method) + "|";
        EXPECT_EQ(fetch(empty).body.substr(0, prefix.size()), prefix);
        EXPECT_EQ(server.requests().back().header("Content-Length"), "0") << method;
    }
}

TEST_F(HttpClientTest, ErrorStatusesStillDeliverTheirBody) {
    server.on("/missing", ScriptedResponse::json(R"({"status":"error"})", 404));
    server.on("/broken", ScriptedResponse::text("oops", 500));
    server.on("/nothing", ScriptedResponse::text("", 204));
    auto r404 = fetch(HttpRequest("GET", server.url("/missing")));
    EXPECT_TRUE(r404.completed());
    EXPECT_FALSE(r404.ok());
    EXPECT_EQ(r404.status, 404);
    EXPECT_EQ(r404.body, R"({"status":"error"})");
    auto r500 = fetch(HttpRequest("GET", server.url("/broken")));
    EXPECT_EQ(r500.status, 500);
    EXPECT_EQ(r500.body, "oops");
    auto r204 = fetch(HttpRequest("GET", server.url("/nothing")));
    EXPECT_TRUE(r204.ok());
    EXPECT_TRUE(r204.body.empty());
}

TEST_F(HttpClientTest, FollowsRedirects) {
    server.on("/old", [](const RecordedRequest&) {
        ScriptedResponse r;
        r.status = 302;
        r.headers.emplace_back("Location", "/new?token=secret");
        return r;
    });
    server.on("/new", ScriptedResponse::text("moved here"));
    auto r = fetch(HttpRequest("GET", server.url("/old")));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "moved here");
    EXPECT_EQ(r.url, server.url("/new?..."));
    EXPECT_EQ(r.header("Location"), std::nullopt);  // headers of the final answer only

    HttpRequest noFollow("GET", server.url("/old"));
    noFollow.followRedirects = false;
    auto r2 = fetch(noFollow);
    EXPECT_EQ(r2.status, 302);
    EXPECT_EQ(r2.header("Location"), "/new?token=secret");
}

TEST_F(HttpClientTest, BodyLimitHoldsOnBothSidesAndAfterDecompression) {
    server.on("/kb", ScriptedResponse::text(std::string(1024, 'x')));
    for (uint64_t limit : {1024u, 1023u}) {
        HttpRequest request("GET", server.url("/kb"));
        request.maxBodyBytes = limit;
        auto r = fetch(request);
        if (limit == 1024) {
            EXPECT_TRUE(r.ok()) << r.errorText;
            EXPECT_EQ(r.body.size(), 1024u);
        } else {
            EXPECT_EQ(r.error, HttpError::Network);
            EXPECT_EQ(r.errorText, "Response body larger than 1023 bytes");
            EXPECT_TRUE(r.body.empty());
        }
    }
    // 229 gzip bytes that unpack to 200,000 zero bytes.
    std::string gz("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xed\xc1\x31\x01\x00\x00\x00\xc2\xa0\xf5\x4f\x6d\x06\x7f\xa0",
                   25);
    gz += std::string(193, '\0');
    gz += std::string("\x80\xd7\x00\x7b\x58\xe0\x5c\x40\x0d\x03\x00", 11);
    ASSERT_EQ(gz.size(), 229u);
    server.on("/bomb", [gz](const RecordedRequest&) {
        ScriptedResponse r = ScriptedResponse::text(gz, 200, "application/octet-stream");
        r.headers.emplace_back("Content-Encoding", "gzip");
        return r;
    });
    HttpRequest small("GET", server.url("/bomb"));
    small.maxBodyBytes = 100000;
    auto bomb = fetch(small);
    EXPECT_EQ(bomb.error, HttpError::Network);
    EXPECT_EQ(bomb.errorText, "Response body larger than 100000 bytes");
    HttpRequest enough("GET", server.url("/bomb"));
    auto whole = fetch(enough);
    EXPECT_TRUE(whole.ok()) << whole.errorText;
    EXPECT_EQ(whole.body, std::string(200000, '\0'));
}

TEST_F(HttpClientTest, TransportFailuresAreReportedNotThrown) {
    // A port nobody listens on any more.
    std::string deadUrl;
    {
        LoopbackHttpServer gone;
        deadUrl = gone.url("/probe");
    }
    auto refused = fetch(HttpRequest("GET", deadUrl));
    EXPECT_EQ(refused.error, HttpError::Network);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.errorText.empty());

    server.on("/drop", [](const RecordedRequest&) {
        ScriptedResponse r;
        r.mode = ScriptedResponse::Mode::CloseWithoutAnswer;
        return r;
    });
    EXPECT_EQ(fetch(HttpRequest("GET", server.url("/drop"))).error, HttpError::Network);

    struct Case {
        HttpRequest request;
        const char* why;
    } invalid[] = {
        {HttpRequest("GET", ""), "empty"},
        {HttpRequest("GET", "file:///etc/passwd"), "file scheme"},
        {HttpRequest("GET", "ftp://127.0.0.1/x"), "ftp scheme"},
        {HttpRequest("GET", "http://[::1"), "malformed"},
        {HttpRequest("GET BAD", server.url("/")), "method with blank"},
    };
    HttpRequest injected("GET", server.url("/"));
    injected.setHeader("X-Note", "a\r\nHost: elsewhere");
    for (auto& c : invalid) EXPECT_EQ(fetch(c.request).error, HttpError::InvalidRequest) << c.why;
    EXPECT_EQ(fetch(injected).error, HttpError::InvalidRequest);
    EXPECT_EQ(server.requestCount(), 1u);  // only the dropped one reached the server
}

TEST_F(HttpClientTest, IdleTimeOutFollowsTheClock) {
    ScopedVirtualClock clock;
    server.on("/silent", ScriptedResponse::never());
    HttpRequest req("GET", server.url("/silent"));
    req.idleTimeoutMs = 10000;
    HttpResponse got;
    bool done = false;
    client.send(req, [&](const HttpResponse& r) {
        got = r;
        done = true;
    });
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 1; }));
    clock.advance(9999);
    client.poll();
    loop.turn(false);
    EXPECT_FALSE(done);
    clock.advance(1);
    client.poll();
    ASSERT_TRUE(done);
    EXPECT_EQ(got.error, HttpError::Timeout);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpClientTest, IdleTimeOutCountsFromTheLastDataReceived) {
    ScopedVirtualClock clock;
    server.on("/stall", [](const RecordedRequest&) {
        auto r = ScriptedResponse::text(std::string(1000, 'x'));
        r.mode = ScriptedResponse::Mode::StallAfterHeaders;
        return r;
    });
    HttpRequest req("GET", server.url("/stall"));
    req.idleTimeoutMs = 500;
    int status = 0;
    uint64_t loaded = 0;
    HttpResponse got;
    bool done = false;
    HttpHandlers h;
    h.onStatus = [&](int s, const HttpFields&) { status = s; };
    h.onProgress = [&](uint64_t n, uint64_t) { loaded = n; };
    h.onComplete = [&](const HttpResponse& r) {
        got = r;
        done = true;
    };
    client.send(req, h);
    clock.advance(400);
    ASSERT_TRUE(runUntil([&] { return status != 0 && loaded == 500; }));  // all sent data in at time 400
    EXPECT_EQ(status, 200);
    clock.advance(400);  // 800: only 400 since the data
    client.poll();
    EXPECT_FALSE(done);
    clock.advance(100);
    client.poll();
    ASSERT_TRUE(done);
    EXPECT_EQ(got.error, HttpError::Timeout);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, std::string(500, 'x'));
}

TEST_F(HttpClientTest, CancelSilencesATransfer) {
    server.on("/silent", ScriptedResponse::never());
    server.on("/ok", ScriptedResponse::text("fine"));
    int calls = 0;
    HttpHandlers h;
    h.onStatus = [&](int, const HttpFields&) { ++calls; };
    h.onComplete = [&](const HttpResponse&) { ++calls; };
    auto id = client.send(HttpRequest("GET", server.url("/silent")), h);
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 1; }));
    EXPECT_TRUE(client.cancel(id));
    EXPECT_FALSE(client.isActive(id));
    EXPECT_FALSE(client.cancel(id));

    // Cancelled from its own status callback: no completion follows.
    bool otherDone = false;
    HttpHandlers self;
    HttpTransferId selfId = 0;
    self.onStatus = [&](int, const HttpFields&) { client.cancel(selfId); };
    self.onComplete = [&](const HttpResponse&) { ++calls; };
    selfId = client.send(HttpRequest("GET", server.url("/ok")), self);
    // A later transfer still completes, so the loop has moved on past the cancelled ones.
    client.send(HttpRequest("GET", server.url("/ok")), [&](const HttpResponse&) { otherDone = true; });
    // The two transfers run side by side: the other one may finish before the
    // self-cancelled one has had its status, so wait for both to be gone.
    ASSERT_TRUE(runUntil([&] { return otherDone && server.requestCount() == 3 && client.activeCount() == 0; }));
    for (int i = 0; i < 5; ++i) client.waitAndPoll(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpClientTest, ManyTransfersAtOnceAndLargeBodies) {
    std::string big(3 * 1024 * 1024 + 17, 'b');
    for (size_t i = 0; i < big.size(); i += 4096) big[i] = static_cast<char>('a' + (i / 4096) % 26);
    server.on("/big", ScriptedResponse::text(big, 200, "application/octet-stream"));
    server.setFallback([](const RecordedRequest& r) { return ScriptedResponse::text(r.path); });
    std::vector<std::string> bodies(20);
    int done = 0;
    for (int i = 0; i < 20; ++i)
        client.send(HttpRequest("GET", server.url("/n" + std::to_string(i))), [&, i](const HttpResponse& r) {
            bodies[i] = r.body;
            ++done;
        });
    uint64_t lastLoaded = 0, calls = 0;
    bool monotonic = true;
    HttpResponse bigResp;
    HttpHandlers h;
    h.onProgress = [&](uint64_t loaded, uint64_t) {
        monotonic = monotonic && loaded >= lastLoaded;
        lastLoaded = loaded;
        ++calls;
    };
    h.onComplete = [&](const HttpResponse& r) {
        bigResp = r;
        ++done;
    };
    client.send(HttpRequest("GET", server.url("/big")), h);
    ASSERT_TRUE(runUntil([&] { return done == 21; }));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(bodies[i], "/n" + std::to_string(i));
    EXPECT_EQ(bigResp.body, big);
    EXPECT_GT(calls, 0u);
    EXPECT_TRUE(monotonic);
    EXPECT_LE(lastLoaded, big.size());
}

TEST_F(HttpClientTest, LargeUploadsReportProgress) {
    server.on("/upload", [](const RecordedRequest& r) { return ScriptedResponse::text(std::to_string(r.body.size())); });
    HttpRequest put("PUT", server.url("/upload"));
    put.body = std::string(2 * 1024 * 1024 + 3, 'u');
    uint64_t sent = 0, total = 0;
    HttpResponse got;
    bool done = false;
    HttpHandlers h;
    h.onUploadProgress = [&](uint64_t s, uint64_t t) {
        EXPECT_GE(s, sent);
        sent = s;
        total = t;
    };
    h.onComplete = [&](const HttpResponse& r) {
        got = r;
        done = true;
    };
    client.send(put, h);
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(got.body, std::to_string(put.body.size()));
    EXPECT_EQ(total, put.body.size());
    EXPECT_LE(sent, put.body.size());
}

TEST_F(HttpClientTest, AThrowingCallbackDoesNotStrandTheOthers) {
    test_support::CapturedDiagnostics diag;
    server.setFallback([](const RecordedRequest&) { return ScriptedResponse::text("x"); });
    int completed = 0;
    for (int i = 0; i < 3; ++i)
        client.send(HttpRequest("GET", server.url("/x")), [&](const HttpResponse&) {
            ++completed;
            throw std::runtime_error("listener failed");
        });
    ASSERT_TRUE(runUntil([&] { return completed == 3; }));
    EXPECT_EQ(client.activeCount(), 0u);
    EXPECT_EQ(diag.errors(), 3u);
    EXPECT_TRUE(diag.anyContains("listener failed"));
}

TEST_F(HttpClientTest, DrivenByTheFrameLoopAlone) {
    // No explicit polling: the loop's own turns move the transfer on.
    ScopedVirtualClock clock;
    server.on("/ping", ScriptedResponse::text("pong"));
    std::string body;
    client.send(HttpRequest("GET", server.url("/ping")), [&](const HttpResponse& r) { body = r.body; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (body.empty() && std::chrono::steady_clock::now() < deadline) loop.stepFrames(1);
    EXPECT_EQ(body, "pong");
}

TEST(HttpText, RedactUrl) {
    const std::pair<std::string, std::string> cases[] = {
        {"https://api.example.com/web/app.php/x?session=abc&token=t", "https://api.example.com/web/app.php/x?..."},
        {"https://user:pw@host:8443/path", "https://host:8443/path"},
        {"http://host/p#access_token=secret", "http://host/p?..."},
        {"http://host", "http://host"},
        {"https://u:p@host?x=1", "https://host?..."},
        {"relative/path?x=1", "relative/path?..."},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(redactUrl(in), out) << in;
}

TEST(HttpText, UrlEncodingAndQueryJoining) {
    EXPECT_EQ(urlEncode("aZ09-_.~ /?&=+%é"), "aZ09-_.~%20%2F%3F%26%3D%2B%25%C3%A9");
    EXPECT_EQ(encodeFields({{"a", "1"}, {"b c", "d&e"}}), "a=1&b%20c=d%26e");
    HttpRequest r("GET", "http://h/p");
    r.query = {{"x", "1"}};
    EXPECT_EQ(r.fullUrl(), "http://h/p?x=1");
    r.url = "http://h/p?y=2";
    EXPECT_EQ(r.fullUrl(), "http://h/p?y=2&x=1");
    r.url = "http://h/p?";
    EXPECT_EQ(r.fullUrl(), "http://h/p?x=1");
    r.url = "http://h/p#frag";
    EXPECT_EQ(r.fullUrl(), "http://h/p?x=1#frag");
    r.query.clear();
    EXPECT_EQ(r.fullUrl(), "http://h/p#frag");
}
