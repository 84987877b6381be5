// The side menu over the running composition: its entries by mode,
// languages, categories and login, the marked entry, choosing and closing,
// the back key, the orientation, and its review pictures on both devices.
#include <gtest/gtest.h>

#include "mobile/model/events/AccountEvent.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/module/ui/SideMenuControllerImpl.h"
#include "mobile/ui/view/NavigableScreen.h"

namespace mobile::module::ui::test {
namespace {

using Lines = std::vector<std::string>;

// Finds the menu, its rows and its entries for the tests. Each helper looks the menu up anew,
// because a test may start the composition several times.
class SideMenu : public AppScreens {
protected:
    void home(const Device& device, const std::string& mode = "mode_standard") {
        start(device, mode);
        openHome();
    }
    std::shared_ptr<SideMenuControllerImpl> menu() {
        return std::dynamic_pointer_cast<SideMenuControllerImpl>(get<SideMenuController>());
    }
    void openByMenuButton() {
        tap(frame()->navBar->menuButton);
        settle();
    }
    // The row of the open menu whose title reads `title`.
    std::shared_ptr<SideMenuOptionView> buttonlessRow(const std::string& title) {
        // The list may be null, for example before the menu view is built; the loop condition
        // covers that and the search then ends with null.
        auto& list = menu()->menuView()->optionsList;
        for (unsigned i = 0; list && i < list->numChildren(); ++i)
            if (auto row = std::dynamic_pointer_cast<SideMenuOptionView>(list->getViewAt(i)))
                if (row->titleView && row->titleView->text() == title) return row;
        // Null also when an entry is absent in the current mode, so a test asserts the row before
        // relying on it.
        return nullptr;
    }
    // The entries as "title key (icon) -> flow", presented flows marked "^".
    Lines entries() {
        // An entry without an icon shows empty brackets, as in "prints_desc () ->
        // CreateProductProcess"; the category entries are of that kind.
        Lines lines;
        for (const auto& o : menu()->options())
            lines.push_back(o->getLocale().value_or("") + " (" + o->icon.value_or("") + ") " +
                            (o->usePresentation ? "^" : "->") + " " + o->process);
        return lines;
    }
};

TEST_F(SideMenu, OpensFromTheMenuButtonOnBothDevices) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        home(device);
        openByMenuButton();
        ASSERT_TRUE(menu()->isOpen());
        EXPECT_FALSE(menu()->isTransitioning());
        EXPECT_TRUE(frame()->navBar->menuButton->selected());
        writeReview(std::string("side-menu-") + device.name);
    }
}

