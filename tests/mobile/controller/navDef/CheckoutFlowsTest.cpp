// The cart, checkout, logistics, payment, kiosk transfer, confirmation and
// changed-order flows over the running composition, walked by the stand-in
// screens' buttons: the login's results, the checks, the logistics modes
// and preferences, the payment method choice, PayPal, a leave during a
// payment check, the confirmation and a changed order in both modes.
#include <gtest/gtest.h>

#include "mobile/controller/navDef/CartProcesses.h"
#include "mobile/controller/navDef/events/AccountFlowEvents.h"
#include "mobile/controller/navDef/FlowFixture.h"
#include "mobile/controller/navDef/OrderProcesses.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/navDef/PaymentScreenDoubles.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/controller/stock/StockCollaborators.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Logistic.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/module/navigation/INavProcessDelegate.h"
#include "support/mobile/module/ui/StandInScreens.h"
#include "mobile/service/local/transfer/ReadyKiosk.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"

namespace mobile::controller::navDef::test {
namespace {

using model::domain::CustomerPreference;

// Keeps only starts and stops, in call order, so a test can compare the whole sequence rather than
// a count. The other calls leave no trace, and notifications read as switched on.
class RecordedMonitor : public service::stock::sync::UpdatesMonitor {
public:
    void start() override { said.push_back("start"); }
    void stop() override { said.push_back("stop"); }
    void check() override {}
    void pause() override {}
    void resume() override {}
    void setNotificationsState(bool) override {}
    bool notificationsState() const override { return true; }
    Lines said;
};

// A payment screen whose status check is pending: a leave waits for it.
class CheckingPayment : public module::ui::StandInScreenController, public IPaymentScreen {
public:
    BRISOLA_NAV_CLASS(CheckingPayment, StandInScreenController)
    using StandInScreenController::StandInScreenController;
    // Static because the screen is created through the injector and the test never holds the
    // instance. The value outlives the screen, so whoever answers it should also empty it.
    static inline std::function<void(bool)> pending;
    // Neither allows nor refuses the leave: the callback is only stored, and navigation stays
    // undecided until the test calls it with true or false. A second request would replace the
    // first.
    void navigateAwayRequested(std::function<void(bool)> onRequestProcessed) override { pending = std::move(onRequestProcessed); }

protected:
    std::vector<module::ui::StandInAnswer> answers() override { return {module::ui::StandInAnswer::continueWith("Pay")}; }
};

// The delegate handed to presentProcess. It gives a logistics flow its mode and notes how the
// presented process ended, which the tests read after settle().
class Outcome : public module::navigation::INavProcessDelegate {
public:
    // The cast lets one delegate serve every flow: only a logistics process takes the mode, and a
    // changed-order process passes through untouched.
    void processCreated(NavProcess& process) override {
        if (auto* logistics = dynamic_cast<LogisticsSelectionProcess*>(&process)) logistics->setSelectionMode(mode);
    }
    void processFinished(NavProcess& process) override { ended(process, "finished"); }
    void processCancelled(NavProcess& process) override { ended(process, "cancelled"); }
    // Both endings meet here. The result is copied out while the process is still at hand, since
    // the delegate keeps no reference to it.
    void ended(NavProcess& process, const std::string& how) {
        outcome = how;
        if (auto* changed = dynamic_cast<OrderChangedProcess*>(&process)) result = changed->result();
    }
    std::string mode;
    std::string outcome;
    // Stays at -1 unless an OrderChangedProcess has ended, so a test that reads it too early does
    // not see a zero that looks like an answer.
    int result = -1;
};

// The kiosk as these flows need it: the order reaches it at once (the kiosk
// transfer itself is the media services' and tested there).
class ImmediateOrderTransfer : public OrderTransferService {
public:
    bool isOrderTransferred() const override { return transferred_; }
    // The flag is set before the completion runs, so a callback that asks isOrderTransferred()
    // already gets true. An empty completion is accepted.
    void transferOrder(Completion onComplete) override {
        transferred_ = true;
        if (onComplete) onComplete(true, std::nullopt);
    }
    // Forgets the order and reports no error; the next transferOrder() sets the flag again.
    std::optional<LocalizedError> invalidateOrderTransfer() override {
        transferred_ = false;
        return std::nullopt;
    }
    void resetConnection() override {}
    // Disconnecting also forgets the transferred order, whereas resetConnection() leaves it as it
    // is.
    void disconnect() override { transferred_ = false; }
    void connect(Completion onComplete) override {
        if (onComplete) onComplete(true, std::nullopt);
    }
    int32_t userGroupId() const override { return 0; }

private:
    bool transferred_ = false;
};

// A shop with two shipping methods and one store, on top of the flow fixture. A test calls open()
// first, then usually loggedIn(), savedItem() and toCart(), and presses its way on with walk().
// The payment offer is chosen by the arguments of open().
class CheckoutFlows : public FlowFixture {
protected:
    // May be called several times in one test: each call starts the app again with a new monitor
    // and an emptied event list, while the kiosk and the product numbering carry on from the
    // fixture.
    void open(const std::string& mode = "mode_standard", bool withPayAtStore = true, bool withWindcave = true,
              const module::ui::test::Device& device = PHONE) {
        // Has to come first: the mappings below go onto the running app's injector, and start()
        // drops earlier subscriptions and heard events, so a hear() placed before it would be
        // lost.
        start(device, mode);
        mapPaymentDoubles(*injector, *commands);
        monitor = std::make_shared<RecordedMonitor>();
        injector->mapValue<service::stock::sync::UpdatesMonitor>(monitor);
        // Two different types share this name. The unqualified one is the flows' own interface;
        // the one mapped next belongs to service::local::transfer and is the kiosk whose
        // finalisations a test counts. They are separate injector keys, so mapping one does not
        // cover the other.
        injector->mapValue<OrderTransferService>(std::make_shared<ImmediateOrderTransfer>());
        injector->mapValue<service::local::transfer::OrderTransferService>(kiosk);
        auto settings = std::make_shared<model::domain::GeneralSettings>();
        settings->payAtStoreEnabled = withPayAtStore;
        // The kiosk's store is open around the clock: its single pick-up is taken by itself.
        std::string hours;
        // Adds an opening and a closing entry per day, with a comma before each day but the first:
        // "MONDAY_OPEN":"00:00","MONDAY_CLOSE":"23:59","TUESDAY_OPEN":"00:00" and so on. The
        // braces are put round it afterwards to make one JSON object.
        for (const char* day : {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"})
            hours += std::string(hours.empty() ? "" : ",") + "\"" + day + "_OPEN\":\"00:00\",\"" + day + "_CLOSE\":\"23:59\"";
        settings->tradingHours = "{" + hours + "}";
        stock->setGeneralSettings(settings);
        auto rows = std::make_shared<std::vector<std::shared_ptr<model::domain::Logistic>>>();
        // The 1 here and the 2 in the next row tell the methods apart: tests save "1" as the
        // method preference to get the pick-up back. "Q" is also the code that savedItem() gives
        // its products, so change them together.
        rows->push_back(std::make_shared<model::domain::Logistic>(0, "Pick up in store", "", false, 1, "P", "Q", 0, 1));
        rows->push_back(std::make_shared<model::domain::Logistic>(4.95, "Standard post", "", false, 2, "D", "Q", 0, 1));
        stock->setLogistics(rows);
        auto stores = std::make_shared<std::vector<std::shared_ptr<model::domain::Store>>>();
        // The id 4711 is what the tests save and expect, as text, in the store preference.
        stores->push_back(std::make_shared<model::domain::Store>("12 George Street", "George Street store", "Australia", "AU",
                                                                 0, 0, true, "", "2000", "Sydney", "NSW", 4711));
        stock->setStores(stores);
        // The stores are offered twice, in the stock and as this named source. ListSource answers
        // inside load() itself, so the store screen has no loading phase to wait for.
        injector->mapValue<model::dataSources::IRemoteDataSource>(
            std::make_shared<ListSource>(mobile::ui::DataList::of<std::shared_ptr<model::domain::Store>>(*stores)),
            "LogisticStoresSource");
        // When this is off, no gateway is configured here, which leaves room for a test to add its
        // own after open(), as the PayPal test does.
        if (withWindcave) {
            auto windcave = std::make_shared<model::domain::PaymentConfig>();
            windcave->code = "Windcave";
            get<controller::stock::PaymentMethodConfigs>()->updateConfig("Windcave", windcave);
        }
        // Only these types reach the heard list. Tests compare that list as a whole, so another
        // type added here can change their expected lines. Listening starts before home opens, so
        // requests made by home would count too.
        hear({"sessionValidate", "checkCartAuth", "uploadQueueRetryRequest", "checkStoreConnection",
              "customerPreferenceSaveRequested", "cartFullResetRequest", "clearUserPromotion"});
        openHome();
        // The cards the cart holds, beside home's categories.
        stockWith({{{"C", "prints_desc", "Prints"}}, {{"F", "books_desc", "Books"}}, {{"Q", "cards_desc", "Cards"}}}, 2);
    }
    // Writes the customer and session straight into the account without any login request or
    // event. A guest differs in two ways: id 0 instead of 7, and the isGuest flag.
    void loggedIn(bool guest = false) {
        auto customer = std::make_shared<model::domain::Customer>(guest ? 0 : 7, "ida.moss@demo.invalid", "Ida", "Moss");
        customer->isGuest = guest;
        account->setCustomer(customer);
        account->setSessionId(std::string("session"));
    }
    // Each call makes a new product id, so two saved items are never the same product. The saved
    // record is built with the item's own quantity and unique id, so the two agree from the start.
    model::transient::CartItemPtr savedItem(int quantity = 1) {
        auto item = cart->addCartItem(cart_test::product(++nextId, {{1, 3.0}}, "Q"));
        item->setQuantity(quantity);
        item->savedCartItem = std::make_shared<model::domain::SavedCartItem>(0, quantity, item->uniqueId());
        return item;
    }
    void toCart() {
        manager->setCurrentProcess("CartProcess", false);
        settle();
    }
    // Checks the screen's name before each press, so a wrong turn is reported at the step where it
    // shows. The assertion leaves only walk(), not the calling test, whose later lines still run.
    // The screen reached by the last press is not checked here; the test has to do that.
    void walk(const std::vector<std::pair<const char*, const char*>>& steps) {
        for (const auto& [screen, button] : steps) {
            ASSERT_EQ(flowTopName(), screen);
            pressOnScreen(button);
            // In the store the check before checkout asks for the store's network first.
            if (std::string(button) == "Check out" && alerts->currentAlert()) answerAlert("Continue");
        }
    }
    std::shared_ptr<RecordedMonitor> monitor;
    // Made once per test, not per open(), so its count of finalisations would add up over several
    // opens.
    std::shared_ptr<transfer_test::ReadyKiosk> kiosk = std::make_shared<transfer_test::ReadyKiosk>();
    int nextId = 0;
};

TEST_F(CheckoutFlows, AStandardOrderGoesFromTheCartThroughLogisticsAndPaymentToTheConfirmationAndHome) {
    open();
    loggedIn();
    savedItem();
    toCart();
    walk({{"CartController", "Check out"}, {"LogisticsSelectionController", "Pick up in store"},
          {"LogisticStoreController", "George Street store"}, {"CheckoutController", "Place order"},
          {"PaymentSelectionController", "Windcave"}, {"WindcaveController", "Pay"}});
    ASSERT_EQ(flowTopName(), "ConfirmationScreenController");
    // A chain of one process: the confirmation has replaced the cart and checkout flows instead of
    // lying on top of them.
    EXPECT_EQ(chain(), (Lines{"ConfirmationProcess"}));
    EXPECT_TRUE(cart->loadedCartItems().empty()) << "the confirmation empties the cart";
    EXPECT_EQ(heard, (Lines{"sessionValidate", "checkCartAuth", "uploadQueueRetryRequest", "checkStoreConnection",
                            "customerPreferenceSaveRequested", "customerPreferenceSaveRequested", "cartFullResetRequest",
                            "clearUserPromotion"}))
        << "the method and the store are kept as preferences";
    // The heard list holds event types only, so the two saves above look alike. Reading the
    // preference shows that the chosen store's id was really stored.
    EXPECT_EQ(account->getCustomerPreference(CustomerPreference::LOGISTIC_STORE_ID)->preferenceValue, "4711");
    EXPECT_EQ(monitor->said, (Lines{"stop", "start"})) << "the monitor rests during checkout";
    EXPECT_EQ(analytics->events, (Lines{"CHECKOUT_STARTED", "PAYMENT_SELECTED", "CHECKOUT_COMPLETE"}));
    pressOnScreen("Continue shopping");
    EXPECT_EQ(chain(), (Lines{"HomeProcess"}));
}

TEST_F(CheckoutFlows, ALoginThatBringsSavedItemsStopsOnTheCartAndASecondCheckoutGoesThrough) {
    open();
    savedItem();
    toCart();
    // This subscription runs ahead of the recording ones (1000 against 100) and stops the event,
    // so the usual login answer never sees it and the test decides what the login brings.
    intercept("loginFormSubmission", [this](platform::Event&) {
        loggedIn();
        savedItem();  // the account's saved item joins the cart
        // Sent last, so that whoever reacts to it finds the customer, the session and the larger
        // cart already in place. The cart went from one item to two during the login, which is
        // what stops the checkout.
        bus->dispatchEvent(std::make_shared<events::LoginSequenceEvent>());
    });
    pressOnScreen("Check out");
    pressOnScreen("Log in as Ida Moss");
    EXPECT_EQ(alerts->said.back(), "show cartUpdatedMess");
    EXPECT_EQ(flowTopName(), "CartController");
    answerAlert("ok");
    // The customer is logged in by now and the cart no longer changes, so the same button leads on
    // to logistics.
    pressOnScreen("Check out");
    EXPECT_EQ(flowTopName(), "LogisticsSelectionController");
}

TEST_F(CheckoutFlows, ASavedPickUpAndStoreGoStraightToTheSummaryAndBackShowsTheStoreListCleared) {
    open();
    loggedIn();
    // The preference object is changed in place, without a save request, so the count of saves
    // below starts from zero.
    account->getCustomerPreference(CustomerPreference::LOGISTIC_METHOD_REMOTE_ID)->preferenceValue = "1";
    account->getCustomerPreference(CustomerPreference::LOGISTIC_STORE_ID)->preferenceValue = "4711";
    savedItem();
    toCart();
    pressOnScreen("Check out");
    EXPECT_EQ(flowTopName(), "CheckoutController") << "no logistics screen";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "customerPreferenceSaveRequested"), 0) << "nothing changed";
    pressOnScreen("navigateBack");
    EXPECT_EQ(flowTopName(), "CartController") << "a logistics flow that showed no screen is gone";

