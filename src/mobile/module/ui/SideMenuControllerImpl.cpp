/*
 * Takes the side menu through show, animate and animationEnded, then close, animate and
 * animationEnded again, with open_ and transitioning_ deciding which calls are heeded. A clicked
 * entry is only remembered in pending_; its flow opens after the closing animation has ended and
 * the menu has left the screen. Stock and login events clear hasOptions_, and show or the end of
 * an opening builds the entries again when it is false.
 */
#include "mobile/module/ui/SideMenuControllerImpl.h"

#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/model/Account.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/events/AccountEvent.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "ui/UIEngine.h"
#include "ui/animation/UIAnimation.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::ui {

using ::ui::UIEngine;
using ::ui::animation::UIAnimation;
using ::util::system::DeviceScreen;

// What comes from tryGet may be null, so the methods below test those pointers before use. The
// back key handler is one shared object because the same pointer has to be given when registering
// and when unregistering.
SideMenuControllerImpl::SideMenuControllerImpl(platform::Injector& injector)
    : Actor(injector),
      inflater(injector.get<mobile::ui::view::ViewInflater>()),
      appProperties(injector.tryGet<service::local::ApplicationProperties>()),
      cart(injector.tryGet<model::ShoppingCart>()),
      stock(injector.tryGet<model::Stock>()),
      account(injector.tryGet<model::Account>()),
      navManager(injector.get<navigation::NavManager>()),
      injector_(injector),
      adapter_(std::make_shared<UIListAdapter>(injector)),
      backKey_(std::make_shared<std::function<void()>>([this] { close(); })) {}

// Once life_ is gone the animation callback does nothing, so a controller destroyed in
// mid-animation must release the engine's lock here.
SideMenuControllerImpl::~SideMenuControllerImpl() { unlock(); }

// show and animate both call this during one opening; locked_ turns the second call into nothing,
// so a single unlock is enough.
void SideMenuControllerImpl::lock() {
    if (locked_) return;
    locked_ = true;
    UIEngine::sharedEngine().lockForTransition(this);
}

void SideMenuControllerImpl::unlock() {
    if (!locked_) return;
    locked_ = false;
    UIEngine::sharedEngine().unlockTransition(this);
}

void SideMenuControllerImpl::setUp() {
    // The adapter and the listeners are set up once and outlive the view, which may be replaced
    // further down.
    if (!setUp_) {
        setUp_ = true;
        adapter_->setConfig(mobile::ui::view::ListConfig(mobile::ui::view::ClassRegistry::shared().of<SideMenuOptionView>()));
        itemClicks_ = platform::ScopedConnection(
            adapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) { onItemClicked(row); }));
        auto update = [this](platform::Event&) { onUpdate(); };
        events_.mapListener(bus_, model::events::StockEvent::STOCK_MAINCATS_UPDATED, update);
        events_.mapListener(bus_, model::events::StockEvent::STOCK_LANGUAGES_UPDATED, update);
        events_.mapListener(bus_, model::events::AccountEvent::LOGIN_STATUS_UPDATED, update);
    }
    int ratio = UIEngine::sharedEngine().aspectRatio();
    // The view is reused while the aspect ratio stays the same. Otherwise it is disposed and
    // inflated again, and the connections to its close button are made anew.
    if (menu_ && menu_->inflatedAspectRatio == ratio) return;
    if (menu_) menu_->dispose();
    menu_ = inflater->inflate<SideMenu>();
    if (!menu_) throw std::logic_error("The layout SideMenu does not make a SideMenu");
    menu_->inflatedAspectRatio = ratio;
    if (menu_->closeButton && menu_->closeButton->clicked()) {
        closeClicks_ = platform::ScopedConnection(
            menu_->closeButton->clicked()->connect([this](::ui::controls::BaseControl*) { close(); }));
        // The swipe goes the way the panel leaves the screen on a phone, to the right.
        if (DeviceScreen::isPhoneSize()) {
            menu_->closeButton->enableGesture("swipeRight");
            if (auto* gestures = menu_->closeButton->gesturesExecuted())
                swipes_ = platform::ScopedConnection(gestures->connect(
                    [this](::ui::controls::BaseControl*, const std::vector<std::string>&) { close(); }));
        }
    }
    // A newly inflated list gets the same adapter, so the entries and the marked one survive the
    // change of view.
    if (menu_->optionsList) menu_->optionsList->setAdapter(adapter_);
}

