/*
 * Drives the cart screen: it builds the view, shows either the cart or the items saved for later,
 * and turns row buttons and steppers into changes and events. The rows come from the shared cart
 * through shownItems, which depends on the selected tab and on whether the source has delivered.
 * Cart events lead to handleCartItemsChanged, which redraws and makes the check-out checks start
 * afresh. Handlers on screen buttons last from enabling to disabling, whereas those on rows last
 * until disposal. Item changes are sent over the bus as requests after the item itself is updated.
 */
#include "mobile/module/cart/view/CartControllerImpl.h"

#include <algorithm>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/dataSources/DataSourceWrapper.h"
#include "mobile/model/dataSources/IRemoteDataSource.h"
#include "mobile/model/events/CheckImagesEvent.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/module/analytics/events/MPCartEvents.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/ui/components/IconMenu.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "platform/framework/Injector.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::cart {

using mobile::ui::controls::ButtonPtr;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using mobile::ui::view::ClassRegistry;
using model::events::CartRequestEvent;
using model::transient::CartItemPtr;

// The conflict dialogue's answer is compared with this by pointer, so there has to be exactly one
// instance; it is made on first use.
const PromptOptionPtr& CartControllerImpl::REMOVE_AND_CONTINUE() {
    static const PromptOptionPtr option = PromptOption::make("removeItemsAndContinue");
    return option;
}

// What tryGet supplies can be null, and the code tests such members before using them. The two
// adapters and the bus are required and are used without a test.
CartControllerImpl::CartControllerImpl(platform::Injector& injector)
    : NavScreenController(injector),
      cartItemsAdapter(injector.get<mobile::ui::view::ListAdapter>()),
      conflictController(injector.tryGet<controller::navDef::ItemConflictController>()),
      dataVersions(injector.tryGet<service::stock::StockDataVersions>()),
      logisticChoices(injector.tryGet<controller::navDef::LogisticChoices>()),
      generalSettingResolver(injector.tryGet<util::GeneralSettingResolver>()),
      localDataStore(injector.tryGet<service::local::LocalPersistence>()),
      itemDetailsAdapter(injector.get<mobile::ui::view::ListAdapter>()),
      cartItemsSource(injector.tryGet<model::dataSources::IRemoteDataSource>("CartItemsSource")),
      monitor(injector.tryGet<service::stock::sync::UpdatesMonitor>()),
      bus_(injector.get<platform::EventDispatcher>()),
      tablet_(!::util::system::DeviceScreen::isPhoneSize()) {}

CartControllerImpl::~CartControllerImpl() = default;

// --- building ----------------------------------------------------------------------

std::shared_ptr<CartContent> CartControllerImpl::inflateCartContent() { return inflater->inflate<CartContent>(); }

