/*
 * Builds alerts, toasts and a progress dialogue from the shipped layouts and checks their buttons,
 * transitions and results. An alert goes from AlertBuilder through create() to show(), slides in
 * under the engine's transition lock, and hands its result to the shared delegate once it has slid
 * out again. The fixture stores that result and counts the dismissals. The later test groups reuse
 * the fixture for toasts, the progress panel and list rows. Frames drive the animations, so the
 * number run decides which phase a test sees.
 */
#include "mobile/ui/dialogues/AlertBuilder.h"

#include <gtest/gtest.h>

#include "mobile/ui/AppInflaterTest.h"
#include "mobile/ui/dialogues/AlertCallbackDelegate.h"
#include "ui/interaction/ButtonTracker.h"

namespace mobile::ui::dialogues {
namespace {

using ::ui::view::AdapterItem;
using ::ui::view::ViewContainer;

// Expected backgrounds, compared with the backgroundColor in the style of each button.
constexpr int BUTTON_WHITE = 0xFFFFFF;     // "Button": controlBackground
constexpr int EMPHASIS_GREEN = 0x4CB481;   // "EmphasisButton": emphasisBackground

class AlertBuilderTest : public test::AppInflaterTest {
protected:
    void SetUp() override {
        AppInflaterTest::SetUp();
        delegate = std::make_shared<AlertCallbackDelegate>();
        delegate->setDismissedCallback([this](const AdapterItem& data) {
            dismissedWith = data;
            ++dismissals;
        });
    }
    void TearDown() override {
        ::ui::interaction::ButtonTracker::clearActiveTracker();
        AppInflaterTest::TearDown();
    }
    AlertBuilder builder() { return AlertBuilder(*inflater); }
    // The buttons of the alert's row or column, in order.
    static std::vector<std::shared_ptr<controls::Button>> buttonsOf(AlertDialogue& alert) {
        auto& content = dynamic_cast<AlertContent&>(*alert.content());
        auto& holder = dynamic_cast<ViewContainer&>(*content.getViewAt(content.numChildren() - 1));
        std::vector<std::shared_ptr<controls::Button>> buttons;
        for (unsigned i = 0; i < holder.numChildren(); ++i)
            buttons.push_back(std::dynamic_pointer_cast<controls::Button>(holder.getViewAt(i)));
        return buttons;
    }
    static std::vector<int> colours(AlertDialogue& alert) {
        std::vector<int> c;
        for (auto& b : buttonsOf(alert)) c.push_back(b->style()->backgroundColor);
        return c;
    }
    static bool isRow(AlertDialogue& alert) {
        auto& content = dynamic_cast<AlertContent&>(*alert.content());
        auto row = std::dynamic_pointer_cast<::ui::view::LinearContainer>(content.getViewAt(content.numChildren() - 1));
        // Orientation 1 is a row.
        return std::dynamic_pointer_cast<::ui::layout::LinearLayout>(row->layoutParams())->orientation == 1;
    }
    // Reads rendered bounds, so the alert must be shown and its frames run first.
    void tap(const ::ui::view::View& v) {
        auto b = v.renderedView()->getBounds(stage.get());
        stage->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
        stage->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
    }

