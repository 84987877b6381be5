#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenEngine.h"
#include "ui/UIEngine.h"
#include "ui/layout/Layout.h"
#include "ui/layout/LinearLayout.h"
#include "ui/style/Style.h"
#include "ui/style/TextStyle.h"
#include "ui/view/View.h"
#include "util/EnterFrameBeacon.h"
#include "util/system/DeviceScreen.h"
#include "util/system/Platform.h"

// Shared set-up for the view toolkit's tests: a virtual clock, a headless
// stage with the application's root sprite, and the engine reset around each
// test. The platform is simulated as Android, so orientation requests go to
// the stage rather than turning a desktop window.
namespace ui_test {

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        previousPlatform_ = &util::system::Platform::current();
        util::system::Platform::simulatePlatform(util::system::Platform::ANDROID);
        util::system::DeviceScreen::setRuntimeFacts({});
        ui::UIEngine::sharedEngine().resetForTesting();
    }
    void TearDown() override {
        platform::TweenEngine::main().killAll();
        // A style sheet's text defaults are written into the one shared default style.
        auto& defaults = *ui::style::TextStyle::DEFAULT_STYLE;
        defaults.font = "Arial";
        defaults.size = 14;
        defaults.color = 0;
        defaults.leading = 0;
        ui::UIEngine::sharedEngine().resetForTesting();
        util::system::Platform::simulatePlatform(*previousPlatform_);
        util::system::DeviceScreen::setRuntimeFacts({});
        platform::FrameLoop::main().setFrameRate(30);
    }

    ui::UIEngine& engine() { return ui::UIEngine::sharedEngine(); }

    // A stage of the size with the root sprite on it, and the engine started
    // on that sprite (frame rates 12, 30, 50).
    void startEngine(int stageWidth = 320, int stageHeight = 480, bool isLandscape = false) {
        stage = std::make_shared<platform::Stage>(stageWidth, stageHeight);
        stage->setAutoRender(false);
        appRoot = std::make_shared<platform::Sprite>();
        stage->addChild(appRoot);
        engine().init(appRoot, isLandscape, 12, 30, 50);
    }

    // Runs exactly n frames, moving the virtual clock a frame before each.
    void frames(int n = 1) {
        auto& loop = platform::FrameLoop::main();
        for (int i = 0; i < n; ++i) {
            clock.advance(loop.frameDurationMs());
            loop.runFrame();
        }
    }
    // Moves the virtual clock by ms, running the frames on the way.
    void advance(double ms) { platform::FrameLoop::main().advance(ms); }
    bool passScheduled() { return util::EnterFrameBeacon::contains(&engine()); }

    platform::ScopedVirtualClock clock{0};
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::Sprite> appRoot;

private:
    const util::system::Platform* previousPlatform_ = nullptr;
};

inline ui::layout::LayoutPtr fixedLayout(int w, int h) { return std::make_shared<ui::layout::Layout>(w, h); }

inline ui::layout::LinearLayoutPtr linearLayout(int w, int h, int orientation = ui::layout::LinearLayout::ORIENTATION_VERTICAL,
                                                int gap = 0) {
    return std::make_shared<ui::layout::LinearLayout>(w, h, orientation, gap);
}

// A view that records its hooks.
class ProbeView : public ui::view::View {
public:
    using View::View;
    int measures = 0;
    int layouts = 0;
    int renders = 0;
    int contentWidth = 0;
    int contentHeight = 0;
    bool hasContent = false;

protected:
    void onMeasure(bool changed, int w, int h) override {
        ++measures;
        if (hasContent) {
            // Wrapping sizes take the content; other sizes follow the layout.
            const auto& lp = *layoutParams();
            int mw = lp.width == ui::layout::Layout::WRAP_CONTENT ? contentWidth : lp.width;
            int mh = lp.height == ui::layout::Layout::WRAP_CONTENT ? contentHeight : lp.height;
            setMeasuredDimensions(calculateDimension(mw, w, lp.minWidth), calculateDimension(mh, h, lp.minHeight));
            return;
        }
        View::onMeasure(changed, w, h);
    }
    void onLayout(bool changedSize) override {
        ++layouts;
        View::onLayout(changedSize);
    }
    ui::display::IDisplayPtr onRender(const ui::display::IDisplayPtr& current, bool changedSize) override {
        ++renders;
        return View::onRender(current, changedSize);
    }
};

inline std::shared_ptr<ProbeView> probe(int w, int h, ui::style::StylePtr style = nullptr) {
    return std::make_shared<ProbeView>(fixedLayout(w, h), std::move(style));
}

// A view measuring itself to a content size (as text or images do).
inline std::shared_ptr<ProbeView> content(int w, int h) {
    auto v = std::make_shared<ProbeView>(fixedLayout(ui::layout::Layout::WRAP_CONTENT, ui::layout::Layout::WRAP_CONTENT),
                                         nullptr);
    v->hasContent = true;
    v->contentWidth = w;
    v->contentHeight = h;
    return v;
}

}  // namespace ui_test
