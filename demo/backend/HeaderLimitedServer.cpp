#include "demo/backend/HeaderLimitedServer.h"

#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cerrno>
#include <chrono>
#include <string>

namespace demo::backend {

namespace {

// True when `fd` has something to read within `seconds`.
bool readable(int fd, time_t seconds, time_t microseconds) {
    pollfd p{fd, POLLIN, 0};
    const int ms = static_cast<int>(seconds * 1000 + microseconds / 1000);
    int rc;
    while ((rc = ::poll(&p, 1, ms)) < 0 && errno == EINTR) {
    }
    return rc > 0;
}

// After a refusal the peer may still be sending the rest: closing with it
// unread would reset the connection and could lose the answer on its way.
// What comes is dropped as it comes (never held), for a bounded time.
void discardUnread(int fd, time_t seconds) {
    ::shutdown(fd, SHUT_WR);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char scratch[16384];
    while (std::chrono::steady_clock::now() < until && readable(fd, 1, 0))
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

// The connection as the library reads it, counting the lines of each
// request's header block as they are taken (the library takes them a byte
// at a time): past the limit it answers 431 itself and ends the stream.
class LimitedStream : public httplib::Stream {
public:
    LimitedStream(SSL* ssl, int fd, std::size_t maxLines, time_t readSeconds, time_t readMicroseconds)
        : ssl_(ssl), fd_(fd), maxLines_(maxLines), readSeconds_(readSeconds), readMicroseconds_(readMicroseconds) {}

    // A new request starts: its request line and header block follow.
    void beginRequest() {
        inHead_ = true;
        lines_ = 0;
        lineLength_ = 0;
    }
    bool refused() const { return refused_; }

    bool is_readable() const override {
        return !refused_ && (begin_ < end_ || SSL_pending(ssl_) > 0 || readable(fd_, readSeconds_, readMicroseconds_));
    }
    bool is_writable() const override { return !refused_; }

    ssize_t read(char* ptr, size_t size) override {
        if (refused_) return -1;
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
        const int n = SSL_write(ssl_, ptr, static_cast<int>(size));
        return n > 0 ? n : -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(fd_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(fd_, false, ip, port); }
    socket_t socket() const override { return fd_; }

private:
    bool fill() {
        if (SSL_pending(ssl_) == 0 && !readable(fd_, readSeconds_, readMicroseconds_)) return false;
        const int n = SSL_read(ssl_, buffer_, sizeof buffer_);
        if (n <= 0) return false;
        begin_ = 0;
        end_ = static_cast<size_t>(n);
        return true;
    }

    // One byte of the head; false once it holds more lines than allowed.
    bool take(char c) {
        if (c == '\r') return true;
        if (c != '\n') {
            ++lineLength_;
            return true;
        }
        if (lineLength_ == 0 && lines_ > 0) {
            inHead_ = false;  // the blank line: the body is the library's
            return true;
        }
        lineLength_ = 0;
        return ++lines_ <= maxLines_;
    }

    void refuse() {
        static const std::string answer =
            "HTTP/1.1 431 Request Header Fields Too Large\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
        SSL_write(ssl_, answer.data(), static_cast<int>(answer.size()));
        refused_ = true;
    }

    SSL* ssl_;
    int fd_;
    std::size_t maxLines_;
    time_t readSeconds_, readMicroseconds_;
    char buffer_[4096];
    size_t begin_ = 0, end_ = 0;
    bool inHead_ = false;
    std::size_t lines_ = 0, lineLength_ = 0;
    bool refused_ = false;
};

}  // namespace

bool HeaderLimitedServer::process_and_close_socket(socket_t sock) {
    SSL* ssl = SSL_new(ssl_context());
    bool served = false;
    if (ssl && SSL_set_fd(ssl, sock) == 1 && readable(sock, read_timeout_sec_, read_timeout_usec_) &&
        SSL_accept(ssl) == 1) {
        // The request line and the header fields the library takes.
        LimitedStream stream(ssl, sock, maxFields_ + 1, read_timeout_sec_, read_timeout_usec_);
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
