// The navigation manager and the processes over scripted flows and screens,
// on the virtual clock: pushes and pops, endings, leave negotiation, the
// mapper, navigation during a transition, the back key and disposal.
#include <gtest/gtest.h>

#include "mobile/module/navigation/NavFixture.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "platform/display/KeyboardEvent.h"

namespace mobile::module::navigation::test {
namespace {

using Lines = std::vector<std::string>;

// The pushed screen stays disabled while it slides, so the checks before settle() see the middle
// of the transition and those after it see the end.
TEST_F(NavTest, FirstScreenIsEnabledWhenItsSlideEndsAndTheLockIsHeldUntilThen) {
    auto a = root();
    a->push("S1");
    EXPECT_TRUE(manager->isTransitioning());
    EXPECT_TRUE(locked());
    EXPECT_FALSE(top()->isEnabled());
    settle();
    EXPECT_FALSE(locked());
    EXPECT_TRUE(top()->isEnabled());
    EXPECT_TRUE(top()->isViewActive());
    // S1 is the only screen of a root flow, so there is nothing below it to go back to.
    EXPECT_FALSE(manager->canNavigateBack());
}

// A covered screen loses its view, and the pop builds a new controller instead of reviving the old
// one. The state must therefore outlive the controller: the value set on `first` reappears in
// `restored` of a different object.
TEST_F(NavTest, ASlidOverScreenIsDisposedAndComesBackWithItsStateOnPop) {
    auto a = rootShowingS1();
    auto first = top();
    first->state = platform::Value("scroll 40");
    a->push("S2");
    settle();
    EXPECT_FALSE(first->hasView());
    EXPECT_TRUE(manager->canNavigateBack());
    journal().clear();
    a->pop();
    settle();
    EXPECT_NE(top(), first);
    EXPECT_EQ(top()->restored, platform::Value("scroll 40"));
    // The leaving screen is disabled before the earlier one is created again, and that one is
    // enabled last, when the slide back is over.
    EXPECT_EQ(journal(), (Lines{"disable S2", "created S1 (back)", "enable S1"}));
}

// The stack is S1, S2, S3. One pop from S3 lands on S1 because of the flags S2 was pushed with.
TEST_F(NavTest, AScreenPushedSkipOnBackIsPassedOverByBack) {
    auto a = rootShowingS1();
    a->push("S2", true, true);
    settle();
    a->push("S3");
    settle();
    a->pop();
    settle();
    EXPECT_EQ(top()->className(), "S1");
}

// Opening a child makes it the active process, so its parent may no longer push. The error names
// the active process first and the caller second.
TEST_F(NavTest, OnlyTheActiveProcessMayNavigate) {
    auto a = rootShowingS1();
    auto child = childOf(*a);
    try {
        a->push("S2");
        // FAIL() records the failure and returns from the test, so the catch below cannot mistake
        // it for the expected error.
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Navigation not allowed. Active process is [Child], invalid [RootA]");
    }
    // The refused push must leave the active process as it was.
    EXPECT_EQ(manager->activeProcess(), child);
}

TEST_F(NavTest, PoppingTheLastScreenOrAnotherProcesssScreenFails) {
    auto a = rootShowingS1();
    EXPECT_THROW(a->pop(), std::logic_error);
    auto child = childOf(*a);
    try {
        // The child is active but has pushed nothing. The screen on top is RootA's S1, which the
        // child may not pop.
        child->pop();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "There is no controller to pop or it belongs to a diffrent process");
    }
}

TEST_F(NavTest, FinishOfARootProcessChangesNothing) {
    auto a = rootShowingS1();
    a->finish();
    EXPECT_EQ(manager->activeProcess(), a);
    EXPECT_FALSE(a->isTerminated());
}

// A finished child that allows return hands control back but stays in the stack, so the order is
// S1 of RootA, S2 of Child, S3 of RootA. Popping S3 enters the child again and makes it active.
// Popping S2, its only screen, then leaves it for good, which the parent hears as a cancellation
// although it was told of the finish before.
TEST_F(NavTest, AFinishedChildThatAllowsReturnIsReturnedIntoAndCancelledOutOf) {
    auto a = rootShowingS1();
    auto child = childOf(*a);
    child->push("S2");
    settle();
    journal().clear();
    child->finish();
    EXPECT_EQ(manager->activeProcess(), a);
    EXPECT_FALSE(child->isTerminated());
    EXPECT_EQ(journal(), (Lines{"RootA child finished Child"}));
    a->push("S3");
    settle();
    a->pop();
    settle();
    EXPECT_EQ(top()->className(), "S2");
    EXPECT_EQ(manager->activeProcess(), child);
    journal().clear();
    child->pop();
    EXPECT_EQ(journal(), (Lines{"disable S2", "created S1 (back)"}));  // told only when the back slide is over
    settle();
    // RootA's screen is enabled before RootA is told of the cancellation, and the child is
    // terminated last, so the parent hears of it while the child still lives.
    EXPECT_EQ(journal(), (Lines{"disable S2", "created S1 (back)", "enable S1", "RootA child cancelled Child",
                                "terminated Child"}));
    EXPECT_EQ(manager->activeProcess(), a);
}

// With return refused, the child ends as soon as it finishes. Its S2 no longer counts on the way
// back, so the pop from S3 lands on S1.
TEST_F(NavTest, AFinishedChildThatAllowsNoReturnIsPassedOver) {
    auto a = rootShowingS1();
    auto child = childOf(*a);
    child->returnAllowed = false;
    child->push("S2");
    settle();
    child->finish();
    EXPECT_TRUE(child->isTerminated());
    a->push("S3");
    settle();
    a->pop();
    settle();
    EXPECT_EQ(top()->className(), "S1");
}

// A delegate that records what it hears.
struct Delegate : INavProcessDelegate {
    // Entries go to the same journal the scripted flows and screens write to, so the tests can
    // check the order between them.
    void processCreated(NavProcess& p) override { journal().push_back("delegate created " + p.className()); }
    void processFinished(NavProcess& p) override { journal().push_back("delegate finished " + p.className()); }
    void processCancelled(NavProcess& p) override { journal().push_back("delegate cancelled " + p.className()); }
};

TEST_F(NavTest, APresentedFlowTellsOnlyItsDelegateAfterItsCoverSlidDown) {
    auto a = rootShowingS1();
    auto covered = top();
    auto delegate = std::make_shared<Delegate>();
    journal().clear();
    auto p = std::dynamic_pointer_cast<ScriptProcess>(manager->presentProcess("Presented", delegate));
    EXPECT_EQ(journal(), (Lines{"delegate created Presented", "start Presented"}));
    p->push("S2");
    settle();
    EXPECT_TRUE(covered->isEnabled());  // under a cover it stays alive and enabled
    EXPECT_FALSE(covered->isViewActive());
    EXPECT_TRUE(manager->canNavigateBack());
    journal().clear();
    p->finish();
    // Finishing only disables the screen at once. The delegate's call and the termination wait for
    // the cover's slide, and no line from RootA ever appears.
    EXPECT_EQ(journal(), (Lines{"disable S2"}));
    settle();
    EXPECT_EQ(journal(), (Lines{"disable S2", "delegate finished Presented", "terminated Presented"}));
    // The covered screen is the same object as before, unlike a slid-over screen, which is created
    // anew.
    EXPECT_EQ(top(), covered);
    EXPECT_TRUE(covered->isViewActive());
}

// Leave is asked from the top of the chain down, Child before RootA, while termination runs the
// other way.
TEST_F(NavTest, SetCurrentProcessWithoutAnimationReplacesTheScreenThenEndsThePreviousChainBottomFirst) {
    auto a = rootShowingS1();
    auto child = childOf(*a);
    child->push("S2");
    settle();
    journal().clear();
    manager->setCurrentProcess("RootB", false);
    // Starting RootB ends nothing yet. The old chain lives on until RootB has a screen to put in
    // place of S2.
    EXPECT_EQ(journal(), (Lines{"leave? Child", "leave? RootA", "start RootB"}));
    auto b = active();
    b->push("S3");
    settle();
    EXPECT_EQ(journal(), (Lines{"leave? Child", "leave? RootA", "start RootB", "created S3", "disable S2",
                                "terminated RootA", "terminated Child", "enable S3"}));
    EXPECT_EQ(manager->stackSize(), 2u);
    EXPECT_EQ(manager->currentProcess(), b);
}

// A child that defers its answer stays active until the answer comes. A refusal drops the request,
// so the second attempt asks again, which gives the two "leave? Child" lines. RootA is never
// asked, because the late answer settles the matter alone.
TEST_F(NavTest, ALeaveAnsweredLaterDecidesAndSkipsTheParents) {
    auto a = rootShowingS1();
    auto child = childOf(*a);
    child->answerLeaveLater = true;
    journal().clear();
    manager->setCurrentProcess("RootB");
    EXPECT_EQ(manager->activeProcess(), child);
    child->notifyLeaveRequestResult(false);
    EXPECT_EQ(manager->activeProcess(), child);
    manager->setCurrentProcess("RootB");
    child->notifyLeaveRequestResult(true);
    EXPECT_EQ(journal(), (Lines{"leave? Child", "leave? Child", "start RootB"}));
}

// An edition's mapper: CartProcess becomes TGCartProcess.
struct EditionMapper : NavProcessMapper {
    // Names without a translation pass through unchanged, and an empty name gives no class.
    std::optional<ProcessClass> classForProcess(const ProcessClass& p) const override {
        if (p == "CartProcess") return ProcessClass("TGCartProcess");
        return p.empty() ? std::nullopt : std::optional<ProcessClass>(p);
    }
};

TEST_F(NavTest, AnEditionsMapperHoldsInEveryWayAFlowOpens) {
    // The mapping already in the injector is removed first so that the edition's mapper takes its
    // place.
    injector.unmap<NavProcessMapper>();
    injector.mapSingletonOf<NavProcessMapper, EditionMapper>();
    mapProcess<ScriptProcess>(injector, "TGCartProcess");
    manager->setCurrentProcess("CartProcess", true, true);
    EXPECT_EQ(manager->activeProcess()->className(), "TGCartProcess");
    active()->push("S1");
    settle();
    // Each call asks for the untranslated name, so a way of opening that went round the mapper
    // would show up as CartProcess.
    EXPECT_EQ(active()->pushProcess("CartProcess")->className(), "TGCartProcess");
    EXPECT_EQ(active()->presentProcess("CartProcess")->className(), "TGCartProcess");
    EXPECT_EQ(manager->presentProcess("CartProcess")->className(), "TGCartProcess");
}

TEST_F(NavTest, NavigationByCodeDuringATransitionCompletesItFirst) {
    auto a = rootShowingS1();
    auto first = top();
    a->push("S2");
    frames(2);  // rendered and sliding
    ASSERT_TRUE(manager->isTransitioning());
    a->push("S3");  // a timer's navigation
    EXPECT_FALSE(first->hasView());  // the covered screen went with the first transition's end
    settle();
    EXPECT_FALSE(locked());
    EXPECT_EQ(top()->className(), "S3");
    // A single view left in the engine shows that neither S1 nor S2 stayed behind after the
    // interrupted slide.
    EXPECT_EQ(engine().numContentViews(), 1u);
}

// A screen whose first enabling pushes S3 at once (a step whose checks all
// answer within its enabling).
class PushingScreen : public ProbeScreen {
public:
    using ProbeScreen::ProbeScreen;

protected:
    void enableController() override {
        ProbeScreen::enableController();
        // The flag is set before the push, so an enabling that came in during the push could not
        // push twice. It belongs to this object only, so a new instance of the screen would push
        // again.
        if (std::exchange(pushed_, true)) return;
        if (auto flow = std::dynamic_pointer_cast<ScriptProcess>(navProcess())) flow->push("S3");
    }

private:
    bool pushed_ = false;
};

TEST_F(NavTest, AScreenWhoseEnablingPushesAnotherLeavesThatOneEnabledAndTheLockReleased) {
    mapScreen<PushingScreen>(injector, "Pushing");
    auto a = rootShowingS1();
    a->push("Pushing");
    settle();
    ASSERT_TRUE(top());
    EXPECT_EQ(top()->className(), "S3");
    EXPECT_TRUE(top()->isEnabled()) << "the screen pushed from the enabling is enabled when its slide ends";
    EXPECT_TRUE(top()->isViewActive());
    EXPECT_FALSE(manager->isTransitioning());
    EXPECT_FALSE(locked());
    // The enabling of S3 is the last entry, so the end of the outer transition did not disable it
    // afterwards.
    EXPECT_EQ(journal().back(), "enable S3");
}

TEST_F(NavTest, DisposingEndsEveryFlowSilentlyAndReleasesTheLock) {
    auto a = rootShowingS1();
    a->push("S2");
    // One frame leaves the slide unfinished, so disposal has to release a lock that is still held.
    frames(1);
    manager->dispose();
    EXPECT_FALSE(locked());
    EXPECT_TRUE(a->isTerminated());
    EXPECT_EQ(manager->stackSize(), 0u);
}

// The return value follows the event's sense: false means the key was consumed, true leaves it to
// the platform.
TEST_F(NavTest, TheBackKeyGoesToTheNewestHandlerAndIsSwallowedDuringTransitions) {
    auto a = rootShowingS1();
    a->push("S2");
    EXPECT_FALSE(manager->handleKeyDown(NavManager::ANDROID_BACK_KEY));  // swallowed mid-transition
    // During a transition even a key that is not the back key is consumed. The same key 65 passes
    // once things have settled.
    EXPECT_FALSE(manager->handleKeyDown(65));
    settle();
    // A swallowed back key is not kept for later: S2 is still on top after the slide.
    EXPECT_EQ(top()->className(), "S2");
    // Functions cannot be compared, so the shared pointer is what identifies the handler, and the
    // same one must be given to unregister it.
    auto handler = std::make_shared<std::function<void()>>([] { journal().push_back("dialogue back"); });
    manager->registerBackKeykHandler(handler);
    journal().clear();
    EXPECT_FALSE(manager->handleKeyDown(NavManager::ANDROID_BACK_KEY));
    EXPECT_EQ(journal(), (Lines{"dialogue back"}));
    manager->unregisterBackKeykHandler(handler);
    EXPECT_FALSE(manager->handleKeyDown(NavManager::ANDROID_BACK_KEY));
    EXPECT_TRUE(top()->backPressed);
    EXPECT_TRUE(manager->handleKeyDown(65));  // other keys are not the manager's
}

TEST_F(NavTest, ARootFlowsOnlyScreenLeavesTheBackKeyToThePlatform) {
    auto a = rootShowingS1();
    EXPECT_TRUE(manager->handleKeyDown(NavManager::ANDROID_BACK_KEY));
    // The screen is not told of a key that goes to the platform.
    EXPECT_FALSE(top()->backPressed);
}

class DesktopNavTest : public NavTest {
protected:
    // The fixture takes its back key from here, so the tests of this class run with the desktop
    // key.
    std::uint32_t backKey() const override { return NavManager::DESKTOP_BACK_KEY; }
};

TEST_F(DesktopNavTest, TheLeftArrowIsTheBackKeyThroughTheStage) {
    auto a = rootShowingS1();
    a->push("S2");
    settle();
    // The key goes in at the stage and not through handleKeyDown, so this also covers the
    // manager's listening there.
    EXPECT_FALSE(stage->keyDown(platform::Keyboard::LEFT));  // consumed
    EXPECT_TRUE(top()->backPressed);
}

}  // namespace
}  // namespace mobile::module::navigation::test