::ui::view::ViewPtr CartControllerImpl::createContentView() {
    _cartContent = inflateCartContent();
    if (!_cartContent) throw std::logic_error("The cart screen's content CartContent cannot be inflated");
    if (auto bar = navScreen() ? navScreen()->navBar : nullptr; bar && bar->cartButton) {
        if (tablet_) bar->cartButton->setSelected(true);
        else bar->cartButton->setVisible(false);
    }
    _isSavedForLaterView = false;
    if (cart) {
        // Coming back from an item opens the tab it belongs to: a quantity of 0 means saved for
        // later, anything else the cart.
        if (const auto& current = cart->currentCartItem(); current && current->savedCartItem) {
            _isSavedForLaterView = current->getQuantity() == 0;
            if (!_isSavedForLaterView) current->setChanged(false);
        }
        // Cleared once the tab is known, so the screen starts without a current item;
        // disableController tests for one.
        cart->setCurrentCartItem(nullptr);
    }
    itemDetailsAdapter->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<ItemDetailView>()));
    if (tablet_)
        cartItemsAdapter->setConfig(mobile::ui::view::ListConfig(
            ClassRegistry::shared().of<CartItemViewTablet>(), [this](mobile::ui::view::ItemView& row) {
                if (auto* tabletRow = dynamic_cast<CartItemViewTablet*>(&row)) onTabletCartItemViewCreated(*tabletRow);
            }));
    else
        cartItemsAdapter->setConfig(mobile::ui::view::ListConfig(
            ClassRegistry::shared().of<CartItemViewPhone>(), [this](mobile::ui::view::ItemView& row) {
                if (auto* phoneRow = dynamic_cast<CartItemViewPhone*>(&row)) onPhoneCartItemViewCreated(*phoneRow);
            }));
    if (_cartContent->tabMenu)
        _cartContent->tabMenu->init(_isSavedForLaterView ? CartContent::TAB_SAVED_FOR_LATER : CartContent::TAB_CART);
    // Set before the first refreshList, so the screen shows neither rows nor the empty-cart
    // message while the items are still on their way.
    _isLoading = true;
    refreshList();
    if (cartItemsSource)
        cartItemsAdapter->setSource(std::make_shared<model::dataSources::DataSourceWrapper>(
            cartItemsSource, [this](const mobile::ui::DataList& items) {
                // This call comes first because it ends the loading state, without which shownList
                // would be empty. The delivered items themselves are not used as rows: the adapter
                // gets the current tab's part of the cart.
                onCartItemsAvailable(items);
                return shownList();
            }));
    if (_cartContent->cartItemsList) _cartContent->cartItemsList->setAdapter(cartItemsAdapter);
    return _cartContent;
}

mobile::ui::DataList CartControllerImpl::onCartItemsAvailable(const mobile::ui::DataList& items) {
    // A later delivery passes straight through, so the listeners below are registered once.
    if (delivered_) return items;
    delivered_ = true;
    // A quantity step under tiered pricing changes the cost of every item of
    // the product, each telling the cart: the total and the rows are redrawn
    // once for all of them, after the step.
    if (cart)
        costChanged_ = cart->costChanged().connect([this] {
            // exchange returns the former flag: the first signal reads false and posts the redraw,
            // and those after it read true and return. Three items changing cost in one step thus
            // give one redraw.
            if (std::exchange(pricesPending_, true)) return;
            platform::FrameLoop::main().post(life_.tracker(), [this] {
                // Reset before the redraw, so a cost change from here on posts a new one instead
                // of being swallowed.
                pricesPending_ = false;
                updatePrices(true);
            });
        });
    // A change of the items redraws without asking for promotions; only a retrieval from local
    // storage, below, and the first delivery ask for them.
    eventMap().mapListener(bus_, model::events::ShoppingCartEvent::CART_ITEMS_CHANGED,
                           [this](platform::Event&) { handleCartItemsChanged(false); });
    eventMap().mapListener(bus_, service::local::LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED,
                           [this](platform::Event&) { handleCartItemsChanged(true); });
    // Has to come before handleCartItemsChanged, whose refreshList would otherwise still see an
    // empty list.
    _isLoading = false;
    handleCartItemsChanged(true);
    return items;
}

void CartControllerImpl::handleCartItemsChanged(bool checkPromotions) {
    if (checkPromotions) dispatchCheckPromotion();
    // What the check-out gate had confirmed applied to the former items, so each step is open
    // again. Status 0 also makes it repeat the version check.
    _maincatsChecked = _paperTypeChecked = _pricesChecked = _generalSettingsChecked = false;
    _dataVersionsStatus = 0;
    refreshList();
    updatePrices(false);
}

void CartControllerImpl::dispatchCheckPromotion() {
    if (!cart) return;
    service::events::PromotionEvent::Products products;
    for (const auto& entry : cart->getProducts()) products.push_back(entry);
    bus_->dispatchEvent(std::make_shared<service::events::PromotionEvent>(
        service::events::PromotionEvent::APPLY_PROMOTION, products));
}

// While loading this is empty whatever the cart holds, so callers have to look at _isLoading to
// tell an empty cart from an unknown one.
CartControllerImpl::Items CartControllerImpl::shownItems() const {
    if (_isLoading || !cart) return {};
    return _isSavedForLaterView ? cart->savedForLaterCartItems() : cart->completedCartItems();
}

