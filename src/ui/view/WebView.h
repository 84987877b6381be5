#pragma once

#include <memory>

#include "platform/display/Geometry.h"
#include "platform/web/WebView.h"
#include "ui/view/NativeView.h"

namespace platform {
class Stage;
}

namespace ui::view {

// A native view over the runtime's stage web view (layouts name it
// "WebView"): the web view is made with the view, attached to the stage when
// the overlay is created or shown and detached when it is hidden. Callers load
// pages and listen for its events through view().
class WebView : public NativeView {
public:
    static constexpr const char* COMPONENT_NAME = "WebView";

    WebView(layout::LayoutPtr layoutParams = nullptr, style::StylePtr style = nullptr);
    ~WebView() override;

    const platform::WebViewPtr& view() const { return webView_; }
    const platform::Rectangle& viewPort() const { return viewPort_; }

protected:
    platform::BitmapDataPtr getSnapshot() override;
    void updateNativeVisibility(bool isNativeVisible) override;
    void updateNativeViewPort(double x, double y, double width, double height) override;
    void renderNativeView(double x, double y, double width, double height) override;
    void onDispose() override;

private:
    platform::WebViewPtr webView_;
    platform::Stage* stage_ = nullptr;
    platform::Rectangle viewPort_;
};

}  // namespace ui::view
