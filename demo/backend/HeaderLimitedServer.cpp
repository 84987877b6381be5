#include "demo/backend/HeaderLimitedServer.h"

#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

#include "demo/backend/Log.h"

namespace demo::backend {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from now until `until`, rounded up, at most `bound` (0 once it has passed).
int millisecondsLeft(Clock::time_point until, int bound) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, bound));
}

int milliseconds(time_t seconds, time_t microseconds) {
    return static_cast<int>(seconds * 1000 + microseconds / 1000);
}

// True when `fd` is ready for `events` (POLLIN, POLLOUT) within `ms`.
bool ready(int fd, short events, int ms) {
    pollfd p{fd, events, 0};
    int rc;
    while ((rc = ::poll(&p, 1, ms)) < 0 && errno == EINTR) {
    }
    return rc > 0;
}

bool readable(int fd, time_t seconds, time_t microseconds) {
    return ready(fd, POLLIN, milliseconds(seconds, microseconds));
}

// Waits, after a TLS call on the non-blocking socket answered `rc`, for
// what it wants (within `ms`); false when it failed or nothing came.
bool waitForTls(SSL* ssl, int fd, int rc, int ms) {
    switch (SSL_get_error(ssl, rc)) {
        case SSL_ERROR_WANT_READ: return ms > 0 && ready(fd, POLLIN, ms);
        case SSL_ERROR_WANT_WRITE: return ms > 0 && ready(fd, POLLOUT, ms);
        default: return false;
    }
}

// After a refusal the peer may still be sending the rest: closing with it
// unread would reset the connection and could lose the answer on its way.
// What comes is dropped as it comes (never held), for a bounded time.
void discardUnread(int fd, time_t seconds) {
    ::shutdown(fd, SHUT_WR);
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    char scratch[16384];
    while (Clock::now() < until && readable(fd, 1, 0))
        if (::recv(fd, scratch, sizeof scratch, 0) <= 0) return;
}

void addressOf(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    const int rc = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &len)
                        : ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    if (rc != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&a);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

// The connection (its socket non-blocking) as the library reads it,
// counting the lines of each request's header block and their bytes as they
// are taken (the library takes them a byte at a time) and reading them only
// until the block's deadline: past a limit it answers itself and ends the
// stream.
class LimitedStream : public httplib::Stream {
public:
    LimitedStream(SSL* ssl, int fd, std::size_t maxLines, int readMs, int writeMs)
        : ssl_(ssl), fd_(fd), maxLines_(maxLines), readMs_(readMs), writeMs_(writeMs) {}

    // A new request starts: its request line and header block follow, due
    // whole by the deadline.
    void beginRequest() {
        inHead_ = true;
        lines_ = 0;
        lineLength_ = 0;
        headDue_ = Clock::now() + std::chrono::seconds(HeaderLimitedServer::HEADER_DEADLINE_SECONDS);
    }
    bool refused() const { return refused_; }

    bool is_readable() const override {
        if (refused_) return false;
        // A head past its deadline is read on, to be answered.
        if (pastDeadline()) return true;
        return begin_ < end_ || SSL_pending(ssl_) > 0 || ready(fd_, POLLIN, readWait());
    }
    bool is_writable() const override { return !refused_; }

