// The form, multi-section and web-view screen bases over the running
// composition: a form's text inputs follow the screen's active state; the
// account stand-in's sections on a phone and a tablet (the section shown,
// screens pushed and popped inside a section with their slide and back
// button, the choice of another section, cancelling a choice, disposal in
// mid-slide); a web-view screen's loading, redirections, errors, overlay and
// log; with their review pictures.
#include <gtest/gtest.h>

#include "common/util/logging/Log.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/module/ui/FormScreenController.h"
#include "mobile/module/ui/MultiSectionController.h"
#include "mobile/module/ui/NativeWebViewScreenController.h"
#include "mobile/module/ui/ScreenContentViews.h"
#include "mobile/ui/input/TextInputField.h"
#include "mobile/ui/view/ListRows.h"
#include "platform/web/FakeWebView.h"

namespace mobile::module::ui::test {
namespace {

using Lines = std::vector<std::string>;
using navigation::NavData;

// A flow of one screen, recording what its screens hand it.
struct Answers {
    // Static because the navigation manager builds the flow itself, which leaves the tests no
    // instance to ask. Entries pile up in call order across every open() of a test; SetUp()
    // empties the list, open() does not.
    static inline Lines heard;
    // Read once per flow, in OneScreenFlow::start(), so it has to hold the wanted screen name
    // before the flow is made current.
    static inline std::string first = "FormScreen";
};

// Stands in for an app flow: it opens the screen named in Answers::first, notes the data and back
// requests that reach it, and does the section handling a real account flow would have to do.
class OneScreenFlow : public navigation::NavProcess {
public:
    using NavProcess::NavProcess;
    using NavProcess::pop;
    using NavProcess::push;
    void start() override { push(Answers::first); }
    // A section tapped on the account screen arrives here as its key, so pressing "My address
    // book" records "accountAddressBook".
    void continueWithData(const NavData& data) override { Answers::heard.push_back(data.toString()); }
    // The request is noted before anything is popped, so "back" is recorded even when there is
    // nothing left to leave.
    void navigateBack() override {
        Answers::heard.push_back("back");
        // For a screen without sections the cast gives null and the flow pops its own stack. With
        // sections, the inner stack goes first, and the flow's own screen is popped only once
        // pop() there answers false.
        auto* sections = dynamic_cast<MultiSectionController*>(topController().get());
        if (sections && sections->pop()) return;
        pop();
    }

protected:
    // The first section has to be named while the controller is being set up, and only once: a
    // second init() throws std::logic_error, as the section-change test shows.
    void onNavControllerCreated(navigation::NavViewController& controller, bool) override {
        if (auto* sections = dynamic_cast<MultiSectionController*>(&controller))
            sections->init("accountDetails", "CustomerDetailsController");
    }
};

// A form of two text fields in the usual content.
class FormScreen : public FormScreenController {
public:
    using FormScreenController::FormScreenController;
    // Kept in the order they are added, so that the tests can look at each field's inner
    // textInput.
    std::vector<std::shared_ptr<mobile::ui::input::TextInputField>> fields;

protected:
    std::optional<std::string> title() const override { return std::string("Your details"); }
    ::ui::view::ViewPtr createContentView() override {
        auto content = inflater->inflate<FormContent>();
        const std::pair<const char*, const char*> fields_[] = {{"firstName", "First name"}, {"emailAddress", "E-mail address"}};
        for (const auto& [name, label] : fields_) {
            auto field = inflater->inflate<mobile::ui::input::TextInputField>();
            field->init(name);
            field->setUnlocalizedLabel(label);
            // Two separate registrations: addField() makes the field part of the form, while
            // addView() below gives it a place in the visible content. A field with only one of
            // them would be either unmanaged or unseen.
            form().addField(field);
            content->fieldsContainer->addView(field);
            fields.push_back(field);
        }
        content->submitButton->setUnlocalizedLabel("Submit");
        return content;
    }
};

// A web page whose subclass's answers the test scripts.
class PageScreen : public NativeWebViewScreenController {
public:
    // The injector builds the screen from its one argument, so the choice travels through a
    // static. It is read in the constructor: a change affects only screens made afterwards.
    static inline bool useWait = true;
    static inline std::string handled;  // a redirection address the screen takes itself
    explicit PageScreen(platform::Injector& in) : NativeWebViewScreenController(in, "loading", std::nullopt, useWait) {}
    // The callbacks in the order they came, one line each, such as "error -1004 could not
    // connect". It belongs to the instance, so a newly opened screen starts with an empty list.
    Lines told;
    using NativeWebViewScreenController::displayView;
    using NativeWebViewScreenController::loadWebsite;
    using NativeWebViewScreenController::webView;

protected:
    std::optional<std::string> title() const override { return std::string("Payment"); }
    // The load starts as soon as the screen is enabled, so after open() the tests already find one
    // load in the fake web view and the screen in its loading state.
    void enableController() override { loadWebsite("https://127.0.0.1/pay", {{"Authorization", "Bearer secret-token"}}); }
    // True means that the screen has dealt with the address and the web view must not follow it.
    // Only an exact match counts, so with `handled` empty every real address is noted and let
    // through.
    bool handleRedirection(const std::string& url) override {
        told.push_back("redirect " + url);
        return url == handled;
    }
    void handleLoadError(int code, const std::string& message) override {
        told.push_back("error " + std::to_string(code) + " " + message);
    }
    void handleLoadComplete() override { told.push_back("complete"); }
};

class ScreenBases : public AppScreens {
protected:
    void SetUp() override {
        // The statics of Answers and PageScreen outlive a test. Without the resets below, a
        // scripted redirection or a switched-off wait panel would carry over into the next test.
        AppScreens::SetUp();
        Answers::heard.clear();
        PageScreen::useWait = true;
        PageScreen::handled.clear();
    }
    // Starts the composition for the device and makes a OneScreenFlow current with the given
    // screen. A test may call it again for another device; pointers to screens taken before then
    // belong to the earlier run and should be fetched anew.
    void open(const Device& device, const std::string& first) {
        start(device);
        Answers::first = first;
        // The names must be mapped before setCurrentProcess(), which finds the flow by its name;
        // the flow in turn pushes its screen by name.
        navigation::mapProcess<OneScreenFlow>(*injector, "OneScreenFlow");
        navigation::mapScreen<FormScreen>(*injector, "FormScreen");
        navigation::mapScreen<PageScreen>(*injector, "PageScreen");
        manager->setCurrentProcess("OneScreenFlow", false, true);
        settle();
    }
    // Null when the top screen is of another type, so the tests assert the result before using it.
    template <class C>
    std::shared_ptr<C> top() {
        return std::dynamic_pointer_cast<C>(manager->topController());
    }
    std::shared_ptr<MultiSectionController> sections() { return top<MultiSectionController>(); }
    // Needs a multi-section screen on top, since sections() is used unchecked. It names the
    // controller inside the section, not the screen that holds it.
    std::string topInside() { return sections()->topController()->className(); }
};

TEST_F(ScreenBases, AFormsTextInputsTakeInputOnlyWhileTheScreenIsActive) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        open(device, "FormScreen");
        auto form = top<FormScreen>();
        ASSERT_TRUE(form);
        ASSERT_EQ(form->fields.size(), 2u);
        for (const auto& field : form->fields) EXPECT_TRUE(field->textInput->interactionEnabled());
        auto picture = writeReview(std::string("form-") + device.name);
        // The tablet's picture is only written for review; the phone's is also held against the
        // stored one.
        if (device.phone) compareWithGolden(*picture, "form-phone");
        // The wait panel takes the active state from the screen beneath it. The change is checked
        // after settle(), and clearing the panel has to bring input back without the screen being
        // opened again.
        overlay->wait("savingMessage");
        settle();
        for (const auto& field : form->fields) EXPECT_FALSE(field->textInput->interactionEnabled()) << "covered";
        overlay->clearWait();
        settle();
        for (const auto& field : form->fields) EXPECT_TRUE(field->textInput->interactionEnabled());
    }
}

