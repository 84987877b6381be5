// The web-shop checkout screen in the composition of a Talgrove build, on a
// scripted web view: the order step, the hand-over with the retailer token
// in its header only, the buttons the shop's addresses call for, reloads
// after failed loads, and the endings (the pictures of the shop's pages are
// taken with the real engine against the demo, DemoWebCheckoutTest).
#include <gtest/gtest.h>

#include <algorithm>

#include "mobile/model/ConnectionStatus.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/transient/OrderCreator.h"
#include "mobile/module/integrations/talgrove/EditionFixture.h"
#include "mobile/module/integrations/talgrove/controller/TGCheckoutController.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGCheckoutProcess.h"
#include "mobile/module/integrations/talgrove/events/TGPostCheckoutActionEvent.h"
#include "mobile/module/integrations/talgrove/view/TGCheckoutViews.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/local/LocalDataStore.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/stock/translator/OrderValidationError.h"
#include "platform/web/FakeWebView.h"
#include "support/TurnUntil.h"
#include "util/system/Platform.h"

namespace {

using namespace talgrove_test;
namespace tg = mobile::module::integrations::talgrove;
namespace domain = mobile::model::domain;
using mobile::controller::navDef::test::Lines;
using mobile::service::events::OrderServiceResponseEvent;
using Screen = tg::TGCheckoutController;
using Platform = ::util::system::Platform;

// The host that startCheckout() stores as retailer_web_domain. The port is part of it, so it comes
// back in the addresses built below, the one starting with "app." included.
constexpr const char* HOST = "127.0.0.1:9443";
// Guest and customer tokens differ, so a check of the header also shows which of the two accounts
// the token was read from.
constexpr const char* GUEST_TOKEN = "tg-guest-0f3c";
constexpr const char* CUSTOMER_TOKEN = "tg-customer-77aa";
const std::string SHOP = std::string("https://") + HOST + "/webapp/wcs/stores/servlet/";
// Stops right after "nativeAppDevice=". The tests append the platform's name, for example
// HAND_OVER + "android".
const std::string HAND_OVER = SHOP + "talgrove/CheckoutHandOverForApp?storeId=10151&catalogId=10551&langId=-1&nativeAppDevice=";
const std::string WEB_CART = SHOP + "AjaxOrderItemDisplayView?catalogId=10551&langId=-1&storeId=10151";
// Differs from WEB_CART by step=ED alone. The tests compare the loaded address as a whole string,
// so the parameter's place between langId and storeId counts.
const std::string DELIVERY = SHOP + "AjaxOrderItemDisplayView?catalogId=10551&langId=-1&step=ED&storeId=10151";
const std::string CONFIRMATION = SHOP + "OrderShippingBillingConfirmationView?orderId=70001&storeId=10151";
const std::string CALL_BACK = std::string("https://app.") + HOST + "/nativeAppCallback";

// Reports a connection whatever network the test machine has, so the checkout's outcome depends on
// the scripted answers.
class CheckoutConnected : public mobile::model::ConnectionStatus {
public:
    bool hasConnection() const override { return true; }
};

// The order creator of a test: an order each time, or the error asked for.
class ScriptedCreator : public mobile::model::transient::OrderCreator {
public:
    // The call is noted before a failure is thrown, so `calls` counts attempts while `made` holds
    // the orders that came out. With failures = 1, two attempts leave two calls and one order.
    std::shared_ptr<mobile::model::transient::Order> createOrder(bool includeProjectXmls) override {
        calls.push_back(includeProjectXmls);
        if (failures > 0) {
            --failures;
            throw mobile::service::stock::translator::OrderValidationError(
                mobile::service::stock::translator::OrderValidationError::MISSING_VIEWS);
        }
        auto order = std::make_shared<mobile::model::transient::Order>();
        // Deliberately not 0: the order test expects 0 afterwards, which holds only if the
        // checkout sets the number itself.
        order->attemptNum = 5;
        made.push_back(order);
        return order;
    }
    std::vector<::model::IPromotionPtr> applyPromotion(mobile::model::transient::Order&,
                                                       const std::vector<::model::IPromotionPtr>&) override {
        return {};
    }
    // Counts down by one with each refused order; at 0 orders are created again.
    int failures = 0;
    std::vector<bool> calls;
    std::vector<std::shared_ptr<mobile::model::transient::Order>> made;
};

// Plays both partners of the checkout screen. startCheckout() prepares settings, account and cart,
// open() then starts the flow, answerOrder() speaks for the order service and shopShows() for the
// web view. What the screen does in return is read from `heard` (events sent), `pages` (web views
// with their loads), `alerts` and the stored records. Whatever a test wants different, such as
// another platform or creator, has to be set before startCheckout().
class TGCheckoutScreen : public EditionScreens {
protected:
    // The simulated platform is shared by the whole program. Without putting it back, a test that
    // ended on iOS would leave the next ones expecting "ios" in the hand-over address.
    void TearDown() override {
        Platform::simulatePlatform(platformBefore_);
        EditionScreens::TearDown();
    }
    // The edition on `device` with the shop's host (unless `host` is empty),
    // a guest or a registered customer, the cart holding `items` valid
    // items and one saved for later (all stored), and the order service
    // answered by the test.
    void startCheckout(const Device& device, bool guest, int items, const std::string& host = HOST) {
        std::map<std::string, std::string> settings;
        // An empty host leaves the setting out altogether instead of storing an empty value.
        if (!host.empty()) settings["retailer_web_domain"] = host;
        startEdition(device, settings);
        // The injector gets the creator held at this moment. Assigning a new one to `creator`
        // later would not reach the screen.
        injector->mapValue<mobile::model::transient::OrderCreator>(creator);
        injector->mapValue<mobile::model::ConnectionStatus>(std::make_shared<CheckoutConnected>());
        auto customer = std::make_shared<domain::Customer>();
        customer->isGuest = guest;
        account->setCustomer(customer);
        // Exactly one of the two places holds a token: the customer's account or the guest
        // account. The other is emptied, so a screen reading the wrong one sends no valid token.
        account->externalAuthToken = guest ? "" : CUSTOMER_TOKEN;
        get<mobile::model::GuestAccount>()->setExternalAuthToken(guest ? GUEST_TOKEN : "");
        // The storage outlives a restart within a test: each start has items of its own.
        ++run_;
        // Runs one step past `items`: the last item gets quantity 0, which makes it the one saved
        // for later. With items = 2, P0 and P1 have quantity 1 and P2 has 0; with items = 0 there
        // is just P0, saved for later.
        for (int i = 0; i <= items; ++i) addItem(project(i), i == items ? 0 : 1);
        intercept(mobile::service::events::OrderServiceEvent::SET_ORDER_REQUESTED,
                  [this](platform::Event& e) { heard.push_back(e.type()); });
        intercept(tg::TGPostCheckoutActionEvent::TG_RESET_USER, [this](platform::Event& e) { heard.push_back(e.type()); });
    }
    // Builds the cart item and its stored record as a pair. The savedCartItem link ties them
    // together, and the project id is what storedProjects() later finds the record by.
    void addItem(const std::string& project, int quantity) {
        auto item = cart->addCartItem(cart_test::product(11, {{1, 0.5}}, "C"));
        item->setQuantity(quantity);
        auto saved = std::make_shared<domain::SavedCartItem>(0, quantity, project, "<project/>", "C");
        store->createRecord(saved);
        item->savedCartItem = saved;
        settle();
    }
    // The storage answers through a callback, so frames are run until it has. The optional keeps
    // "not answered yet" apart from "answered with no records".
    std::vector<std::string> storedProjects() {
        std::optional<std::vector<std::string>> ids;
        store->retrieveRecords(domain::SavedCartItem::table(), [&](auto records) {
            std::vector<std::string> found;
            // Cuts the current run's prefix out of a full id: "R2-P0" gives "R2-", and the ids
            // returned are the rest, such as "P0". The dash belongs to the prefix, so run 1 does
            // not also match "R11-P0".
            const std::string mine = project(0).substr(0, project(0).find('P'));
            for (const auto& r : records) {
                const auto& id = std::static_pointer_cast<domain::SavedCartItem>(r)->projectId;
                if (id.rfind(mine, 0) == 0) found.push_back(id.substr(mine.size()));
            }
            // Sorted so that the expectations do not depend on the order in which the storage
            // returns its records. The order is that of text, which suits the single-digit numbers
            // used here.
            std::sort(found.begin(), found.end());
            ids = found;
        });
        EXPECT_TRUE(test_support::stepUntil([&] { return ids.has_value(); }, [&] { frames(1); }));
        // Without an answer the result is a list no test expects, so the comparison fails readably
        // instead of reading an empty optional.
        return ids.value_or(std::vector<std::string>{"unanswered"});
    }
    // Run and item number together, for example "R2-P0" for the first item of the second start.
    std::string project(int i) const { return "R" + std::to_string(run_) + "-P" + std::to_string(i); }
    // Settles before returning, so whatever the screen does at once (creating the order, sending
    // it or loading the hand-over) can be checked right after the call.
    std::shared_ptr<Screen> open() {
        manager->setCurrentProcess("TGCheckoutProcess", false, true);
        settle();
        return topAs<Screen>();
    }
    // Failure has two forms here: a fault, or a result without a fault that carries an "error"
    // entry. The tests expect the screen to treat both as a failed order.
    void answerOrder(const platform::Value& result, mobile::service::remote::ResponseFaultPtr fault = nullptr) {
        bus->dispatchEvent(std::make_shared<OrderServiceResponseEvent>(
            OrderServiceResponseEvent::SET_ORDER_RESPONSE,
            std::make_shared<const mobile::service::remote::Response>("setOrderTGIntegration", nullptr,
                                                                      platform::Value::array(), result, fault)));
        settle();
    }
    // The newest web view, or null as long as none was created. Loops over cases clear `pages`
    // first, so that a view of the previous case is not taken for the current one.
    std::shared_ptr<platform::FakeWebView> page() { return pages.empty() ? nullptr : pages.back(); }
    // The page's last load, as the address and the header values by name.
    std::string lastAddress() { return page() && !page()->loads.empty() ? page()->loads.back().url : "none"; }
    // The name has to match exactly, and the first match wins. A missing header reads as "none",
    // so the caller's comparison fails with a clear value.
    std::string header(const platform::FakeWebView::Load& load, const std::string& name) {
        for (const auto& h : load.headers)
            if (h.name == name) return h.value;
        return "none";
    }
    // The shop's page `url` shown as a web view does: announced, then loaded.
    void shopShows(const std::string& url) {
        ASSERT_TRUE(page());
        page()->emitLocationChanging(url);
        page()->emitComplete();
        settle();
    }
    // "none" stands for no button, a button taken off the screen and a hidden one alike, since the
    // user sees no difference. "?" is a button that shows but has no label.
    std::string customLabel(const std::shared_ptr<Screen>& screen) {
        auto button = screen->customButton();
        if (!button || !button->parent() || !button->visible()) return "none";
        return button->label().value_or("?");
    }
    bool backShows(const std::shared_ptr<Screen>& screen) { return screen->backButton() && screen->backButton()->visible(); }
    void click(const mobile::ui::controls::ButtonPtr& button) {
        ASSERT_TRUE(button);
        tap(button);
        settle();
    }
    // The active flow is (a kind of) that one: the edition's own flows stand in for the standard ones.
    bool activeIs(const char* flow) {
        auto process = manager->activeProcess();
        return process && process->isKindOf(flow);
    }