    // A second run with only the method saved. The choice is incomplete without a store, so the
    // logistics screens appear and back has a store list to return to, unlike in the first run.
    open();
    loggedIn();
    account->getCustomerPreference(CustomerPreference::LOGISTIC_METHOD_REMOTE_ID)->preferenceValue = "1";
    savedItem();
    toCart();
    pressOnScreen("Check out");
    ASSERT_EQ(flowTopName(), "LogisticsSelectionController") << "restoring asks to confirm the method first";
    walk({{"LogisticsSelectionController", "Pick up in store"}, {"LogisticStoreController", "George Street store"}});
    ASSERT_EQ(flowTopName(), "CheckoutController");
    pressOnScreen("navigateBack");
    EXPECT_EQ(flowTopName(), "LogisticStoreController");
    EXPECT_FALSE(get<LogisticChoices>()->selectedStore()) << "back re-creates the store list with no store";
}

TEST_F(CheckoutFlows, AGuestChecksOutWithoutSavingPreferences) {
    open();
    loggedIn(true);
    savedItem();
    toCart();
    walk({{"CartController", "Check out"}, {"LogisticsSelectionController", "Pick up in store"},
          {"LogisticStoreController", "George Street store"}});
    EXPECT_EQ(flowTopName(), "CheckoutController");
    // The same steps by a customer who is no guest request two saves, one for the method and one
    // for the store.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "customerPreferenceSaveRequested"), 0);
}

TEST_F(CheckoutFlows, ChangingTheStoreToTheSameStoreCancelsAndChangingShippingThenBackPutsAllBack) {
    open();
    loggedIn();
    savedItem();
    toCart();
    walk({{"CartController", "Check out"}, {"LogisticsSelectionController", "Pick up in store"},
          {"LogisticStoreController", "George Street store"}});
    auto choices = get<LogisticChoices>();
    // Taken before any change flow runs, as the reference for the comparison at the end.
    auto method = choices->selected();
    auto store = choices->selectedStore();
    auto change = std::make_shared<Outcome>();
    change->mode = LogisticsSelectionProcess::MODE_CHANGE_STORE;
    manager->presentProcess("LogisticsSelectionProcess", change);
    settle();
    pressOnScreen("George Street store");
    EXPECT_EQ(change->outcome, "cancelled") << "the same store: the summary keeps its order";
    // A fresh delegate is needed: the old one already reads "cancelled", and the second check
    // would pass even if nothing had happened.
    change = std::make_shared<Outcome>();
    change->mode = LogisticsSelectionProcess::MODE_CHANGE_LOGISTIC;
    manager->presentProcess("LogisticsSelectionProcess", change);
    settle();
    // This mode clears the chosen method as soon as it starts, so going back has to restore the
    // method and the store rather than merely close the screen.
    EXPECT_FALSE(choices->selected());
    pressOnScreen("navigateBack");
    EXPECT_EQ(change->outcome, "cancelled");
    EXPECT_EQ(choices->selected(), method);
    EXPECT_EQ(choices->selectedStore(), store);
}

TEST_F(CheckoutFlows, PaymentMethodsByTheirOffer) {
    // A single gateway is opened directly. Pay at the store still goes through the selection
    // screen, even when it is the only offer.
    const struct {
        const char* name;
        bool payAtStore, windcave;
        const char* screen;
    } table[] = {
        {"one gateway alone", false, true, "WindcaveController"},
        {"only pay at the store", true, false, "PaymentSelectionController"},
        {"a gateway and pay at the store", true, true, "PaymentSelectionController"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        open("mode_standard", row.payAtStore, row.windcave);
        loggedIn();
        savedItem();
        toCart();
        walk({{"CartController", "Check out"}, {"LogisticsSelectionController", "Pick up in store"},
              {"LogisticStoreController", "George Street store"}, {"CheckoutController", "Place order"}});
        EXPECT_EQ(flowTopName(), row.screen);
    }
    // Works on the app left open by the last table row, so that row has to stay one that offers
    // pay at the store.
    pressOnScreen("Pay at the store");
    EXPECT_EQ(flowTopName(), "PayAtStoreController");
    EXPECT_EQ(cart->order()->paymentMethodId, 4);
}

TEST_F(CheckoutFlows, LeavingAStartedPaymentIsAnAbandonedCheckoutOnceAndRestartsTheMonitor) {
    // Windcave is the only offer here, so "Place order" starts the payment without a selection
    // screen.
    open("mode_standard", false, true);
    loggedIn();
    savedItem();
    toCart();
    walk({{"CartController", "Check out"}, {"LogisticsSelectionController", "Pick up in store"},
          {"LogisticStoreController", "George Street store"}, {"CheckoutController", "Place order"}});
    ASSERT_EQ(flowTopName(), "WindcaveController");
    manager->setCurrentProcess("HomeProcess", false);
    settle();
    EXPECT_EQ(chain(), (Lines{"HomeProcess"}));
    // An exact count, because a plain search for the event would also accept a leave that is
    // reported twice.
    EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "CHECKOUT_ABANDONED"), 1);
    EXPECT_EQ(monitor->said, (Lines{"stop", "start"}));
}

TEST_F(CheckoutFlows, ALeaveDuringAPaymentCheckWaitsForTheCheck) {
    open("mode_standard", false, true);
    // Mapped after open(), which has already put its own payment doubles in place, and before the
    // walk reaches the payment, since that is when the screen is needed.
    module::navigation::mapScreen<CheckingPayment>(*injector, "WindcaveController");
    loggedIn();
    savedItem();
    toCart();
    walk({{"CartController", "Check out"}, {"LogisticsSelectionController", "Pick up in store"},
          {"LogisticStoreController", "George Street store"}, {"CheckoutController", "Place order"}});
    manager->setCurrentProcess("HomeProcess", false);
    settle();
    // Shows that the leave did ask the screen; without this, calling an empty function below would
    // throw.
    ASSERT_TRUE(CheckingPayment::pending);
    EXPECT_EQ(flowTopName(), "WindcaveController") << "the leave waits for the check";
    // Empties the static before answering, so that no callback from this app stays behind for a
    // later test.
    auto answer = std::exchange(CheckingPayment::pending, nullptr);
    answer(false);
    settle();
    EXPECT_EQ(flowTopName(), "WindcaveController") << "refused: the payment stays";
}

TEST_F(CheckoutFlows, PayPalAsksBeforeItsSummaryGoesBack) {
    // Both default offers are off, so the PayPal configuration added below is the only method and
    // its page opens without a selection.
    open("mode_standard", false, false);
    auto paypal = std::make_shared<model::domain::PaymentConfig>();
    paypal->code = "PayPal";
    get<controller::stock::PaymentMethodConfigs>()->updateConfig("PayPal", paypal);
    loggedIn();
    savedItem();
    toCart();
    walk({{"CartController", "Check out"}, {"LogisticsSelectionController", "Pick up in store"},
          {"LogisticStoreController", "George Street store"}, {"CheckoutController", "Place order"},
          {"PayPalController", "Pay"}});
    ASSERT_EQ(flowTopName(), "PayPalSummaryController");
    pressOnScreen("navigateBack");
    EXPECT_EQ(alerts->said.back(), "ask cancelOrderAndReturnToCart");
    answerAlert("genericNo");
    EXPECT_EQ(flowTopName(), "PayPalSummaryController");
    // A "no" only closes the question. The next back has to ask again, and only the "yes" leaves
    // the summary.
    pressOnScreen("navigateBack");
    answerAlert("genericYes");
    EXPECT_EQ(flowTopName(), "CheckoutController") << "back goes past the PayPal page";
}

TEST_F(CheckoutFlows, AnInStoreOrderPaidAtTheStoreGoesFromTheKioskUploadToTheFinaliser) {
    open("mode_byod_kiosk", true, false);
    loggedIn();
    savedItem();
    toCart();
    // In this mode no logistics screens come between the cart and the summary. walk() also answers
    // the network question if one shows after "Check out".
    walk({{"CartController", "Check out"}, {"CheckoutController", "Place order"},
          {"KioskOrderUploadController", "Send to the kiosk"}});
    settle();
    ASSERT_EQ(flowTopName(), "ConfirmationScreenController");
    // Exactly one: the test opens the app once, so the kiosk's count covers this order alone.
    EXPECT_EQ(kiosk->finalisations, 1) << "the finaliser told the kiosk";
    EXPECT_TRUE(buttonReading(flowTop()->view(), "Continue shopping")) << "no payment screen came";
    EXPECT_EQ(monitor->said, (Lines{"stop", "stop", "start"})) << "the transfer took the monitor over";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "customerPreferenceSaveRequested"), 0)
        << "the in-store choices are the kiosk's";
}