TEST_F(ScreenBases, ATabletShowsTheFirstSectionAndAPhoneListsTheSectionsForTheFlowToPush) {
    open(TABLET, "AccountController");
    ASSERT_TRUE(sections() && sections()->hasSectionSupport());
    EXPECT_EQ(sections()->currentSectionKey(), "accountDetails");
    EXPECT_EQ(topInside(), "CustomerDetailsController");
    EXPECT_TRUE(sections()->topController()->isEnabled()) << "the section follows the screen's state";

    open(PHONE, "AccountController");
    ASSERT_TRUE(sections());
    EXPECT_FALSE(sections()->hasSectionSupport());
    EXPECT_FALSE(sections()->currentSectionKey());
    EXPECT_EQ(sections()->topController(), manager->topController()) << "the screen itself is on top";
    // Without section support there is no area to fill, so asking for section content is a
    // caller's error and throws instead of being ignored.
    EXPECT_THROW(sections()->setSectionContent("AddressBookController"), std::logic_error);
    writeReview("account-phone");
    press(sections()->view(), "My address book");
    EXPECT_EQ(Answers::heard, (Lines{"accountAddressBook"})) << "a tap on a section goes to the flow";
}

TEST_F(ScreenBases, AScreenPushedInsideASectionSlidesInShowsBackAndPopsInside) {
    open(TABLET, "AccountController");
    auto screen = sections();
    auto frame = std::dynamic_pointer_cast<mobile::ui::view::NavigableScreen>(screen->view());
    EXPECT_FALSE(frame->backButton->visible()) << "the flow cannot go back from its first screen";
    screen->push("AddressBookEntryController");
    // The lock is registered under the screen's own pointer and must be there at once, before any
    // frame has run. The back button likewise shows from the push, not from the end of the slide.
    EXPECT_TRUE(engine().isTransitionLock(screen.get()));
    EXPECT_TRUE(frame->backButton->visible());
    settle();
    EXPECT_FALSE(engine().isTransitionLock(screen.get())) << "the slide released its lock";
    EXPECT_EQ(topInside(), "AddressBookEntryController");
    EXPECT_TRUE(screen->topController()->isEnabled());
    // The request passes from the section screen to the flow's navigateBack(), which notes "back"
    // and then calls pop() on the section screen. The screen does not pop itself.
    screen->childRequestedNavigateBack(*screen->topController());  // as the pushed screen's back does
    settle();
    EXPECT_EQ(Answers::heard, (Lines{"back"})) << "a nested screen's back reaches the flow while the button shows";
    EXPECT_FALSE(frame->backButton->visible()) << "the stack is empty: back shows only if the flow can go back";
    EXPECT_EQ(topInside(), "CustomerDetailsController") << "the flow popped inside the section";
    EXPECT_FALSE(screen->pop()) << "nothing left to pop";
    // Emptied so that the last check sees only the second request, not the "back" noted above.
    Answers::heard.clear();
    screen->childRequestedNavigateBack(*screen->topController());
    EXPECT_TRUE(Answers::heard.empty()) << "without a back button a nested screen's back is ignored";
}