void SideMenuControllerImpl::show(const mobile::ui::controls::ButtonPtr& button) {
    if (open_ || transitioning_) return;
    setUp();
    button_ = button;
    if (button_) button_->setSelected(true);
    // Entries that are still valid are kept, but the active flow may have changed since the last
    // opening, so the mark is worked out again.
    if (!hasOptions_) createOptions();
    else updateMenuSelection();
    transitioning_ = true;
    hiding_ = false;
    // Locked here already, because the animation starts only after the first rendering and the
    // time until then must be covered too.
    lock();
    UIEngine::sharedEngine().addContentViewAt(menu_);
    navManager->registerBackKeykHandler(backKey_);
    open_ = true;
    menu_->invalidateDisplay();
    menu_->invalidateLayout();
    adapter_->notifyDataChanged();
    // animate reads the width of the rendered panel, so it has to wait for a rendering.
    // connectOnce keeps later renderings from playing the opening again.
    rendered_ = platform::ScopedConnection(
        menu_->displayRendered().connectOnce([this](::ui::view::View*) { animate(true); }));
}

// The order of the add calls is the order of the rows, and updateMenuSelection searches in that
// order too.
void SideMenuControllerImpl::createOptions() {
    options_.clear();
    auto add = [this](std::string key, std::optional<std::string> icon, const char* process, bool presented = false,
                      std::any data = {}, std::optional<std::string> fallback = std::nullopt) {
        options_.push_back(
            std::make_shared<SideMenuOption>(std::move(key), std::move(fallback), std::move(icon), process, presented, std::move(data)));
    };
    add("menuHome", "icon_home", "HomeProcess");
    // The category itself travels in data. updateMenuSelection and openChoice cast it back to a
    // std::shared_ptr<model::domain::Maincat>, so it must be stored as exactly that type. The
    // description is the fallback title.
    if (stock && stock->maincats())
        for (const auto& maincat : *stock->maincats())
            if (maincat) add(maincat->brisolaIdDescription, std::nullopt, "CreateProductProcess", false, maincat, maincat->description);
    add("menuShoppingCart", "icon_cart", "CartProcess");
    // Without application properties the mode counts as standard.
    bool standard = !appProperties || appProperties->mode() == "mode_standard";
    if (standard) add("menuImageUploads", "icon_upload", "UploadsProcess");
    else add("storeSummaryChange", "mapPinIcon", "BYODCurrentStoreProcess");
    add("menuMyAccount", "icon_account", "AccountProcess");
    add("menuSettings", "icon_settings", "SettingProcess", true);
    if (stock && stock->languages() && !stock->languages()->empty()) add("menuLanguage", "icon_language", "ChangeLanguageProcess", true);
    // Both titles lead to the same process; openChoice looks at the login state again when the
    // entry is chosen and decides between logging out and opening the flow.
    add(account && account->isLoggedIn() ? "menuLogOut" : "menuLogIn", "loginIcon", "LoginProcess", true);
    add("menuContactUs", "icon_account", "ContactUsProcess", true);
    hasOptions_ = true;
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    for (const auto& option : options_) items->emplace_back(option);
    adapter_->setItems(items);
    updateMenuSelection();
}

// Marks the first entry that matches and stops. In the list built above home is tested before the
// categories, and those before the cart.
void SideMenuControllerImpl::updateMenuSelection() {
    auto active = navManager->activeProcess();
    auto maincatOf = [](const SideMenuOption& o) {
        // The pointer form of any_cast returns null for an empty or differently typed data instead
        // of throwing.
        auto* m = std::any_cast<std::shared_ptr<model::domain::Maincat>>(&o.data);
        return m ? *m : nullptr;
    };
    for (const auto& option : options_) {
        bool matches = false;
        // Category entries share one process name, so they are told apart by the cart's selected
        // category, or by that of a current item that is a new project.
        if (option->process == "CreateProductProcess") {
            auto maincat = maincatOf(*option);
            if (cart && maincat) {
                auto item = cart->currentCartItem();
                matches = cart->selectedMaincat == maincat ||
                          (item && item->isNewProject() && item->getMaincat() == maincat);
            }
        } else if (!option->process.empty()) {
            matches = active && active->isKindOf(option->process);
        }
        if (matches) return adapter_->setSelectedItem(option);
    }
    // No entry matches, so an empty item takes away an earlier mark.
    adapter_->setSelectedItem({});
}

// During an animation only the flag and options_ are cleared, and the rows on screen stay as they
// are. The end of an opening then rebuilds them; after a closing the next show does.
void SideMenuControllerImpl::onUpdate() {
    hasOptions_ = false;
    options_.clear();
    if (open_ && !transitioning_) createOptions();
}

void SideMenuControllerImpl::onItemClicked(mobile::ui::view::ItemView* row) {
    if (!row || transitioning_) return;
    auto option = row->data.as<SideMenuOption>();
    // The marked entry leaves pending_ empty, so animationEnded closes the menu and opens nothing.
    if (option && !(adapter_->selectedItem() == ::ui::view::AdapterItem(option))) pending_ = option;
    close();
}

