#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace test_support {

// One request as the server received it.
struct RecordedRequest {
    std::string method;
    std::string target;  // as sent: path and query
    std::string path;    // without the query
    std::string query;   // after "?", still encoded; "" when none
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // First header of that name (case-insensitive).
    std::optional<std::string> header(std::string_view name) const;
    // The decoded value of a query variable.
    std::optional<std::string> queryValue(std::string_view name) const;
};

// What the server answers.
struct ScriptedResponse {
    int status = 200;
    std::string reason;  // "" picks the usual one
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Behaviour for failure and time-out tests:
    enum class Mode {
        Answer,              // answer at once (after delayMs)
        NeverAnswer,         // read the request, then stay silent until the server stops
        StallAfterHeaders,   // send the headers and half the body, then stay silent
        CloseWithoutAnswer,  // read the request and close the connection
    };
    Mode mode = Mode::Answer;
    int delayMs = 0;  // real time before answering

    static ScriptedResponse text(std::string body, int status = 200,
                                 std::string contentType = "text/plain; charset=utf-8");
    static ScriptedResponse json(std::string body, int status = 200);
    static ScriptedResponse never() {
        ScriptedResponse r;
        r.mode = Mode::NeverAnswer;
        return r;
    }
};

// A small HTTP/1.1 server on 127.0.0.1 (port chosen by the system) for
// tests of network code. It runs on threads of its own, one per connection,
// keeps connections alive, answers each path with a registered handler
// (anything else gets 404) and records every request it got.
//
//   LoopbackHttpServer server;
//   server.on("/ping", ScriptedResponse::text("pong"));
//   server.on("/echo", [](const RecordedRequest& r) { return ScriptedResponse::text(r.body); });
//   ... client.get(server.url("/ping")) ...
//   server.waitForRequests(1);
//   EXPECT_EQ(server.requests()[0].method, "GET");
class LoopbackHttpServer {
public:
    using Handler = std::function<ScriptedResponse(const RecordedRequest&)>;

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `pathAndQuery`.
    std::string url(std::string_view pathAndQuery = "/") const;

    // Handlers are matched on the path without its query; they run on a
    // server thread. Registering a path again replaces its handler.
    void on(const std::string& path, Handler handler);
    void on(const std::string& path, ScriptedResponse response);
    // For paths without a handler (404 by default).
    void setFallback(Handler handler);

    std::vector<RecordedRequest> requests() const;
    size_t requestCount() const;
    // Blocks (real time) until `count` requests have arrived in all, or the
    // time is up; true when they did.
    bool waitForRequests(size_t count, int timeoutMs = 5000) const;
    // Connections accepted so far (keep-alive reuses one for many requests).
    size_t connectionCount() const;

    // Ends every connection (silent ones too) and the server; idempotent.
    void stop();

private:
    void acceptLoop();
    void serve(int fd);
    bool waitUnlessStopped(int ms);  // false when stopped during the wait
    ScriptedResponse answer(const RecordedRequest& request);

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    uint16_t port_ = 0;
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    bool stopped_ = false;
    std::map<std::string, Handler> handlers_;
    Handler fallback_;
    std::vector<RecordedRequest> requests_;
    std::vector<std::thread> connThreads_;
    std::vector<int> openFds_;
    size_t connections_ = 0;
};

}  // namespace test_support