TEST_F(ScreenBases, AnotherSectionDisposesTheScreensOfTheLastAndCancellingPutsTheChoiceBack) {
    open(TABLET, "AccountController");
    auto screen = sections();
    screen->push("AddressBookEntryController");
    settle();
    // A weak pointer, so that the test itself does not keep the pushed screen alive. The check
    // below accepts either outcome of disposal: the object is gone, or it remains without a view.
    std::weak_ptr<navigation::NavViewController> pushed = screen->topController();
    // Marking the menu entry and filling the section are two steps. Marking it from code does not
    // reach the flow: the list checked further down, never cleared in this test, holds only the
    // logout.
    screen->content()->sectionsMenu->setSelection(std::string("accountOrders"));
    screen->setSectionContent("OrdersController");
    settle();
    EXPECT_EQ(topInside(), "OrdersController");
    EXPECT_FALSE(pushed.lock() && pushed.lock()->hasView()) << "the pushed screen was disposed";
    press(screen->view(), "Log out");
    EXPECT_EQ(Answers::heard, (Lines{"accountLogout"}));
    // Pressing "Log out" moved the mark although no new content was set. Cancelling returns it to
    // the section still showing, here "accountOrders".
    screen->cancelSectionSelection();
    EXPECT_EQ(screen->content()->sectionsMenu->selection().toString(), "accountOrders");
    EXPECT_EQ(Answers::heard, (Lines{"accountLogout"})) << "cancelling tells nobody";
    EXPECT_THROW(screen->init("accountDetails", "CustomerDetailsController"), std::logic_error);
}

