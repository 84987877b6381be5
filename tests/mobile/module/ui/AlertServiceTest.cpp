// The app-wide alert service over the shipped dialogues: what each kind of
// alert calls back and when, the one-alert rule, the one wait panel, toasts,
// overlay controllers and the back key.
#include <gtest/gtest.h>

#include "common/util/logging/Log.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/controller/OverlayViewController.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/dialogues/ProgressDialogue.h"
#include "mobile/ui/dialogues/Toast.h"
#include "mobile/ui/view/ListAdapter.h"
#include "ui/UITestSupport.h"

namespace mobile::module::ui::test {
namespace {

using common::util::logging::Log;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using Lines = std::vector<std::string>;

// The tests run over the home flow of a phone, already settled, so a dialogue lies over a real
// screen and the back key goes through the same stage as in the application. The inherited
// `overlay` is the service under test, and it is composed anew for each test.
class AlertService : public AppScreens {
protected:
    // The order matters: the base sets the storage folders and loads the graphic library that
    // start() composes with, and openHome() needs the manager that start() creates. The log is
    // cleared last, so that warnings() counts only what the test itself causes.
    void SetUp() override {
        AppScreens::SetUp();
        start(PHONE);
        openHome();
        Log::clearHistory();
    }
    ::ui::view::ViewPtr alertView() { return overlay->currentAlert() ? overlay->currentAlert()->content() : nullptr; }
    // Finds the replacement warning by its wording in the log. A changed message text would make
    // this 0 everywhere, and the test that expects 0 would still pass; only the one expecting 1
    // would notice.
    int warnings() {
        int n = 0;
        for (const auto& line : Log::lines())
            if (line.message.find("OverlayMaster WARN] Showing alert while another alert is visible") != std::string::npos) ++n;
        return n;
    }
    // A handler that notes what it got.
    Notifier::Response noting() {
        // Notes the option's text key, not the caption on the button, so pressing "Cancel" gives
        // "genericCancel". A null option is noted as "none" instead of being dereferenced.
        return [this](const PromptOptionPtr& o) { answers.push_back(o ? o->locale() : "none"); };
    }
    // In the order of the calls, so a handler called twice shows up as an extra entry.
    Lines answers;
};

TEST_F(AlertService, AQuestionWithoutOptionsOffersOkThenCancelAndTellsThePressedOne) {
    auto alert = overlay->ask("deleteQuestion", std::nullopt, noting());
    settle();
    auto ok = buttonReading(alertView(), "OK");
    auto cancel = buttonReading(alertView(), "Cancel");
    ASSERT_TRUE(ok && cancel);
    // Compares the left edges on the stage, which holds only once settle() has let the alert be
    // laid out.
    EXPECT_LT(ok->renderedView()->getBounds(stage.get()).x, cancel->renderedView()->getBounds(stage.get()).x);
    EXPECT_TRUE(backKey() == false) << "the question takes the back key";
    EXPECT_TRUE(answers.empty()) << "and ignores it";
    EXPECT_TRUE(alert->isShowing());
    press(alertView(), "Cancel");
    EXPECT_EQ(answers, Lines{"genericCancel"});
    EXPECT_FALSE(overlay->currentAlert());
}

TEST_F(AlertService, AShownAlertCallsItsCloseHandlerOnceForTheButtonOrTheBackKey) {
    // Both ways of closing run over the same composition. Each pass must end with no alert
    // showing, else the next show() would replace it, and its handler refers to a counter that
    // lives for one pass only.
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        int closed = 0;
        overlay->show("savedMessage", std::string("savedTitle"), std::nullopt, [&] { ++closed; });
        settle();
        if (byBackKey) EXPECT_FALSE(backKey());
        else press(alertView(), "ok");  // no close key: the default text
        settle();
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(overlay->currentAlert());
    }
}

TEST_F(AlertService, AListCallsBackWithTheClickedItemOnlyNeverForClosing) {
    // Each row gives a way to leave the list and the items its handler should then have received;
    // an empty list means that it was never called.
    const struct {
        const char* how;
        Lines picked;
    } table[] = {{"item", {"second"}}, {"close", {}}, {"back key", {}}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.how);
        Lines picked;
        auto adapter = get<mobile::ui::view::ListAdapter>();
        // The rows are built from the registered class, which the cast to LabelOptionView further
        // down relies on.
        adapter->setConfig(mobile::ui::view::ListConfig(mobile::ui::view::ClassRegistry::shared().of<LabelOptionView>()));
        adapter->setItems(std::make_shared<mobile::ui::view::ItemList>(
            mobile::ui::view::ItemList{::ui::view::AdapterItem(std::string("first")), ::ui::view::AdapterItem(std::string("second"))}));
        overlay->showList("chooseTitle", adapter, [&](const ::ui::view::AdapterItem& item) { picked.push_back(item.toString()); });
        settle();
        std::string how = row.how;
        if (how == "item") {
            auto content = std::dynamic_pointer_cast<mobile::ui::dialogues::AlertContent>(alertView());
            ASSERT_TRUE(content && content->itemsList);
            // Views count from zero, so 1 is "second". Inside this branch `row` is the view; after
            // it, `row.picked` is the table's again.
            auto row = std::dynamic_pointer_cast<LabelOptionView>(content->itemsList->getViewAt(1));
            ASSERT_TRUE(row);
            tap(row);  // on its label: the row has no background of its own
        } else if (how == "close") {
            press(alertView(), "Close");
        } else {
            backKey();
        }
        settle();
        EXPECT_EQ(picked, row.picked);
        EXPECT_FALSE(overlay->currentAlert());
    }
}