mobile::ui::DataList CartControllerImpl::shownList() const { return mobile::ui::DataList::of(shownItems()); }

void CartControllerImpl::refreshList() {
    if (!_cartContent) return;
    const Items items = shownItems();
    auto& c = *_cartContent;
    // The total and an enabled check-out button belong to the cart tab with at least one item; the
    // saved-for-later tab shows neither.
    const bool totalShown = !_isSavedForLaterView && !items.empty();
    if (c.totalPanel) c.totalPanel->setVisible(totalShown);
    if (c.checkOutButton) c.checkOutButton->setDisabled(!totalShown);
    // Returns before the adapter and the scroll position are touched, as there is nothing to show
    // yet.
    if (_isLoading) {
        if (c.reviewMessagePanel) c.reviewMessagePanel->setVisible(false);
        if (c.emptyCartMessageView) c.emptyCartMessageView->setVisible(false);
        return;
    }
    if (c.emptyCartMessageView) {
        c.emptyCartMessageView->setVisible(items.empty());
        c.emptyCartMessageView->setLocale(_isSavedForLaterView ? "cartNoSaveForLaterItemsMess" : "cartNoItemsMess");
    }
    const bool review = std::any_of(items.begin(), items.end(), [](const CartItemPtr& i) { return i->needUserReview; });
    if (c.reviewMessagePanel) c.reviewMessagePanel->setVisible(review);
    // While the source delivers, its transform hands the adapter this list.
    if (!cartItemsAdapter->isLoading()) {
        auto list = std::make_shared<mobile::ui::view::ItemList>();
        for (const auto& item : items) list->push_back(item);
        cartItemsAdapter->setItems(list);
    }
    // Done after the rows are set, since the position refers to the list of the tab now shown.
    scrollTo(_isSavedForLaterView ? _savedForLaterScrollPosition : _cartScrollPosition);
}

// Callers that have just run refreshList pass false, because the rows are new already. The cost
// signal passes true, as the same items then show other prices.
void CartControllerImpl::updatePrices(bool redrawRows) {
    if (_cartContent && _cartContent->totalView && cart)
        _cartContent->totalView->setText(
            (generalSettingResolver ? *generalSettingResolver : util::GeneralSettingResolver()).getDisplayPrice(cart->total()));
    if (redrawRows) cartItemsAdapter->notifyDataChanged();
}

int32_t CartControllerImpl::listScrollPosition() const {
    auto list = _cartContent ? _cartContent->cartItemsList : nullptr;
    return list ? list->scrollPosition() : 0;
}

void CartControllerImpl::scrollTo(int32_t position) {
    auto list = _cartContent ? _cartContent->cartItemsList : nullptr;
    // Without a rendered view the call does nothing; the stored position is kept and used by the
    // next refresh.
    if (list && list->renderedView()) list->scrollTo(position);
}

void CartControllerImpl::onTabChanged() {
    if (!_cartContent || !_cartContent->tabMenu) return;
    const auto selection = _cartContent->tabMenu->selection();
    // No selection counts as the cart tab.
    const bool savedForLater = selection.isValue() && selection.value() == platform::Value(CartContent::TAB_SAVED_FOR_LATER);
    // Stops a repeated selection of the same tab, including one that matches what
    // createContentView chose.
    if (savedForLater == _isSavedForLaterView) return;
    // The position is read while the list still shows the old tab. Leaving the cart at 300 stores
    // 300 there, and refreshList then scrolls to the saved-for-later position; coming back
    // restores 300.
    if (savedForLater) _cartScrollPosition = listScrollPosition();
    else _savedForLaterScrollPosition = listScrollPosition();
    _isSavedForLaterView = savedForLater;
    refreshList();
}

// --- states ------------------------------------------------------------------------

