#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mobile/controller/navDef/Flow.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/transient/Order.h"

namespace mobile::model {
class Account;
class ShoppingCart;
class Stock;
}
namespace mobile::model::dataSources {
class IRemoteDataSource;
}

namespace mobile::controller::navDef {

// The cart (a root flow, made anew after each edit so the cart screen shows
// fresh data): editing an item, and before checkout the login (or a guest
// session, in the in-store mode where the retailer captures guest data,
// always with session validation), the details a registered customer
// lacks, the authorisation check of social photos, a retry of failed order
// uploads and the store check; then the checkout flow. A login that brought
// the account's saved items into the cart stops with "cartUpdatedMess" so
// the customer sees them first. An edition's subclass relies on the
// protected members.
class CartProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(CartProcess, Flow)
    explicit CartProcess(platform::Injector& injector);

    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override { pop(); }

protected:
    void onNavControllerCreated(NavViewController& controller, bool isNavBack) override;
    void onChildProcessCreated(NavProcess& process) override;
    void onChildProcessFinished(NavProcess& process) override;
    void onChildProcessCancelled(NavProcess& process) override;
    virtual void gotoEditProductProcess();
    virtual void onSocialAuthChecked(bool success);

    std::uint32_t _numCartItems = 0;
    bool _isWaitingForLogin = false;
    std::shared_ptr<model::dataSources::IRemoteDataSource> cartItemsSource;
    std::shared_ptr<model::ShoppingCart> cart;
    std::shared_ptr<model::Account> account_;

private:
    void checkSocialAuth();
    void checkStore();
    void onStoreChecked(bool complete);

    platform::ListenerId itemsRetrieved_ = 0;
    platform::ListenerId checkComplete_ = 0;
    platform::ListenerId checkFailed_ = 0;
};

// Checkout: the logistics step, the summary, pending uploads, then payment
// (standard mode; the confirmation follows) or the kiosk order transfer
// (in-store mode, which takes over the update monitor and the store
// connection). While it runs the update monitor is stopped; its end starts
// it again (and closes the store connection) unless handed on, and reports
// a started, unfinished payment as an abandoned checkout.
class CheckoutProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(CheckoutProcess, Flow)
    explicit CheckoutProcess(platform::Injector& injector);

    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override { pop(); }

protected:
    void onChildProcessFinished(NavProcess& process) override;
    void onChildProcessCancelled(NavProcess& process) override;
    void onProcessTerminated() override;

private:
    void handOrderOn();
    bool isInStore() const;

    std::shared_ptr<model::ShoppingCart> shoppingCart_;
    std::shared_ptr<model::Stock> stock_;
    model::transient::OrderPtr order_;
    bool updatesControl_ = false;
    bool abandonTracking_ = false;
};

// The choice of a delivery or pick-up method with its delivery address or
// store, restored from the customer's preferences where possible (the
// checkout's default mode), or a change of one part of it presented by the
// summary (setSelectionMode in processCreated). Choosing again what was held
// at start in a change mode cancels, so the summary keeps its order; back
// puts the choice of the screen left back as it was. It allows return:
// back from the summary re-creates its last screen with that choice cleared.
class LogisticsSelectionProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(LogisticsSelectionProcess, Flow)
    static constexpr const char* MODE_DEFAULT = "modeDefault";
    static constexpr const char* MODE_CHANGE_LOGISTIC = "modeChangeLogistic";
    static constexpr const char* MODE_CHANGE_STORE = "modeChangeStore";
    static constexpr const char* MODE_CHANGE_ADDRESS = "modeChangeAddress";

    explicit LogisticsSelectionProcess(platform::Injector& injector);

    void setSelectionMode(std::string mode) { mode_ = std::move(mode); }
    const std::string& selectionMode() const { return mode_; }
    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override;

protected:
    void onNavControllerCreated(NavViewController& controller, bool isNavBack) override;

private:
    void loadMethods();
    void restore();
    void goOnWithMethod(bool loading = true);
    void loadAddresses();
    void loadStores();
    void onAddresses(const mobile::ui::DataList& data);
    void onStores(const mobile::ui::DataList& data);
    // Loads a named source, with its wait panel while the load goes on.
    void load(const std::string& sourceName, const std::string& waitKey,
              std::function<void(const mobile::ui::DataList&)> onData);
    void savePreferences();
    void savePreference(const std::string& name, const std::string& value);
    bool isRegistered() const;
    bool isInStore() const;

    std::shared_ptr<LogisticChoices> choices_;
    std::shared_ptr<model::Account> account_;
    std::string mode_ = MODE_DEFAULT;
    LogisticMethodPtr startMethod_;
    std::shared_ptr<model::domain::Store> startStore_;
    std::shared_ptr<model::transient::Address> startAddress_;
    bool restoring_ = false;
    std::vector<mobile::ui::LoadCallback> loads_;
};

}  // namespace mobile::controller::navDef
