// A request body is judged by its route before it is read: a length beyond
// what the route takes is answered 413 at once, whatever follows.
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
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, backend().url(path).c_str());
        curl_easy_setopt(curl, CURLOPT_CAINFO, backend().authorityFile().c_str());
        curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
        std::string answer;
        if (curl_easy_perform(curl) == CURLE_OK) {
            const std::string head = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                     "Content-Type: application/octet-stream\r\nContent-Length: " +
                                     std::to_string(length) + "\r\n\r\n";
            size_t sent = 0;
            curl_easy_send(curl, head.data(), head.size(), &sent);
            curl_socket_t socket = CURL_SOCKET_BAD;
            curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &socket);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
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