void CartControllerImpl::enableController() {
    // Links a button to a member function if the button exists in the layout. The connections go
    // into connections_, which disableController empties, so enabling again does not leave two
    // handlers on one button.
    auto click = [this](const ButtonPtr& button, void (CartControllerImpl::*handler)(::ui::controls::BaseControl*)) {
        if (button && button->clicked())
            connections_.emplace_back(button->clicked()->connect([this, handler](::ui::controls::BaseControl* b) { (this->*handler)(b); }));
    };
    if (_cartContent) {
        if (_cartContent->tabMenu)
            connections_.emplace_back(_cartContent->tabMenu->selectionChanged().connect([this](auto*) { onTabChanged(); }));
        click(_cartContent->continueShoppingButton, &CartControllerImpl::onContinueShoppingClicked);
        click(_cartContent->checkOutButton, &CartControllerImpl::onCheckOutClicked);
    }
    eventMap().mapListener(bus_, model::events::CheckImagesEvent::CHECK_IMAGE_UPLOADED_FINISH,
                           [this](platform::Event& e) { onImagesChecked(e); });
    for (const char* type : {service::stock::sync::SynchronisationEvent::UPDATES_CHECK_COMPLETE,
                             service::stock::sync::SynchronisationEvent::UPDATES_CHECK_FAILED})
        eventMap().mapListener(bus_, type, [this](platform::Event& e) { handleUpdatesCheckComplete(e); });
    // Enabling can happen repeatedly, but the dialogue is set up once. Its connection is held
    // apart from connections_ and therefore outlives disabling.
    if (conflictController && !conflictInitialised_) {
        conflictInitialised_ = true;
        conflictController->init("checkoutProductsUnavailableTitle", "checkoutProductsUnavailable",
                                 {REMOVE_AND_CONTINUE(), PromptOption::CANCEL});
        conflictAnswer_ = platform::ScopedConnection(conflictController->optionSelected().connect(
            [this](const PromptOptionPtr& option) { handleConflictOption(option); }));
    }
}

void CartControllerImpl::disableController() {
    costChanged_ = platform::ScopedConnection();
    connections_.clear();
    refetchListeners_.clear();
    // Keeps the time-out from moving the gate on after the screen has been left.
    cancelVersionWait();
    // The review marks are cleared only when no item is current; with one they stay.
    if (cart && !cart->currentCartItem()) cart->resetNeedUserReview();
}

// Only the visible tab's position can be read from the list. The other value is the one stored
// when that tab was last left.
platform::Value CartControllerImpl::encodeViewState() {
    if (_isSavedForLaterView) _savedForLaterScrollPosition = listScrollPosition();
    else _cartScrollPosition = listScrollPosition();
    return platform::Value::object(
        {{"cartScrollPosition", _cartScrollPosition}, {"savedForLaterScrollPosition", _savedForLaterScrollPosition}});
}

void CartControllerImpl::restoreViewState(const platform::Value& encodedState) {
    if (!encodedState.isObject()) return;
    // A missing or non-numeric entry reads as 0, the top of the list.
    auto read = [&](const char* key) {
        const auto& value = encodedState[key];
        return value.isNumber() ? static_cast<int32_t>(value.asDouble()) : 0;
    };
    _cartScrollPosition = read("cartScrollPosition");
    _savedForLaterScrollPosition = read("savedForLaterScrollPosition");
    scrollTo(_isSavedForLaterView ? _savedForLaterScrollPosition : _cartScrollPosition);
}

void CartControllerImpl::onDispose() {
    // Comes first because the posted redraw, the version time-out and the removal prompt are all
    // bound to life_, so none of them should reach a controller that is being taken apart.
    life_.expire();
    cancelVersionWait();
    costChanged_ = platform::ScopedConnection();
    connections_.clear();
    // The row handlers are let go before the adapters that own the rows are disposed.
    rowConnections_.clear();
    if (_iconMenu) _iconMenu->dispose();
    cartItemsAdapter->dispose();
    itemDetailsAdapter->dispose();
    if (conflictController) conflictController->dispose();
    NavScreenController::onDispose();
}

// --- rows and actions ------------------------------------------------------------

CartItemPtr CartControllerImpl::itemOf(::ui::controls::BaseControl* control) {
    return control ? control->data.as<model::transient::CartItem>() : nullptr;
}

