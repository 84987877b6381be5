// The web-shop checkout end to end against the demo backend, over TLS on
// loopback: a guest's prints order is created by the edition's order
// creator, sent by its order service with a renewed retailer token and
// stored in the demo's orders folder; the hand-over page accepts the
// guest's token from its header, the shop's pages are walked to the
// confirmation, "Close" resets the guest, and no address opened or line
// logged holds the token.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "common/util/logging/Log.h"
#include "mobile/module/integrations/talgrove/demo/EditionAgainstDemo.h"
#include "mobile/model/ConnectionStatus.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/module/integrations/talgrove/ShopFollowingWebView.h"
#include "mobile/module/integrations/talgrove/account/services/TGAccountServiceImpl.h"
#include "mobile/module/integrations/talgrove/controller/TGCheckoutController.h"
#include "mobile/module/integrations/talgrove/events/TGPostCheckoutActionEvent.h"
#include "mobile/module/integrations/talgrove/view/TGCheckoutViews.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/DemoConnectionFixture.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "platform/net/HttpClient.h"

namespace {

using namespace talgrove_test;
namespace tg = mobile::module::integrations::talgrove;
namespace remote = mobile::service::remote;
using common::util::logging::Log;
using mobile::controller::navDef::test::Lines;
using mobile::service::events::AccountServiceResponseEvent;

class DemoWebCheckout : public EditionAgainstDemo {
protected:
    // A guest with a retailer token and a backend session, as the guest
    // set-up of the cart flow leaves it.
    void guestSession(const std::string& email) {
        auto accounts = injector->get<tg::TGAccountServiceImpl>();
        std::optional<platform::Value> answer;
        auto once = bus->subscribe(AccountServiceResponseEvent::GUEST_REGISTRATION_RESPONSE, [&](platform::Event& e) {
            auto& r = static_cast<AccountServiceResponseEvent&>(e);
            answer = r.fault() ? platform::Value() : r.response->result();
        });
        accounts->registerGuest(platform::Value::object({{"EMAIL", email}, {"FIRST_NAME", "Guest"}}));
        ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
        ASSERT_TRUE(answer->isObject()) << answer->toJsonText();
        const platform::Value& customer = (*answer)["customer"];
        auto guest = std::make_shared<mobile::model::domain::Customer>(static_cast<int32_t>(customer["id"].toInt64()),
                                                                     email);
        guest->isGuest = true;
        auto guests = get<mobile::model::GuestAccount>();
        guests->setGuest(guest);
        guests->setSessionId(customer["session_id"].toString());
        account->setCustomer(guest);
        ASSERT_FALSE(guests->externalAuthToken().empty());
    }
    // Two uploaded photos at three 4x6" prints each.
    void printsInCart() {
        stockWith({{{"D", "prints_desc", "Prints"}}}, 1);
        // The demo's 4x6" print at its price breaks.
        auto small = cart_test::product(101, {{1, 0.45}, {50, 0.35}, {100, 0.25}}, "D");
        small->getProduct()->outstoreUserGroupId = 4711;
        auto item = std::dynamic_pointer_cast<mobile::model::transient::CartItemDigitalPrint>(cart->addCartItem(small));
        ASSERT_TRUE(item);
        for (int i = 1; i <= 2; ++i) item->projectImages.add(cart_test::photo(i, 100 + i));
        item->setInitialQuantity(3);
        item->populate({small}, small);
        auto saved = std::make_shared<mobile::model::domain::SavedCartItem>(0, 1, "prints-e2e", "<project/>", "D");
        store->createRecord(saved);
        item->savedCartItem = saved;
        settle();
    }
    static nlohmann::json storedOrder(long long id) {
        std::ifstream in(backend().stateFolder() / "orders" / (std::to_string(id) + ".json"));
        return nlohmann::json::parse(in, nullptr, false);
    }
    nlohmann::json shopSessions() {
        platform::HttpRequest request("GET", backend().url("/admin/webshop/sessions"));
        std::optional<platform::HttpResponse> answer;
        http().send(std::move(request), [&](const platform::HttpResponse& r) { answer = r; });
        EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
        return nlohmann::json::parse(answer ? answer->body : "", nullptr, false);
    }