    ssize_t read(char* ptr, size_t size) override {
        if (refused_) return -1;
        if (pastDeadline()) {
            refuse("408 Request Timeout");
            return -1;
        }
        if (begin_ == end_ && !fill()) return -1;
        size_t n = 0;
        while (n < size && begin_ < end_) {
            const char c = buffer_[begin_++];
            ptr[n++] = c;
            if (inHead_ && !take(c)) {
                refuse();
                return -1;
            }
        }
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (refused_) return -1;
        return send(ptr, size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(fd_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(fd_, false, ip, port); }
    socket_t socket() const override { return fd_; }

private:
    // How long a read may wait: the library's time-out, and within a header
    // block no longer than its deadline.
    int readWait() const { return inHead_ ? millisecondsLeft(headDue_, readMs_) : readMs_; }
    bool pastDeadline() const { return inHead_ && Clock::now() >= headDue_; }

    bool fill() {
        for (;;) {
            const int n = SSL_read(ssl_, buffer_, sizeof buffer_);
            if (n > 0) {
                begin_ = 0;
                end_ = static_cast<size_t>(n);
                return true;
            }
            const int wait = readWait();
            if (waitForTls(ssl_, fd_, n, wait)) continue;
            // What did not come by the head's deadline is refused (not the library's 400).
            if (inHead_ && wait < readMs_) refuse("408 Request Timeout");
            return false;
        }
    }

    // The whole of `size` bytes sent, or -1.
    ssize_t send(const char* ptr, size_t size) {
        for (;;) {
            const int n = SSL_write(ssl_, ptr, static_cast<int>(size));
            if (n > 0) return n;
            if (!waitForTls(ssl_, fd_, n, writeMs_)) return -1;
        }
    }

    // One byte of the head; false once it holds more lines than allowed or
    // a longer line (its status then in `refusal_`).
    bool take(char c) {
        if (c == '\r') return true;
        if (c != '\n') {
            if (++lineLength_ <= HeaderLimitedServer::MAX_LINE_BYTES) return true;
            refusal_ = lines_ == 0 ? "414 URI Too Long" : "431 Request Header Fields Too Large";
            return false;
        }
        if (lineLength_ == 0 && lines_ > 0) {
            inHead_ = false;  // the blank line: the body is the library's
            return true;
        }
        lineLength_ = 0;
        refusal_ = "431 Request Header Fields Too Large";
        return ++lines_ <= maxLines_;
    }

    void refuse() { refuse(refusal_); }
    void refuse(const std::string& status) {
        // The library's own log line that follows names the 400 it would have sent.
        logLine("a request's head refused: " + status);
        const std::string answer = "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
        send(answer.data(), answer.size());
        refused_ = true;
    }

    SSL* ssl_;
    int fd_;
    std::size_t maxLines_;
    int readMs_, writeMs_;
    char buffer_[4096];
    size_t begin_ = 0, end_ = 0;
    bool inHead_ = false;
    std::size_t lines_ = 0, lineLength_ = 0;
    Clock::time_point headDue_;
    std::string refusal_;
    bool refused_ = false;
};

// The TLS handshake on the non-blocking socket, done by the deadline.
bool acceptTls(SSL* ssl, int fd) {
    const auto due = Clock::now() + std::chrono::seconds(HeaderLimitedServer::HEADER_DEADLINE_SECONDS);
    for (;;) {
        const int rc = SSL_accept(ssl);
        if (rc == 1) return true;
        if (!waitForTls(ssl, fd, rc, millisecondsLeft(due, HeaderLimitedServer::HEADER_DEADLINE_SECONDS * 1000)))
            return false;
    }
}

}  // namespace

HeaderLimitedServer::HeaderLimitedServer(const char* certificate, const char* privateKey, std::size_t maxFields)
    : SSLServer(certificate, privateKey), maxFields_(maxFields) {
    new_task_queue = [] { return new httplib::ThreadPool(WORKERS); };
}

bool HeaderLimitedServer::process_and_close_socket(socket_t sock) {
    SSL* ssl = SSL_new(ssl_context());
    bool served = false;
    // Non-blocking, so that no read or write waits past what it is given.
    const int flags = ::fcntl(sock, F_GETFL, 0);
    if (ssl && flags >= 0 && ::fcntl(sock, F_SETFL, flags | O_NONBLOCK) == 0 && SSL_set_fd(ssl, sock) == 1 &&
        readable(sock, read_timeout_sec_, read_timeout_usec_) && acceptTls(ssl, sock)) {
        // The request line and the header fields the library takes.
        LimitedStream stream(ssl, sock, maxFields_ + 1, milliseconds(read_timeout_sec_, read_timeout_usec_),
                             milliseconds(write_timeout_sec_, write_timeout_usec_));
        for (size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
            if (SSL_pending(ssl) == 0 && !readable(sock, keep_alive_timeout_sec_, 0)) break;
            stream.beginRequest();
            bool closed = false;
            served = process_request(stream, left == 1, closed, [ssl](httplib::Request& req) { req.ssl = ssl; });
            if (!served || closed || stream.refused()) break;
        }
        SSL_shutdown(ssl);
        if (stream.refused()) discardUnread(sock, read_timeout_sec_);
    }
    if (ssl) SSL_free(ssl);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

}  // namespace demo::backend
