// The edition's side menu over the composition of a Talgrove build: its
// entries by mode, stock and login, logging out from it, the flows its
// entries reach through the edition's mapper, and its review pictures
// logged out and in on both devices (its golden picture is the demo's, in
// demo/DemoEditionHomeTest).
#include <gtest/gtest.h>

#include "mobile/module/integrations/talgrove/TrimmedScreens.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGHomeProcess.h"
#include "mobile/module/integrations/talgrove/ui/TGSideMenuControllerImpl.h"
#include "mobile/module/ui/SideMenuViews.h"
#include "mobile/ui/view/NavigableScreen.h"

namespace {

using namespace talgrove_test;
namespace tg = mobile::module::integrations::talgrove;
using mobile::module::ui::SideMenuController;
using mobile::module::ui::SideMenuOption;
using mobile::module::ui::SideMenuOptionView;
using Lines = std::vector<std::string>;

// The fixture drives the edition's menu through the same composition the screens run in. Tests
// start a mode, set the stock and login, open a flow and then open the menu.
class TGSideMenu : public TrimmedScreens {
protected:
    // The cast yields null when the injector hands out another side menu class, so a non-null
    // result also proves the edition's mapping. The menu is looked up at every call, so the
    // fixture holds no pointer from an earlier start.
    std::shared_ptr<tg::TGSideMenuControllerImpl> menu() {
        return std::dynamic_pointer_cast<tg::TGSideMenuControllerImpl>(get<SideMenuController>());
    }
    // The login is set between the start and the opening of home, so the first home screen already
    // stands in the wanted login state.
    void home(const Device& device, const std::string& mode = "mode_standard", bool loggedIn = false) {
        startIn(device, mode);
        logIn(loggedIn);
        openHome();
    }
    void openByMenuButton() {
        // A fatal assertion in a helper ends the helper and not the calling test, which then goes
        // on with the menu unopened.
        ASSERT_TRUE(frame() && frame()->navBar && frame()->navBar->menuButton);
        tap(frame()->navBar->menuButton);
        settle();
    }
    // The entries as "title key (icon) -> flow", presented flows marked "^".
    Lines entries() {
        Lines lines;
        // An option with title key menuHome, icon icon_home and no presentation reads "menuHome
        // (icon_home) -> HomeProcess". One without an icon keeps its empty parentheses, as the
        // category entries do.
        for (const auto& o : menu()->options())
            lines.push_back(o->getLocale().value_or("") + " (" + o->icon.value_or("") + ") " +
                            (o->usePresentation ? "^" : "->") + " " + o->process);
        return lines;
    }
    // The row of the open menu whose title reads `title`.
    std::shared_ptr<SideMenuOptionView> row(const std::string& title) {
        auto& list = menu()->menuView()->optionsList;
        // A missing list ends the loop at once and children that are not option rows are skipped.
        // The comparison is with the text shown, so callers pass "Log out" and not the key
        // menuLogOut.
        for (unsigned i = 0; list && i < list->numChildren(); ++i)
            if (auto r = std::dynamic_pointer_cast<SideMenuOptionView>(list->getViewAt(i)))
                if (r->titleView && r->titleView->text() == title) return r;
        return nullptr;
    }
    void choose(const std::string& title) {
        auto chosen = row(title);
        ASSERT_TRUE(chosen) << "no entry reads " << title;
        // The click is emitted on the adapter rather than tapped at a position, so the row's place
        // on the screen does not matter. The signal gets a raw pointer, and the local variable
        // keeps the row alive meanwhile.
        menu()->menuAdapter()->itemClicked().emit(chosen.get());
        settle();
    }
};

TEST_F(TGSideMenu, EntriesFollowTheModeTheStockAndTheLoginWithoutAccountLanguageOrContact) {
    // The in-store row has the store entry where the others have uploads. Logging in changes the
    // last title to menuLogOut, while its flow stays LoginProcess.
    const struct {
        const char* name;
        const char* mode;
        int categories;
        bool loggedIn;
        Lines entries;
    } table[] = {
        {"online, logged out, two categories and two languages", "mode_standard", 2, false,
         {"menuHome (icon_home) -> HomeProcess", "prints_desc () -> CreateProductProcess",
          "books_desc () -> CreateProductProcess", "menuShoppingCart (icon_cart) -> CartProcess",
          "menuImageUploads (icon_upload) -> UploadsProcess", "menuSettings (icon_settings) ^ SettingProcess",
          "menuLogIn (loginIcon) ^ LoginProcess"}},
        {"online, logged out, no main categories", "mode_standard", 0, false,
         {"menuHome (icon_home) -> HomeProcess", "menuShoppingCart (icon_cart) -> CartProcess",
          "menuImageUploads (icon_upload) -> UploadsProcess", "menuSettings (icon_settings) ^ SettingProcess",
          "menuLogIn (loginIcon) ^ LoginProcess"}},
        {"in-store, logged in, no main categories", "mode_byod_kiosk", 0, true,
         {"menuHome (icon_home) -> HomeProcess", "menuShoppingCart (icon_cart) -> CartProcess",
          "storeSummaryChange (mapPinIcon) -> BYODCurrentStoreProcess", "menuSettings (icon_settings) ^ SettingProcess",
          "menuLogOut (loginIcon) ^ LoginProcess"}},
    };
    for (const auto& r : table) {
        SCOPED_TRACE(r.name);
        startIn(PHONE, r.mode);
        std::vector<std::array<const char*, 3>> cats = {{"C", "prints_desc", "Prints"}, {"F", "books_desc", "Books"}};
        // The row's count cuts the list of two: 2 keeps both and 0 leaves none. A count above 2
        // would add entries of null strings.
        cats.resize(r.categories);
        stockWith(cats, 2);
        logIn(r.loggedIn);
        manager->setCurrentProcess("HomeProcess", false, true);
        settle();
        ASSERT_TRUE(menu()) << "the side menu is the edition's";
        openByMenuButton();
        EXPECT_EQ(entries(), r.entries);
        EXPECT_TRUE(active<tg::TGHomeProcess>()) << "the home flow is the edition's";
        // The option names HomeProcess while the running flow is TGHomeProcess, so the mark has to
        // match across the two names. Home comes first in every row of the table, which is why the
        // front option is compared.
        EXPECT_EQ(menu()->menuAdapter()->selectedItem(), ::ui::view::AdapterItem(menu()->options().front()))
            << "home is marked while the edition's home is the flow";
    }
}

TEST_F(TGSideMenu, ACategoryEntryFallsBackToItsDescriptionAndSetsTheCartsCategory) {
    startIn(PHONE);
    // Just the second key lacks a translation, so "Zines" can come from nowhere but the
    // description.
    stockWith({{{"C", "prints_desc", "Prints"}}, {{"Z", "noSuchKey", "Zines"}}}, 0);
    manager->setCurrentProcess("HomeProcess", false, true);
    settle();
    openByMenuButton();
    ASSERT_TRUE(row("Zines")) << "an untranslated category shows its description";
    choose("Zines");
    ASSERT_TRUE(cart->selectedMaincat);
    EXPECT_EQ(cart->selectedMaincat->code, "Z");
    // A chain of one flow shows that the entry replaced home and did not stack a flow on it.
    EXPECT_EQ(chain(), (std::vector<std::string>{"CreateProductProcess"})) << "made the current flow";
}

TEST_F(TGSideMenu, AfterALoginTheLastEntryLogsOutInsteadOfOpeningTheLoginFlow) {
    home(PHONE);
    openByMenuButton();
    EXPECT_EQ(menu()->options().back()->getLocale(), "menuLogIn");
    menu()->close();
    settle();
    logIn(true);  // "loginStatusUpdated": the entries are made again
    // Listening starts after the login, so the record holds what the menu entry causes.
    hear({"logoutRequest"});
    openByMenuButton();
    ASSERT_EQ(menu()->options().back()->getLocale(), "menuLogOut");
    ASSERT_TRUE(row("Log out"));
    choose("Log out");
    EXPECT_FALSE(menu()->isOpen()) << "the menu closes first";
    EXPECT_EQ(heard, (Lines{"logoutRequest"}));
    // Searching for part of the name also catches a prefixed flow, in the way TGHomeProcess
    // contains HomeProcess.
    for (const auto& flow : chain()) EXPECT_EQ(flow.find("LoginProcess"), std::string::npos) << flow;
}

TEST_F(TGSideMenu, LoggedOutTheLastEntryPresentsTheEditionsLoginFlow) {
    home(PHONE);
    hear({"logoutRequest"});
    openByMenuButton();
    choose("Log in");
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(loginFlow()) << "the login flow is the edition's";
}

TEST_F(TGSideMenu, TheHomeEntryMakesTheEditionsHomeCurrentAndTheMarkedEntryOnlyCloses) {
    home(PHONE);
    // The test starts from the cart because home must not be the marked entry yet; otherwise the
    // first choice would just close the menu.
    manager->setCurrentProcess("CartProcess", false, true);
    settle();
    openByMenuButton();
    choose("Home");
    EXPECT_EQ(chain(), (std::vector<std::string>{"TGHomeProcess"}));
    EXPECT_EQ(flowTopName(), "TGHomeScreenController");
    auto homeFlow = manager->currentProcess();
    openByMenuButton();
    choose("Home");
    EXPECT_FALSE(menu()->isOpen());
    // Comparing the flow object and not its name shows that home was not replaced by a fresh flow
    // of the same class.
    EXPECT_EQ(manager->currentProcess(), homeFlow) << "the marked entry only closes the menu";
}

TEST_F(TGSideMenu, ReviewPicturesLoggedOutAndInOnBothDevices) {
    for (const Device& device : {PHONE, TABLET}) {
        for (bool loggedIn : {false, true}) {
            SCOPED_TRACE(std::string(device.name) + (loggedIn ? " logged in" : " logged out"));
            home(device, "mode_standard", loggedIn);
            openByMenuButton();
            ASSERT_TRUE(menu()->isOpen());
            // The last entry's text confirms that the login state reached the menu before the
            // picture is taken.
            ASSERT_TRUE(row(loggedIn ? "Log out" : "Log in"));
            EXPECT_FALSE(row("My account"));
            EXPECT_FALSE(row("Contact us"));
            const std::string name = std::string("side-menu-") + (loggedIn ? "logged-in" : "logged-out");
            review(name, device);
        }
    }
}

}  // namespace
