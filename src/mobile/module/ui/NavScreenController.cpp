/*
 * Builds a full screen by inflating a frame, putting the subclass's content into it and wiring the
 * bar and the back button to the navigation manager. loadView() drives the work in a fixed order:
 * the frame is stored, then the bar, the content, the back button and the title are set up. Later,
 * clicks go to navManager or to the current process, and cart events refresh the badge through the
 * stored frame. In nested mode no frame is made, so the methods that read navScreen_ return early.
 */
#include "mobile/module/ui/NavScreenController.h"

#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/ui/SideMenuController.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "ui/UIEngine.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::ui {

using mobile::ui::controls::ButtonPtr;
using mobile::ui::view::NavigableScreen;

// Either injected object may be null; the menu click handler tests sideMenuController before using
// it.
NavScreenController::NavScreenController(platform::Injector& injector, bool forceBack)
    : NavViewController(injector),
      account(injector.tryGet<model::Account>()),
      sideMenuController(injector.tryGet<SideMenuController>()),
      forceBack_(forceBack) {}

std::shared_ptr<NavigableScreen> NavScreenController::createNavScreen() {
    return inflater->inflate<NavigableScreen>();
}

::ui::view::ViewPtr NavScreenController::loadView() {
    // Returns before navScreen_ is set, so a nested screen has no bar, no title label and no
    // reaction to the back key here.
    if (isNestedModeEnabled()) return createContentView();
    auto frame = createNavScreen();
    if (!frame) throw std::logic_error("The screen frame NavigableScreen cannot be inflated");
    // Must be stored before setupNavBar(), which calls updateCartBadge(): with navScreen_ still
    // null that call would return without setting the badge.
    navScreen_ = frame;
    if (!isPresentedController()) ::ui::UIEngine::sharedEngine().setAspectRatio(frame->aspectRatio());
    if (frame->navBar) {
        if (isPresentedController()) frame->navBar->setVisible(false);
        else setupNavBar(*frame->navBar);
    }
    if (auto content = createContentView(); content && frame->content) frame->content->addView(content);
    setupBackButton(*frame);
    if (frame->titleLabel) {
        // The locale key wins and title() merely goes along with it; title() is used alone when
        // there is no key.
        if (auto key = titleLocale()) frame->titleLabel->setLocale(*key, {}, title());
        else if (auto text = title()) frame->titleLabel->setText(*text);
    }
    return frame;
}

void NavScreenController::setupNavBar(mobile::ui::view::NavBar& bar) {
    // Missing properties count as not BYOD. The hiding comes before the wiring because
    // setupNavButton() skips invisible buttons.
    bool byod = appProperties && appProperties->isBYOD();
    if (byod && bar.uploadsButton) bar.uploadsButton->setVisible(false);
    if (!byod && bar.storeButton) bar.storeButton->setVisible(false);
    setupNavButton(bar.homeButton, "HomeProcess");
    setupNavButton(bar.storeButton, "BYODCurrentStoreProcess");
    setupNavButton(bar.uploadsButton, "UploadsProcess");
    setupNavButton(bar.accountButton, "AccountProcess");
    setupNavButton(bar.cartButton, "CartProcess");
    if (bar.cartButton && bus_) {
        auto update = [this](platform::Event&) { updateCartBadge(); };
        eventMap().mapListener(bus_, model::events::ShoppingCartEvent::CART_ITEMS_CHANGED, update);
        eventMap().mapListener(bus_, model::events::ShoppingCartEvent::SAVED_CART_ITEM_MOVED, update);
        eventMap().mapListener(bus_, service::local::LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED, update);
        // The listeners report later changes only, so the badge is filled once here for a cart
        // that already has items.
        updateCartBadge();
    }
    if (bar.menuButton && bar.menuButton->visible() && bar.menuButton->clicked()) {
        ButtonPtr menu = bar.menuButton;
        clicks_.emplace_back(menu->clicked()->connect([this, menu](::ui::controls::BaseControl*) {
            if (sideMenuController) sideMenuController->show(menu);
        }));
    }
}

// A button of the active flow is selected and returns before a handler is connected: inside
// CartProcess the cart button does nothing when clicked. The click handler uses navManager
// unchecked because a null one has already ended the method.
void NavScreenController::setupNavButton(const ButtonPtr& button, const navigation::ProcessClass& process) {
    if (!button || !button->visible() || process.empty() || !navManager) return;
    auto active = navManager->activeProcess();
    if (active && active->isKindOf(process)) {
        button->setSelected(true);
        return;
    }
    button->data = process;
    if (!button->clicked()) return;
    clicks_.emplace_back(button->clicked()->connect([this, process](::ui::controls::BaseControl*) {
        if (process == "ChangeLanguageProcess") navManager->presentProcess(process);
        else navManager->setCurrentProcess(process, false);
    }));
}

void NavScreenController::setupBackButton(NavigableScreen& frame) {
    auto& back = frame.backButton;
    if (!back) return;
    // This can hide the button but not reveal it: one the layout hides stays hidden even when back
    // navigation is possible.
    if (back->visible()) back->setVisible(navManager && navManager->canNavigateBack());
    ButtonPtr cartButton = frame.navBar ? frame.navBar->cartButton : nullptr;
    // Reads the visibility settled two lines up, so the order matters: on a phone the cart button
    // gives way to a visible back button.
    if (::util::system::DeviceScreen::isPhoneSize() && cartButton && back->visible()) cartButton->setVisible(false);
    if ((back->visible() || forceBack_) && back->clicked())
        clicks_.emplace_back(back->clicked()->connect([this](::ui::controls::BaseControl*) { backAction(); }));
}

// Counts list entries: three completed items show "3", while none, or no cart, hides the label and
// leaves its old text unseen.
void NavScreenController::updateCartBadge() {
    if (!navScreen_ || !navScreen_->navBar || !navScreen_->navBar->cartButton) return;
    auto& label = navScreen_->navBar->cartButton->labelView;
    if (!label) return;
    std::size_t count = cart ? cart->completedCartItems().size() : 0;
    label->setVisible(count > 0);
    if (count > 0) label->setText(std::to_string(count));
}

void NavScreenController::backAction() {
    // A subclass returning false stops here, and the process is not told.
    if (!onNavBackRequested()) return;
    if (auto process = navProcess()) process->navigateBack();
}

void NavScreenController::onBackKeyPressed() {
    // Visibility decides here, so forceBack_ does not make the back key work while the button is
    // hidden.
    if (!navScreen_ || !navScreen_->backButton || !navScreen_->backButton->visible()) return;
    backAction();
}

}  // namespace mobile::module::ui
