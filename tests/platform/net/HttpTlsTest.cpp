// TLS peers are verified: a certificate that is not trusted, or that does not
// name the host, ends the exchange with a security error before any request
// is sent.
#include <gtest/gtest.h>

#include <chrono>

#include "TlsTestServer.h"
#include "platform/core/FrameLoop.h"
#include "platform/net/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedTempFolder.h"

using namespace platform;

namespace {

// Turns the callback interface into a blocking call: the loop keeps polling the client until the
// callback sets done or 120 seconds pass. A timeout is recorded as a test failure and a
// default-constructed response is returned.
HttpResponse fetch(HttpClient& client, const std::string& url) {
    HttpResponse out;
    bool done = false;
    client.send(HttpRequest("GET", url), [&](const HttpResponse& r) {
        out = r;
        done = true;
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done && std::chrono::steady_clock::now() < deadline) client.waitAndPoll(5);
    EXPECT_TRUE(done);
    return out;
}

}  // namespace

TEST(HttpTls, UntrustedCertificateIsASecurityError) {
    test_support::ScopedTempFolder dir;
    TlsTestServer server(dir / "cert.pem", true);
    FrameLoop loop;
    HttpClient client(loop);
    auto r = fetch(client, server.url());
    EXPECT_EQ(r.error, HttpError::Security) << r.errorText;
    EXPECT_EQ(server.servedRequests(), 0);
}

TEST(HttpTls, TrustedCertificateForTheHostIsAccepted) {
    test_support::ScopedTempFolder dir;
    TlsTestServer server(dir / "cert.pem", true);
    FrameLoop loop;
    HttpClient client(loop);
    // The self-signed certificate acts as its own CA. The server's constructor is given this path
    // to create it, so the server must be built first.
    client.setCaFile(dir / "cert.pem");
    auto r = fetch(client, server.url());
    EXPECT_TRUE(r.ok()) << r.errorText;
    EXPECT_EQ(r.body, "ok");
    EXPECT_EQ(server.servedRequests(), 1);
}

TEST(HttpTls, TrustedCertificateForAnotherHostIsRefused) {
    test_support::ScopedTempFolder dir;
    TlsTestServer server(dir / "cert.pem", false);  // names only "localhost"
    FrameLoop loop;
    HttpClient client(loop);
    client.setCaFile(dir / "cert.pem");
    auto r = fetch(client, server.url());
    EXPECT_EQ(r.error, HttpError::Security) << r.errorText;
    EXPECT_EQ(server.servedRequests(), 0);
}

// An https request never goes on over plain http, whatever the redirect says.
TEST(HttpTls, RedirectToPlainHttpIsRefused) {
    test_support::ScopedTempFolder dir;
    // Built before the TLS server because its URL goes into the redirect reply.
    test_support::LoopbackHttpServer plain;
    plain.on("/landing", test_support::ScriptedResponse::text("in the clear"));
    const std::string location = plain.url("/landing");
    TlsTestServer server(dir / "cert.pem", true,
                         "HTTP/1.1 302 Found\r\nLocation: " + location +
                             "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    FrameLoop loop;
    HttpClient client(loop);
    client.setCaFile(dir / "cert.pem");
    auto r = fetch(client, server.url());
    EXPECT_EQ(r.error, HttpError::Security) << r.errorText;
    // Certificate failures give the same error code, so the text and the one served request show
    // that the handshake passed and the redirect was refused.
    EXPECT_EQ(r.errorText, "Redirect from https to http refused");
    EXPECT_EQ(server.servedRequests(), 1);
    EXPECT_EQ(plain.requestCount(), 0u);
}
