// A request body is judged by its route before it is read: a length beyond
// what the route takes is answered 413 at once, whatever follows. A request
// of more header fields than a client sends, or of a line longer than any
// client sends, is answered at once; a header block that trickles in is
// answered 408 at its deadline; slow peers leave the others served.
#include <gtest/gtest.h>

#include <curl/curl.h>
#include <poll.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "demo/DemoBackendFixture.h"

using namespace demo_tests;

namespace {

// One TLS connection to the backend, sending bytes as the test gives them
// and reading the answer's status line; every wait bounded by two minutes.
class RawConnection {
public:
    RawConnection(BackendProcess& backend, const std::string& path) : curl_(curl_easy_init()) {
        curl_easy_setopt(curl_, CURLOPT_URL, backend.url(path).c_str());
        curl_easy_setopt(curl_, CURLOPT_CAINFO, backend.authorityFile().c_str());
        curl_easy_setopt(curl_, CURLOPT_CONNECT_ONLY, 1L);
        open_ = curl_easy_perform(curl_) == CURLE_OK;
        if (open_) curl_easy_getinfo(curl_, CURLINFO_ACTIVESOCKET, &socket_);
    }
    ~RawConnection() { curl_easy_cleanup(curl_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool open() const { return open_; }
    // Sends all of `bytes`; false when the connection ended first.
    bool send(const std::string& bytes) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (size_t sent = 0; sent < bytes.size();) {
            if (!open_ || std::chrono::steady_clock::now() >= until) return false;
            size_t now = 0;
            CURLcode rc = curl_easy_send(curl_, bytes.data() + sent, bytes.size() - sent, &now);
            if (rc == CURLE_AGAIN) {
                wait(POLLOUT);
                continue;
            }
            if (rc != CURLE_OK) return false;
            sent += now;
        }
        return true;
    }
    // The answer's status line ("" when none came, the connection ended).
    std::string statusLine() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (open_ && answer_.find("\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
            char buffer[512];
            size_t got = 0;
            CURLcode rc = curl_easy_recv(curl_, buffer, sizeof buffer, &got);
            if (rc == CURLE_AGAIN) {
                wait(POLLIN);
                continue;
            }
            if (rc != CURLE_OK || got == 0) break;
            answer_.append(buffer, got);
        }
        return answer_.substr(0, answer_.find("\r\n"));
    }

private:
    void wait(short events) {
        pollfd p{socket_, events, 0};
        poll(&p, 1, 200);
    }

    CURL* curl_;
    curl_socket_t socket_ = CURL_SOCKET_BAD;
    bool open_ = false;
    std::string answer_;
};

class BodyLimits : public DemoBackendTest {
protected:
    // Sends only the head of a request announcing `length` body bytes over
    // TLS and returns the status line of the answer ("" when none came
    // within the wait).
    std::string answerToAnnounced(const std::string& method, const std::string& path, long long length) {
        return answerToHead(path, method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                      "Content-Type: application/octet-stream\r\nContent-Length: " +
                                      std::to_string(length) + "\r\n\r\n");
    }
    // Sends `head` as it stands over TLS to the backend (at `path`'s
    // address) and returns the answer's status line.
    std::string answerToHead(const std::string& path, const std::string& head) {
        RawConnection connection(backend(), path);
        connection.send(head);
        return connection.statusLine();
    }
};

}  // namespace

TEST_F(BodyLimits, ABodyLongerThanItsRouteTakesIsRefusedBeforeItIsRead) {
    struct Case {
        const char* method;
        std::string path;
        long long length;
    } cases[] = {
        {"PUT", "/uploads/10/20?expires=1&signature=00", 1LL << 30},
        {"PUT", "/uploads/10/20", (32LL << 20) + 1},
        {"POST", "/quenlowPHP/latest/amfphp_19/gateway.php", 1LL << 30},
        {"POST", "/quenlowPHP/latest/web/app.php/album/images/upload/status", 1LL << 30},
        {"POST", "/admin/versions/stock/raise", 1LL << 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(answerToAnnounced(c.method, c.path, c.length), "HTTP/1.1 413 Payload Too Large");
    }
}

// No client of the backend sends more than a few dozen header fields: a
// request of more than 100 is refused, whatever its route, and the backend
// serves the next one as ever.
TEST_F(BodyLimits, ARequestOfTooManyHeaderFieldsIsRefused) {
    auto withFields = [&](int count) {
        std::string head = "GET /quenlowPHP/check.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (int i = 1; i < count; ++i) head += "X-Field-" + std::to_string(i) + ": 1\r\n";
        return answerToHead("/quenlowPHP/check.php", head + "\r\n");
    };
    EXPECT_EQ(withFields(100), "HTTP/1.1 200 OK") << "a request of as many as a client could send";
    EXPECT_EQ(withFields(101), "HTTP/1.1 431 Request Header Fields Too Large");
    EXPECT_EQ(withFields(100000), "HTTP/1.1 431 Request Header Fields Too Large");
    // The answer comes once the field past the limit has come, the header
    // block still unfinished: the backend reads no further than the limit.
    std::string unfinished = "GET /quenlowPHP/check.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (int i = 1; i <= 100; ++i) unfinished += "X-Field-" + std::to_string(i) + ": 1\r\n";
    EXPECT_EQ(answerToHead("/quenlowPHP/check.php", unfinished), "HTTP/1.1 431 Request Header Fields Too Large");
    EXPECT_EQ(fetch(platform::HttpRequest("GET", backend().url("/quenlowPHP/check.php"))).status, 200)
        << "the backend goes on serving";
}

// A line longer than any a client sends (16 KiB) is refused as soon as it
// is past that, the rest unread: a request line 414, a field 431.
TEST_F(BodyLimits, ALineLongerThanAClientSendsIsRefusedWithoutReadingItWhole) {
    const std::string path = "/quenlowPHP/check.php";
    EXPECT_EQ(answerToHead(path, "GET " + path + "?q=" + std::string(8000, 'a') + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                     "X-Long: " + std::string(8000, 'b') + "\r\n\r\n"),
              "HTTP/1.1 200 OK")
        << "lines as long as a client's";
    EXPECT_EQ(answerToHead(path, "GET " + path + "?q=" + std::string(1 << 20, 'a') + " HTTP/1.1\r\n\r\n"),
              "HTTP/1.1 414 URI Too Long");
    EXPECT_EQ(answerToHead(path, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Long: " +
                                     std::string(1 << 20, 'b') + "\r\n\r\n"),
              "HTTP/1.1 431 Request Header Fields Too Large");
    // Unfinished: the answer comes with the line still going on.
    EXPECT_EQ(answerToHead(path, "GET " + path + " HTTP/1.1\r\nX-Long: " + std::string(64 * 1024, 'b')),
              "HTTP/1.1 431 Request Header Fields Too Large");
    EXPECT_EQ(fetch(platform::HttpRequest("GET", backend().url(path))).status, 200) << "the backend goes on serving";
}

// A header block that trickles in, a byte well within each read's time-out,
// is answered 408 once its deadline (ten seconds from its first byte) has
// passed, not served whenever it ends.
TEST_F(BodyLimits, AHeaderBlockThatTricklesInIsRefusedAtItsDeadline) {
    const std::string path = "/quenlowPHP/check.php";
    RawConnection slow(backend(), path);
    ASSERT_TRUE(slow.open());
    const std::string head = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    ASSERT_TRUE(slow.send(head));
    // A byte of a field each 200 ms, for as long as the backend takes them.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp && slow.send("x")) {
        pollfd none{-1, 0, 0};
        poll(&none, 0, 200);
    }
    EXPECT_EQ(slow.statusLine(), "HTTP/1.1 408 Request Timeout");
    EXPECT_EQ(fetch(platform::HttpRequest("GET", backend().url(path))).status, 200) << "the backend goes on serving";
}

// More slow peers than the library's workers (14 here) hold their
// connections with half a header block: the others are still served at
// once, and each slow peer is served too when its header block ends.
TEST_F(BodyLimits, SlowPeersLeaveTheOthersServed) {
    const std::string path = "/quenlowPHP/check.php";
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 24; ++i) {
        slow.push_back(std::make_unique<RawConnection>(backend(), path));
        ASSERT_TRUE(slow.back()->open());
        ASSERT_TRUE(slow.back()->send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    }
    EXPECT_EQ(fetch(platform::HttpRequest("GET", backend().url(path))).status, 200);
    for (auto& peer : slow) {
        ASSERT_TRUE(peer->send("Connection: close\r\n\r\n"));
        EXPECT_EQ(peer->statusLine(), "HTTP/1.1 200 OK") << "a slow peer was dropped before its deadline";
    }
}
