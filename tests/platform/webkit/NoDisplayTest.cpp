// Without a display: the platform's web view stays the empty desktop page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/web/DesktopWebView.h"
#include "platform/webkit/WebKitEngine.h"
#include "platform/webkit/WebKitViews.h"
#include "support/CapturedDiagnostics.h"

using namespace platform;

namespace {

// Takes a variable out of the environment while it lives (the engine's
// processes of later tests in this process need the display again).
class ScopedUnset {
public:
    explicit ScopedUnset(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
        unsetenv(name);
    }
    ~ScopedUnset() {
        if (value_) setenv(name_, value_->c_str(), 1);
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

}  // namespace

TEST(WebKitViewsWithoutDisplay, MakeTheDesktopPageAfterOneWarning) {
    ScopedUnset display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    test_support::CapturedDiagnostics log;
    if (WebKitEngine::available()) GTEST_SKIP() << "GTK was started on a display earlier in this process";
    installWebKitViews();
    auto first = WebView::create();
    auto second = WebView::create();
    WebView::setFactory(nullptr);
    EXPECT_NE(dynamic_cast<DesktopWebView*>(first.get()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopWebView*>(second.get()), nullptr);
    EXPECT_EQ(log.count(DiagnosticLevel::Warn), 1u) << log.all();
    EXPECT_TRUE(log.anyContains("web pages cannot be shown")) << log.all();
}
