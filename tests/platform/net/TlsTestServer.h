#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

// A one-file HTTPS server on 127.0.0.1 for the certificate checks: it makes
// a fresh self-signed certificate for the names given, serves "ok" to every
// request, and counts the requests that got through the TLS handshake.
class TlsTestServer {
public:
    // `ipSan` puts 127.0.0.1 into the certificate's subject alternative
    // names; without it the certificate names only "localhost".
    // `reply` is the raw HTTP answer to every request ("ok" by default).
    TlsTestServer(const std::filesystem::path& certFile, bool ipSan, std::string reply = "");
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }
    int servedRequests() const { return served_; }
    int handshakes() const { return handshakes_; }

private:
    void run();
    void* ctx_ = nullptr;
    int listenFd_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::string reply_;
    std::atomic<int> served_{0};
    std::atomic<int> handshakes_{0};
    std::thread thread_;
};