TEST_F(AlertService, ANewerAlertReplacesTheShownOneAtOnceWithoutItsHandler) {
    auto first = overlay->ask("firstQuestion", std::nullopt, noting());
    settle();
    int closed = 0;
    auto second = overlay->show("newsMessage", std::nullopt, std::nullopt, [&] { ++closed; });
    // Checked before any frame runs, so a dialogue still sliding out would fail here.
    EXPECT_TRUE(first->disposed()) << "gone at once, without its slide";
    EXPECT_EQ(warnings(), 1);
    settle();
    press(alertView(), "ok");
    EXPECT_TRUE(answers.empty()) << "the replaced question never answers";
    EXPECT_EQ(closed, 1);
}

TEST_F(AlertService, AHandlerMayAskAgainWithoutAReplacementWarning) {
    // The second question is asked from inside the first one's handler. No warning means that the
    // first no longer counts as visible when its handler runs. The answers come in turn: OK notes
    // "genericOk", then No notes "genericNo".
    overlay->ask("firstQuestion", std::nullopt, [this](const PromptOptionPtr& o) {
        answers.push_back(o->locale());
        overlay->ask("secondQuestion", std::nullopt, noting(), {PromptOption::YES, PromptOption::NO});
    });
    settle();
    press(alertView(), "OK");
    ASSERT_TRUE(overlay->currentAlert());
    EXPECT_EQ(warnings(), 0);
    press(alertView(), "No");
    EXPECT_EQ(answers, (Lines{"genericOk", "genericNo"}));
}

TEST_F(AlertService, OneWaitPanelTakesTheNewestTextsAndAnyAlertDismissesIt) {
    overlay->wait("loadingMessage");
    settle();
    auto panel = overlay->waitPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->titleView->text(), "Please wait");
    overlay->wait("loggingYouOut", std::string("logOut"));
    settle();
    EXPECT_EQ(overlay->waitPanel(), panel) << "never a second panel";
    EXPECT_EQ(panel->titleView->text(), "Log out");
    EXPECT_EQ(panel->messageView->text(), "Logging you out…");
    overlay->show("doneMessage");
    // The service lets go of the panel within show(), before a frame runs; the panel's own
    // dismissal is checked after settling, through the pointer held here.
    EXPECT_FALSE(overlay->waitPanel());
    settle();
    EXPECT_TRUE(panel->isDismissed());
    overlay->clearWait();  // none shown: nothing happens
}

TEST_F(AlertService, TheBackKeyDoesNothingWhileTheWaitPanelIsUpEvenOverACancelableAlert) {
    int closed = 0;
    overlay->show("doneMessage", std::nullopt, std::nullopt, [&] { ++closed; });
    settle();
    // The panel has to come second, since showing an alert takes a wait panel away.
    overlay->wait("loadingMessage");
    settle();
    EXPECT_FALSE(backKey());
    settle();
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(overlay->currentAlert()->isShowing());
    EXPECT_TRUE(overlay->waitPanel());
    overlay->clearWait();
    settle();
    // The key is consumed both times, so backKey() gives false with and without the panel; only
    // `closed`, 0 and then 1, tells who took it.
    EXPECT_FALSE(backKey());
    settle();
    EXPECT_EQ(closed, 1) << "with the panel gone the alert takes the key";
}

TEST_F(AlertService, ASecondToastRemovesTheFirstAtOnce) {
    overlay->fade("firstToast");
    frames(3);
    auto first = mobile::ui::dialogues::Toast::current();
    ASSERT_TRUE(first);
    advance(1000);
    overlay->fade("secondToast");
    frames(1);
    auto second = mobile::ui::dialogues::Toast::current();
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->display() && first->renderedView() && first->renderedView()->parent())
        << "the first is off the screen";
    EXPECT_EQ(second->text(), "secondToast");
}

// The least an overlay controller needs: a plain view of 200 by 100, made in loadView(), so that
// hasView() tells whether it was shown.
class PlainOverlay : public mobile::ui::controller::OverlayViewController {
public:
    using OverlayViewController::OverlayViewController;

protected:
    ::ui::view::ViewPtr loadView() override { return ui_test::probe(200, 100); }
};

TEST_F(AlertService, OnlyAForcedOverlayControllerShowsAtOnceAndTakesTheWaitPanelAway) {
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "not forced");
        overlay->wait("loadingMessage");
        settle();
        auto controller = overlay->showOverlayViewContoller<PlainOverlay>(forced);
        ASSERT_TRUE(controller);
        // Not forced: the panel stays and the controller has no view. Forced: the panel is gone
        // and the view exists.
        EXPECT_EQ(overlay->waitPanel() != nullptr, !forced);
        EXPECT_EQ(controller->hasView(), forced) << "the caller shows an unforced one itself";
        // Only the forced controller is on the screen and must be removed; clearWait() then ends
        // the panel that the unforced pass leaves, and does nothing after the forced one.
        if (forced) controller->remove();
        overlay->clearWait();
        settle();
    }
}

}  // namespace
}  // namespace mobile::module::ui::test