TEST_F(SideMenu, EntriesFollowTheModeTheStockAndTheLogin) {
    const struct {
        const char* name;
        const char* mode;
        int categories;
        int languages;
        bool loggedIn;
        Lines entries;
    } table[] = {
        {"standard, logged out, two categories and languages", "mode_standard", 2, 2, false,
         {"menuHome (icon_home) -> HomeProcess", "prints_desc () -> CreateProductProcess",
          "books_desc () -> CreateProductProcess", "menuShoppingCart (icon_cart) -> CartProcess",
          "menuImageUploads (icon_upload) -> UploadsProcess", "menuMyAccount (icon_account) -> AccountProcess",
          "menuSettings (icon_settings) ^ SettingProcess", "menuLanguage (icon_language) ^ ChangeLanguageProcess",
          "menuLogIn (loginIcon) ^ LoginProcess", "menuContactUs (icon_account) ^ ContactUsProcess"}},
        {"in-store, logged in, nothing in the stock", "mode_byod_kiosk", 0, 0, true,
         {"menuHome (icon_home) -> HomeProcess", "menuShoppingCart (icon_cart) -> CartProcess",
          "storeSummaryChange (mapPinIcon) -> BYODCurrentStoreProcess",
          "menuMyAccount (icon_account) -> AccountProcess", "menuSettings (icon_settings) ^ SettingProcess",
          "menuLogOut (loginIcon) ^ LoginProcess", "menuContactUs (icon_account) ^ ContactUsProcess"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // start() instead of home(), so that the stock and the login are in place before the home
        // flow opens and the menu is built from them.
        start(PHONE, row.mode);
        std::vector<std::array<const char*, 3>> cats = {{"C", "prints_desc", "Prints"}, {"F", "books_desc", "Books"}};
        // Keeps the first entries only: 2 leaves prints and books, 0 leaves none, and the category
        // entries then drop out of the expected list.
        cats.resize(row.categories);
        stockWith(cats, row.languages);
        logIn(row.loggedIn);
        manager->setCurrentProcess("HomeProcess", false, true);
        settle();
        openByMenuButton();
        EXPECT_EQ(entries(), row.entries);
        EXPECT_EQ(menu()->menuAdapter()->selectedItem(), ::ui::view::AdapterItem(menu()->options().front()))
            << "home is marked while home is the flow";
    }
}

TEST_F(SideMenu, TheCategoryOfTheCartsChoiceOrOfANewProjectIsMarked) {
    home(PHONE);
    auto books = (*stock->maincats())[1];
    // Reads the mark at each call, since it changes between the two openings below.
    const auto marked = [&] { return menu()->menuAdapter()->selectedItem().as<SideMenuOption>(); };
    // In the product flow home is not the active flow, so home's entry does not come first.
    active()->continueWithData(navigation::NavData(books));
    settle();
    // The flow has to have put the category into the cart's choice, because that is where the menu
    // finds what to mark.
    ASSERT_EQ(cart->selectedMaincat, books);
    openByMenuButton();
    ASSERT_TRUE(marked());
    EXPECT_EQ(marked()->getLocale(), "books_desc");
    menu()->close();
    settle();

    // With the choice cleared, only the cart item can still lead to a category. Its product is
    // made with code "F", which is the books category, so the same entry must be marked by the
    // second route.
    cart->selectedMaincat = nullptr;
    auto item = cart->addCartItem(cart_test::product(76, {{1, 1.0}}, "F"));
    ASSERT_TRUE(item && item->isNewProject());
    openByMenuButton();
    ASSERT_TRUE(marked());
    EXPECT_EQ(marked()->getLocale(), "books_desc") << "a new, unsaved design of that category";
}

TEST_F(SideMenu, AChoiceClosesThenMakesItsFlowCurrentOrPresentsIt) {
    const struct {
        const char* entry;
        Lines chain;
        bool presented;
    } table[] = {
        {"Shopping cart", {"CartProcess"}, false},
        {"Photo books", {"HomeProcess", "CreateProductProcess"}, false},
        {"Settings", {"HomeProcess", "SettingProcess"}, true},
        {"Home", {"HomeProcess"}, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.entry);
        home(PHONE);
        // Kept to compare the object itself: choosing the marked entry must leave this very flow
        // running, not replace it with a new one of the same name.
        auto homeFlow = manager->currentProcess();
        openByMenuButton();
        auto chosen = buttonlessRow(row.entry);
        ASSERT_TRUE(chosen);
        // Emits the click directly, so the test depends on the menu's handling of a choice and not
        // on where the row lies on the stage.
        menu()->menuAdapter()->itemClicked().emit(chosen.get());
        // Checked before any frame runs: the choice has started the closing slide, and the flow is
        // looked at only once settle() has let it finish.
        EXPECT_TRUE(menu()->isTransitioning()) << "the menu closes first";
        settle();
        EXPECT_FALSE(menu()->isOpen());
        std::string entry = row.entry;
        if (entry == "Photo books") {
            EXPECT_EQ(cart->selectedMaincat, (*stock->maincats())[1]);
            EXPECT_EQ(chain(), Lines{"CreateProductProcess"}) << "the category's flow is made current";
        } else if (entry == "Home") {
            EXPECT_EQ(manager->currentProcess(), homeFlow) << "the marked entry only closes";
        } else {
            EXPECT_EQ(chain(), row.chain);
        }
        // A presented flow lies over the home flow, while the others become current themselves; of
        // these rows only Settings is presented.
        EXPECT_EQ(active()->isPresented(), row.presented);
    }
}

TEST_F(SideMenu, ItOpensAgainInItsPlaceAfterAChoiceOnBothDevices) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        home(device);
        openByMenuButton();
        // Measured in stage coordinates after the slide has ended. A shift left over from the
        // closing slide would show as a different x at the second opening.
        const auto first = menu()->menuView()->optionsPanel->renderedView()->getBounds(stage.get());
        menu()->menuAdapter()->itemClicked().emit(buttonlessRow("Shopping cart").get());
        settle();
        ASSERT_EQ(chain(), Lines{"CartProcess"});
        openByMenuButton();
        ASSERT_TRUE(menu()->isOpen());
        EXPECT_FALSE(menu()->isTransitioning());
        const auto again = menu()->menuView()->optionsPanel->renderedView()->getBounds(stage.get());
        EXPECT_EQ(again.x, first.x) << "the panel slid in to where it showed the first time";
        EXPECT_EQ(again.width, first.width);
    }
}

