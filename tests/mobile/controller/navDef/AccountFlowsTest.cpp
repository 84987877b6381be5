// My Account, settings, language, contact and uploads over the running
// composition on both devices: the login first, sections beside the menu
// or pushed, screens pushed inside a section, the overlays of tablets,
// clearing the cache and resetting, and the uploads with and without a
// session; with the review pictures of the account and settings screens.
#include <gtest/gtest.h>

#include <functional>

#include "mobile/controller/navDef/AccountFlows.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/controller/navDef/AccountServices.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/navDef/SourceManagerStub.h"
#include "mobile/controller/navDef/FlowFixture.h"
#include "mobile/model/Account.h"
#include "mobile/module/ui/MultiSectionController.h"
#include "mobile/module/ui/ScreenContentViews.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/util/FileCacheUtil.h"

namespace mobile::controller::navDef::test {
namespace {

using module::ui::MultiSectionController;

// Drives the account flows through taps and process calls. A test calls open() first, then
// loggedIn() if it should skip the login, and then starts a process; settle() lets pending work
// finish before the screen is examined.
class AccountFlows : public FlowFixture {
protected:
    // The cache helper is mapped as a singleton so that the flow and a test that locks the cache
    // use the same object. The events named here end up in heard.
    void open(const module::ui::test::Device& device) {
        start(device);
        injector->mapSingleton<util::FileCacheUtil>();
        hear({"logoutRequest", "accountUploadsRequest", "resetSoftwareDataRequested"});
        openHome();
    }
    // Sets both the customer and the session id, so the flows go straight to their own screens
    // without the login.
    void loggedIn() {
        account->setCustomer(std::make_shared<model::domain::Customer>(7, "ida.moss@demo.invalid", "Ida", "Moss"));
        account->setSessionId(std::string("session"));
    }
    // Null when the screen on top is not a multi-section one. section() dereferences it, so a test
    // has to be back at the menu before calling that.
    std::shared_ptr<MultiSectionController> sections() {
        return std::dynamic_pointer_cast<MultiSectionController>(flowTop());
    }
    static std::shared_ptr<model::transient::Address> demoAddress() {
        return std::make_shared<model::transient::Address>(31, "1 Demo Street", "", "Australia", "AU", "Home");
    }
    // Names the screen showing within a multi-section controller, or else the top screen. On a
    // tablet this differs from flowTopName(), which keeps naming the outer controller.
    std::string inside() { return sections() ? sections()->topController()->className() : flowTopName(); }
    // Taps the tab of a section of the multi-section screen on top.
    void section(const std::string& key) {
        auto& menu = sections()->content()->sectionsMenu;
        // getTab gives a plain pointer while tap() wants the shared view, so the loop below finds
        // the menu's child with the same address.
        auto* tab = menu->getTab(std::string(key));
        // A failed assertion here leaves this helper, not the test, so the lines after the call
        // still run.
        ASSERT_TRUE(tab) << "no section " << key;
        for (unsigned i = 0; i < menu->numChildren(); ++i)
            if (menu->getViewAt(i).get() == tab) tap(menu->getViewAt(i));
        settle();
    }
};

// Without a session My Account puts the login on top first. Once logged in, a phone shows the bare
// menu, while a tablet already has the customer details beside it.
TEST_F(AccountFlows, MyAccountLogsInFirstThenShowsItsSectionsByDevice) {
    for (const auto& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        open(device);
        manager->setCurrentProcess("AccountProcess", false);
        settle();
        ASSERT_EQ(flowTopName(), "LoginController");
        pressOnScreen("Log in as Ida Moss");
        ASSERT_EQ(flowTopName(), "AccountController");
        // The order is part of the check: the sign-in events come before the view of the account
        // screen, and the list is the same on both devices.
        EXPECT_EQ(analytics->events, (Lines{"BRISOLA_SIGN_IN", "LOGIN_STARTED", "SCREEN_VIEWED"}));
        EXPECT_EQ(inside(), device.phone ? "AccountController" : "CustomerDetailsController");
        // The tablet's section beside the menu is a stand-in here: the
        // account screens' own tests picture the real one.
        if (device.phone) writeReview(std::string("my-account-") + device.name);
    }
}

// On a phone each section is pushed over the menu, so every visit ends by navigating back before
// the next section can be tapped.
TEST_F(AccountFlows, OnAPhoneEachSectionIsAScreenOfTheFlow) {
    open(PHONE);
    loggedIn();
    manager->setCurrentProcess("AccountProcess", false);
    settle();
    section("accountAddressBook");
    ASSERT_EQ(flowTopName(), "AddressBookController");
    pressOnScreen("addNewAddress");
    EXPECT_EQ(flowTopName(), "AddressBookEntryController");
    EXPECT_TRUE(buttonReading(flowTop()->view(), "Save")) << "an entry";
    // The entry screen serves both adding and editing, and this field decides which: null gives
    // "Save", an address gives "Update".
    EXPECT_FALSE(get<TransientAccountData>()->addressForEditing) << "adding sends no data: a new address";
    pressOnScreen("navigateBack");
    ASSERT_EQ(flowTopName(), "AddressBookController");
    // The address passed along becomes addressForEditing. Leaving the entry by back and continuing
    // with data covers the second way into the same screen.
    manager->activeProcess()->continueWithData(demoAddress());  // as a tapped row does
    settle();
    EXPECT_EQ(flowTopName(), "AddressBookEntryController");
    EXPECT_EQ(get<TransientAccountData>()->addressForEditing->addressLineOne, "1 Demo Street");
    EXPECT_TRUE(buttonReading(flowTop()->view(), "Update")) << "an edit";
    pressOnScreen("navigateBack");
    // Two steps back: from the entry to the address book, then to the menu that section() needs.
    pressOnScreen("navigateBack");
    section("accountOrders");
    pressOnScreen("Order 1001");
    EXPECT_EQ(flowTopName(), "OrderDetailController") << "pushed on a phone";
    pressOnScreen("navigateBack");
    pressOnScreen("navigateBack");
    section("accountPasswordReset");
    ASSERT_EQ(flowTopName(), "ResetPasswordController");
    manager->activeProcess()->navigateBack();  // as closing the change's success does
    settle();
    EXPECT_EQ(flowTopName(), "AccountController") << "after a password change a phone returns to the menu";
    section("accountLogout");
    EXPECT_EQ(heard, (Lines{"logoutRequest"}));
    // Logging out also ends the account flow, leaving home as the sole process.
    EXPECT_EQ(chain(), (Lines{"HomeProcess"}));
}

// On a tablet the outer controller stays on top while sections change and push inside it. Hence
// the pairs of checks: inside() moves, flowTopName() does not.
TEST_F(AccountFlows, OnATabletSectionsShowBesideTheMenuAndTheirScreensPushInside) {
    open(TABLET);
    loggedIn();
    manager->setCurrentProcess("AccountProcess", false);
    settle();
    section("accountAddressBook");
    EXPECT_EQ(inside(), "AddressBookController");
    // Empty navigation data means adding. On the phone the same call with an address opened the
    // entry for editing.
    manager->activeProcess()->continueWithData(module::navigation::NavData());  // as the add tile does
    settle();
    EXPECT_EQ(inside(), "AddressBookEntryController") << "pushed inside the section";
    EXPECT_EQ(flowTopName(), "AccountController");
    manager->activeProcess()->navigateBack();
    settle();
    EXPECT_EQ(inside(), "AddressBookController") << "back pops inside the section";
    EXPECT_EQ(flowTopName(), "AccountController");
    section("accountOrders");
    // The order is pressed in the section's own view, since the section is only part of what the
    // tablet shows.
    press(sections()->topController()->view(), "Order 1001");
    settle();
    EXPECT_EQ(flowTopName(), "OrderDetailController") << "an overlay on a tablet";
    // Closes the overlay so that the account controller is on top again for the next section.
    pressOnScreen("navigateBack");
    section("accountPasswordReset");
    EXPECT_EQ(inside(), "ResetPasswordController");
    // The same call that returns a phone to the menu has nothing to pop here, so the section
    // stays.
    manager->activeProcess()->navigateBack();  // as closing the change's success does
    settle();
    EXPECT_EQ(inside(), "ResetPasswordController") << "My Account stays on the password section";
}

// My Account has no screen of its own to fall back on before the login succeeds, so backing out of
// the login ends the whole flow.
TEST_F(AccountFlows, ACancelledLoginEndsMyAccountAndTheFlowBeforeShows) {
    open(PHONE);
    manager->setCurrentProcess("AccountProcess", false);
    settle();
    pressOnScreen("navigateBack");
    EXPECT_EQ(chain(), (Lines{"HomeProcess"}));
    EXPECT_EQ(flowTopName(), "HomeScreenController");
}

// On a phone the two menu entries act directly: clearing the cache runs at once, a reset waits for
// "genericYes".
TEST_F(AccountFlows, SettingsClearTheCacheAtOnceOnAPhoneAndAskBeforeAReset) {
    open(PHONE);
    manager->presentProcess("SettingProcess");
    settle();
    ASSERT_EQ(flowTopName(), "SettingsController");
    EXPECT_EQ(analytics->events, (Lines{"SCREEN_VIEWED"}));
    compareWithGolden(*writeReview("settings-phone"), "settings-phone");
    section("clearCache");
    EXPECT_EQ(alerts->said, (Lines{"wait clearingCache", "clearWait"})) << "no question";
    // The choice is dropped after the action, as no screen stays open for it, and the same entry
    // is tapped again further down.
    EXPECT_EQ(sections()->content()->sectionsMenu->selection().toString(), "null") << "the choice went back";
    section("reset");
    EXPECT_EQ(alerts->said.back(), "ask doYouWantToResetYourApplicationData");
    // Has to be in place before the answer, because "genericYes" is what sends the request. The
    // handler notes the event, which heard then holds once.
    intercept("resetSoftwareDataRequested", [this](platform::Event& e) { heard.push_back(e.type()); });
    answerAlert("genericYes");
    EXPECT_EQ(heard, (Lines{"resetSoftwareDataRequested"}));
    // Taken from the injector, so it is the very object the settings flow asks. While it is
    // locked, the tap leads to a notice and not to a clearing.
    get<util::FileCacheUtil>()->lockCache();
    section("clearCache");
    EXPECT_EQ(alerts->said.back(), "show cacheLockedForProduct") << "a product flow holds the cache";
}

// On a tablet choosing a section only shows its screen. The button on that screen carries out the
// action, which stands in for the phone's question.
TEST_F(AccountFlows, OnATabletSettingsAreAnOverlayWhoseSectionsActWithoutAQuestion) {
    open(TABLET);
    manager->presentProcess("SettingProcess");
    settle();
    ASSERT_EQ(flowTopName(), "SettingsController");
    // The overlay opens with a section already showing beside the menu, unlike the phone's bare
    // list.
    EXPECT_EQ(inside(), "ApplicationUpdateController");
    writeReview("settings-tablet");
    section("clearCache");
    EXPECT_EQ(inside(), "ClearCacheController");
    press(sections()->topController()->view(), "Continue");
    EXPECT_EQ(alerts->said, (Lines{"wait clearingCache", "clearWait"}));
    section("reset");
    intercept("resetSoftwareDataRequested", [this](platform::Event& e) { heard.push_back(e.type()); });
    press(sections()->topController()->view(), "Reset");
    EXPECT_EQ(heard, (Lines{"resetSoftwareDataRequested"})) << "without a further question";
}

// The overlay has no close key of the alert's: its own close button ends it.
TEST_F(AccountFlows, OnATabletTheSettingsOverlaysCloseButtonEndsTheFlow) {
    open(TABLET);
    manager->presentProcess("SettingProcess");
    settle();
    ASSERT_EQ(flowTopName(), "SettingsController");
    auto content = sections()->content();
    std::vector<::ui::view::ViewPtr> own;  // the buttons outside the menu and the section
    // A std::function because the walk calls itself. It stops at the menu and the section
    // container, whose buttons are not the overlay's own, and does not look inside a button it has
    // found.
    std::function<void(const ::ui::view::ViewPtr&)> walk = [&](const ::ui::view::ViewPtr& view) {
        if (view == content->sectionsMenu || view == content->sectionContainer) return;
        if (std::dynamic_pointer_cast<mobile::ui::controls::Button>(view)) own.push_back(view);
        else if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) walk(container->getViewAt(i));
    };
    walk(content);
    // Exactly one must remain; with none front() would be invalid, and with several the tap could
    // hit the wrong one.
    ASSERT_EQ(own.size(), 1u) << "one close button";
    tap(own.front());
    settle();
    EXPECT_EQ(flowTopName(), "HomeScreenController");
}

// The two flows end differently: the language list closes on the stock's localisation event, the
// contact screen on its back button. Both return to home on either device.
TEST_F(AccountFlows, LanguageAndContactArePresentedAndEndWhenTheirScreenCallsBack) {
    for (const auto& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        open(device);
        manager->presentProcess("ChangeLanguageProcess");
        settle();
        ASSERT_EQ(flowTopName(), "LanguagesListController");
        // The list goes back once a new language is in force.
        bus->dispatchEvent(std::make_shared<mobile::model::events::StockEvent>(
            mobile::model::events::StockEvent::STOCK_LOCALIZATION_UPDATED));
        settle();
        EXPECT_EQ(flowTopName(), "HomeScreenController");
        manager->presentProcess("ContactUsProcess");
        settle();
        ASSERT_EQ(flowTopName(), "ContactUsController");
        pressOnScreen("navigateBack");
        EXPECT_EQ(flowTopName(), "HomeScreenController");
        // One view for the language list and one for the contact screen; coming back to home adds
        // none.
        EXPECT_EQ(analytics->events, (Lines{"SCREEN_VIEWED", "SCREEN_VIEWED"}));
    }
}

// The chosen action has to survive the login. After the cancelled attempt it is pressed again, and
// logging in then leads straight to the destination albums without another choice in the menu.
TEST_F(AccountFlows, UploadingToTheAccountLogsInFirstKeepsTheActionAndEndsInTheUploadStatus) {
    open(PHONE);
    manager->setCurrentProcess("UploadsProcess", false);
    settle();
    pressOnScreen("Upload to my account");
    ASSERT_EQ(flowTopName(), "LoginController");
    pressOnScreen("navigateBack");
    EXPECT_EQ(flowTopName(), "UploadsController") << "a cancelled login leaves the menu";
    pressOnScreen("Upload to my account");
    pressOnScreen("Log in as Ida Moss");
    // The wait panel must be gone before the destination shows, or it would cover the album list.
    EXPECT_EQ(alerts->said.back(), "clearWait");
    ASSERT_EQ(flowTopName(), "UploadDestinationController");
    pressOnScreen("Demo album");
    // The photos come from the device's own album, while the chosen online album is kept as the
    // destination in the transient upload data.
    EXPECT_EQ(get<SourceManager>()->selectedSource(), get<SourceManager>()->deviceAlbumType());
    EXPECT_EQ(get<model::transient::TransientUploadData>()->destinationAlbum->name, "Demo album");
    pressOnScreen("Choose two demo photos");
    EXPECT_EQ(heard, (Lines{"accountUploadsRequest"}));
    // The status process replaces the uploads flow instead of joining it, so the chain holds it
    // alone.
    EXPECT_EQ(chain(), (Lines{"UploadsStatusProcess"}));
    EXPECT_EQ(flowTopName(), "OnlineUploadsController");
}

// Order uploads open at once: no wait panel or question is shown and no analytics event is sent.
TEST_F(AccountFlows, OrderUploadsNeedNeitherTheAlbumsNorAnEvent) {
    open(PHONE);
    loggedIn();
    manager->setCurrentProcess("UploadsProcess", false);
    settle();
    pressOnScreen("Order uploads");
    EXPECT_EQ(flowTopName(), "OrderUploadsController");
    EXPECT_TRUE(alerts->said.empty());
    EXPECT_TRUE(analytics->events.empty());
}

// The online albums that are loading when the uploads flow asks for them:
// the flow waits for that load to end, and its panel always goes.
class LoadingAlbums : public navdef_test::SourceManagerStub {
public:
    AlbumSourcePtr onlineAlbumType() const override { return online; }
    // Gives the same state for whichever source is asked about, as the test deals with one.
    std::string state(const model::transient::AlbumSource&) const override { return current; }
    // Counts the call and does not run the completion, so a flow that relied on a revive here
    // would wait forever.
    void requestRevive(const AlbumSourcePtr&, Completion) override { ++revives; }
    // The state changes before the signal goes out, so a listener that asks for it while being
    // told already reads the ending.
    void end(const std::string& state) {
        current = state;
        stateChanged().emit(online.get());
    }
    // The least an album source must provide: an id, no images to find and a refresh that does
    // nothing.
    class Source : public model::transient::AlbumSource {
        std::string id() const override { return "online"; }
        model::domain::AlbumImagePtr findImageByExternalId(std::string_view) const override { return nullptr; }
        void refreshRequested() override {}
    };
    AlbumSourcePtr online = std::make_shared<Source>();
    std::string current = LOADING;
    int revives = 0;
};

// Runs the same wait with a good and a failed ending. Both must remove the panel, but only the
// loaded one opens the uploads; the failed one stays on the menu.
TEST_F(AccountFlows, OnlineAlbumsStillLoadingAreWaitedForAndThePanelAlwaysClears) {
    for (const char* ending : {SourceManager::LOADED, "failed"}) {
        SCOPED_TRACE(ending);
        open(PHONE);
        loggedIn();
        auto albums = std::make_shared<LoadingAlbums>();
        // Mapped after open() and before the process starts, so the flow finds this source manager
        // when it asks for the albums.
        injector->mapValue<SourceManager>(albums);
        manager->setCurrentProcess("UploadsProcess", false);
        settle();
        pressOnScreen("Online uploads");
        EXPECT_TRUE(waitPanelShows());
        EXPECT_EQ(albums->revives, 0) << "a loading source answers no revive";
        albums->end(ending);
        settle();
        EXPECT_FALSE(waitPanelShows());
        // Built into a std::string so that the texts are compared and not the addresses of two
        // character arrays.
        EXPECT_EQ(flowTopName(), std::string(ending) == SourceManager::LOADED ? "OnlineUploadsController" : "UploadsController");
    }
}

}  // namespace
}  // namespace mobile::controller::navDef::test