    std::shared_ptr<AlertCallbackDelegate> delegate;
    // Starts with a value no alert returns, so a dismissal without data (none) differs from a
    // callback that never ran.
    AdapterItem dismissedWith = AdapterItem(std::string("unset"));
    int dismissals = 0;
};

TEST_F(AlertBuilderTest, TwoOptionsMakeARowWithTheSecondEmphasised) {
    auto alert = builder().addPromptOptions({PromptOption::CANCEL, PromptOption::SAVE}).create(delegate);
    EXPECT_TRUE(isRow(*alert));
    EXPECT_EQ(colours(*alert), (std::vector<int>{BUTTON_WHITE, EMPHASIS_GREEN}));
    // The same two options in a column: the emphasis moves from the last button to the first.
    auto column = builder()
                      .addPromptOptions({PromptOption::CANCEL, PromptOption::SAVE})
                      .setForceVerticalOptions(true)
                      .create(delegate);
    EXPECT_FALSE(isRow(*column));
    EXPECT_EQ(colours(*column), (std::vector<int>{EMPHASIS_GREEN, BUTTON_WHITE}));
}

TEST_F(AlertBuilderTest, AColumnEmphasisesAllButTheLastAndHonoursOwnLayouts) {
    // Names its own layout, which overrides the emphasis its position in a column would give: the
    // first button is white.
    auto own = PromptOption::make("addToCart", std::string("AlertButton"));
    // YES is passed twice but gets one button. The repeat at the end is dropped, so NO becomes the
    // last button and goes without emphasis.
    auto alert = builder().addPromptOptions({own, PromptOption::YES, PromptOption::NO, PromptOption::YES}).create(delegate);
    EXPECT_FALSE(isRow(*alert));
    EXPECT_EQ(colours(*alert), (std::vector<int>{BUTTON_WHITE, EMPHASIS_GREEN, BUTTON_WHITE}));
    auto buttons = buttonsOf(*alert);
    EXPECT_EQ(buttons[0]->data.as<const PromptOption>(), own);
    EXPECT_EQ(buttons[2]->data.as<const PromptOption>(), PromptOption::NO);
}

TEST_F(AlertBuilderTest, ATitleAloneGetsAnOkButtonAndNoContentPanel) {
    auto alert = builder().setTitleLocale("notice").create(delegate);
    auto& content = dynamic_cast<AlertContent&>(*alert->content());
    EXPECT_FALSE(content.contentPanel->visible());
    EXPECT_TRUE(content.titleView->visible());
    auto buttons = buttonsOf(*alert);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->label(), "ok");
    alert->show();
    // 40 frames outlast the slide, so the lock is free when the tap comes.
    frames(40);
    EXPECT_FALSE(engine().isTransitionLock(alert.get()));
    tap(*buttons[0]);
    frames(40);
    EXPECT_EQ(dismissals, 1);
    // The default button carries no PromptOption, so the result is none, unlike an explicit OK in
    // the next test.
    EXPECT_TRUE(dismissedWith.isNone());
}

TEST_F(AlertBuilderTest, TheSlideHoldsTheTransitionLock) {
    auto alert = builder().setMessageLocale("message").addPromptOptions({PromptOption::OK}).create(delegate);
    alert->show();
    // Three frames leave the alert in the middle of its slide.
    frames(3);
    EXPECT_TRUE(engine().isTransitionLock(alert.get()));
    frames(40);
    EXPECT_FALSE(engine().isTransitionLock(alert.get()));
    tap(*buttonsOf(*alert)[0]);
    // The tap starts the slide out, which takes the lock again. The callback waits for its end, so
    // the count is still 0 here and 1 after 40 more frames.
    EXPECT_TRUE(engine().isTransitionLock(alert.get()));
    EXPECT_EQ(dismissals, 0);
    frames(40);
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(dismissedWith.as<const PromptOption>(), PromptOption::OK);
}

TEST_F(AlertBuilderTest, AViewThatFillsTheScreenIsTheWholeAlert) {
    auto view = std::make_shared<ViewContainer>(
        std::make_shared<::ui::layout::Layout>(::ui::layout::Layout::FILL_AVAILABLE, ::ui::layout::Layout::FILL_AVAILABLE),
        nullptr);
    // Filling both directions makes the view itself the content, with no AlertContent around it
    // and no style on the alert. The fixed 50 x 50 view below is framed and styled as usual.
    auto alert = builder().setView(view).create(delegate);
    EXPECT_EQ(alert->content(), view);
    EXPECT_EQ(alert->style(), nullptr);
    auto framed = builder().setView(std::make_shared<ViewContainer>(ui_test::fixedLayout(50, 50), nullptr)).create(delegate);
    EXPECT_NE(framed->style(), nullptr);
}

TEST_F(AlertBuilderTest, DisposingDuringTheSlideReleasesTheLock) {
    auto alert = builder().setTitleLocale("t").create(delegate);
    alert->show();
    frames(3);
    ASSERT_TRUE(engine().isTransitionLock(alert.get()));
    // Disposing in mid-slide has to release the lock at once, or it would stay held with no
    // transition left to end it. It does not count as a dismissal, even after the frames that
    // would have finished the slide.
    alert->dispose();
    EXPECT_FALSE(engine().isTransitionLock(alert.get()));
    frames(40);
    EXPECT_EQ(dismissals, 0);
}

}  // namespace
}  // namespace mobile::ui::dialogues

