#pragma once

#include <memory>

#include "mobile/ui/ScopedAppFolder.h"
#include "mobile/ui/ScopedScreen.h"
#include "mobile/ui/layout/IUILayoutStyleProvider.h"
#include "mobile/ui/support/GraphicFileAssets.h"
#include "mobile/ui/view/ToolkitClasses.h"
#include "mobile/ui/view/ViewInflater.h"
#include "ui/UITestSupport.h"
#include "ui/style/TextStyle.h"

namespace mobile::ui::test {

// The shipped layouts, styles and graphics on a started engine: a screen
// of `inches` at 160 ppi (a 4.5-inch phone unless told otherwise), with the
// toolkit's components. Puts the shared default text style back afterwards.
class AppInflaterTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        open(4.5, 4, 5);
    }
    void TearDown() override {
        inflater.reset();
        screen.reset();
        auto& d = *::ui::style::TextStyle::DEFAULT_STYLE;
        d.font = "Arial";
        d.size = 14;
        d.color = 0;
        d.leading = 0;
        UITest::TearDown();
    }
    // Starts over on another screen (the reference sizes `small` and `large`).
    void open(double inches, double small, double large) {
        inflater.reset();
        screen.reset();  // its destructor undoes the facts, so it goes before the next is made
        screen = std::make_unique<ScopedScreen>(inches, small, large, PPI);
        width = static_cast<int>(0.6 * inches * PPI);
        height = static_cast<int>(0.8 * inches * PPI);
        if (stage) ::ui::UIEngine::sharedEngine().resetForTesting();  // a second device
        startEngine(width, height);
        inflater = std::make_shared<view::ViewInflater>(support::GraphicFileAssets::fromApplicationFolder(),
                                                        view::toolkitComponents());
        layout::BrisolaLayoutStyleProvider provider;
        layouts = provider.getLayout();
        inflater->load(layouts, provider.getStyle(std::nullopt));
    }

    static constexpr double PPI = 160;
    ScopedAppFolder app;
    std::unique_ptr<ScopedScreen> screen;
    std::shared_ptr<view::ViewInflater> inflater;
    std::shared_ptr<layout::LayoutPackage> layouts;
    int width = 0;
    int height = 0;
};

}  // namespace mobile::ui::test