TEST_F(SideMenu, LoggingOutFromTheMenuAsksForTheLogoutAndOpensNoFlow) {
    home(PHONE);
    logIn(true);
    // Tells the menu about the login, which took place while it was closed; the row's title must
    // have changed by the next opening.
    bus->dispatchEvent(std::make_shared<model::events::AccountEvent>(model::events::AccountEvent::LOGIN_STATUS_UPDATED));
    // Declared before `watch`, whose handler refers to it, so the counter is still there for as
    // long as the subscription lives.
    int logouts = 0;
    auto watch = bus->subscribe("logoutRequest", [&](platform::Event&) { ++logouts; });
    openByMenuButton();
    auto row = buttonlessRow("Log out");
    ASSERT_TRUE(row) << "the title follows the login made while the menu was closed";
    menu()->menuAdapter()->itemClicked().emit(row.get());
    settle();
    EXPECT_EQ(logouts, 1);
    // The log-out entry names LoginProcess as its flow, as the table of entries shows, yet
    // choosing it must only send the request.
    EXPECT_FALSE(active()->isKindOf("LoginProcess"));
}

TEST_F(SideMenu, TheBackKeyClosesTheMenuThenGoesToTheScreenAgain) {
    home(PHONE);
    // Moves on to the product flow first, so that there is a screen to go back to and the two key
    // presses can be told apart by the top screen's name.
    active()->continueWithData(navigation::NavData((*stock->maincats())[0]));
    settle();
    openByMenuButton();
    EXPECT_FALSE(backKey());
    settle();
    EXPECT_FALSE(menu()->isOpen());
    EXPECT_EQ(topName(), "ProductSelectionController") << "the key closed the menu only";
    EXPECT_FALSE(backKey());
    settle();
    EXPECT_EQ(topName(), "HomeScreenController");
}

TEST_F(SideMenu, TheCloseAreaAndOnPhonesItsSwipeCloseWithoutAChoice) {
    // Both ways must end alike: menu closed, same flow, button unmarked, lock gone. The swipe is
    // tried on the phone only.
    for (bool swipe : {false, true}) {
        SCOPED_TRACE(swipe ? "swipe" : "tap");
        home(PHONE);
        auto homeFlow = manager->currentProcess();
        openByMenuButton();
        auto& area = menu()->menuView()->closeButton;
        // Sent to the close area as a finished gesture; no touch movement is played.
        if (swipe) area->gesturesExecuted()->emit(area.get(), {"swipeRight"});
        else area->clicked()->emit(area.get());
        settle();
        EXPECT_FALSE(menu()->isOpen());
        EXPECT_EQ(manager->currentProcess(), homeFlow);
        EXPECT_FALSE(frame()->navBar->menuButton->selected()) << "the menu button is unmarked";
        // The lock is held under the menu controller's pointer. One left behind would outlast the
        // slide it was taken for.
        EXPECT_FALSE(engine().isTransitionLock(menu().get())) << "the lock is released once the slide ends";
    }
}

TEST_F(SideMenu, TurningTheDeviceBetweenTwoOpeningsMakesANewMenuView) {
    home(PHONE);
    openByMenuButton();
    // Held until the end of the test, so a new view cannot be given the old one's address and the
    // comparisons of pointers stay meaningful.
    auto first = menu()->menuView();
    menu()->close();
    settle();
    openByMenuButton();
    EXPECT_EQ(menu()->menuView(), first) << "kept between openings";
    menu()->close();
    settle();
    // Turned while the menu is closed. The kept view was inflated for the other aspect ratio, so
    // the next opening has to build a new one instead of reusing it.
    engine().setAspectRatio(::ui::view::View::ASPECT_RATIO_LANDSCAPE);
    frames(2);
    openByMenuButton();
    EXPECT_NE(menu()->menuView(), first);
    EXPECT_EQ(menu()->menuView()->inflatedAspectRatio, ::ui::view::View::ASPECT_RATIO_LANDSCAPE);
}

}  // namespace
}  // namespace mobile::module::ui::test
