#pragma once

#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Geometry.h"
#include "social/web/IWebView.h"

namespace platform {
class Stage;
class WebView;
class Event;
}  // namespace platform

namespace social::web {

// The login web view over the platform's native web view. load() makes a
// fresh native view when there is none (400 by 400 at the origin, off the
// stage until shown); unload() disposes it, so every login starts on a
// fresh page. A navigation is forwarded through locationChanged while it is
// announced (preventLocationChange() then cancels it) and again after it
// took place. The iOS view's report of a load it cancelled itself
// ("NSURLErrorDomain error -999") is not a failure.
class StageWebViewProxy : public IWebView {
public:
    StageWebViewProxy();
    ~StageWebViewProxy() override;

    std::string location() const override;
    void load(const std::string& url) override;
    void unload() override;
    void preventLocationChange() override;

    bool shown() const { return shown_; }
    void setShown(bool shown);
    // Places the current native view on `stage` in `viewPort` (after a load made it).
    void enableDisplay(platform::Stage* stage, const platform::Rectangle& viewPort);

    // The native view now (none between logins); tests and pictures.
    const std::shared_ptr<platform::WebView>& nativeView() const { return view_; }

private:
    void forwardLocation(platform::Event& event, bool cancellable);
    void placeOnStage();

    std::shared_ptr<platform::WebView> view_;
    platform::Stage* stage_ = nullptr;
    bool shown_ = false;
    platform::Event* announcing_ = nullptr;
    platform::Subscription complete_, error_, changing_, change_;
};

}  // namespace social::web
