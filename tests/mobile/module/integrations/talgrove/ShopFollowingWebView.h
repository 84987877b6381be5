#pragma once

// A fake web view that opens the demo backend's web-shop pages as a
// browser does: each address it is asked to open (with the headers its
// owner gives) is fetched over loopback with the shop's cookies, a redirect
// is announced and followed, a page is reported loaded (4xx pages too, as a
// browser shows them). An address off loopback (the shop's call back to the
// application) is only announced. Everything runs on the main loop; nothing
// but 127.0.0.1 is ever fetched.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"
#include "platform/net/HttpClient.h"
#include "platform/web/FakeWebView.h"

namespace talgrove_test {

class ShopFollowingWebView : public platform::FakeWebView {
public:
    struct Visit {
        std::string url;
        int status = 0;
        std::string body;
    };

    ShopFollowingWebView(const platform::WebViewOptions& options, const std::filesystem::path& authority)
        : FakeWebView(options) {
        http_.setCaFile(authority);
        onLoad = [this](platform::FakeWebView&, const Load& load) {
            platform::FrameLoop::main().post(life_.tracker(), [this, load] {
                if (emitLocationChanging(load.url)) open("GET", load.url, load.headers);
            });
        };
    }

    // Every page fetched, in order, with its status and body.
    std::vector<Visit> visits;
    // Posts the form of the last page whose action holds `path` (the
    // customer's press of its button).
    void submit(const std::string& path, const std::string& body) {
        const std::string url = origin_ + path;
        if (emitLocationChanging(url)) open("POST", url, {}, body);
    }

private:
    static std::string originOf(const std::string& url) {
        auto scheme = url.find("://");
        return url.substr(0, url.find('/', scheme == std::string::npos ? 0 : scheme + 3));
    }
    static bool loopback(const std::string& url) { return url.rfind("https://127.0.0.1:", 0) == 0; }

    void open(const std::string& method, const std::string& url, const std::vector<platform::URLRequestHeader>& headers,
              const std::string& body = "") {
        if (!loopback(url)) return;
        origin_ = originOf(url);
        platform::HttpRequest request(method, url);
        request.followRedirects = false;
        for (const auto& h : headers) request.setHeader(h.name, h.value);
        std::string cookies;
        for (const auto& [name, value] : cookies_) cookies += (cookies.empty() ? "" : "; ") + name + "=" + value;
        if (!cookies.empty()) request.setHeader("Cookie", cookies);
        if (method == "POST") {
            request.setHeader("Content-Type", "application/x-www-form-urlencoded");
            request.body = body;
        }
        http_.send(std::move(request), [this, url, alive = life_.tracker()](const platform::HttpResponse& r) {
            if (!alive.expired()) shown(url, r);
        });
    }

    void shown(const std::string& url, const platform::HttpResponse& response) {
        if (!response.completed()) return emitError(2032, "Error #2032: Stream Error");
        for (const auto& [name, value] : response.headers) {
            if (name != "Set-Cookie" && name != "set-cookie") continue;
            const auto eq = value.find('=');
            const auto end = value.find(';');
            if (eq != std::string::npos) cookies_[value.substr(0, eq)] = value.substr(eq + 1, end - eq - 1);
        }
        visits.push_back({url, response.status, response.body});
        if (auto next = response.header("Location"); next && response.status / 100 == 3) {
            const std::string to = next->rfind("https://", 0) == 0 ? *next : originOf(url) + *next;
            if (emitLocationChanging(to)) open("GET", to, {});
            return;
        }
        emitComplete();
    }

    std::map<std::string, std::string> cookies_;
    std::string origin_;
    platform::HttpClient http_;
    platform::Lifetime life_;
};

}  // namespace talgrove_test
