#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "platform/core/Activity.h"
#include "platform/core/Clock.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/FrameLoop.h"

namespace platform {

namespace {

constexpr const char* kHttpClientTag = "HttpClient";

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool hasScheme(std::string_view url, std::string_view scheme) {
    return url.size() >= scheme.size() && iequals(url.substr(0, scheme.size()), scheme);
}

bool isHttps(std::string_view url) { return hasScheme(url, "https://"); }

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpError classify(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_BAD_FUNCTION_ARGUMENT:
            return HttpError::InvalidRequest;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
            return HttpError::Security;
        default:
            return HttpError::Network;
    }
}

// Runs one callback of a transfer. One that throws is logged and dropped, so
// the other transfers' callbacks still come.
template <class F, class... A>
void callSafely(const F& fn, A&&... args) {
    if (!fn) return;
    try {
        fn(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        error(kHttpClientTag, std::string("A transfer callback threw: ") + e.what());
    } catch (...) {
        error(kHttpClientTag, "A transfer callback threw");
    }
}

}  // namespace

// ---- request and response helpers ------------------------------------------

void HttpRequest::setHeader(std::string_view name, std::string_view value) {
    for (auto& [k, v] : headers) {
        if (iequals(k, name)) {
            v = value;
            return;
        }
    }
    headers.emplace_back(std::string(name), std::string(value));
}

std::optional<std::string> HttpRequest::header(std::string_view name) const {
    for (auto& [k, v] : headers)
        if (iequals(k, name)) return v;
    return std::nullopt;
}

void HttpRequest::setJsonBody(std::string jsonText) {
    body = std::move(jsonText);
    setHeader("Content-Type", "application/json");
}

void HttpRequest::setFormBody(const HttpFields& fields) {
    body = encodeFields(fields);
    setHeader("Content-Type", "application/x-www-form-urlencoded");
}

std::string HttpRequest::fullUrl() const {
    if (query.empty()) return url;
    size_t hash = url.find('#');
    std::string base = url.substr(0, hash);
    std::string fragment = hash == std::string::npos ? "" : url.substr(hash);
    char joint = base.find('?') == std::string::npos ? '?' : (base.back() == '?' || base.back() == '&' ? '\0' : '&');
    if (joint) base += joint;
    return base + encodeFields(query) + fragment;
}

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    for (auto& [k, v] : headers)
        if (iequals(k, name)) return v;
    return std::nullopt;
}

const char* httpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "none";
        case HttpError::Network: return "network error";
        case HttpError::Security: return "security error";
        case HttpError::Timeout: return "idle time-out";
        case HttpError::InvalidRequest: return "invalid request";
    }
    return "unknown";
}

std::string urlEncode(std::string_view text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string encodeFields(const HttpFields& fields) {
    std::string out;
    for (auto& [k, v] : fields) {
        if (!out.empty()) out += '&';
        out += urlEncode(k) + "=" + urlEncode(v);
    }
    return out;
}

std::string redactUrl(std::string_view url) {
    size_t cut = url.find_first_of("?#");
    std::string_view head = url.substr(0, cut);
    std::string out;
    size_t scheme = head.find("://");
    if (scheme != std::string_view::npos) {
        size_t authStart = scheme + 3;
        size_t authEnd = head.find('/', authStart);
        std::string_view authority = head.substr(authStart, authEnd == std::string_view::npos ? head.npos
                                                                                               : authEnd - authStart);
        size_t at = authority.rfind('@');
        out = std::string(head.substr(0, authStart));
        out += at == std::string_view::npos ? authority : authority.substr(at + 1);
        if (authEnd != std::string_view::npos) out += head.substr(authEnd);
    } else {
        out = std::string(head);
    }
    if (cut != std::string_view::npos) out += "?...";
    return out;
}

// ---- transfers -------------------------------------------------------------

struct HttpClient::Transfer {
    HttpTransferId id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpRequest request;
    std::string effectiveUrl;
    HttpHandlers handlers;
    HttpResponse response;
    double lastActivity = 0;
    curl_off_t lastDl = 0, lastUl = 0;
    curl_off_t dlNow = 0, dlTotal = 0, ulNow = 0, ulTotal = 0;
    bool progressPending = false, uploadPending = false;
    bool statusPending = false, statusDelivered = false;
    bool done = false;
    bool tooLarge = false;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }

    void touch() { lastActivity = Clock::current().now(); }

    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        if (t->response.body.size() + size * count > t->request.maxBodyBytes) {
            t->tooLarge = true;
            return 0;  // libcurl ends the transfer with a write error
        }
        t->response.body.append(data, size * count);
        t->touch();
        if (!t->statusDelivered) t->statusPending = true;
        return size * count;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::string_view line(data, size * count);
        t->touch();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (line.substr(0, 5) == "HTTP/") {
            t->response.headers.clear();  // a new answer (after a redirect or 100 Continue)
        } else if (!line.empty()) {
            size_t colon = line.find(':');
            if (colon != std::string_view::npos) {
                std::string_view value = line.substr(colon + 1);
                while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
                t->response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
            }
        }
        return size * count;
    }

    static int onProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
        auto* t = static_cast<Transfer*>(self);
        if (dlNow != t->lastDl) {
            t->lastDl = dlNow;
            t->dlNow = dlNow;
            t->dlTotal = dlTotal;
            t->progressPending = true;
            t->touch();
        }
        if (ulNow != t->lastUl) {
            t->lastUl = ulNow;
            t->ulNow = ulNow;
            t->ulTotal = ulTotal;
            t->uploadPending = true;
            t->touch();
        }
        return 0;
    }
};