    std::shared_ptr<ScriptedCreator> creator = std::make_shared<ScriptedCreator>();
    std::vector<std::shared_ptr<platform::FakeWebView>> pages;
    // Web views created while this member lives come from here and are kept in `pages`. It is
    // declared after `pages` on purpose: members are destroyed in reverse order, so the factory is
    // gone before the list it writes to.
    platform::ScopedWebViewFactory webViews{[this](const platform::WebViewOptions& options) {
        auto view = std::make_shared<platform::FakeWebView>(options);
        pages.push_back(view);
        return view;
    }};
    const Platform& platformBefore_ = Platform::current();
    // Raised by each startCheckout() and built into the project ids, which is how storedProjects()
    // ignores the records of earlier starts in the same test.
    int run_ = 0;
};

// With items = 0 the cart holds just the item saved for later, so there is nothing to order and
// the screen goes straight to the hand-over.
TEST_F(TGCheckoutScreen, WithNoValidItemTheHandOverOpensAtOnceWithTheTokenInItsHeaderOnly) {
    struct Case {
        const Platform& platform;
        bool guest;
        const char* os;
        const char* token;
    };
    const Case cases[] = {{Platform::ANDROID, true, "android", GUEST_TOKEN},
                          {Platform::IOS, false, "ios", CUSTOMER_TOKEN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.os);
        // Comes before the start because the hand-over address names the platform.
        Platform::simulatePlatform(c.platform);
        pages.clear();
        heard.clear();
        startCheckout(PHONE, c.guest, 0);
        auto screen = open();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(creator->calls.empty()) << "no order without a valid item";
        EXPECT_TRUE(heard.empty()) << "nothing sent";
        ASSERT_TRUE(page());
        EXPECT_TRUE(page()->options().httpsOnly) << "the hand-over and the shop's pages open over https only";
        ASSERT_EQ(page()->loads.size(), 1u);
        const auto& load = page()->loads[0];
        EXPECT_EQ(load.url, HAND_OVER + c.os);
        EXPECT_EQ(header(load, "tg-auth-token"), c.token);
        // Exactly one header: together with the address check below, the token travels in one
        // place and nothing else is sent along.
        EXPECT_EQ(load.headers.size(), 1u);
        EXPECT_EQ(load.url.find(c.token), std::string::npos);
        EXPECT_TRUE(screen->isAwaitingCheckout());
        EXPECT_TRUE(waitPanelShows()) << "the page loads under the wait panel";
        EXPECT_EQ(storedProjects(), (std::vector<std::string>{"P0"})) << "the saved-for-later item stays stored";
    }
}

// Follows the order of steps: create, send, wait for the answer, clear cart and storage, then hand
// over. The checks before answerOrder() prove that neither the removal nor the load happens while
// the answer is outstanding.
TEST_F(TGCheckoutScreen, TheOrderIsSentThenTheItemsLeaveCartAndDatabaseBeforeTheHandOver) {
    startCheckout(PHONE, true, 2);
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_EQ(creator->made.size(), 1u);
    EXPECT_EQ(creator->calls, (std::vector<bool>{true})) << "with the project files";
    EXPECT_EQ(creator->made[0]->attemptNum, 0);
    EXPECT_EQ(cart->order(), creator->made[0]);
    EXPECT_EQ(heard, (Lines{"setOrderRequested"}));
    EXPECT_NE(std::find(alerts->said.begin(), alerts->said.end(), "wait pleaseWaitProcessingYourOrder"), alerts->said.end());
    // Whether the web view already exists at this point is left open; what counts is that it has
    // loaded nothing.
    EXPECT_TRUE(!page() || page()->loads.empty()) << "nothing opens before the order is in";
    EXPECT_EQ(cart->validCartItems().size(), 2u);

    answerOrder(platform::Value::object({{"orderId", 4711}}));
    ASSERT_TRUE(page());
    ASSERT_EQ(page()->loads.size(), 1u);
    EXPECT_EQ(page()->loads[0].url, HAND_OVER + "android");
    EXPECT_EQ(header(page()->loads[0], "tg-auth-token"), GUEST_TOKEN);
    EXPECT_TRUE(cart->loadedCartItems().empty()) << "the order is the shop's now";
    EXPECT_FALSE(cart->order());
    // P0 and P1 were ordered and are gone; P2 has quantity 0 and was not part of the order.
    EXPECT_EQ(storedProjects(), (std::vector<std::string>{"P2"})) << "only the saved-for-later item is still stored";

    // A reload after a failure deletes nothing more and sends nothing again.
    page()->emitError(2032, "Error #2032");
    advance(Screen::RELOAD_DELAY_MS);
    settle();
    EXPECT_EQ(page()->loads.size(), 2u);
    EXPECT_EQ(heard, (Lines{"setOrderRequested"}));
    EXPECT_EQ(storedProjects(), (std::vector<std::string>{"P2"}));
}

// Three ways to fail, one ending: the message, then the cart flow with cart and storage unchanged.
// The first two cases fail after the order was sent, the third before anything is sent.
TEST_F(TGCheckoutScreen, AFailedOrderReturnsToTheCartWithItsItemsAndNothingLoaded) {
    struct Case {
        const char* name;
        platform::Value result;
        bool fault;
        int creatorFailures;
    };
    const Case cases[] = {
        {"a fault", platform::Value(), true, 0},
        {"a result with an error", platform::Value::object({{"error", "INVALID_TOKEN"}}), false, 0},
        {"two failed creations", platform::Value(), false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pages.clear();
        heard.clear();
        // A fresh creator starts with no recorded calls, so the count of two below belongs to this
        // case alone.
        creator = std::make_shared<ScriptedCreator>();
        creator->failures = c.creatorFailures;
        startCheckout(TABLET, false, 1);
        auto screen = open();
        ASSERT_TRUE(screen);
        // Without a created order there is no request to answer. Here time has to pass instead, so
        // that the second attempt runs and fails too.
        if (c.creatorFailures) {
            EXPECT_TRUE(heard.empty());
            advance(Screen::ORDER_RETRY_DELAY_MS);
            settle();
            EXPECT_EQ(creator->calls.size(), 2u) << "one retry, a second later";
        } else {
            answerOrder(c.result, c.fault ? std::make_shared<const mobile::service::remote::ResponseFault>(
                                                mobile::service::remote::ResponseError::CONNECTION_ERROR(), "",
                                                platform::Value("timeout"))
                                          : nullptr);
        }
        ASSERT_TRUE(alerts->currentAlert());
        EXPECT_EQ(alerts->said.back(), "show unableToProcess");
        EXPECT_FALSE(textReading(alerts->currentAlert()->content(), "INVALID_TOKEN")) << "the error is not shown";
        answerAlert("OK");
        EXPECT_TRUE(activeIs("CartProcess"));
        EXPECT_TRUE(!page() || page()->loads.empty());
        EXPECT_EQ(cart->validCartItems().size(), 1u) << "the cart keeps its items";
        // P0 is the item whose order failed and P1 the one saved for later; neither record may be
        // deleted before an order has succeeded.
        EXPECT_EQ(storedProjects(), (std::vector<std::string>{"P0", "P1"}));
    }
}

TEST_F(TGCheckoutScreen, AnOrderCreationFailingOnceIsRetriedASecondLater) {
    creator->failures = 1;
    startCheckout(PHONE, true, 1);
    open();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(creator->calls.size(), 1u);
    // Half the delay shows that the retry does not come early; the second half with 100 ms on top
    // takes the clock safely past it.
    advance(Screen::ORDER_RETRY_DELAY_MS / 2);
    EXPECT_EQ(creator->calls.size(), 1u);
    advance(Screen::ORDER_RETRY_DELAY_MS / 2 + 100);
    settle();
    EXPECT_EQ(creator->calls.size(), 2u);
    EXPECT_EQ(heard, (Lines{"setOrderRequested"}));
    EXPECT_TRUE(alerts->said.end() == std::find(alerts->said.begin(), alerts->said.end(), "show unableToProcess"));
}

// The order itself succeeds here. The missing host matters only afterwards, when the hand-over
// address has to be built, and it ends like a failed order.
TEST_F(TGCheckoutScreen, WithoutTheShopsHostNothingLoadsAndTheFlowGetsAnError) {
    startCheckout(PHONE, true, 1, "");
    open();
    answerOrder(platform::Value::object({{"orderId", 4711}}));
    EXPECT_TRUE(!page() || page()->loads.empty()) << "the token goes to no host of our choosing";
    EXPECT_EQ(alerts->said.back(), "show unableToProcess");
    answerAlert("OK");
    EXPECT_TRUE(activeIs("CartProcess"));
}

// The button depends on two things: the page shown and whether the checkout is still awaited.
// Clicking ends the waiting, which is why the delivery step, the same view with step=ED added,
// offers nothing.
TEST_F(TGCheckoutScreen, TheShopsCartOffersCheckoutWhichLoadsTheDeliveryStepWithTheToken) {
    startCheckout(PHONE, false, 0);
    auto screen = open();
    ASSERT_TRUE(screen);
    shopShows(HAND_OVER + "android");
    EXPECT_EQ(customLabel(screen), "none") << "the hand-over page itself has no button";
    shopShows(WEB_CART);
    EXPECT_EQ(customLabel(screen), "Checkout");
    EXPECT_TRUE(backShows(screen));
    EXPECT_EQ(screen->backButton()->label().value_or(""), "Cancel");

    click(screen->customButton());
    // loads[0] is the hand-over from opening the screen and loads[1] the delivery step. The pages
    // shown in between added none.
    ASSERT_EQ(page()->loads.size(), 2u);
    EXPECT_EQ(page()->loads[1].url, DELIVERY);
    EXPECT_EQ(header(page()->loads[1], "tg-auth-token"), CUSTOMER_TOKEN);
    EXPECT_FALSE(screen->isAwaitingCheckout());
    shopShows(DELIVERY);
    EXPECT_EQ(customLabel(screen), "none") << "the delivery step is a web cart, but no longer awaited";
    for (const auto& load : page()->loads) EXPECT_EQ(load.url.find(CUSTOMER_TOKEN), std::string::npos);
}

// The confirmation matches by its beginning, so a query after it is fine; the call back must match
// to its end, so "?orderId=1" rules it out. Both ignore case. "OrderShippingBilling" is shorter
// than the prefix, and the last case has the right path on another host.
TEST_F(TGCheckoutScreen, ConfirmationByPrefixAndTheCallBackAsAWholeOfferClose) {
    struct Case {
        std::string url;
        const char* label;
    };
    const Case cases[] = {
        {CONFIRMATION, "Close"},
        {SHOP + "ORDERSHIPPINGBILLINGCONFIRMATIONVIEW", "Close"},
        {CALL_BACK, "Close"},
        {"HTTPS://APP.127.0.0.1:9443/NATIVEAPPCALLBACK", "Close"},
        {CALL_BACK + "?orderId=1", "none"},
        {CALL_BACK + "/more", "none"},
        {SHOP + "OrderShippingBilling", "none"},
        {"https://127.0.0.2:9443/webapp/wcs/stores/servlet/OrderShippingBillingConfirmationView", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        pages.clear();
        startCheckout(PHONE, false, 0);
        auto screen = open();
        ASSERT_TRUE(screen);
        // Going through the web cart first leaves "Checkout" showing, so the check after the
        // address change can tell a switch to "Close" from a button that was left alone.
        shopShows(WEB_CART);
        click(screen->customButton());
        // Only the address change: "Close" shows before the page has loaded
        // (any other keeps "Checkout" until then).
        page()->emitLocationChanging(c.url);
        settle();
        EXPECT_EQ(customLabel(screen), std::string(c.label) == "Close" ? "Close" : "Checkout");
        EXPECT_EQ(backShows(screen), std::string(c.label) != "Close");
        page()->emitComplete();
        settle();
        EXPECT_EQ(customLabel(screen), c.label);
    }
}

// "Close" follows the current page and goes again on another one, but the hidden back button is a
// lasting state. The back key has to respect it as well, or the user could still leave by it.
TEST_F(TGCheckoutScreen, AfterCloseShowedTheBackButtonStaysHiddenAndTheBackKeyDoesNothing) {
    startCheckout(TABLET, false, 0);
    auto screen = open();
    ASSERT_TRUE(screen);
    shopShows(WEB_CART);
    click(screen->customButton());
    shopShows(DELIVERY);
    shopShows(CONFIRMATION);
    EXPECT_EQ(customLabel(screen), "Close");
    EXPECT_FALSE(backShows(screen));
    shopShows(SHOP + "SomeOtherPage");
    EXPECT_EQ(customLabel(screen), "none");
    EXPECT_FALSE(backShows(screen)) << "hidden for good";
    backKey();
    settle();
    EXPECT_TRUE(activeIs("TGCheckoutProcess"));
    EXPECT_EQ(topAs<Screen>(), screen);
}

// For a customer the flow goes home itself. For a guest it sends the reset request and stays where
// it is, so the checkout flow is still the active one here. Close and Cancel make no difference to
// either.
TEST_F(TGCheckoutScreen, CloseAndCancelEndTheFlowForAGuestAndForACustomer) {
    struct Case {
        bool guest;
        bool close;
        const char* flowAfter;
        Lines heardAfter;
    };
    const Case cases[] = {{true, true, "TGCheckoutProcess", {"tgResetUser"}},
                          {true, false, "TGCheckoutProcess", {"tgResetUser"}},
                          {false, true, "HomeProcess", {}},
                          {false, false, "HomeProcess", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.guest ? "guest " : "customer ") + (c.close ? "Close" : "Cancel"));
        pages.clear();
        heard.clear();
        startCheckout(PHONE, c.guest, 0);
        auto screen = open();
        ASSERT_TRUE(screen);
        if (c.close) {
            shopShows(CALL_BACK);
            click(screen->customButton());
        } else {
            shopShows(WEB_CART);
            click(screen->backButton());
        }
        EXPECT_TRUE(activeIs(c.flowAfter));
        EXPECT_EQ(heard, c.heardAfter);
    }
}

// Starts from the delivery step, so a reload of the failed page would differ from a reload of the
// hand-over. Each round adds one load: with MAX_RETRIES at 3 they grow from 2 to 5.
TEST_F(TGCheckoutScreen, FailedLoadsReloadTheHandOverThreeTimesThenTheFlowGetsAnError) {
    startCheckout(PHONE, true, 0);
    auto screen = open();
    ASSERT_TRUE(screen);
    shopShows(WEB_CART);
    click(screen->customButton());
    ASSERT_EQ(lastAddress(), DELIVERY);
    for (int retry = 1; retry <= Screen::MAX_RETRIES; ++retry) {
        SCOPED_TRACE(retry);
        const auto before = page()->loads.size();
        page()->emitError(-1004, "Could not connect");
        advance(Screen::RELOAD_DELAY_MS / 2);
        EXPECT_EQ(page()->loads.size(), before) << "0.2 s later";
        advance(Screen::RELOAD_DELAY_MS / 2 + 20);
        settle();
        ASSERT_EQ(page()->loads.size(), before + 1);
        EXPECT_EQ(lastAddress(), HAND_OVER + "android") << "whichever page failed, the hand-over reloads";
        EXPECT_EQ(header(page()->loads.back(), "tg-auth-token"), GUEST_TOKEN);
        // The count goes on rising although the web cart loaded properly after the first retry. A
        // page that succeeds in between does not give the screen new retries.
        EXPECT_EQ(screen->retryCount(), retry);
        if (retry == 1) {
            // The reload makes the screen wait for the checkout again, although the button had
            // already been clicked before the failure.
            shopShows(WEB_CART);
            EXPECT_EQ(customLabel(screen), "Checkout") << "offered again on the web cart";
        }
    }
    // One failure more than MAX_RETRIES: the message comes without any reload delay being waited
    // for.
    page()->emitError(-1004, "Could not connect");
    settle();
    EXPECT_EQ(alerts->said.back(), "show unableToProcess");
    answerAlert("OK");
    EXPECT_TRUE(activeIs("CartProcess"));
    EXPECT_TRUE(heard.empty()) << "no guest reset after an error";
}

TEST_F(TGCheckoutScreen, AFailedLoadAfterTheShopConfirmedReloadsNothing) {
    startCheckout(PHONE, true, 0);
    auto screen = open();
    ASSERT_TRUE(screen);
    shopShows(CONFIRMATION);
    // The shop's call back is the application's own address: a web view
    // that cannot open it fails, and the order must not be handed over again.
    page()->emitLocationChanging(CALL_BACK);
    page()->emitError(-1003, "A server with this hostname could not be found.");
    settle();
    advance(1000);
    settle();
    // The single load is the hand-over from opening the screen; the second that passed above would
    // have let a reload show itself.
    EXPECT_EQ(page()->loads.size(), 1u);
    EXPECT_EQ(customLabel(screen), "Close");
    EXPECT_TRUE(alerts->said.end() == std::find(alerts->said.begin(), alerts->said.end(), "show unableToProcess"));
    // The failed page leaves "Close" working, so the guest still ends the flow in the normal way
    // with the reset request.
    click(screen->customButton());
    EXPECT_EQ(heard, (Lines{"tgResetUser"}));
}

}  // namespace
