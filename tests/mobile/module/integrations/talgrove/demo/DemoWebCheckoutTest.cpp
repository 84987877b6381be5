// The web-shop checkout end to end against the demo backend, over TLS on
// loopback: a guest's prints order is created by the edition's order
// creator, sent by its order service with a renewed retailer token and
// stored in the demo's orders folder; the hand-over page accepts the
// guest's token from its header, the shop's pages are walked to the
// confirmation, "Close" resets the guest, and no address opened or line
// logged holds the token. From the cart screen's check-out on, the cart
// flow's checks ask the demo about the photos the guest uploaded to it
// before the order goes out. With the real browser engine on a private X
// display, the shop's cart and confirmation pages drawn under the screen's
// header, in the review pictures (build/review/talgrove/).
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
#include "mobile/module/integrations/talgrove/cart/TGCartFixture.h"
#include "mobile/module/integrations/talgrove/account/services/TGAccountServiceImpl.h"
#include "mobile/module/integrations/talgrove/controller/TGCheckoutController.h"
#include "mobile/module/integrations/talgrove/events/TGPostCheckoutActionEvent.h"
#include "mobile/module/integrations/talgrove/view/TGCheckoutViews.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/DemoConnectionFixture.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "platform/net/HttpClient.h"

#ifdef BRISOLA_WEBKIT_MODULE_FILE
#include "demo/backend/WebShopColours.h"
#include "platform/web/DesktopWebView.h"
#include "platform/web/EngineModule.h"
#include "support/LeakCheckAtExit.h"
#include "support/XvfbDisplay.h"
#endif

namespace {

using namespace talgrove_test;
namespace tg = mobile::module::integrations::talgrove;
namespace remote = mobile::service::remote;
using common::util::logging::Log;
using mobile::controller::navDef::test::Lines;
using mobile::service::events::AccountServiceResponseEvent;

class DemoWebCheckout : public EditionAgainstDemoOn<TGCartScreens> {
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
        guestAlbum = (*answer)["albums"][0]["album_id"].toInt64();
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
    // Two uploaded photos (these server ids, in this upload state) at three
    // 4x6" prints each.
    void printsInCart(const std::vector<int32_t>& photoIds = {101, 102}, const std::string& uploadState = "") {
        stockWith({{{"D", "prints_desc", "Prints"}}}, 1);
        // The demo's 4x6" print at its price breaks.
        auto small = cart_test::product(101, {{1, 0.45}, {50, 0.35}, {100, 0.25}}, "D");
        small->getProduct()->outstoreUserGroupId = 4711;
        auto item = std::dynamic_pointer_cast<mobile::model::transient::CartItemDigitalPrint>(cart->addCartItem(small));
        ASSERT_TRUE(item);
        for (std::size_t i = 0; i < photoIds.size(); ++i) {
            auto photo = cart_test::photo(static_cast<int32_t>(i + 1), photoIds[i]);
            photo->uploadStatus = uploadState;
            item->projectImages.add(photo);
        }
        item->setInitialQuantity(3);
        item->populate({small}, small);
        item->commitChanges();
        auto saved = std::make_shared<mobile::model::domain::SavedCartItem>(0, 1, "prints-e2e", "<project/>", "D");
        store->createRecord(saved);
        item->savedCartItem = saved;
        settle();
    }
    // Photos sent to the guest's upload album at the demo as the phone's
    // uploads send them (a signed address each, the bytes put there); the
    // ids the demo issued.
    std::vector<int32_t> uploadedThroughTheDemo(int count) {
        const auto guest = get<mobile::model::GuestAccount>()->guest();
        EXPECT_TRUE(guest && guestAlbum > 0) << "a guest with an upload album";
        if (!guest) return {};
        auto uuid = [](int i) { return "cart-photo-" + std::to_string(i); };
        platform::Value batch = platform::Value::array();
        for (int i = 1; i <= count; ++i)
            batch.push(platform::Value::object({{"uuid", uuid(i)}, {"fileName", "IMG_" + std::to_string(i) + ".jpg"}}));
        std::optional<platform::Value> images;
        auto answered = [&](const remote::Response& r) { images = r.isSuccess() ? r.result()["images"] : platform::Value(); };
        connection->callRESTfulService("/" + std::to_string(guest->getRemoteId()) + "/album/" + std::to_string(guestAlbum) +
                                           "/signed_urls",
                                       answered, answered, batch, "POST");
        EXPECT_TRUE(waitFor([&] { return images.has_value(); }));
        std::vector<int32_t> ids;
        int answers = 0, stored = 0;
        for (int i = 1; i <= count && images; ++i) {
            const platform::Value given = (*images)[uuid(i)];
            if (!given.isObject()) {
                ADD_FAILURE() << "no signed address for " << uuid(i) << ": " << images->toJsonText();
                return {};
            }
            ids.push_back(given["id"].toInt());
            platform::HttpRequest request("PUT", given["signedUrl"].toString());
            request.setHeader("Content-Type", "image/jpeg");
            request.body = "\xFF\xD8 cart photo " + std::to_string(i);
            http().send(std::move(request), [&](const platform::HttpResponse& r) {
                ++answers;
                stored += r.status == 200;
            });
        }
        EXPECT_TRUE(waitFor([&] { return answers == static_cast<int>(ids.size()); }));
        EXPECT_EQ(stored, count) << "the demo took every photo";
        return ids;
    }
    static std::size_t storedOrders() {
        std::error_code none;
        auto folder = std::filesystem::directory_iterator(backend().stateFolder() / "orders", none);
        return static_cast<std::size_t>(std::distance(folder, std::filesystem::directory_iterator()));
    }
    static nlohmann::json storedOrder(long long id) {
        std::ifstream in(backend().stateFolder() / "orders" / (std::to_string(id) + ".json"));
        return nlohmann::json::parse(in, nullptr, false);
    }
    nlohmann::json shopSessions() {
        platform::HttpRequest request("GET", backend().url("/admin/webshop/sessions"));
        request.setHeader("Authorization", demo_tests::BackendProcess::adminAuthorization());
        std::optional<platform::HttpResponse> answer;
        http().send(std::move(request), [&](const platform::HttpResponse& r) { answer = r; });
        EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
        return nlohmann::json::parse(answer ? answer->body : "", nullptr, false);
    }