HttpClient::HttpClient() : HttpClient(FrameLoop::main()) {}

HttpClient::HttpClient(FrameLoop& loop) : loop_(loop) {
    globalInit();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl could not make a multi handle");
    poller_ = loop.addPoller([this] { poll(); });
}

HttpClient::~HttpClient() {
    if (wakesLoop_) loop_.setIdleWaiter({}, {});
    poller_.disconnect();
    for (auto& [id, t] : transfers_)
        if (!t->done) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::shared() {
    static HttpClient& client = [] () -> HttpClient& {
        static HttpClient made(FrameLoop::main());
        // The application's loop sleeps on the transfers' sockets too, so an
        // answer is read as it arrives rather than at the loop's next tick.
        CURLM* multi = static_cast<CURLM*>(made.multi_);
        made.wakesLoop_ = true;
        FrameLoop::main().setIdleWaiter(
            [multi](double ms) { curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::ceil(ms)), nullptr); },
            [multi] { curl_multi_wakeup(multi); });
        return made;
    }();
    return client;
}

HttpTransferId HttpClient::send(HttpRequest request, HttpHandlers handlers) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->handlers = std::move(handlers);
    t->request = std::move(request);
    t->touch();
    const HttpRequest& r = t->request;
    const HttpTransferId id = t->id;

    auto refuse = [&](const std::string& why) {
        t->done = true;
        t->response.error = HttpError::InvalidRequest;
        t->response.errorText = why;
        t->response.url = redactUrl(r.url);
        finished_.push_back(id);
        transfers_[id] = std::move(t);
        return id;
    };
    if (r.url.empty()) return refuse("no URL");
    if (r.method.empty() || hasLineBreak(r.method) || r.method.find(' ') != std::string::npos)
        return refuse("invalid method");
    for (auto& [k, v] : r.headers)
        if (k.empty() || hasLineBreak(k) || hasLineBreak(v) || k.find(':') != std::string::npos)
            return refuse("invalid header");

    t->easy = curl_easy_init();
    if (!t->easy) return refuse("libcurl could not make a handle");
    CURL* e = t->easy;
    t->effectiveUrl = r.fullUrl();
    curl_easy_setopt(e, CURLOPT_URL, t->effectiveUrl.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // No downgrade: an https request follows https redirects only.
    const bool secure = isHttps(t->effectiveUrl);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    if (r.maxBodyBytes < static_cast<uint64_t>(INT64_MAX))
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str());

    if (r.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (r.method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        // Methods that carry a body send one even when it is empty
        // (Content-Length: 0); others only when there is one.
        if (r.method == "POST" || r.method == "PUT" || r.method == "PATCH" || !r.body.empty()) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
            // Larger bodies (photo uploads) go out in bigger chunks per poll.
            if (r.body.size() > 65536) curl_easy_setopt(e, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024);
        }
    }

    for (auto& [k, v] : r.headers) {
        std::string line = v.empty() ? k + ";" : k + ": " + v;
        t->headerList = curl_slist_append(t->headerList, line.c_str());
    }
    t->headerList = curl_slist_append(t->headerList, "Expect:");  // no 100-continue round trip
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) return refuse("libcurl refused the transfer");
    transfers_[id] = std::move(t);
    return id;
}

