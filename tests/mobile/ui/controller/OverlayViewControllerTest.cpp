/*
 * Follows an overlay controller through showing, dismissing, removing, disposing and the back key.
 * A test panel writes a line to a shared journal from each hook it overrides for an event, and a
 * listener adds one for alertRemoved; the tests then compare the whole journal, so order,
 * omissions and repeats all matter. Most tests start with shown() and clear the journal
 * afterwards, to leave out the entries made by opening.
 */
#include "mobile/ui/controller/OverlayViewController.h"

#include <gtest/gtest.h>

#include "mobile/ui/AppInflaterTest.h"
#include "mobile/ui/dialogues/IBackKeyController.h"
#include "platform/core/FrameLoop.h"

namespace mobile::ui::controller {
namespace {

using ::ui::view::AdapterItem;

// Outlives the tests because it is static, so SetUp() empties it. It has to live outside the
// panel, since entries are read after the panel has been disposed.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// The public fields are the answers that the overridden hooks give, so a test can vary the title,
// the cancelling and the veto without another subclass.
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
    void onDispose() override {
        journal().push_back("disposed");
        OverlayViewController::onDispose();
    }
};

class OverlayViewControllerTest : public test::AppInflaterTest {
protected:
    void SetUp() override {
        AppInflaterTest::SetUp();
        journal().clear();
        injector.mapValue(inflater);
        dialogues::Dialogue::setBackKeyController(keys);
    }
    void TearDown() override {
        dialogues::Dialogue::setBackKeyController(nullptr);
        platform::FrameLoop::main().runFrame();
        AppInflaterTest::TearDown();
    }
    // `configure` runs before show(), because the title decides how the alert's content is built.
    // The 40 frames let the opening transition finish, so the activation hooks have run when this
    // returns.
    std::shared_ptr<Panel> shown(std::function<void(Panel&)> configure = {}) {
        auto panel = injector.instantiate<Panel>();
        if (configure) configure(*panel);
        panel->alertRemoved().connect([] { journal().push_back("alertRemoved"); });
        alert = panel->show();
        frames(40);
        return panel;
    }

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
    // Held here so that its disposal can still be checked once the panel itself has been disposed.
    auto view = panel->view();
    EXPECT_NE(alert->content(), view);  // inside an alert content with a title and an ok button
    journal().clear();
    panel->dismiss(AdapterItem(std::string("done")));
    // Dismissing reports "inactive" at once and leaves the rest until the transition has ended.
    // The data given to dismiss() then arrives in viewWillBeRemoved(), and disposal comes last,
    // after the listeners have been told.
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
    // No frames are run here and there is no "inactive" entry: remove() skips that step as well as
    // the transition.
    EXPECT_EQ(journal(), (std::vector<std::string>{"willBeRemoved", "alertRemoved", "disposed"}));
    EXPECT_EQ(keys->size(), 0u);
}

TEST_F(OverlayViewControllerTest, DisposedWhileShownItTakesItsAlertAwayAndGoesThoughItsListenerHeldIt) {
    auto panel = injector.instantiate<Panel>();
    // An owner that keeps the overlay for as long as it shows.
    panel->alertRemoved().connectOnce([keep = panel] { journal().push_back("alertRemoved"); });
    alert = panel->show();
    frames(40);
    ASSERT_TRUE(alert->parent()) << "on the screen";
    // The connected listener holds a strong reference to the panel, so dropping `panel` is not
    // enough to destroy it; the listener has to go too. A weak pointer can observe that without
    // keeping the panel alive itself.
    std::weak_ptr<Panel> gone = panel;
    journal().clear();
    panel->dispose();
    panel.reset();
    frames(2);
    // Unlike dismiss() and remove(), a direct dispose() calls neither viewWillBeRemoved() nor the
    // alertRemoved listeners.
    EXPECT_EQ(journal(), (std::vector<std::string>{"disposed"})) << "nothing is announced";
    EXPECT_TRUE(alert->disposed());
    EXPECT_FALSE(alert->parent()) << "the alert left the screen with it";
    EXPECT_EQ(keys->size(), 0u) << "and the back key";
    EXPECT_TRUE(gone.expired()) << "the listener that held it went with the alert";
}

TEST_F(OverlayViewControllerTest, TheBackKeyRespectsCancelableAndTheVeto) {
    auto panel = shown();
    journal().clear();
    keys->pressBackKey();
    // Without cancelable the key does not even reach the veto hook.
    EXPECT_TRUE(journal().empty());
    panel->remove();
    auto cancelable = shown([](Panel& p) {
        p.cancelable = true;
        p.allowCancel = false;
    });
    journal().clear();
    keys->pressBackKey();
    // The hook is asked and returns false, so nothing follows it; an accepted dismissal would have
    // added "inactive" at once. The panel is still showing, so the test removes it itself.
    EXPECT_EQ(journal(), (std::vector<std::string>{"willBeCancelled"}));
    cancelable->remove();
}

}  // namespace
}  // namespace mobile::ui::controller
