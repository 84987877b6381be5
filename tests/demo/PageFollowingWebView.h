#pragma once

// A fake web view that follows the demo backend's payment pages as a
// customer does: each address it is asked to open (or that a page sends it
// to) is announced to its owner first, then fetched over loopback; a page is
// reported loaded, and on a page with the chosen button ("pay" or "cancel")
// the button's form is posted once, its redirect being the next address; a
// link with that id (a social site's "allow" or "deny") is followed once.
// Everything runs on the main loop; nothing but 127.0.0.1 is ever fetched.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"
#include "platform/net/HttpClient.h"
#include "platform/web/FakeWebView.h"

namespace demo_tests {

class PageFollowingWebView : public platform::FakeWebView {
public:
    PageFollowingWebView(const platform::WebViewOptions& options, const std::filesystem::path& authority,
                         std::string button = "pay")
        : FakeWebView(options), button_(std::move(button)) {
        http_.setCaFile(authority);
        onLoad = [this](platform::FakeWebView&, const Load& load) {
            const std::string url = load.url;
            platform::FrameLoop::main().post(life_.tracker(), [this, url] { open(url); });
        };
    }

    // Every address opened, in order (pages and redirects).
    std::vector<std::string> visited;
    // The button to press on the next page that has it ("" presses nothing).
    std::string button() const { return button_; }
    void setButton(std::string button) { button_ = std::move(button); }

private:
    static std::string originOf(const std::string& url) {
        auto scheme = url.find("://");
        return url.substr(0, url.find('/', scheme == std::string::npos ? 0 : scheme + 3));
    }
    static bool loopback(const std::string& url) { return url.rfind("https://127.0.0.1:", 0) == 0; }

    void open(const std::string& url) {
        if (!loopback(url)) return;
        visited.push_back(url);
        platform::HttpRequest request("GET", url);
        request.followRedirects = false;
        http_.send(std::move(request), [this, url, alive = life_.tracker()](const platform::HttpResponse& r) {
            if (!alive.expired()) shown(url, r);
        });
    }

    void shown(const std::string& url, const platform::HttpResponse& response) {
        if (!response.completed()) return emitError(2032, "Error #2032: Stream Error");
        if (auto next = response.header("Location"); next && response.status / 100 == 3) return go(url, *next);
        emitComplete();
        if (button_.empty()) return;
        // A link with the button's id (the emulated social sites' allow and deny) is followed.
        const std::string link = "id=\"" + button_ + "\" href=\"";
        if (const auto href = response.body.find(link); href != std::string::npos) {
            const auto start = href + link.size();
            std::string next = response.body.substr(start, response.body.find('"', start) - start);
            for (auto amp = next.find("&amp;"); amp != std::string::npos; amp = next.find("&amp;", amp + 1))
                next.replace(amp, 5, "&");
            button_.clear();  // pressed once
            return go(url, next);
        }
        const auto at = response.body.find("id=\"" + button_ + "\"");
        const std::string marker = "<form method=\"post\" action=\"";
        const auto form = at == std::string::npos ? std::string::npos : response.body.rfind(marker, at);
        if (form == std::string::npos) return;
        const auto start = form + marker.size();
        std::string action = response.body.substr(start, response.body.find('"', start) - start);
        for (auto amp = action.find("&amp;"); amp != std::string::npos; amp = action.find("&amp;", amp + 1))
            action.replace(amp, 5, "&");
        button_.clear();  // pressed once
        platform::HttpRequest post("POST", originOf(url) + action);
        post.setHeader("Content-Type", "application/x-www-form-urlencoded");
        post.body = "cardholder=Ida+Moss";
        post.followRedirects = false;
        http_.send(std::move(post), [this, url, alive = life_.tracker()](const platform::HttpResponse& r) {
            if (alive.expired()) return;
            if (auto next = r.header("Location"); next && r.status / 100 == 3) go(url, *next);
        });
    }

    void go(const std::string& from, const std::string& location) {
        const std::string next = location.rfind("https://", 0) == 0 ? location : originOf(from) + location;
        if (emitLocationChanging(next)) open(next);
    }

    std::string button_;
    platform::HttpClient http_;
    platform::Lifetime life_;
};

}  // namespace demo_tests
