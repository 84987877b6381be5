// A request body is judged by its route before it is read: a length beyond
// what the route takes is answered 413 at once, whatever follows. A request
// of more header fields than a client sends is answered 431.
#include <gtest/gtest.h>

#include <curl/curl.h>
#include <poll.h>

#include <chrono>
#include <string>

#include "demo/DemoBackendFixture.h"

using namespace demo_tests;

namespace {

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
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, backend().url(path).c_str());
        curl_easy_setopt(curl, CURLOPT_CAINFO, backend().authorityFile().c_str());
        curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
        std::string answer;
        if (curl_easy_perform(curl) == CURLE_OK) {
            curl_socket_t socket = CURL_SOCKET_BAD;
            curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &socket);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            for (size_t sent = 0; sent < head.size() && std::chrono::steady_clock::now() < until;) {
                size_t now = 0;
                CURLcode rc = curl_easy_send(curl, head.data() + sent, head.size() - sent, &now);
                if (rc == CURLE_AGAIN) {
                    pollfd p{socket, POLLOUT, 0};
                    poll(&p, 1, 200);
                    continue;
                }
                if (rc != CURLE_OK) break;
                sent += now;
            }
            while (answer.find("\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
                char buffer[512];
                size_t got = 0;
                CURLcode rc = curl_easy_recv(curl, buffer, sizeof buffer, &got);
                if (rc == CURLE_AGAIN) {
                    pollfd p{socket, POLLIN, 0};
                    poll(&p, 1, 200);
                    continue;
                }
                if (rc != CURLE_OK || got == 0) break;
                answer.append(buffer, got);
            }
        }
        curl_easy_cleanup(curl);
        return answer.substr(0, answer.find("\r\n"));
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
