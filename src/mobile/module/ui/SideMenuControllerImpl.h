#pragma once

#include <memory>
#include <vector>

#include "mobile/module/ui/SideMenuController.h"
#include "mobile/module/ui/SideMenuViews.h"
#include "mobile/ui/dialogues/IBackKeyController.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/Actor.h"
#include "platform/framework/EventMap.h"

namespace platform {
class Injector;
}
namespace mobile::model {
class Account;
class ShoppingCart;
class Stock;
}  // namespace mobile::model
namespace mobile::service::local {
class ApplicationProperties;
}
namespace mobile::ui::view {
class ViewInflater;
}
namespace mobile::module::navigation {
class NavManager;
}

namespace mobile::module::ui {

// The standard side menu: home, one entry per main category, the cart,
// uploads (standard mode) or the store (in-store mode), account, settings,
// language (when the stock has languages), log in or log out, contact. It
// slides in from the right on phones and zooms out of the top-right
// corner on tablets (0.25 s, under the engine's transition lock, released
// once per animation and on disposal), marks the entry of the flow the
// user is in, and on a choice closes, then makes that flow current without
// animation or presents it. Choosing the marked entry only closes; log out
// dispatches "logoutRequest" instead of opening a flow. Stock and login
// changes drop the entries, built again at once when the menu is open and
// still, else at the next opening.
class SideMenuControllerImpl : public SideMenuController, public platform::Actor {
public:
    static constexpr double ANIMATION_DURATION = 0.25;

    explicit SideMenuControllerImpl(platform::Injector& injector);
    ~SideMenuControllerImpl() override;

    void show(const mobile::ui::controls::ButtonPtr& button) override;
    void dispose();

    bool isOpen() const { return open_; }
    bool isTransitioning() const { return transitioning_; }
    const std::shared_ptr<SideMenu>& menuView() const { return menu_; }
    const std::shared_ptr<UIListAdapter>& menuAdapter() const { return adapter_; }
    const std::vector<SideMenuOptionPtr>& options() const { return options_; }
    // Closes without a choice (the close button, the swipe, the back key).
    void close();

protected:
    virtual void createOptions();
    void updateMenuSelection();
    std::vector<SideMenuOptionPtr> options_;
    bool hasOptions_ = false;

    std::shared_ptr<mobile::ui::view::ViewInflater> inflater;
    std::shared_ptr<service::local::ApplicationProperties> appProperties;
    std::shared_ptr<model::ShoppingCart> cart;
    std::shared_ptr<model::Stock> stock;
    std::shared_ptr<model::Account> account;
    std::shared_ptr<navigation::NavManager> navManager;

private:
    void setUp();
    void onUpdate();
    void onItemClicked(mobile::ui::view::ItemView* row);
    void animate(bool opening);
    void animationEnded(bool opening);
    void openChoice(const SideMenuOptionPtr& choice);
    void lock();
    void unlock();

    platform::Injector& injector_;
    std::shared_ptr<UIListAdapter> adapter_;
    std::shared_ptr<SideMenu> menu_;
    mobile::ui::controls::ButtonPtr button_;
    SideMenuOptionPtr pending_;
    bool setUp_ = false;
    bool open_ = false;
    bool transitioning_ = false;
    bool hiding_ = false;
    // Where the panel rests while the menu is open (a phone's panel slides
    // out by its width and is put back there once it is hidden).
    double panelX_ = 0;
    bool locked_ = false;
    mobile::ui::dialogues::BackKeyHandler backKey_;
    platform::EventMap events_;
    platform::ScopedConnection itemClicks_, closeClicks_, swipes_, rendered_;
    platform::Lifetime life_;
};

}  // namespace mobile::module::ui
