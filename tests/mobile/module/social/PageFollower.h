#pragma once

// A login web view for tests that follows the demo backend's pages: every
// web view made while it lives is a fake whose loads it fetches with the
// HTTP client (redirects not followed). Each address is announced as a
// cancellable navigation and then as done; a 2xx page is reported loaded;
// a redirect's Location is followed the same way. press("allow") follows
// the link of that id on the page shown.

#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/web/FakeWebView.h"
#include "platform/web/WebView.h"

namespace social_demo_tests {

class PageFollower {
public:
    explicit PageFollower(platform::HttpClient& http)
        : http_(http), factory_([this](const platform::WebViewOptions& options) {
              auto view = std::make_shared<platform::FakeWebView>(options);
              std::weak_ptr<platform::FakeWebView> weak = view;
              view->onLoad = [this, weak](platform::FakeWebView&, const platform::FakeWebView::Load& load) {
                  follow(weak, load.url);
              };
              views.push_back(view);
              return view;
          }) {}

    // Follows the link with that id on the page shown; false without one.
    bool press(const std::string& id) {
        const std::string marker = "id=\"" + id + "\" href=\"";
        auto at = page.find(marker);
        if (at == std::string::npos || views.empty()) return false;
        at += marker.size();
        std::string href = page.substr(at, page.find('"', at) - at);
        for (size_t amp; (amp = href.find("&amp;")) != std::string::npos;) href.replace(amp, 5, "&");
        follow(views.back(), href);
        return true;
    }

    std::vector<std::shared_ptr<platform::FakeWebView>> views;
    std::string page;      // the last page loaded
    int pagesLoaded = 0;
    std::vector<std::string> visited;

private:
    void follow(std::weak_ptr<platform::FakeWebView> weak, const std::string& url) {
        auto view = weak.lock();
        if (!view || view->disposed()) return;
        visited.push_back(url);
        if (!view->emitLocationChanging(url) || view->disposed()) return;
        platform::HttpRequest request("GET", url);
        request.followRedirects = false;
        http_.send(request, [this, weak](const platform::HttpResponse& response) {
            auto view = weak.lock();
            if (!view || view->disposed()) return;
            if (response.status >= 300 && response.status < 400 && response.header("Location")) {
                follow(weak, *response.header("Location"));
            } else if (response.ok()) {
                page = response.body;
                ++pagesLoaded;
                view->emitComplete();
            } else {
                view->emitError(response.status, "the page did not load");
            }
        });
    }

    platform::HttpClient& http_;
    platform::ScopedWebViewFactory factory_;
};

}  // namespace social_demo_tests