    long long guestAlbum = 0;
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
    // "Close" shows as the confirmation's address is announced; the page itself comes after.
    auto confirmed = [&] {
        for (const auto& s : shopSessions())
            if (s.value("step", "") == "confirmed" && s.value("customer", "") == "guest") return true;
        return false;
    };
    EXPECT_TRUE(waitFor(confirmed)) << shopSessions().dump();

    tap(screen->customButton());
    settle();
    EXPECT_EQ(heard, (Lines{"tgResetUser"})) << "the guest is reset";

    for (const auto& load : page->loads) EXPECT_EQ(load.url.find(token), std::string::npos) << load.url;
    for (const auto& visit : page->visits) EXPECT_EQ(visit.url.find(token), std::string::npos) << visit.url;
    for (const auto& line : Log::lines()) EXPECT_EQ(line.message.find(token), std::string::npos) << line.message;
    Log::setRecordingHistory(false);
}

// The edition's order carries neither promotion nor delivery: the retailer
// adds its automatic promotion (10% off prints, as the app's cart showed
// it) to the stored order, its shop's cart shows that total, and the
// courier chosen in the shop, with the address it asks for, is added to the
// stored order with its charge, which the confirmation shows.
TEST_F(DemoWebCheckout, TheStoredOrderTheShopsCartAndItsConfirmationAgreeOnThePromotionAndTheCourier) {
    startAgainstDemo(PHONE, true);
    guestSession("courier-guest@demo.invalid");
    printsInCart();  // six 4x6" prints at 0.45: 2.70, 10% off 2.43
    std::optional<platform::Value> sent;
    auto orderAnswer = bus->subscribe("setOrderResponse", [&](platform::Event& e) {
        auto& r = static_cast<mobile::service::events::ServiceResponseEvent&>(e);
        sent = r.fault() ? platform::Value("fault") : r.response->result();
    });
    manager->setCurrentProcess("TGCheckoutProcess", false, true);
    settle();
    auto screen = topAs<tg::TGCheckoutController>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return screen->customButton() && screen->customButton()->parent(); }))
        << testing::PrintToString(alerts->said);
    ASSERT_TRUE(sent && sent->isObject()) << (sent ? sent->toJsonText() : "no answer");
    const long long orderId = (*sent)["order_id"].toInt64();
    nlohmann::json record = storedOrder(orderId);
    EXPECT_NEAR(record["sentOrderTotal"].get<double>(), 2.70, 1e-9) << "the app sends the total before promotions";
    nlohmann::json order = record["order"];
    EXPECT_NEAR(order["order_total"].get<double>(), 2.43, 1e-9);
    EXPECT_NEAR(order["jobs"][0]["job_total"].get<double>(), 2.43, 1e-9);
    ASSERT_EQ(order["jobs"][0]["promotions"].size(), 1u) << order["jobs"][0].dump();
    EXPECT_EQ(order["jobs"][0]["promotions"][0]["promo_description"], "10% off all prints");
    EXPECT_NEAR(order["jobs"][0]["promotions"][0]["total_discount"].get<double>(), 0.27, 1e-9);
    auto page = pages.back();
    ASSERT_GE(page->visits.size(), 2u);
    EXPECT_NE(page->visits[1].body.find("Total without delivery</td><td class=\"price\">$2.43"), std::string::npos)
        << page->visits[1].body;

    tap(screen->customButton());
    ASSERT_TRUE(waitFor([&] { return page->visits.size() >= 3; }));
    EXPECT_NE(page->visits[2].body.find("Courier to your door ($4.95)"), std::string::npos) << page->visits[2].body;
    // The courier needs the address.
    page->submit("/webapp/wcs/stores/servlet/TGPlaceOrder", "delivery=courier&name=Gus+Guest");
    ASSERT_TRUE(waitFor([&] { return page->visits.size() >= 4; }));
    EXPECT_EQ(page->visits[3].status, 400) << page->visits[3].body;
    EXPECT_EQ(storedOrder(orderId)["order"].value("shipping_fee", -1.0), 0.0) << "nothing placed yet";
    page->submit("/webapp/wcs/stores/servlet/TGPlaceOrder",
                 "delivery=courier&name=Gus+Guest&street=1+Quay+St&city=Auckland&postcode=1010");
    ASSERT_TRUE(waitFor([&] { return screen->customButton()->label().value_or("") == "Close"; }));
    ASSERT_TRUE(waitFor([&] { return page->visits.back().body.find("Thank you") != std::string::npos; }));
    order = storedOrder(orderId)["order"];
    EXPECT_EQ(order["jobs"][0]["logistic_method"], "D");
    EXPECT_EQ(order["jobs"][0]["logistic_method_id"], 2);
    EXPECT_EQ(order["invoice_to_del_address"], 1);
    EXPECT_NEAR(order["shipping_fee"].get<double>(), 4.95, 1e-9);
    EXPECT_NEAR(order["order_total"].get<double>(), 7.38, 1e-9);
    EXPECT_EQ(order["delivery_address"], (nlohmann::json{{"name", "Gus Guest"}, {"street", "1 Quay St"},
                                                         {"city", "Auckland"}, {"postcode", "1010"}}));
    const std::string& thanks = page->visits.back().body;
    EXPECT_NE(thanks.find("Your order number is " + std::to_string(orderId)), std::string::npos) << thanks;
    EXPECT_NE(thanks.find("Total</td><td class=\"price\">$7.38"), std::string::npos) << thanks;
}

