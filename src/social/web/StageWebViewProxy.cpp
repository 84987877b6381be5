/*
 * Wraps one native web view and turns its events into two signals: loadComplete, carrying true or
 * false, and locationChanged. The first load() makes the view with its four subscriptions, later
 * loads reuse them, and unload() releases them together. setShown() and enableDisplay() keep the
 * shown flag and the stage, which placeOnStage() applies whenever a view exists.
 */
#include "social/web/StageWebViewProxy.h"

#include "platform/web/WebView.h"

namespace social::web {

StageWebViewProxy::StageWebViewProxy() = default;

StageWebViewProxy::~StageWebViewProxy() { unload(); }

std::string StageWebViewProxy::location() const { return view_ ? view_->location() : std::string(); }

void StageWebViewProxy::load(const std::string& url) {
    if (!view_) {
        platform::WebViewOptions options;
        options.viewPort = {0, 0, 400, 400};
        options.useNative = true;
        // Sign-in pages ask for passwords: https only (a redirect to the
        // caller's address is still announced before it would be refused).
        options.httpsOnly = true;
        view_ = platform::WebView::create(options);
        complete_ = view_->subscribe("complete", [this](platform::Event&) { loadComplete.emit(true); });
        error_ = view_->subscribe(platform::ErrorEvent::ERROR, [this](platform::Event& e) {
            auto* err = dynamic_cast<platform::ErrorEvent*>(&e);
            if (err && err->text().find("NSURLErrorDomain error -999") != std::string::npos) return;
            loadComplete.emit(false);
        });
        changing_ = view_->subscribe(platform::LocationChangeEvent::LOCATION_CHANGING,
                                     [this](platform::Event& e) { forwardLocation(e, true); });
        change_ = view_->subscribe(platform::LocationChangeEvent::LOCATION_CHANGE,
                                   [this](platform::Event& e) { forwardLocation(e, false); });
        placeOnStage();
    }
    // Comes last, so the subscriptions above are in place before the first event of this load.
    view_->loadURL(url);
}

void StageWebViewProxy::forwardLocation(platform::Event& event, bool cancellable) {
    auto* change = dynamic_cast<platform::LocationChangeEvent*>(&event);
    if (!change) return;
    // Keep the view alive while listeners run: one may unload it.
    auto keep = view_;
    platform::Event* before = announcing_;
    // Outside a cancellable announcement this is null and preventLocationChange() does nothing.
    // The previous value is put back below, so a navigation announced from inside a listener does
    // not end the outer one's chance to be cancelled.
    announcing_ = cancellable ? &event : nullptr;
    std::string location = change->location();
    locationChanged.emit(location);
    announcing_ = before;
}

void StageWebViewProxy::preventLocationChange() {
    if (announcing_) announcing_->preventDefault();
}

void StageWebViewProxy::unload() {
    if (!view_) return;
    complete_.cancel();
    error_.cancel();
    changing_.cancel();
    change_.cancel();
    // view_ is empty before dispose() runs, so a call back into the proxy during disposal finds no
    // view and returns early.
    auto view = std::move(view_);
    view_.reset();
    view->dispose();
}

void StageWebViewProxy::setShown(bool shown) {
    shown_ = shown;
    placeOnStage();
}

void StageWebViewProxy::enableDisplay(platform::Stage* stage, const platform::Rectangle& viewPort) {
    stage_ = stage;
    if (view_) view_->setViewPort(viewPort);
    placeOnStage();
}

void StageWebViewProxy::placeOnStage() {
    if (!view_) return;
    view_->setStage(shown_ ? stage_ : nullptr);
}

}  // namespace social::web
