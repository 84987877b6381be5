/*
 * Drives dialogues through showing, dismissal, cancelling and disposal, and checks three things
 * that have to agree: what the delegate is told and in which order, whether the engine's
 * transition lock is held, and whether a handler is left with the back key. The fixture's delegate
 * writes to a shared log, so a test clears the log before the step it wants to compare. Plain
 * dialogues finish their transitions by themselves, while the slow variant stays mid-transition
 * until a test ends it, which makes the locked state visible.
 */
#include "mobile/ui/dialogues/Dialogue.h"

#include <gtest/gtest.h>

#include "mobile/ui/dialogues/AlertCallbackDelegate.h"
#include "ui/UITestSupport.h"

namespace mobile::ui::dialogues {
namespace {

using ::ui::view::AdapterItem;

// A dialogue whose transitions end only when the test says so.
class SlowDialogue : public Dialogue {
public:
    using Dialogue::Dialogue;
    int transitions = 0;
    void end() { finishTransition(); }

protected:
    // Returns without calling finishTransition(), so the lock stays held until the test calls
    // end(). The direction is ignored: opening and closing both count.
    void executeTransition(bool) override { ++transitions; }
};

class DialogueTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        startEngine(320, 480);
        Dialogue::setBackKeyController(keys);
        delegate = std::make_shared<AlertCallbackDelegate>();
        delegate->setEnabledCallback([this] { log.push_back("enabled"); })
            .setActiveCallback([this] { log.push_back("active"); })
            .setInactiveCallback([this] { log.push_back("inactive"); })
            .setWillBeCancelledCallback([this] {
                // Logged before the answer is given, so a vetoed cancel leaves its entry too.
                log.push_back("willBeCancelled");
                return allowCancel;
            })
            .setDismissedCallback([this](const AdapterItem& data) {
                // Gives "dismissed" without data and "dismissed:save" for the text "save".
                log.push_back(data.isNone() ? "dismissed" : "dismissed:" + data.value().toString());
            });
    }
    void TearDown() override {
        // The controller is set for the class as a whole, so without this reset it would stay set
        // for tests that follow in the same process.
        Dialogue::setBackKeyController(nullptr);
        UITest::TearDown();
    }
    template <class D = Dialogue>
    std::shared_ptr<D> made() {
        auto d = std::make_shared<D>(ui_test::fixedLayout(320, 480), nullptr);
        d->setDelegate(delegate);
        return d;
    }
    // The lock is looked up by the dialogue's address, so the answer concerns this dialogue alone.
    bool locked(const Dialogue& d) { return engine().isTransitionLock(&d); }

    std::shared_ptr<BackKeyHandlers> keys = std::make_shared<BackKeyHandlers>();
    std::shared_ptr<AlertCallbackDelegate> delegate;
    std::vector<std::string> log;
    bool allowCancel = true;
};

TEST_F(DialogueTest, APlainDialogueIsActiveOnceRendered) {
    auto d = made();
    d->show();
    // show() registers the back key handler itself, before a frame is rendered.
    EXPECT_EQ(keys->size(), 1u);
    frames(2);
    EXPECT_FALSE(locked(*d));
    EXPECT_EQ(log, (std::vector<std::string>{"active", "enabled"}));
    EXPECT_TRUE(d->isShowing());
}

TEST_F(DialogueTest, DismissingTellsInactiveThenDismissedWithTheData) {
    auto d = made();
    d->show();
    frames(2);
    log.clear();
    d->dismissWithData(AdapterItem(std::string("save")));
    d->dismiss();  // ignored: already dismissed
    EXPECT_EQ(log, (std::vector<std::string>{"inactive", "dismissed:save"}));
    EXPECT_EQ(d->parent(), nullptr);
    EXPECT_EQ(keys->size(), 0u);
    EXPECT_FALSE(locked(*d));
    d->show();  // shown again
    frames(2);
    EXPECT_EQ(log.back(), "active");
    // The "enabled" of the first showing went with clear(), so zero here means that a second
    // showing does not enable again.
    EXPECT_EQ(std::count(log.begin(), log.end(), "enabled"), 0);
}