TEST_F(DemoWebCheckout, AGuestsCheckOutFromTheCartIsCheckedAtTheDemoSentOnceAndHandedOverWithTheTokenInAHeader) {
    startAgainstDemo(PHONE, true);
    composeCartFlow();
    guestSession("cart-guest@demo.invalid");
    const auto photos = uploadedThroughTheDemo(2);
    ASSERT_EQ(photos.size(), 2u);
    printsInCart(photos, mobile::model::domain::AlbumImage::UPLOAD_STATUS_UNVERIFIED);
    ASSERT_EQ(cart->loadedCartItems().size(), 1u);
    const auto printed = cart->loadedCartItems().front()->getUsedImagesBySource("device");
    ASSERT_EQ(printed.size(), 2u);
    versionsCurrent({"D"});
    const std::size_t ordersBefore = storedOrders();
    std::vector<platform::Value> sent;
    auto orderAnswers = bus->subscribe("setOrderResponse", [&](platform::Event& e) {
        auto& r = static_cast<mobile::service::events::ServiceResponseEvent&>(e);
        sent.push_back(r.fault() ? platform::Value("fault " + r.fault()->error()->code()) : r.response->result());
    });
    hear({"checkImageUploadedExist", "setOrderRequested"});

    cart->setCurrentCartItem(nullptr);
    openCart();
    ASSERT_TRUE(cartScreen()) << flowTopName();
    checkOutAndConfirm();
    const std::size_t said = alerts->said.size();
    pressOnScreen("Continue as a guest");
    // The order's answer, or a message that stops the way there.
    auto stopped = [&] {
        for (std::size_t i = said; i < alerts->said.size(); ++i)
            if (alerts->said[i].rfind("show ", 0) == 0) return true;
        return false;
    };
    ASSERT_TRUE(waitFor([&] { return !sent.empty() || stopped(); }))
        << testing::PrintToString(alerts->said) << " " << flowTopName();
    ASSERT_EQ(sent.size(), 1u) << testing::PrintToString(alerts->said) << " " << flowTopName();
    ASSERT_TRUE(sent[0].isObject()) << sent[0].toJsonText();
    ASSERT_FALSE(sent[0].has("error")) << sent[0].toJsonText();
    for (const auto& photo : printed)
        EXPECT_EQ(photo->uploadStatus, "verified") << "the demo has photo " << photo->getRemoteId();

    auto screen = topAs<tg::TGCheckoutController>();
    ASSERT_TRUE(screen) << flowTopName();
    ASSERT_TRUE(waitFor([&] { return screen->customButton() && screen->customButton()->parent(); }))
        << testing::PrintToString(alerts->said);
    EXPECT_EQ(sent.size(), 1u) << "one order";
    EXPECT_EQ(heard, (Lines{"checkImageUploadedExist", "checkImageUploadedExist", "setOrderRequested"}))
        << "the device and online checks, then the order";
    EXPECT_EQ(storedOrders(), ordersBefore + 1);
    const std::string token = get<mobile::model::GuestAccount>()->externalAuthToken();
    nlohmann::json record = storedOrder(sent[0]["order_id"].toInt64());
    EXPECT_EQ(record["method"], "setOrderTGIntegration");
    EXPECT_EQ(record["retailerToken"], token);

    // The hand-over page, the token in its header only, taken by the shop.
    ASSERT_FALSE(pages.empty());
    auto page = pages.back();
    ASSERT_FALSE(page->loads.empty());
    const auto& handOver = page->loads.front();
    EXPECT_NE(handOver.url.find("/webapp/wcs/stores/servlet/talgrove/CheckoutHandOverForApp?"), std::string::npos)
        << handOver.url;
    EXPECT_EQ(handOver.url.find(token), std::string::npos) << handOver.url;
    ASSERT_EQ(handOver.headers.size(), 1u);
    EXPECT_EQ(handOver.headers[0].name, "tg-auth-token");
    EXPECT_EQ(handOver.headers[0].value, token);
    ASSERT_GE(page->visits.size(), 2u);
    EXPECT_EQ(page->visits[0].status, 302) << "the hand-over accepted the token: " << page->visits[0].body;
    EXPECT_EQ(page->visits[1].status, 200);
    EXPECT_EQ(screen->customButton()->label().value_or(""), "Checkout");
    EXPECT_TRUE(cart->loadedCartItems().empty()) << "the order is the shop's now";
}