TEST_F(ScreenBases, AScreenDisposedInMidSlideReleasesItsLock) {
    open(TABLET, "AccountController");
    auto screen = sections();
    screen->push("AddressBookEntryController");
    // Three frames are enough to start the slide but not to finish it. The assertion guards the
    // point of the test: if the slide were already over, the later check of the lock would prove
    // nothing.
    frames(3);
    ASSERT_TRUE(engine().isTransitionLock(screen.get()));
    manager->setCurrentProcess("HomeProcess", false, true);
    settle();
    // `screen` still holds the controller, so the pointer asked about is the one that took the
    // lock and not a reused address.
    EXPECT_FALSE(engine().isTransitionLock(screen.get()));
    EXPECT_EQ(chain(), (Lines{"HomeProcess"}));
}

// --- web views -------------------------------------------------------------------

class WebScreens : public ScreenBases {
protected:
    // Prepares the log so that a test can search what was written while its page loaded. The level
    // in force is saved first because it is shared by the whole program.
    void SetUp() override {
        ScreenBases::SetUp();
        using common::util::logging::Log;
        level = Log::minimumLevel();
        Log::setMinimumLevel(std::nullopt);
        Log::setRecordingHistory(true);
        // Emptied last, so that lines() starts from the test's own records.
        Log::clearHistory();
    }
    void TearDown() override {
        common::util::logging::Log::setMinimumLevel(level);
        ScreenBases::TearDown();
    }
    std::optional<common::util::logging::LogLevel> level;
    // Takes the place of the platform's web view for as long as the fixture lives. The lambda
    // writes to `made`, which is declared after it, so it must not run before the fixture is fully
    // constructed.
    platform::ScopedWebViewFactory factory{[this](const platform::WebViewOptions& options) {
        auto view = std::make_shared<platform::FakeWebView>(options);
        made.push_back(view);
        return view;
    }};
    std::vector<std::shared_ptr<platform::FakeWebView>> made;
    // The newest view, since each open() of a page screen makes another one; null before the
    // first.
    std::shared_ptr<platform::FakeWebView> page() { return made.empty() ? nullptr : made.back(); }
};

TEST_F(WebScreens, ALoadShowsTheWaitPanelUntilItCompletesAndHeaderValuesStayOutOfTheLog) {
    open(PHONE, "PageScreen");
    auto screen = top<PageScreen>();
    ASSERT_TRUE(page());
    ASSERT_EQ(page()->loads.size(), 1u);
    // The web view has to receive the header's value in full; only the log leaves it out.
    EXPECT_EQ(page()->loads[0].headers, (std::vector<platform::URLRequestHeader>{{"Authorization", "Bearer secret-token"}}));
    EXPECT_TRUE(overlay->waitPanel());
    EXPECT_TRUE(screen->isLoading());
    page()->emitComplete();
    // The outcome of an emitted event is checked after a frame has run, here and in the tests
    // below.
    frames(1);
    EXPECT_FALSE(overlay->waitPanel());
    EXPECT_EQ(screen->told, (Lines{"complete"}));
    page()->emitLocationChanging("https://127.0.0.1/pay/step2");
    frames(1);
    EXPECT_EQ(screen->told.back(), "redirect https://127.0.0.1/pay/step2") << "after a complete load the screen still listens";
    // Looking only for the absence of the value would also pass if headers were not logged at all.
    // Finding the name proves that the record in question was written.
    bool named = false;
    for (const auto& record : common::util::logging::Log::lines()) {
        EXPECT_EQ(record.message.find("secret-token"), std::string::npos) << record.message;
        named = named || record.message.find("Authorization") != std::string::npos;
    }
    EXPECT_TRUE(named) << "the header's name is logged";
}

