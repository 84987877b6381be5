#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/navDef/ItemConflictController.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/module/cart/view/CartViews.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/ui/IDataSource.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::controller::navDef {
class LogisticChoices;
}
namespace mobile::model::dataSources {
class IRemoteDataSource;
}
namespace mobile::service::local {
class LocalPersistence;
}
namespace mobile::service::stock {
class StockDataVersions;
namespace sync {
class UpdatesMonitor;
}
}  // namespace mobile::service::stock
namespace mobile::ui::components {
class IconMenu;
}
namespace mobile::ui::view {
class ListAdapter;
}
namespace mobile::util {
class GeneralSettingResolver;
}

namespace mobile::module::cart {

// The screen a flow pushes as "CartController": it only tells the flow
// which screen is the cart's (an edition may put a subclass of the
// implementation in its place).
class CartController {
public:
    virtual ~CartController() = default;
};

// The cart screen: the cart's items on two tabs ("cart": saved with a
// quantity above 0, unavailable ones included; "savedForLater": quantity 0),
// quantities 0 to 10000 (0 moves an item to the other tab), removal, editing
// (handed to the flow), an item's order lines, the total of the valid items
// without shipping, continue shopping (home) and check-out.
//
// Check-out runs the gate, a fixed sequence started again from the top on
// each call of navigateForward(): the online photos still exist on the
// server, no item is unavailable (the unavailable-items dialogue offers to
// remove them), some item is valid, then the data versions, main
// categories, paper types, prices and general settings are current (each
// re-fetched when not, which may show changed prices or availability and
// stop). A step that passed is skipped until the next change of the cart.
// Only when all pass is the flow continued without data.
class CartControllerImpl : public ui::NavScreenController, public CartController {
public:
    BRISOLA_NAV_CLASS(CartController, NavScreenController)

    static const mobile::ui::dialogues::PromptOptionPtr& REMOVE_AND_CONTINUE();
    static constexpr int32_t MAXIMUM_QUANTITY = 10000;

    explicit CartControllerImpl(platform::Injector& injector);
    ~CartControllerImpl() override;

    const std::shared_ptr<CartContent>& cartContent() const { return _cartContent; }
    const std::shared_ptr<CartItemMenu>& cartItemMenu() const { return _cartItemMenu; }
    const std::shared_ptr<mobile::ui::components::IconMenu>& iconMenu() const { return _iconMenu; }
    bool isSavedForLaterView() const { return _isSavedForLaterView; }
    const std::shared_ptr<controller::navDef::ItemConflictController>& conflicts() const { return conflictController; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("cartScreen"); }
    ::ui::view::ViewPtr createContentView() override;
    // The layout the screen shows (an edition's screen inflates its own kind of CartContent).
    virtual std::shared_ptr<CartContent> inflateCartContent();
    void enableController() override;
    void disableController() override;
    platform::Value encodeViewState() override;
    void restoreViewState(const platform::Value& encodedState) override;
    void onDispose() override;

    // The item source's delivery passes through here first; returns the items unchanged.
    virtual mobile::ui::DataList onCartItemsAvailable(const mobile::ui::DataList& items);
    virtual void refreshList();
    virtual void navigateForward();
    virtual void onCheckOutClicked(::ui::controls::BaseControl* button);
    // Each true when its step passed; false when it started a request.
    virtual bool checkDataVersion();
    virtual bool checkMaincats();
    virtual bool checkPaperType();
    virtual bool checkProductPrices();
    virtual bool checkGeneralSettings();
    virtual void onTabletCartItemViewCreated(CartItemViewTablet& row);
    virtual void onPhoneCartItemViewCreated(CartItemViewPhone& row);
    virtual void onContinueShoppingClicked(::ui::controls::BaseControl* button);
    virtual void onRemoveItemClicked(::ui::controls::BaseControl* button);