// The item is looked up at the click, not when connecting, so one connection serves whatever item
// the button's data holds at that time.
void CartControllerImpl::connect(const ButtonPtr& button, void (CartControllerImpl::*action)(const CartItemPtr&)) {
    if (!button || !button->clicked()) return;
    rowConnections_.emplace_back(button->clicked()->connect([this, action](::ui::controls::BaseControl* b) {
        if (auto item = itemOf(b)) (this->*action)(item);
    }));
}

// Called when the adapter creates a row, so each row is connected once. These connections are kept
// until disposal and stay in place while the screen is disabled.
void CartControllerImpl::onTabletCartItemViewCreated(CartItemViewTablet& row) {
    if (row.removeButton && row.removeButton->clicked())
        rowConnections_.emplace_back(row.removeButton->clicked()->connect(
            [this](::ui::controls::BaseControl* b) { onRemoveItemClicked(b); }));
    connect(row.editButton, &CartControllerImpl::editItem);
    connect(row.saveForLaterButton, &CartControllerImpl::moveItem);
    connect(row.addOnsButton, &CartControllerImpl::showOrderLines);
    if (row.quantityStepper) {
        // The lower limit is 0 rather than 1 because stepping down to 0 is a valid action: it
        // moves the item to the saved-for-later tab.
        row.quantityStepper->setLimits(0, MAXIMUM_QUANTITY);
        rowConnections_.emplace_back(row.quantityStepper->quantityChanged().connect(
            [this](mobile::ui::controls::NumStepper* s) { onStepperChanged(s); }));
    }
}

void CartControllerImpl::onPhoneCartItemViewCreated(CartItemViewPhone& row) {
    if (row.quantityStepper) {
        row.quantityStepper->setLimits(0, MAXIMUM_QUANTITY);
        rowConnections_.emplace_back(row.quantityStepper->quantityChanged().connect(
            [this](mobile::ui::controls::NumStepper* s) { onStepperChanged(s); }));
    }
    if (row.menuButton && row.menuButton->clicked())
        rowConnections_.emplace_back(
            row.menuButton->clicked()->connect([this](::ui::controls::BaseControl* b) { showItemMenu(b); }));
}

void CartControllerImpl::dismissItemMenu() {
    if (_iconMenu && _iconMenu->isShowing()) _iconMenu->dismiss();
}

void CartControllerImpl::onRemoveItemClicked(::ui::controls::BaseControl* button) {
    if (auto item = itemOf(button)) removeItem(item);
}

void CartControllerImpl::removeItem(const CartItemPtr& item) {
    dismissItemMenu();
    if (!commProxy) return;
    // The open prompt does not keep the item alive. If the item has gone by the time of the
    // answer, nothing is removed.
    std::weak_ptr<model::transient::CartItem> weak = item;
    commProxy->ask(
        "areYouSureYouWantToDeleteThisItem", std::string("cartScreen"),
        life_.bound([this, weak](const PromptOptionPtr& option) {
            auto chosen = weak.lock();
            if (option != PromptOption::YES || !chosen) return;
            // Recorded before the request goes out, while the item is still in the cart.
            analytics::events::MPRemovedFromCart(*chosen).track();
            bus_->dispatchEvent(std::make_shared<CartRequestEvent>(CartRequestEvent::CART_ITEM_REMOVAL_REQUEST, chosen));
        }),
        {PromptOption::CANCEL, PromptOption::YES});
}

void CartControllerImpl::editItem(const CartItemPtr& item) {
    dismissItemMenu();
    // Passing the item is what sets this apart from check-out, which calls the same method without
    // data.
    if (auto process = navProcess()) process->continueWithData(navigation::NavData(item));
}

void CartControllerImpl::moveItem(const CartItemPtr& item) {
    dismissItemMenu();
    // Works as a switch between the tabs: 3 becomes 0, and 0 becomes 1. The former quantity is not
    // remembered, so an item moved away and back returns with 1.
    updateCartItemQty(item, item->getQuantity() > 0 ? 0 : 1);
}

