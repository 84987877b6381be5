#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Signal.h"

namespace platform {

class FrameLoop;

using HttpFields = std::vector<std::pair<std::string, std::string>>;

// One HTTP request. `query` variables are appended to the URL, encoded;
// `body` is sent as it is (bytes), with the method given.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpFields headers;
    HttpFields query;
    std::string body;
    // Ends the transfer when nothing arrives (or leaves) for this long, in
    // milliseconds of Clock::current(); 0 waits for ever.
    double idleTimeoutMs = 0;
    // Redirects are followed within the scheme's safety: an https request
    // never goes on over plain http (that ends with a security error).
    bool followRedirects = true;
    // The most body bytes taken, counted after automatic decompression; a
    // longer answer ends with a network error saying so.
    static constexpr uint64_t kDefaultMaxBodyBytes = 64ull * 1024 * 1024;
    uint64_t maxBodyBytes = kDefaultMaxBodyBytes;

    HttpRequest() = default;
    HttpRequest(std::string method, std::string url) : method(std::move(method)), url(std::move(url)) {}

    // Sets (replacing, case-insensitively) or reads a header.
    void setHeader(std::string_view name, std::string_view value);
    std::optional<std::string> header(std::string_view name) const;
    // The body as JSON text, with Content-Type "application/json".
    void setJsonBody(std::string jsonText);
    // The fields as an "application/x-www-form-urlencoded" body.
    void setFormBody(const HttpFields& fields);
    // `url` with the query variables appended ("?" or "&").
    std::string fullUrl() const;
};

enum class HttpError {
    None,
    Network,         // connection refused or lost, DNS failure, bad answer
    Security,        // TLS failure, certificate not trusted
    Timeout,         // the idle time-out passed
    InvalidRequest,  // malformed URL, a scheme other than http/https
};

const char* httpErrorName(HttpError error);

struct HttpResponse {
    int status = 0;  // 0 when no answer came
    HttpFields headers;  // of the final answer, in order
    std::string body;    // bytes, whatever the status
    HttpError error = HttpError::None;
    std::string errorText;  // a short description, never the URL
    std::string url;        // the address after redirects, query redacted

    // The exchange completed (any status); see `status` for the server's verdict.
    bool completed() const { return error == HttpError::None; }
    // Completed with a 2xx status.
    bool ok() const { return completed() && status >= 200 && status < 300; }
    std::optional<std::string> header(std::string_view name) const;
};

// Callbacks of one transfer, all called on the frame-loop thread from the
// client's poller, never from inside send(). `onStatus` comes once, when the
// first body bytes (or the end) of an answer arrive, before `onComplete`;
// progress may come any number of times; `onComplete` comes exactly once
// unless the transfer was cancelled, after which nothing comes at all.
struct HttpHandlers {
    std::function<void(int status, const HttpFields& headers)> onStatus;
    std::function<void(uint64_t loaded, uint64_t total)> onProgress;  // total 0 when unknown
    std::function<void(uint64_t sent, uint64_t total)> onUploadProgress;
    std::function<void(const HttpResponse&)> onComplete;
};

using HttpTransferId = uint64_t;

// An HTTP client over libcurl's multi interface. Transfers run without
// blocking the frame loop: the client polls its sockets from a frame-loop
// poller at every turn, and all callbacks run there. TLS peers are always
// verified. Only http and https are spoken, redirects included.
class HttpClient {
public:
    explicit HttpClient(FrameLoop& loop);
    HttpClient();  // on FrameLoop::main()
    ~HttpClient();  // cancels what is still running, silently
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The application's client on the main loop.
    static HttpClient& shared();
    // The loop the callbacks run on.
    FrameLoop& loop() const { return loop_; }

    HttpTransferId send(HttpRequest request, HttpHandlers handlers);
    HttpTransferId send(HttpRequest request, std::function<void(const HttpResponse&)> onComplete) {
        HttpHandlers h;
        h.onComplete = std::move(onComplete);
        return send(std::move(request), std::move(h));
    }
    // Stops a transfer: no callback of it runs afterwards. False when it had
    // already ended (or never existed).
    bool cancel(HttpTransferId id);
    void cancelAll();
    bool isActive(HttpTransferId id) const;
    size_t activeCount() const;

    // Moves the transfers on and delivers what happened (the poller calls it).
    void poll();
    // Waits up to `ms` real milliseconds for network activity, then polls.
    // For tests and command-line tools; the frame loop never needs it.
    void waitAndPoll(int ms);

    // Trust these certificates (a PEM file) instead of the system's; for
    // tests against a local TLS server. Verification itself stays on.
    void setCaFile(std::filesystem::path caFile) { caFile_ = std::move(caFile); }
    // The file set with setCaFile ("" for the system's certificates).
    const std::filesystem::path& caFile() const { return caFile_; }

private:
    struct Transfer;
    void finish(Transfer& t, int curlCode);
    void deliver();

    FrameLoop& loop_;
    void* multi_ = nullptr;
    std::map<HttpTransferId, std::unique_ptr<Transfer>> transfers_;
    std::vector<HttpTransferId> finished_;  // ended, awaiting delivery
    HttpTransferId nextId_ = 1;
    bool polling_ = false;
    bool wakesLoop_ = false;  // the shared client: the main loop sleeps on its transfers
    std::filesystem::path caFile_;
    ScopedConnection poller_;
};

// Percent-encoding of URL components: everything but A-Z a-z 0-9 - _ . ~.
std::string urlEncode(std::string_view text);
// "name=value&..." with both sides percent-encoded.
std::string encodeFields(const HttpFields& fields);
// An address fit for logs: the query and fragment replaced by "?..." and any
// user name and password dropped.
std::string redactUrl(std::string_view url);

}  // namespace platform