TEST_F(CheckoutFlows, CancellingTheKioskUploadAbandonsTheCheckoutAndShowsTheCart) {
    open("mode_byod_kiosk", true, false);
    loggedIn();
    savedItem();
    toCart();
    walk({{"CartController", "Check out"}, {"CheckoutController", "Place order"},
          {"KioskOrderUploadController", "Cancel"}});
    EXPECT_EQ(chain(), (Lines{"CartProcess"}));
    // Only the last entries are compared here and below: the abandonment must be the final
    // analytics event, and the monitor must end up running.
    EXPECT_EQ(analytics->events.back(), "CHECKOUT_ABANDONED");
    EXPECT_EQ(monitor->said.back(), "start");
}

TEST_F(CheckoutFlows, AChangedOrderWithNothingValidLeftIsInvalidWithoutAScreen) {
    open();
    // No item was added, so the cart is empty. The process still counts as finished, not
    // cancelled; the invalid order shows only in the result.
    auto changed = std::make_shared<Outcome>();
    manager->presentProcess("OrderChangedProcess", changed);
    settle();
    EXPECT_EQ(changed->outcome, "finished");
    EXPECT_EQ(changed->result, OrderChangedProcess::RESULT_INVALID_ORDER);
    EXPECT_EQ(flowTopName(), "HomeScreenController");
}

