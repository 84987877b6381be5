#pragma once

#include <memory>

#include "platform/web/WebView.h"

namespace platform {

class FrameLoop;
class Shape;

// The desktop's web view: there is no browser engine in this build, so every
// page shows as an empty white page. A load is announced like a real one
// ("locationChanging", "locationChange", "complete") on the next turn of the
// frame loop; an empty address fails with "error", and so does any but an
// https one in a view made https-only (after its announcement).
class DesktopWebView : public WebView {
public:
    explicit DesktopWebView(const WebViewOptions& options = {}, FrameLoop* loop = nullptr);
    ~DesktopWebView() override;

    void loadURL(const std::string& url, const std::vector<URLRequestHeader>& headers = {}) override;
    void reload() override;
    void drawViewPortToBitmapData(BitmapData& bitmap) const override;

    static constexpr uint32_t kPageColor = 0xFFFFFF;

private:
    void updatePresentation() override;
    void onDispose() override;

    FrameLoop& loop_;
    std::shared_ptr<Shape> page_;
    Stage* shownOn_ = nullptr;
};

}  // namespace platform