void SideMenuControllerImpl::close() {
    if (!open_ || transitioning_) return;
    // The flags must be set before animate, which calls animationEnded directly when the panel is
    // not rendered; that call clears them again.
    transitioning_ = true;
    hiding_ = true;
    lock();
    animate(false);
}

void SideMenuControllerImpl::animate(bool opening) {
    auto panel = menu_ ? menu_->optionsPanel : nullptr;
    auto display = panel ? panel->renderedView() : nullptr;
    // Without a rendered panel there is nothing to move, but the end step still has to run to
    // release the lock and settle the flags.
    if (!display) return animationEnded(opening);
    lock();
    // The tween may finish after this controller is destroyed, so the callback checks the tracker
    // before it touches this.
    std::weak_ptr<void> alive = life_.tracker();
    auto done = [this, alive, opening] {
        if (!alive.expired()) animationEnded(opening);
    };
    double width = display->width();
    if (DeviceScreen::isPhoneSize()) {
        // The offset is relative to the resting place. A panel 300 wide resting at x 500 comes in
        // from 800 and leaves towards 800.
        platform::TweenVars vars{{"x", "+=" + std::to_string(width)}, {"onComplete", platform::tweenCallback(done)}};
        if (opening) UIAnimation::animateFrom(panel, ANIMATION_DURATION, vars, false);
        else UIAnimation::animateTo(panel, ANIMATION_DURATION, vars, false);
        return;
    }
    // The shift makes up for the shrinking so that the right edge stays put: a panel 300 wide
    // shrinks to 3 and moves by 297, and 297 + 3 is 300 again. There is no vertical shift, hence
    // the top-right corner.
    double shift = width * 0.99;
    if (!opening && menu_->optionsList) menu_->optionsList->setVisible(false);
    platform::TweenVars vars{{"scaleX", 0.01}, {"scaleY", 0.01}, {"x", "+=" + std::to_string(shift)},
                             {"onComplete", platform::tweenCallback(done)}};
    if (opening) UIAnimation::animateFrom(panel, ANIMATION_DURATION, vars, false);
    else UIAnimation::animateTo(panel, ANIMATION_DURATION, vars, false);
}

void SideMenuControllerImpl::animationEnded(bool opening) {
    transitioning_ = false;
    unlock();
    if (opening) {
        // The panel is at rest now, so its x is the one to put back after a phone's closing.
        if (auto display = menu_ && menu_->optionsPanel ? menu_->optionsPanel->renderedView() : nullptr)
            panelX_ = display->x();
        if (!hasOptions_) createOptions();
        return;
    }
    if (menu_ && menu_->optionsPanel) {
        if (auto display = menu_->optionsPanel->renderedView()) {
            // The next opening slides in from one width beyond where it rests.
            if (DeviceScreen::isPhoneSize()) display->setX(panelX_);
            else {
                // The closing tween left the panel at a hundredth of its size and animate hid the
                // list; both are restored for the next opening.
                display->setScaleX(1);
                display->setScaleY(1);
                if (menu_->optionsList) menu_->optionsList->setVisible(true);
            }
        }
        menu_->optionsPanel->invalidateLayout();
    }
    navManager->unregisterBackKeykHandler(backKey_);
    if (button_) button_->setSelected(false);
    button_ = nullptr;
    open_ = false;
    hiding_ = false;
    if (menu_ && menu_->parent()) menu_->removeFromParent();
    // The choice is taken out and open_ is already false, so a flow started here finds the menu
    // closed and may show it again.
    auto choice = std::move(pending_);
    pending_ = nullptr;
    if (choice) openChoice(choice);
}

void SideMenuControllerImpl::openChoice(const SideMenuOptionPtr& choice) {
    if (choice->process.empty()) return;
    if (choice->process == "LoginProcess" && account && account->isLoggedIn()) {
        dispatch<controller::navDef::events::AccountActionEvent>(controller::navDef::events::AccountActionEvent::LOGOUT_REQUEST);
        return;
    }
    // The category is put in the cart before the flow starts, so that it is already there when the
    // process reads it.
    if (choice->process == "CreateProductProcess" && cart)
        if (auto* m = std::any_cast<std::shared_ptr<model::domain::Maincat>>(&choice->data)) cart->selectedMaincat = *m;
    if (choice->usePresentation) navManager->presentProcess(choice->process);
    else navManager->setCurrentProcess(choice->process, false);
}

void SideMenuControllerImpl::dispose() {
    // The pending rendering, the listeners and the running tweens are stopped before the view
    // goes. No animationEnded follows after that, so the flags and the lock are reset here.
    rendered_.disconnect();
    events_.unmapListeners();
    if (menu_) {
        UIAnimation::killAnimationsOf(*menu_);
        menu_->dispose();
        menu_ = nullptr;
    }
    if (navManager) navManager->unregisterBackKeykHandler(backKey_);
    transitioning_ = open_ = false;
    unlock();
}

}  // namespace mobile::module::ui