#ifdef BRISOLA_WEBKIT_MODULE_FILE
// The same check-out with the real browser engine behind the web view, on a
// private X display: the shop's pages as the customer sees them under the
// screen's header, in the review pictures. The engine module is loaded by
// these tests alone, so the binary's other tests never start GTK.
class DemoWebCheckoutPages : public DemoWebCheckout {
protected:
    void SetUp() override {
        DemoWebCheckout::SetUp();
        // One display for the whole process, not one for each test: the engine
        // keeps the display it started on until the process ends, and GTK ends
        // a process whose display went away (in a later test of a whole run).
        static test_support::XvfbDisplay display;
        if (!display.started()) GTEST_SKIP() << display.error();
        onDisplay_.emplace(display.name());
        platform::WebView::setFactory(nullptr);  // no page-following fake: the engine installs its view
        if (!platform::loadEngineModule(BRISOLA_WEBKIT_MODULE_FILE)) GTEST_SKIP() << "the web engine module cannot be loaded";
        auto probe = platform::WebView::create();
        const bool engine = !std::dynamic_pointer_cast<platform::DesktopWebView>(probe);
        probe->dispose();
        if (!engine) GTEST_SKIP() << "the web engine found no display";
        test_support::skipLeakCheckAtExit();
    }
    // Where the colour (0xRRGGBB) covers the stage as drawn now (empty when nowhere).
    platform::Rectangle find(unsigned rgb) {
        auto picture = stage->snapshot();
        int left = picture->width(), top = picture->height(), right = -1, bottom = -1;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                if ((picture->getPixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF)) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        if (right < 0) return {};
        return platform::Rectangle(left, top, right - left + 1, bottom - top + 1);
    }
    // Turns until the colour shows and stands still (the page has drawn); its place.
    platform::Rectangle shown(unsigned rgb) {
        platform::Rectangle now, before;
        EXPECT_TRUE(waitFor([&] {
            before = now;
            now = find(rgb);
            return !now.isEmpty() && now == before;
        })) << "the page never showed its colour " << std::hex << rgb;
        return now;
    }
    void press(const platform::Rectangle& r) {
        const double x = r.x + r.width / 2, y = r.y + r.height / 2;
        stage->pointerMove(x, y);
        stage->pointerDown(x, y);
        stage->pointerUp(x, y);
    }