TEST_F(CheckoutFlows, AChangedInStoreOrderRefusedTwiceThenCancelledIsInvalid) {
    open("mode_byod_kiosk", true, false);
    savedItem();
    // No walk picks a method in this test, so the first available choice is set directly.
    get<LogisticChoices>()->setSelected(get<LogisticChoices>()->choices().front());
    int attempts = 0;
    // Refuses each transfer at once, inside the call, so the retry question is up as soon as the
    // flow settles. The counter is held by reference so that the test can read it after handing
    // the object to the injector.
    class Refusing : public OrderTransferService {
    public:
        explicit Refusing(int& attempts) : attempts_(attempts) {}
        bool isOrderTransferred() const override { return false; }
        void transferOrder(Completion onComplete) override {
            ++attempts_;
            onComplete(false, LocalizedError{"problemTransferOrderData", {}});
        }
        std::optional<LocalizedError> invalidateOrderTransfer() override { return std::nullopt; }
        void resetConnection() override {}
        void disconnect() override {}
        void connect(Completion onComplete) override { onComplete(true, std::nullopt); }
        int32_t userGroupId() const override { return 0; }

    private:
        int& attempts_;
    };
    // Replaces the immediate transfer mapped by open(), and has to do so before the process is
    // presented and looks for the service.
    injector->mapValue<OrderTransferService>(std::make_shared<Refusing>(attempts));
    auto changed = std::make_shared<Outcome>();
    manager->presentProcess("OrderChangedProcess", changed);
    settle();
    // The first transfer has failed by now (attempts 1). Retry makes the second fail (attempts 2),
    // and cancelling the second question ends the flow without a third.
    answerAlert("genericRetry");
    answerAlert("Cancel");
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(changed->result, OrderChangedProcess::RESULT_INVALID_ORDER);
    // The wait panel must not stay over the app after a cancelled transfer.
    EXPECT_FALSE(waitPanelShows());
}

TEST_F(CheckoutFlows, AChangedStandardOrderIsValidAgainOnlyWithTheSavedChoicesComplete) {
    // The method is saved in both rounds and only the store differs: without it the result is
    // invalid, with "4711" it is valid. Both rounds end as "finished", so the result is what tells
    // them apart.
    for (bool storeSaved : {false, true}) {
        SCOPED_TRACE(storeSaved);
        open();
        loggedIn();
        account->getCustomerPreference(CustomerPreference::LOGISTIC_METHOD_REMOTE_ID)->preferenceValue = "1";
        if (storeSaved) account->getCustomerPreference(CustomerPreference::LOGISTIC_STORE_ID)->preferenceValue = "4711";
        savedItem();
        auto changed = std::make_shared<Outcome>();
        manager->presentProcess("OrderChangedProcess", changed);
        settle();
        EXPECT_EQ(changed->outcome, "finished");
        EXPECT_EQ(changed->result,
                  storeSaved ? OrderChangedProcess::RESULT_VALID_ORDER : OrderChangedProcess::RESULT_INVALID_ORDER);
    }
}

}  // namespace
}  // namespace mobile::controller::navDef::test
