#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/module/navigation/NavViewController.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/view/NavigableScreen.h"

namespace mobile::model {
class Account;
}

namespace mobile::module::ui {

class SideMenuController;

// The base of full screens: the frame NavigableScreen (back button, title,
// navigation bar) around the content a subclass builds in
// createContentView(). The bar's buttons lead to the main flows (made
// current without animation, ChangeLanguageProcess presented; the button of
// the flow the user is in is selected and inert), the cart button shows
// the number of completed cart items, the menu button opens the side menu,
// and the back button and the back key ask onNavBackRequested() before the
// flow gets navigateBack(). In nested mode (a section, or inside an alert)
// the screen is its content alone, and an alert shows its title key with
// a "close" button. A presented screen hides the bar and keeps the
// current orientation; the back button shows only while back navigation
// was possible when the view was built.
class NavScreenController : public navigation::NavViewController {
public:
    BRISOLA_NAV_CLASS(NavScreenController, NavViewController)

    // forceBack: the back button is wired even when the layout hides it.
    explicit NavScreenController(platform::Injector& injector, bool forceBack = false);

    std::optional<std::string> alertTitleLocale() const override { return titleLocale(); }
    std::optional<std::string> alertCloseLocale() const override { return std::string("close"); }

protected:
    ::ui::view::ViewPtr loadView() final;
    virtual std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen();
    virtual ::ui::view::ViewPtr createContentView() { return nullptr; }
    virtual void setupNavButton(const mobile::ui::controls::ButtonPtr& button, const navigation::ProcessClass& process);
    virtual bool onNavBackRequested() { return true; }
    void onBackKeyPressed() final;

    virtual std::optional<std::string> titleLocale() const { return std::nullopt; }
    virtual std::optional<std::string> title() const { return std::nullopt; }
    const std::shared_ptr<mobile::ui::view::NavigableScreen>& navScreen() const { return navScreen_; }

    std::shared_ptr<model::Account> account;
    std::shared_ptr<SideMenuController> sideMenuController;

private:
    void setupNavBar(mobile::ui::view::NavBar& bar);
    void setupBackButton(mobile::ui::view::NavigableScreen& frame);
    void updateCartBadge();
    void backAction();

    bool forceBack_;
    std::shared_ptr<mobile::ui::view::NavigableScreen> navScreen_;
    std::vector<platform::ScopedConnection> clicks_;
};

}  // namespace mobile::module::ui