void CartControllerImpl::showOrderLines(const CartItemPtr& item) {
    dismissItemMenu();
    auto lines = std::make_shared<mobile::ui::view::ItemList>();
    for (const auto& line : item->getJobDetails()) lines->push_back(line);
    itemDetailsAdapter->setItems(lines);
    // The lines are for reading only, so choosing one does nothing.
    if (commProxy) commProxy->showList("itemDetailsScreen", itemDetailsAdapter, [](const ::ui::view::AdapterItem&) {}, "close");
}

void CartControllerImpl::showItemMenu(::ui::controls::BaseControl* button) {
    auto item = itemOf(button);
    if (!item || !button) return;
    // The menu is built at the first use and then shared by all phone rows. Connecting inside this
    // branch keeps each button at one handler however often the menu opens.
    if (!_iconMenu) {
        _cartItemMenu = inflater->inflate<CartItemMenu>();
        _iconMenu = inflater->inflate<mobile::ui::components::IconMenu>();
        if (!_cartItemMenu || !_iconMenu) throw std::logic_error("The item menu CartItemMenu cannot be inflated");
        connect(_cartItemMenu->editButton, &CartControllerImpl::editItem);
        connect(_cartItemMenu->addOnsButton, &CartControllerImpl::showOrderLines);
        // Both buttons lead to moveItem, which picks the direction from the item's quantity.
        connect(_cartItemMenu->moveToCartButton, &CartControllerImpl::moveItem);
        connect(_cartItemMenu->saveForLaterButton, &CartControllerImpl::moveItem);
        connect(_cartItemMenu->removeButton, &CartControllerImpl::removeItem);
        _iconMenu->setContent(_cartItemMenu);
        _iconMenu->setCancelable(true);
    }
    // Has to happen before the menu shows, since it is reused and would otherwise still stand for
    // the item of its last opening.
    _cartItemMenu->setCartItem(item);
    _iconMenu->showContent(*button, mobile::ui::components::IconMenu::ANCHOR_RIGHT);
}

void CartControllerImpl::onStepperChanged(mobile::ui::controls::NumStepper* stepper) {
    auto item = stepper ? stepper->data.as<model::transient::CartItem>() : nullptr;
    if (!item) return;
    // True means the item has just changed tabs and its row is leaving the list, so a stepper
    // still running must not go on changing the quantity.
    if (updateCartItemQty(item, static_cast<int32_t>(stepper->quantity()))) stepper->stopStepping();
}

// Returns whether the item crossed between cart and saved for later. From 0 to 2 and from 3 to 0
// are moves; from 3 to 4 is not, and neither is 0 to 0.
bool CartControllerImpl::updateCartItemQty(const CartItemPtr& item, int32_t quantity) {
    const int32_t before = item->getQuantity();
    const bool moved = (before == 0 && quantity > 0) || (before != 0 && quantity == 0);
    // Tracked before setQuantity, while the item still has the quantity it had in the cart; the
    // opposite move is tracked afterwards with its new quantity.
    if (moved && quantity == 0) analytics::events::MPSavedForLater(*item).track();
    // The item is changed before the update request is sent, so whoever handles the request finds
    // the new quantity in it.
    item->setQuantity(quantity);
    bus_->dispatchEvent(std::make_shared<CartRequestEvent>(CartRequestEvent::UPDATE_SAVED_CART_ITEM_REQUEST, item));
    if (!moved) return false;
    if (quantity == 0) {
        if (commProxy) commProxy->fade("cartItemSavedForLater");
    } else {
        analytics::events::MPAddedToCart(*item, true, false).track();
        if (commProxy) commProxy->fade("cartItemMovedToCart");
    }
    // Only a move changes which items the tab lists. An ordinary step skips this, and its new
    // prices arrive through the cart's cost signal.
    refreshList();
    return true;
}

void CartControllerImpl::onContinueShoppingClicked(::ui::controls::BaseControl*) {
    if (navManager) navManager->setCurrentProcess("HomeProcess", false);
}

}  // namespace mobile::module::cart
