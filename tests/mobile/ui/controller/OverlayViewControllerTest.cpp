#include "mobile/ui/controller/OverlayViewController.h"

#include <gtest/gtest.h>

#include "mobile/ui/ScopedAppFolder.h"
#include "mobile/ui/ScopedScreen.h"
#include "mobile/ui/dialogues/IBackKeyController.h"
#include "mobile/ui/layout/IUILayoutStyleProvider.h"
#include "mobile/ui/support/GraphicFileAssets.h"
#include "mobile/ui/view/ToolkitClasses.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/FrameLoop.h"
#include "ui/UITestSupport.h"
#include "ui/style/TextStyle.h"

namespace mobile::ui::controller {
namespace {

using ::ui::view::AdapterItem;

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Panel : public OverlayViewController {
public:
    using OverlayViewController::OverlayViewController;
    std::optional<std::string> title;
    bool cancelable = false;
    bool allowCancel = true;

protected:
    ::ui::view::ViewPtr loadView() override {
        return std::make_shared<::ui::view::ViewContainer>(ui_test::fixedLayout(100, 60), nullptr);
    }
    std::optional<std::string> alertTitleLocale() const override { return title; }
    bool alertCancelable() const override { return cancelable; }
    void enableController() override { journal().push_back("enabled"); }
    void viewBecameActive() override { journal().push_back("active"); }
    void viewBecameInactive() override { journal().push_back("inactive"); }
    bool viewWillBeCancelled() override {
        journal().push_back("willBeCancelled");
        return allowCancel;
    }
    void viewWillBeRemoved(const AdapterItem& data) override {
        journal().push_back(data.isNone() ? "willBeRemoved" : "willBeRemoved:" + data.toString());
    }
    void onDispose() override { journal().push_back("disposed"); }
};

class OverlayViewControllerTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        journal().clear();
        screen = std::make_unique<test::ScopedScreen>(4.5, 4, 5, 160);
        startEngine(432, 576);
        inflater = std::make_shared<view::ViewInflater>(support::GraphicFileAssets::fromApplicationFolder(),
                                                        view::toolkitComponents());
        layout::BrisolaLayoutStyleProvider provider;
        inflater->load(provider.getLayout(), provider.getStyle(std::nullopt));
        injector.mapValue(inflater);
        dialogues::Dialogue::setBackKeyController(keys);
    }
    void TearDown() override {
        dialogues::Dialogue::setBackKeyController(nullptr);
        platform::FrameLoop::main().runFrame();
        inflater.reset();
        screen.reset();
        auto& d = *::ui::style::TextStyle::DEFAULT_STYLE;
        d.font = "Arial";
        d.size = 14;
        d.color = 0;
        d.leading = 0;
        UITest::TearDown();
    }
    std::shared_ptr<Panel> shown(std::function<void(Panel&)> configure = {}) {
        auto panel = injector.instantiate<Panel>();
        if (configure) configure(*panel);
        panel->alertRemoved().connect([] { journal().push_back("alertRemoved"); });
        alert = panel->show();
        frames(40);
        return panel;
    }

    test::ScopedAppFolder app;
    std::unique_ptr<test::ScopedScreen> screen;
    std::shared_ptr<view::ViewInflater> inflater;
    platform::Injector injector;
    std::shared_ptr<dialogues::BackKeyHandlers> keys = std::make_shared<dialogues::BackKeyHandlers>();
    std::shared_ptr<dialogues::AlertDialogue> alert;
};

TEST_F(OverlayViewControllerTest, TheFirstActivationEnablesAfterActive) {
    auto panel = shown();
    EXPECT_EQ(journal(), (std::vector<std::string>{"active", "enabled"}));
    EXPECT_EQ(alert->content(), panel->view());  // the view alone, without a title
}

TEST_F(OverlayViewControllerTest, DismissRunsTheTailAfterTheTransition) {
    auto panel = shown([](Panel& p) { p.title = "details"; });
    auto view = panel->view();
    EXPECT_NE(alert->content(), view);  // inside an alert content with a title and an ok button
    journal().clear();
    panel->dismiss(AdapterItem(std::string("done")));
    EXPECT_EQ(journal(), (std::vector<std::string>{"inactive"}));
    frames(40);
    EXPECT_EQ(journal(), (std::vector<std::string>{"inactive", "willBeRemoved:done", "alertRemoved", "disposed"}));
    EXPECT_TRUE(view->disposed());
    EXPECT_TRUE(alert->disposed());
}

TEST_F(OverlayViewControllerTest, RemoveRunsTheTailAtOnce) {
    auto panel = shown();
    journal().clear();
    panel->remove();
    EXPECT_EQ(journal(), (std::vector<std::string>{"willBeRemoved", "alertRemoved", "disposed"}));
    EXPECT_EQ(keys->size(), 0u);
}

TEST_F(OverlayViewControllerTest, TheBackKeyRespectsCancelableAndTheVeto) {
    auto panel = shown();
    journal().clear();
    keys->pressBackKey();
    EXPECT_TRUE(journal().empty());
    panel->remove();
    auto cancelable = shown([](Panel& p) {
        p.cancelable = true;
        p.allowCancel = false;
    });
    journal().clear();
    keys->pressBackKey();
    EXPECT_EQ(journal(), (std::vector<std::string>{"willBeCancelled"}));
    cancelable->remove();
}

}  // namespace
}  // namespace mobile::ui::controller
