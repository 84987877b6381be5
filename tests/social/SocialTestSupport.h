#pragma once

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/FrameLoop.h"
#include "platform/net/HttpClient.h"
#include "social/web/IWebView.h"
#include "support/TurnUntil.h"

namespace social_tests {

// Turns the main loop until `done` holds (social requests load through the
// application's shared HTTP client).
inline bool turnUntil(const std::function<bool()>& done) {
    return test_support::turnUntil(platform::FrameLoop::main(), platform::HttpClient::shared(), done);
}

// A login web view the test drives: it records loads and unloads, and the
// test reports load results and navigations. announce() returns whether the
// navigation went ahead (nobody called preventLocationChange).
class ScriptedLoginView : public social::web::IWebView {
public:
    std::string location() const override { return location_; }
    void load(const std::string& url) override {
        loads.push_back(url);
        open = true;
    }
    void unload() override {
        ++unloads;
        open = false;
    }
    void preventLocationChange() override {
        if (announcing_) prevented_ = true;
    }

    bool announce(const std::string& url) {
        announcing_ = true;
        prevented_ = false;
        locationChanged.emit(url);
        announcing_ = false;
        if (prevented_) return false;
        location_ = url;
        locationChanged.emit(url);
        return true;
    }
    void loaded(bool ok = true) { loadComplete.emit(ok); }

    std::vector<std::string> loads;
    int unloads = 0;
    bool open = false;

private:
    std::string location_;
    bool announcing_ = false;
    bool prevented_ = false;
};

// The "state" value of a portal address the login loaded.
inline std::string stateOf(const std::string& portal) {
    auto at = portal.find("&state=");
    if (at == std::string::npos) return {};
    auto end = portal.find('&', at + 7);
    return portal.substr(at + 7, end == std::string::npos ? std::string::npos : end - at - 7);
}

// Pins the time zone for the object's life.
class PinnedZone {
public:
    explicit PinnedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~PinnedZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    PinnedZone(const PinnedZone&) = delete;
    PinnedZone& operator=(const PinnedZone&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace social_tests