bool HttpClient::cancel(HttpTransferId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return false;
    if (!it->second->done) curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    transfers_.erase(it);
    std::erase(finished_, id);
    return true;
}

void HttpClient::cancelAll() {
    std::vector<HttpTransferId> ids;
    for (auto& [id, t] : transfers_) ids.push_back(id);
    for (auto id : ids) cancel(id);
}

bool HttpClient::isActive(HttpTransferId id) const { return transfers_.count(id) != 0; }

size_t HttpClient::activeCount() const { return transfers_.size(); }

namespace {
// Whether the transfer stopped at a redirect from https to plain http.
bool isDowngradeOf(CURL* easy, std::string_view from) {
    char* next = nullptr;
    curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &next);
    if (!next) curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &next);
    return next && isHttps(from) && hasScheme(next, "http://");
}
}  // namespace

void HttpClient::finish(Transfer& t, int code) {
    noteActivity();
    t.done = true;
    HttpResponse& resp = t.response;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    resp.status = static_cast<int>(status);
    char* effective = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective);
    resp.url = redactUrl(effective ? effective : t.request.url);
    if (code < 0) {
        resp.error = HttpError::Timeout;
        resp.errorText = "Idle time-out of " + std::to_string(static_cast<long>(t.request.idleTimeoutMs)) + " ms";
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        resp.error = HttpError::Network;
        resp.errorText = "Response body larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
        resp.body.clear();
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL && isDowngradeOf(t.easy, t.effectiveUrl)) {
        resp.error = HttpError::Security;
        resp.errorText = "Redirect from https to http refused";
    } else {
        resp.error = classify(static_cast<CURLcode>(code));
        if (resp.error != HttpError::None) resp.errorText = curl_easy_strerror(static_cast<CURLcode>(code));
    }
    if (resp.error != HttpError::None)
        diagnostic(DiagnosticLevel::Debug, kHttpClientTag,
                   t.request.method + " " + redactUrl(t.request.url) + " failed: " + resp.errorText);
    finished_.push_back(t.id);
}

void HttpClient::poll() {
    if (polling_) return;
    polling_ = true;
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    if (!transfers_.empty()) curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        int code = msg->data.result;
        curl_multi_remove_handle(multi, msg->easy_handle);
        if (t) finish(*t, code);
    }
    const double now = Clock::current().now();
    for (auto& [id, t] : transfers_) {
        if (t->done || t->request.idleTimeoutMs <= 0) continue;
        if (now - t->lastActivity >= t->request.idleTimeoutMs) {
            curl_multi_remove_handle(multi, t->easy);
            finish(*t, -1);
        }
    }
    deliver();
    polling_ = false;
}

void HttpClient::deliver() {
    // Progress and status of running transfers first, in the order they began.
    std::vector<HttpTransferId> ids;
    for (auto& [id, t] : transfers_)
        if (t->progressPending || t->uploadPending || t->statusPending) ids.push_back(id);
    for (auto id : ids) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        Transfer* t = it->second.get();
        if (t->uploadPending) {
            t->uploadPending = false;
            callSafely(t->handlers.onUploadProgress, static_cast<uint64_t>(t->ulNow), static_cast<uint64_t>(t->ulTotal));
            if (!isActive(id)) continue;
        }
        if (t->statusPending && !t->statusDelivered) {
            t->statusPending = false;
            t->statusDelivered = true;
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            callSafely(t->handlers.onStatus, static_cast<int>(status), t->response.headers);
            if (!isActive(id)) continue;
        }
        if (t->progressPending) {
            t->progressPending = false;
            callSafely(t->handlers.onProgress, static_cast<uint64_t>(t->dlNow), static_cast<uint64_t>(t->dlTotal));
        }
    }
    // Then completions.
    std::vector<HttpTransferId> done;
    done.swap(finished_);
    for (auto id : done) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        if (Transfer* t = it->second.get(); !t->statusDelivered && t->response.status != 0) {
            t->statusDelivered = true;
            if (t->handlers.onStatus) {
                callSafely(t->handlers.onStatus, t->response.status, t->response.headers);
                it = transfers_.find(id);  // the callback may have cancelled it
                if (it == transfers_.end()) continue;
            }
        }
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers_.erase(it);
        callSafely(t->handlers.onComplete, t->response);
    }
}

void HttpClient::waitAndPoll(int ms) {
    if (finished_.empty() && !transfers_.empty())
        curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, nullptr);
    poll();
}

}  // namespace platform