    std::vector<std::shared_ptr<ShopFollowingWebView>> pages;
    platform::ScopedWebViewFactory webViews{[this](const platform::WebViewOptions& options) {
        auto view = std::make_shared<ShopFollowingWebView>(options, backend().authorityFile());
        pages.push_back(view);
        return view;
    }};
};

TEST_F(DemoWebCheckout, AGuestsPrintsOrderIsStoredAndHandedOverToTheShopWithTheTokenInAHeaderOnly) {
    Log::setRecordingHistory(true);
    Log::clearHistory();
    startAgainstDemo(PHONE, true);
    guestSession("web-guest@demo.invalid");
    printsInCart();
    std::optional<platform::Value> sent;
    auto orderAnswer = bus->subscribe("setOrderResponse", [&](platform::Event& e) {
        auto& r = static_cast<mobile::service::events::ServiceResponseEvent&>(e);
        sent = r.fault() ? platform::Value("fault " + r.fault()->error()->code()) : r.response->result();
    });
    hear({tg::TGPostCheckoutActionEvent::TG_RESET_USER});

    manager->setCurrentProcess("TGCheckoutProcess", false, true);
    settle();
    auto screen = topAs<tg::TGCheckoutController>();
    ASSERT_TRUE(screen);
    auto logged = [] {
        std::string out;
        for (const auto& line : Log::lines())
            if (line.message.find("order") != std::string::npos || line.message.find("Order") != std::string::npos)
                out += line.message + "\n";
        return out;
    };
    auto shown = [&] {
        return std::any_of(alerts->said.begin(), alerts->said.end(),
                           [](const std::string& s) { return s.rfind("show ", 0) == 0; });
    };
    ASSERT_TRUE(waitFor([&] { return sent.has_value() || shown(); })) << testing::PrintToString(alerts->said);
    ASSERT_TRUE(sent.has_value()) << testing::PrintToString(alerts->said) << logged();
    ASSERT_TRUE(sent->isObject()) << sent->toJsonText();
    ASSERT_FALSE(sent->has("error")) << sent->toJsonText();
    const long long orderId = (*sent)["order_id"].toInt64();
    const std::string token = get<mobile::model::GuestAccount>()->externalAuthToken();
    nlohmann::json record = storedOrder(orderId);
    EXPECT_EQ(record["method"], "setOrderTGIntegration");
    EXPECT_EQ(record["retailerToken"], token) << "the order is the guest's, with the renewed token";

    // The shop takes the hand-over: its cart shows, and "Checkout" with it.
    ASSERT_TRUE(waitFor([&] { return screen->customButton() && screen->customButton()->parent(); }))
        << testing::PrintToString(alerts->said);
    auto page = pages.back();
    ASSERT_GE(page->visits.size(), 2u);
    EXPECT_EQ(page->visits[0].status, 302) << "the hand-over accepted the token: " << page->visits[0].body;
    EXPECT_EQ(page->visits[1].status, 200);
    EXPECT_EQ(screen->customButton()->label().value_or(""), "Checkout");
    EXPECT_TRUE(cart->loadedCartItems().empty()) << "the order is the shop's now";

    tap(screen->customButton());
    ASSERT_TRUE(waitFor([&] { return page->visits.size() >= 3 && !screen->customButton()->parent(); }));
    EXPECT_EQ(page->visits[2].status, 200) << page->visits[2].body;
    page->submit("/webapp/wcs/stores/servlet/TGPlaceOrder", "delivery=collect");
    ASSERT_TRUE(waitFor([&] { return screen->customButton()->parent() != nullptr; }));
    EXPECT_EQ(screen->customButton()->label().value_or(""), "Close");
    EXPECT_FALSE(screen->backButton()->visible());
    review("checkout-demo-confirmation", PHONE);
    bool confirmed = false;
    for (const auto& s : shopSessions())
        confirmed = confirmed || (s.value("step", "") == "confirmed" && s.value("customer", "") == "guest");
    EXPECT_TRUE(confirmed) << shopSessions().dump();

    tap(screen->customButton());
    settle();
    EXPECT_EQ(heard, (Lines{"tgResetUser"})) << "the guest is reset";

    for (const auto& load : page->loads) EXPECT_EQ(load.url.find(token), std::string::npos) << load.url;
    for (const auto& visit : page->visits) EXPECT_EQ(visit.url.find(token), std::string::npos) << visit.url;
    for (const auto& line : Log::lines()) EXPECT_EQ(line.message.find(token), std::string::npos) << line.message;
    Log::setRecordingHistory(false);
}

}  // namespace