TEST_F(DialogueTest, TheBackKeyOfANonCancelableDialogueStopsThere) {
    auto d = made();
    d->show();
    frames(2);
    log.clear();
    EXPECT_TRUE(keys->pressBackKey());  // taken, reaching nothing beneath
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(d->isShowing());
}

TEST_F(DialogueTest, TheBackKeyCancelsUnlessTheDelegateVetoes) {
    auto d = made();
    d->setCancelable(true);
    d->show();
    frames(2);
    log.clear();
    allowCancel = false;
    keys->pressBackKey();
    // The veto leaves the dialogue up and its handler registered, so the second press below asks
    // again.
    EXPECT_EQ(log, (std::vector<std::string>{"willBeCancelled"}));
    allowCancel = true;
    keys->pressBackKey();
    EXPECT_EQ(log, (std::vector<std::string>{"willBeCancelled", "willBeCancelled", "inactive", "dismissed"}));
    // The cancelled dialogue took its handler along, so nobody takes this press.
    EXPECT_FALSE(keys->pressBackKey());
}

TEST_F(DialogueTest, TheLockSpansASlowTransitionBothWays) {
    auto d = made<SlowDialogue>();
    d->show();
    frames(2);
    EXPECT_EQ(d->transitions, 1);
    EXPECT_TRUE(locked(*d));
    d->end();
    EXPECT_FALSE(locked(*d));
    d->dismiss();
    EXPECT_TRUE(locked(*d));
    // dismiss() only starts the closing; the dialogue counts as showing until that transition
    // ends.
    EXPECT_TRUE(d->isShowing());
    d->end();
    EXPECT_FALSE(locked(*d));
    EXPECT_FALSE(d->isShowing());
}

TEST_F(DialogueTest, DisposalMidTransitionGivesBackTheLockAndTheKey) {
    auto d = made<SlowDialogue>();
    d->show();
    frames(2);
    ASSERT_TRUE(locked(*d));
    log.clear();
    d->dispose();
    EXPECT_FALSE(locked(*d));
    EXPECT_EQ(keys->size(), 0u);
    EXPECT_EQ(d->parent(), nullptr);
    EXPECT_TRUE(log.empty());
    d->end();  // a late end tells nobody
    EXPECT_TRUE(log.empty());
}

TEST_F(DialogueTest, ADelegateMayDisposeTheDialogueWhenDismissed) {
    auto disposing = std::make_shared<AlertCallbackDelegate>(true);
    auto d = made();
    // Replaces the logging delegate that made() has set. This one disposes the dialogue from
    // within its dismissal, which dismiss() has to survive.
    d->setDelegate(disposing);
    d->show();
    frames(2);
    d->dismiss();
    EXPECT_TRUE(d->disposed());
}

// Shown and forgotten (the engine the one holder): the end of its closing
// transition still tells its delegate, and the dialogue goes only after.
TEST_F(DialogueTest, ADialogueHeldOnlyWhileShownOutlivesTheEndOfItsDismissal) {
    std::weak_ptr<SlowDialogue> shown;
    // A bare pointer, valid only as long as the engine holds the dialogue: it must not be used
    // after end() below.
    SlowDialogue* dialogue = nullptr;
    {
        auto d = made<SlowDialogue>();
        d->show();
        frames(2);
        // Ends the opening, so that dismiss() begins a closing transition that is still running
        // when d goes out of scope.
        d->end();
        d->dismiss();
        shown = d;
        dialogue = d.get();
    }
    ASSERT_FALSE(shown.expired()) << "the engine holds the dialogue while it shows";
    bool aliveWhenTold = false;
    // Captures the weak pointer by reference; a shared one would keep the dialogue alive and spoil
    // the last check.
    delegate->setDismissedCallback([&](const AdapterItem&) { aliveWhenTold = !shown.expired(); });
    dialogue->end();  // as an animation's completion ends it, holding nothing of it
    EXPECT_TRUE(aliveWhenTold);
    EXPECT_TRUE(shown.expired());
}

}  // namespace
}  // namespace mobile::ui::dialogues