#include "mobile/ui/dialogues/Toast.h"

namespace mobile::ui::dialogues {
namespace {

// Inherits the alert fixture for its engine, inflater and frame stepping; the delegate goes
// unused.
class ToastTest : public AlertBuilderTest {
protected:
    ToastPtr toast(const std::string& text) {
        auto t = inflater->inflate<Toast>();
        t->setText(text);
        return t;
    }
    // Runs frames until `seconds` of virtual time have passed.
    void run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product just below a whole
        // number does not lose one. At 60 frames a second, 2.5 s gives 150.
        int n = static_cast<int>(seconds * platform::FrameLoop::main().frameRate() + 0.5);
        frames(n);
    }
};

TEST_F(ToastTest, AToastFadesInStaysAndFadesOut) {
    auto first = toast("Saved");
    // The timeline is 0.35 s fading in, 2.5 s staying and 0.35 s fading out, 3.2 s in all. The
    // checks fall at 0.2 (fading in), 0.7 (opaque), 2.7 (still staying) and 4.2 (gone).
    Toast::show(first, 2.5);
    EXPECT_EQ(Toast::current(), first);
    run(0.2);
    EXPECT_LT(first->renderedView()->alpha(), 1.0);
    run(0.5);
    EXPECT_DOUBLE_EQ(first->renderedView()->alpha(), 1.0);
    run(2.0);
    EXPECT_EQ(Toast::current(), first);
    run(1.5);
    EXPECT_EQ(Toast::current(), nullptr);
    EXPECT_TRUE(first->disposed());
}

TEST_F(ToastTest, ANewToastRemovesTheShownOneAtOnce) {
    auto first = toast("One");
    Toast::show(first, 2.5);
    run(1.0);
    auto second = toast("Two");
    // One toast shows at a time: the first is disposed inside this call, with no frame run and no
    // fade out, although its 2.5 s were not over.
    Toast::show(second, 1.0);
    EXPECT_TRUE(first->disposed());
    EXPECT_EQ(Toast::current(), second);
    run(1.5);  // 0.35 + 1.0, not yet 0.35 more
    EXPECT_EQ(Toast::current(), second);
    // 1.5 + 0.6 = 2.1 s, past the second toast's total of 0.35 + 1.0 + 0.35 = 1.7.
    run(0.6);
    EXPECT_EQ(Toast::current(), nullptr);
}

}  // namespace
}  // namespace mobile::ui::dialogues

#include "mobile/ui/dialogues/ProgressDialogue.h"

namespace mobile::ui::dialogues {
namespace {

TEST_F(AlertBuilderTest, TheWaitPanelShowsTheIndicatorOrTheBarWithItsCancelButton) {
    auto wait = inflater->inflate<ProgressDialogue>();
    ASSERT_TRUE(wait && wait->titleView && wait->messageView && wait->activityIndicator && wait->progressBar &&
                wait->cancelButton);
    EXPECT_TRUE(wait->activityIndicator->hasAnimation());
    ASSERT_TRUE(wait->progressBar->progressIndicator);
    // The mode swaps the indicator for the bar, and the cancel button comes and goes with the bar.
    wait->setIndeterminate(false);
    EXPECT_FALSE(wait->activityIndicator->visible());
    EXPECT_TRUE(wait->progressBar->visible());
    EXPECT_TRUE(wait->cancelButton->visible());
    wait->setIndeterminate(true);
    EXPECT_TRUE(wait->activityIndicator->visible());
    EXPECT_FALSE(wait->progressBar->visible());
    EXPECT_FALSE(wait->cancelButton->visible());
    wait->setIndeterminate(false);
    wait->show();
    frames(2);
    EXPECT_FALSE(engine().isTransitionLock(wait.get()));  // no transition of its own
    // The mask has a rendered view once the dialogue is shown, and the scale checks below
    // dereference it.
    ASSERT_TRUE(wait->progressBar->maskView()->renderedView());
    // Progress is clamped to 0..1 and becomes the mask's horizontal scale: 1.7 gives 1.0, -0.5
    // gives 0.0.
    wait->progressBar->setProgress(1.7);
    EXPECT_DOUBLE_EQ(wait->progressBar->progress(), 1.0);
    EXPECT_DOUBLE_EQ(wait->progressBar->maskView()->renderedView()->scaleX(), 1.0);
    wait->progressBar->setProgress(-0.5);
    EXPECT_DOUBLE_EQ(wait->progressBar->maskView()->renderedView()->scaleX(), 0.0);
    wait->progressBar->setProgress(0.25);
    frames(2);
    EXPECT_DOUBLE_EQ(wait->progressBar->maskView()->renderedView()->scaleX(), 0.25);
    // The mask view uncovers the indicator, so scaling the mask changes how much of the bar is
    // seen without resizing the indicator.
    EXPECT_EQ(wait->progressBar->progressIndicator->renderedView()->mask(), wait->progressBar->maskView()->renderedView());
    wait->dismiss();
}

}  // namespace
}  // namespace mobile::ui::dialogues

