/*
 * Runs an HTTP server for tests on an accept thread plus one thread per connection. The accept
 * loop hands each socket to serve(), which parses a request, records it, asks answer() for the
 * scripted response and sends it, then repeats on the same socket. One mutex guards the handlers,
 * the recorded requests and the lists of sockets and threads; the condition variable announces new
 * requests and the stop. stop() has to wake threads blocked in poll, in recv or on the condition
 * variable before it can join them.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "support/LoopbackSocket.h"

namespace test_support {

namespace {

// ASCII-style comparison for header names and tokens. The cast to unsigned char matters because
// std::tolower is undefined for negative char values.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return std::string(s);
}

// Decodes form-style text: "+" becomes a space and "%41" becomes 4 * 16 + 1 = 65, "A".
std::string percentDecode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%') {
            auto hex = [](char c) -> int {
                if (c >= '0' && c <= '9') return c - '0';
                if (c >= 'a' && c <= 'f') return c - 'a' + 10;
                if (c >= 'A' && c <= 'F') return c - 'A' + 10;
                return -1;
            };
            // A missing digit at the end of the text counts as -1, the same as a character that is
            // not hex.
            int hi = i + 1 < s.size() ? hex(s[i + 1]) : -1, lo = i + 2 < s.size() ? hex(s[i + 2]) : -1;
            // A malformed escape keeps its "%" and only that character is consumed, so "100%"
            // comes out unchanged.
            if (hi < 0 || lo < 0) {
                out += s[i];
                continue;
            }
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

const char* reasonFor(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 409: return "Conflict";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// send() may take only part of the data, so this loops until nothing is left. MSG_NOSIGNAL turns a
// peer that has gone away into an error return instead of a SIGPIPE that would end the test
// process.
bool sendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (auto& [k, v] : headers)
        if (iequals(k, name)) return v;
    return std::nullopt;
}

// Splits at "&" and "=" before decoding, so an encoded "%26" or "%3D" stays part of its name or
// value. With "a=1&b=x%20y", asking for "b" gives "x y". The first match wins; a name without "="
// gives an empty string, an absent one nullopt.
std::optional<std::string> RecordedRequest::queryValue(std::string_view name) const {
    std::string_view q = query;
    while (!q.empty()) {
        size_t amp = q.find('&');
        std::string_view part = q.substr(0, amp);
        size_t eq = part.find('=');
        if (percentDecode(part.substr(0, eq)) == name)
            return eq == std::string_view::npos ? std::string() : percentDecode(part.substr(eq + 1));
        if (amp == std::string_view::npos) break;
        q.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

ScriptedResponse ScriptedResponse::text(std::string body, int status, std::string contentType) {
    ScriptedResponse r;
    r.status = status;
    r.body = std::move(body);
    r.headers.emplace_back("Content-Type", std::move(contentType));
    return r;
}

ScriptedResponse ScriptedResponse::json(std::string body, int status) {
    return text(std::move(body), status, "application/json");
}

LoopbackHttpServer::LoopbackHttpServer() {
    listenFd_ = listenOnLoopback(port_, 64);
    if (listenFd_ < 0) throw std::runtime_error("LoopbackHttpServer: cannot listen on 127.0.0.1");
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) throw std::runtime_error("LoopbackHttpServer: no pipe");
    // Started last, because acceptLoop() uses both the listening socket and the pipe from its
    // first step.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

std::string LoopbackHttpServer::url(std::string_view pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(pathAndQuery);
}

void LoopbackHttpServer::on(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_[path] = std::move(handler);
}

void LoopbackHttpServer::on(const std::string& path, ScriptedResponse response) {
    // The response is captured by value, so every request to this path gets its own copy of the
    // same answer.
    on(path, [response](const RecordedRequest&) { return response; });
}

void LoopbackHttpServer::setFallback(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    fallback_ = std::move(handler);
}

std::vector<RecordedRequest> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

size_t LoopbackHttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

size_t LoopbackHttpServer::connectionCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

bool LoopbackHttpServer::waitForRequests(size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // A stop also ends the wait, so the count is checked again afterwards: true means the requests
    // arrived, not merely that waiting ended.
    return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                        [&] { return requests_.size() >= count || stopped_; }) &&
           requests_.size() >= count;
}

void LoopbackHttpServer::stop() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Makes a later call, such as the destructor's after an explicit stop(), return at once.
        if (stopped_) return;
        stopped_ = true;
        // Shutting down makes a blocked recv() return, while the descriptor itself stays open: the
        // thread in serve() closes it.
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    }
    cv_.notify_all();
    char c = 1;
    // One byte in the pipe wakes the accept thread, which polls without a timeout.
    [[maybe_unused]] ssize_t w = ::write(wakePipe_[1], &c, 1);
    // Joined before the connection threads are collected, since only the accept thread adds to
    // connThreads_; after this the list cannot grow.
    if (acceptThread_.joinable()) acceptThread_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        threads.swap(connThreads_);
    }
    // Joined without the mutex, because each serve() needs it to take its socket off openFds_
    // before it ends.
    for (auto& t : threads) t.join();
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

// Sleeps on the condition variable rather than the clock, so stop() cuts a scripted delay short. A
// negative time waits for the stop itself and therefore always returns false.
bool LoopbackHttpServer::waitUnlessStopped(int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (ms < 0) {
        cv_.wait(lock, [&] { return stopped_; });
        return false;
    }
    return !cv_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopped_; });
}

void LoopbackHttpServer::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        int n = ::poll(fds, 2, -1);
        if (n < 0 && errno == EINTR) continue;
        // The pipe is looked at before the listening socket, so a stop wins over a connection that
        // is waiting.
        if (n < 0 || (fds[1].revents & POLLIN)) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::lock_guard<std::mutex> lock(mutex_);
        // stop() may have run between accept4() and the lock. It has then already gone through
        // openFds_ and would never shut this socket down, so it is closed here.
        if (stopped_) {
            ::close(fd);
            return;
        }
        ++connections_;
        openFds_.push_back(fd);
        // Socket and thread are listed under the same lock that checked stopped_, so stop() sees
        // both or neither.
        connThreads_.emplace_back([this, fd] { serve(fd); });
    }
}

ScriptedResponse LoopbackHttpServer::answer(const RecordedRequest& request) {
    // The handler is copied out and called without the mutex, so it may itself call on() or
    // requests(), and replacing it meanwhile does not destroy the one running.
    Handler h;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = handlers_.find(request.path);
        if (it != handlers_.end())
            h = it->second;
        else
            h = fallback_;
    }
    if (!h) return ScriptedResponse::text("not found", 404);
    return h(request);
}

// Serves one connection until the client closes, asks for a close, or the script or a stop ends
// it. The buffer outlives each request because one recv() can bring the end of one request and the
// start of the next.
void LoopbackHttpServer::serve(int fd) {
    std::string buffer;
    char chunk[16384];
    auto readMore = [&]() -> bool {
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
        return true;
    };
    bool open = true;
    while (open) {
        size_t headerEnd;
        while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos)
            if (!readMore()) {
                open = false;
                break;
            }
        if (!open) break;

        RecordedRequest req;
        std::string_view head(buffer.data(), headerEnd);
        size_t lineEnd = head.find("\r\n");
        std::string_view requestLine = head.substr(0, lineEnd);
        size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
        // Without two separate spaces this is no request line; the connection ends and nothing is
        // recorded.
        if (sp1 == std::string_view::npos || sp2 == sp1) break;
        req.method = std::string(requestLine.substr(0, sp1));
        // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
        // "/a?b=1", split below into path "/a" and query "b=1".
        req.target = std::string(requestLine.substr(sp1 + 1, sp2 - sp1 - 1));
        size_t q = req.target.find('?');
        req.path = req.target.substr(0, q);
        req.query = q == std::string::npos ? "" : req.target.substr(q + 1);
        std::string_view rest = lineEnd == std::string_view::npos ? "" : head.substr(lineEnd + 2);
        while (!rest.empty()) {
            size_t e = rest.find("\r\n");
            std::string_view line = rest.substr(0, e);
            size_t colon = line.find(':');
            if (colon != std::string_view::npos)
                req.headers.emplace_back(std::string(line.substr(0, colon)), trim(line.substr(colon + 1)));
            if (e == std::string_view::npos) break;
            rest.remove_prefix(e + 2);
        }
        buffer.erase(0, headerEnd + 4);

        // Such a client may hold its body back until it sees this interim answer, so it goes out
        // before the body is read.
        if (auto expect = req.header("Expect"); expect && iequals(*expect, "100-continue"))
            sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
        size_t length = 0;
        if (auto cl = req.header("Content-Length")) length = std::stoul(*cl);
        while (buffer.size() < length)
            if (!readMore()) {
                open = false;
                break;
            }
        if (!open) break;
        req.body = buffer.substr(0, length);
        buffer.erase(0, length);

        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before the answer is made, so a client that has its answer can count on
            // finding its request here. waitForRequests() may return while the answer is still
            // pending.
            requests_.push_back(req);
        }
        cv_.notify_all();

        ScriptedResponse resp = answer(req);
        if (resp.delayMs > 0 && !waitUnlessStopped(resp.delayMs)) break;
        if (resp.mode == ScriptedResponse::Mode::NeverAnswer) {
            waitUnlessStopped(-1);
            break;
        }
        if (resp.mode == ScriptedResponse::Mode::CloseWithoutAnswer) break;

        std::string out = "HTTP/1.1 " + std::to_string(resp.status) + " " +
                          (resp.reason.empty() ? reasonFor(resp.status) : resp.reason) + "\r\n";
        bool hasLength = false;
        for (auto& [k, v] : resp.headers) {
            out += k + ": " + v + "\r\n";
            if (iequals(k, "Content-Length")) hasLength = true;
        }
        // These answers carry no body; bytes sent after their headers would be taken for the start
        // of the next answer on a kept-alive connection.
        const bool noBody = req.method == "HEAD" || resp.status == 204 || resp.status == 304;
        // A script that sets its own Content-Length keeps it, even one that does not match the
        // body.
        if (!hasLength && !noBody) out += "Content-Length: " + std::to_string(resp.body.size()) + "\r\n";
        auto conn = req.header("Connection");
        if (conn && iequals(*conn, "close")) {
            out += "Connection: close\r\n";
            open = false;
        }
        out += "\r\n";
        if (resp.mode == ScriptedResponse::Mode::StallAfterHeaders) {
            // The length announced is that of the full body unless the script set one: a 10-byte
            // body sends "Content-Length: 10" and 5 bytes, leaving the client waiting for the
            // rest.
            sendAll(fd, out + resp.body.substr(0, resp.body.size() / 2));
            waitUnlessStopped(-1);
            break;
        }
        if (!noBody) out += resp.body;
        if (!sendAll(fd, out)) break;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Taken off the list before closing, under the lock: the system may reuse the number, and
    // stop() must not shut down an unrelated descriptor.
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    ::close(fd);
}

}  // namespace test_support