TEST_F(WebScreens, AHandledRedirectionStopsTheViewAndLaterEventsWaitForTheNextLoad) {
    PageScreen::handled = "https://127.0.0.1/response/success";
    open(PHONE, "PageScreen");
    auto screen = top<PageScreen>();
    // The answer is needed at once, in the call itself, because the web view waits for it before
    // moving on. False here is handleRedirection()'s true turned round.
    EXPECT_FALSE(page()->emitLocationChanging(PageScreen::handled)) << "the web view must not go there";
    frames(1);
    EXPECT_FALSE(overlay->waitPanel());
    EXPECT_TRUE(screen->isIdle());
    // Both events come after the screen went idle, so neither may add a line to `told`; the list
    // keeps its single redirection.
    page()->emitComplete();
    page()->emitError(3, "late");
    frames(1);
    EXPECT_EQ(screen->told, (Lines{"redirect " + PageScreen::handled})) << "idle: later events are ignored";
    // A new load ends the idle state. The error that follows is therefore heard again and takes
    // the wait panel down.
    screen->loadWebsite("https://127.0.0.1/pay");
    page()->emitError(-1004, "could not connect");
    frames(1);
    EXPECT_EQ(screen->told.back(), "error -1004 could not connect");
    EXPECT_FALSE(overlay->waitPanel());
}

TEST_F(WebScreens, TheIOSCancelledErrorLeavesThePanelUpAndNoPanelShowsWithoutTheWaitOverlay) {
    open(PHONE, "PageScreen");
    auto screen = top<PageScreen>();
    // On iOS, -999 is the code for a cancelled load, which does not mean that the page failed. The
    // screen must go on loading and must not call handleLoadError(), unlike with -1004 in the test
    // above.
    page()->emitError(-999, "The operation couldn't be completed. (NSURLErrorDomain error -999.)");
    frames(1);
    EXPECT_TRUE(overlay->waitPanel());
    EXPECT_TRUE(screen->isLoading());
    EXPECT_TRUE(screen->told.empty());

    // Has to precede open(), because the new screen reads it while being constructed.
    PageScreen::useWait = false;
    open(PHONE, "PageScreen");
    EXPECT_FALSE(overlay->waitPanel());
    page()->emitComplete();
    frames(1);
    EXPECT_FALSE(overlay->waitPanel());
}

TEST_F(WebScreens, TheWaitPanelAndAnOverlayHideThePageAndTheirRemovalShowsItAgain) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        open(device, "PageScreen");
        auto screen = top<PageScreen>();
        EXPECT_FALSE(screen->webView()->interactionEnabled()) << "the wait panel covers the loading page";
        page()->emitComplete();
        settle();
        EXPECT_TRUE(screen->webView()->interactionEnabled());
        auto loading = get<mobile::ui::view::ViewInflater>()->inflate<mobile::ui::view::ListLoadingView>();
        // The message and the button are optional parts of these layouts, so each is checked
        // before use; the rest of the test does not depend on them.
        if (loading->messageView) loading->messageView->setText("Connecting to the payment page");
        // The overlay both covers the page and takes its touches away, which is why interaction
        // and visibility are checked separately.
        screen->displayView(loading);
        settle();
        EXPECT_FALSE(screen->webView()->interactionEnabled());
        EXPECT_FALSE(page()->isShown());
        writeReview(std::string("web-view-loading-") + device.name);
        auto error = get<mobile::ui::view::ViewInflater>()->inflate<mobile::ui::view::ListErrorView>();
        if (error->messageView) error->messageView->setText("The payment page could not be reached.");
        if (error->retryButton) error->retryButton->setUnlocalizedLabel("Try again");
        // One overlay at a time: showing the next one disposes the one before, so `loading` must
        // not be used again after this call.
        screen->displayView(error);
        settle();
        EXPECT_TRUE(loading->disposed()) << "the earlier overlay went";
        writeReview(std::string("web-view-error-") + device.name);
        // Null removes the overlay without putting another in its place. The load that follows
        // brings up its own wait panel, so the page takes touches again only after that load
        // completes.
        screen->displayView(nullptr);
        screen->loadWebsite("https://127.0.0.1/pay");
        page()->emitComplete();
        settle();
        EXPECT_TRUE(screen->webView()->interactionEnabled()) << "the page shows and takes touches again";
        EXPECT_TRUE(page()->isShown());
    }
}

}  // namespace
}  // namespace mobile::module::ui::test