#include "mobile/ui/view/ListAdapter.h"

namespace mobile::ui::dialogues {
namespace {

// A row made from the shipped "LabelOptionView" layout.
class ChoiceRow : public view::ItemView {
public:
    using ItemView::ItemView;
};

// The static local runs define() once, on the first call; both list tests then share that one
// registration. The lambda is the factory that makes a row from its layout and style.
const view::ViewClass& choiceRowClass() {
    static const view::ViewClass& c = view::ClassRegistry::shared().define<ChoiceRow>(
        "LabelOptionView", &view::ClassRegistry::shared().of<view::ItemView>(), view::LayoutKind::Plain,
        [](auto layout, auto style) { return std::make_shared<ChoiceRow>(layout, style); });
    return c;
}

TEST_F(AlertBuilderTest, ATapOnAListRowDismissesWithItsItem) {
    auto adapter = std::make_shared<view::ListAdapter>(*inflater);
    adapter->setConfig(view::ListConfig(choiceRowClass()));
    auto choices = std::make_shared<view::ItemList>(view::ItemList{AdapterItem(std::string("A4")), AdapterItem(std::string("A3"))});
    adapter->setItems(choices);
    auto alert = builder().setTitleLocale("paperSize").setListAdapter(adapter).create(delegate);
    auto& content = dynamic_cast<AlertContent&>(*alert->content());
    EXPECT_TRUE(content.itemsList->visible());
    EXPECT_FALSE(content.viewContainer->visible());
    EXPECT_TRUE(content.contentPanel->visible());
    alert->show();
    frames(40);
    // Stops the test before getViewAt(1) if the list has not made its rows.
    ASSERT_GE(content.itemsList->numChildren(), 2u);
    auto row = std::dynamic_pointer_cast<view::ItemView>(content.itemsList->getViewAt(1));
    // Row 1 belongs to the second item, so the alert must end with "A3". The result is the item
    // itself, not a PromptOption.
    row->clicked()->emit(row.get());
    frames(40);
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(dismissedWith, AdapterItem(std::string("A3")));
    // The adapter was handed in from outside and outlives the alert: it loses its view but keeps
    // the very same item list.
    alert->dispose();
    EXPECT_EQ(adapter->view(), nullptr);  // detached, not disposed
    EXPECT_EQ(adapter->items(), choices);
}

TEST_F(AlertBuilderTest, AViewWinsOverAList) {
    auto adapter = std::make_shared<view::ListAdapter>(*inflater);
    adapter->setConfig(view::ListConfig(choiceRowClass()));
    auto view = std::make_shared<ViewContainer>(ui_test::fixedLayout(40, 40), nullptr);
    // Given both, the builder shows the view in its container and leaves the list hidden.
    auto alert = builder().setMessageLocale("m").setView(view).setListAdapter(adapter).create(delegate);
    auto& content = dynamic_cast<AlertContent&>(*alert->content());
    EXPECT_FALSE(content.itemsList->visible());
    EXPECT_TRUE(content.viewContainer->visible());
    EXPECT_EQ(content.viewContainer->getViewAt(0), view);
}

}  // namespace
}  // namespace mobile::ui::dialogues