    std::optional<test_support::ScopedDisplay> onDisplay_;
};

TEST_F(DemoWebCheckoutPages, TheShopsCartAndConfirmationShowUnderTheScreensHeader) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        startAgainstDemo(device, true);
        guestSession(std::string("pages-") + device.name + "@demo.invalid");
        printsInCart();
        manager->setCurrentProcess("TGCheckoutProcess", false, true);
        settle();
        auto screen = topAs<tg::TGCheckoutController>();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitFor([&] { return screen->customButton() && screen->customButton()->parent(); }))
            << testing::PrintToString(alerts->said);
        EXPECT_EQ(screen->customButton()->label().value_or(""), "Checkout");
        // The shop's own Checkout link on its cart page: the page is drawn below the header.
        const auto link = shown(0x444444);
        ASSERT_FALSE(link.isEmpty());
        const auto header = screen->customButton()->renderedView()->getBounds(stage.get());
        EXPECT_GE(link.y, header.y + header.height) << "the page lies under the screen's header";
        review("checkout-cart", device);

        tap(screen->customButton());
        const auto place = shown(demo::backend::kPlaceOrderColour);
        ASSERT_FALSE(place.isEmpty());
        press(place);
        ASSERT_TRUE(waitFor([&] {
            return screen->customButton()->parent() && screen->customButton()->label().value_or("") == "Close";
        }));
        ASSERT_FALSE(shown(demo::backend::kBackToAppColour).isEmpty()) << "the shop's confirmation";
        review("checkout-demo-confirmation", device);
    }
}
#endif

}  // namespace