    // Collaborators.
    std::shared_ptr<mobile::ui::view::ListAdapter> cartItemsAdapter;
    std::shared_ptr<controller::navDef::ItemConflictController> conflictController;
    std::shared_ptr<service::stock::StockDataVersions> dataVersions;
    std::shared_ptr<controller::navDef::LogisticChoices> logisticChoices;
    std::shared_ptr<util::GeneralSettingResolver> generalSettingResolver;
    std::shared_ptr<service::local::LocalPersistence> localDataStore;
    std::shared_ptr<mobile::ui::view::ListAdapter> itemDetailsAdapter;
    std::shared_ptr<model::dataSources::IRemoteDataSource> cartItemsSource;
    std::shared_ptr<service::stock::sync::UpdatesMonitor> monitor;

    // State.
    bool _isSavedForLaterView = false;
    std::vector<std::string> _maincats;
    bool _isCheckingVersions = false;
    int32_t _dataVersionsStatus = 0;
    bool _maincatsChecked = false;
    bool _paperTypeChecked = false;
    bool _pricesChecked = false;
    bool _generalSettingsChecked = false;
    bool _tieredPricingBeforeUpdate = false;
    model::ShoppingCart::PriceSnapshot _pricesPerCartItemBeforeUpdate;
    bool _isLoading = true;
    model::transient::CartItemPtr _cartItem;
    std::shared_ptr<CartContent> _cartContent;
    std::shared_ptr<mobile::ui::components::IconMenu> _iconMenu;
    std::shared_ptr<CartItemMenu> _cartItemMenu;
    int32_t _cartScrollPosition = 0;
    int32_t _savedForLaterScrollPosition = 0;

private:
    using Items = model::ShoppingCart::Items;
    using CartItemPtr = model::transient::CartItemPtr;

    void handleCartItemsChanged(bool checkPromotions);
    void updatePrices(bool redrawRows);
    void onTabChanged();
    int32_t listScrollPosition() const;
    void scrollTo(int32_t position);
    Items shownItems() const;
    mobile::ui::DataList shownList() const;
    // Actions on the item a button or stepper carries.
    static CartItemPtr itemOf(::ui::controls::BaseControl* control);
    void connect(const mobile::ui::controls::ButtonPtr& button, void (CartControllerImpl::*action)(const CartItemPtr&));
    void dismissItemMenu();
    void removeItem(const CartItemPtr& item);
    void editItem(const CartItemPtr& item);
    void moveItem(const CartItemPtr& item);
    void showOrderLines(const CartItemPtr& item);
    void showItemMenu(::ui::controls::BaseControl* button);
    void onStepperChanged(mobile::ui::controls::NumStepper* stepper);
    bool updateCartItemQty(const CartItemPtr& item, int32_t quantity);
    void dispatchCheckPromotion();
    // The gate's pieces.
    void onImagesChecked(platform::Event& event);
    void handleUpdatesCheckComplete(platform::Event& event);
    void handleConflictOption(const mobile::ui::dialogues::PromptOptionPtr& option);
    using StepEnd = std::function<void(bool succeeded)>;
    void awaitRefetch(const std::vector<std::string>& successTypes, const std::vector<std::string>& failureTypes,
                      const std::string& request, const std::string& waitMessage,
                      std::optional<std::string> waitTitle, StepEnd onEnd);
    bool finishDataCheck(bool succeeded, const std::string& entity, bool priceChanged);
    bool isDataRecentEnough(const std::string& entity) const;
    bool isUpToDate(const std::string& entity, const std::optional<std::string>& value = std::nullopt) const;
    void showInformation(const std::string& messageKey);
    void cancelVersionWait();

    std::shared_ptr<platform::EventDispatcher> bus_;
    bool tablet_;
    bool delivered_ = false;
    bool conflictInitialised_ = false;
    bool awaitingPhotoCheck_ = false;
    platform::TimerId versionWait_ = 0;
    platform::ScopedConnection conflictAnswer_;
    std::vector<platform::ListenerId> refetchListeners_;
    std::vector<platform::ScopedConnection> connections_;
    std::vector<platform::ScopedConnection> rowConnections_;
    platform::ScopedConnection costChanged_;
    bool pricesPending_ = false;
    platform::Lifetime life_;
};

}  // namespace mobile::module::cart
