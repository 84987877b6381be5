/*
 * Runs a small TLS server on its own thread, handling one connection at a time. The constructor
 * prepares the context, socket and wake pipe before starting run(), which reads them without a
 * lock. The destructor stops the thread through the pipe and frees these resources after the join.
 * The two counters are atomic because the test reads them while the thread runs.
 */
#include "TlsTestServer.h"

#include <fcntl.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "support/LoopbackSocket.h"
#include "support/SelfSignedTls.h"

TlsTestServer::TlsTestServer(const std::filesystem::path& certFile, bool ipSan, std::string reply)
    : reply_(reply.empty() ? "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok" : std::move(reply)) {
    // A client that drops the handshake must not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    ctx_ = test_support::makeSelfSignedServerContext(
        "localhost", ipSan ? "DNS:localhost,IP:127.0.0.1" : "DNS:localhost", certFile, 3600);
    uint16_t port = 0;
    listenFd_ = test_support::listenOnLoopback(port);
    if (listenFd_ < 0) {
        // A throwing constructor never reaches the destructor, so the context is freed by hand.
        SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
        throw std::runtime_error("TlsTestServer: cannot listen");
    }
    port_ = port;
    if (::pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("TlsTestServer: no pipe");
    thread_ = std::thread([this] { run(); });
}

TlsTestServer::~TlsTestServer() {
    char c = 1;
    [[maybe_unused]] ssize_t w = ::write(wake_[1], &c, 1);
    thread_.join();
    ::close(listenFd_);
    ::close(wake_[0]);
    ::close(wake_[1]);
    SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

void TlsTestServer::run() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // Checked before accepting, so shutdown wins over a waiting connection.
        if (fds[1].revents & POLLIN) return;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        timeval tv{2, 0};  // a stuck peer cannot hold the server
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) {
            ++handshakes_;
            std::string request;
            char buf[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                int n = SSL_read(ssl, buf, sizeof buf);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            // The loop above also ends on a close or timeout; a request counts once its headers
            // are complete.
            if (request.find("\r\n\r\n") != std::string::npos) {
                // Counted before the reply goes out, so a client holding the answer already sees
                // the new count.
                ++served_;
                SSL_write(ssl, reply_.data(), static_cast<int>(reply_.size()));
                SSL_shutdown(ssl);
            }
        }
        SSL_free(ssl);
        ::close(fd);
    }
}
