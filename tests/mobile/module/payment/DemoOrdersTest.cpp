// Orders built by the real creators from carts of the demo retailer's own
// catalogue and sent through the order service and the set-order commands
// to the real demo backend, which prices them again from its catalogue, its
// logistic rows and each kiosk store's delivery charge: an online pick-up
// and an online delivery, and an in-store delivery under each charge method
// ("ORDER", "MAINCAT", "PRODUCT"). What the backend stores is what the order
// showed; one naming a picture the backend never received is refused with
// "SO010". An order priced from logistic rows the retailer has changed since
// is refused with the fresh rows; the choices are built again from them and
// the order made again is taken.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "mobile/controller/startup/MapDataSourcesCommand.h"
#include "mobile/controller/stock/StockPipelineDemoFixture.h"
#include "mobile/model/dataSources/CatalogueSources.h"
#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/model/transient/DigitalPrint.h"
#include "mobile/module/checkout/CheckoutFixtures.h"
#include "mobile/module/checkout/ModeOrderCreators.h"
#include "mobile/module/checkout/OnlineLogisticChoices.h"
#include "mobile/module/payment/OrderCommands.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/remote/OrderServiceImpl.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/remote/StockServiceImpl.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/stock/translator/CartItemTranslator.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "mobile/service/stock/translator/OrderValidationError.h"

namespace {

namespace fs = std::filesystem;
namespace nav = mobile::controller::navDef;
namespace remote = mobile::service::remote;
using mobile::model::transient::ProductPriceBreaksLksPtr;
using mobile::model::transient::Order;
using mobile::service::events::OrderServiceEvent;
using mobile::service::events::OrderServiceResponseEvent;
using mobile::service::stock::UpdateServiceRequestEvent;

class DemoCheckoutOrders : public stock_test::StockPipelineDemoFixture {
protected:
    // The composition of the checkout over the stock pipeline; `storeGroup`
    // 0 for the standard mode, else the in-store mode at that kiosk store.
    void compose(int32_t storeGroup = 0) {
        if (storeGroup) props.group = std::to_string(storeGroup);  // the store's settings and charge
        injector.mapValue<remote::StockService>(std::make_shared<remote::StockServiceImpl>(bus, *connection, props));
        commands.mapEvent<mobile::controller::startup::MapDataSourcesCommand, platform::Event>("mapping", true);
        bus.dispatchEvent(std::make_shared<platform::Event>("mapping"));
        cart_test::mapCartServices(injector);
        // The items' project XMLs as the application writes them.
        injector.mapValue<mobile::model::transient::ObjectTranslator>(
            std::make_shared<mobile::service::stock::translator::CartItemTranslator>());
        properties = injector.get<mobile::service::local::ApplicationProperties>();
        if (storeGroup) {
            properties->changeMode("mode_byod_kiosk", false);
            auto store = std::make_shared<mobile::model::domain::Store>("", "Kiosk store", "Australia", "AU");
            store->userGroupRemoteId = storeGroup;
            properties->assignExtendedProperties(store);
        }
        injector.mapValue<mobile::model::ConnectionStatus>(std::make_shared<checkout_test::NoConnection>());
        cart = std::make_shared<mobile::model::ShoppingCart>(injector);
        injector.mapValue(cart);
        account = std::make_shared<mobile::model::Account>(injector);
        injector.mapValue(account);
        injector.mapValue(std::make_shared<mobile::model::GuestAccount>(injector));
        auto guest = std::make_shared<mobile::model::domain::Customer>(0, "guest@demo.invalid", "Gus", "Guest");
        guest->isGuest = true;
        account->setCustomer(guest);
        if (storeGroup) {
            injector.mapValue<nav::LogisticChoices>(held);
        } else {
            online = std::make_shared<mobile::module::checkout::OnlineLogisticChoices>(injector);
            injector.mapValue<nav::LogisticChoices>(online);
        }
        // New logistic rows in the stock clear the choices, as the logistics module maps them.
        injector.mapValue<mobile::controller::stock::LogisticChoices>(
            online ? std::static_pointer_cast<nav::LogisticChoices>(online) : held);
        injector.mapValue<nav::PaymentChoices>(payment);
        payment->method = nav::PaymentMethod::PAY_AT_STORE;
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(
            std::make_shared<mobile::service::stock::translator::ObjectTranslatorImpl>());
        orders = std::make_shared<remote::OrderServiceImpl>(bus, *connection, props, *account);
        injector.mapValue<remote::OrderService>(orders);
        commands.mapEvent<mobile::module::payment::SetOrderCommand, OrderServiceEvent>(OrderServiceEvent::SET_ORDER_REQUESTED);
        commands.mapEvent<mobile::module::payment::SetOrderResponseCommand, OrderServiceResponseEvent>(
            OrderServiceResponseEvent::SET_ORDER_RESPONSE);
        heard.push_back(bus.subscribe(OrderServiceResponseEvent::SET_ORDER_RESPONSE_COMPLETE, [this](platform::Event& e) {
            answer = static_cast<OrderServiceResponseEvent&>(e).response;
        }));

        for (const char* type : {UpdateServiceRequestEvent::GET_MAINCATS_REQUESTED,
                                 UpdateServiceRequestEvent::GET_LOGISTICS_REQUESTED,
                                 UpdateServiceRequestEvent::GET_GENERAL_SETTINGS_REQUESTED})
            bus.dispatchEvent(std::make_shared<UpdateServiceRequestEvent>(type));
        turnUntil([this] { return stock->maincats() && stock->logistics() && stock->generalSettings(); });
        ASSERT_TRUE(stock->maincats() && stock->logistics() && stock->generalSettings());
        priced = pricedPrints();
        ASSERT_TRUE(priced.count(101) && priced.count(102));
    }

    // The retailer's priced prints, as the catalogue lists them.
    std::map<int32_t, ProductPriceBreaksLksPtr> pricedPrints() {
        std::map<int32_t, ProductPriceBreaksLksPtr> found;
        bool done = false;
        auto source = injector.get<mobile::model::dataSources::ProductPricesLksSources>()->getSourceForMaincat("D");
        source->synchronize();
        source->load(mobile::ui::makeLoadCallback([&](const mobile::ui::DataList& d, const mobile::ui::ErrorLocale&) {
            if (d)
                for (const auto& e : *d.as<ProductPriceBreaksLksPtr>()) found[e->getProduct()->getRemoteId()] = e;
            done = true;
        }));
        turnUntil([&done] { return done; });
        return found;
    }

    // A prints item of `count` photos of the demo's albums (from 60001), or
    // of the server's pictures `ids`, each as `quantity` prints of `product`.
    void addPrints(int32_t product, int count, int quantity, std::vector<int32_t> ids = {}) {
        const auto& entry = priced.at(product);
        auto item = std::dynamic_pointer_cast<mobile::model::transient::CartItemDigitalPrint>(cart->addCartItem(entry));
        ASSERT_TRUE(item);
        for (int i = 0; i < count; ++i) ids.push_back(60000 + photos + 1 + i);
        std::string design = "<module>";  // a print of each photo, as the prints editor saves it
        for (int32_t id : ids) {
            auto photo = cart_test::photo(++photos, id, "online");
            photo->width = 1600;
            photo->height = 1200;
            item->projectImages.add(photo);
            design += "<print><productId>" + std::to_string(product) +
                      "</productId><type>type0</type><holder><data><type>images</type><local_image_id>" +
                      std::to_string(photos) + "</local_image_id></data></holder></print>";
        }
        item->restoreModuleDataXML(cart_test::xml(design + "</module>"));
        item->setInitialQuantity(quantity);
        item->populate({entry}, entry);
        item->savedCartItem = std::make_shared<mobile::model::domain::SavedCartItem>();
        item->setQuantity(1);
    }

    // The order of the cart as the checkout shows it; none, with a
    // failure, when it cannot be made.
    std::shared_ptr<Order> create() {
        std::shared_ptr<Order> order;
        try {
            order = storeGroup() ? mobile::module::checkout::KioskOrderCreator(injector).createOrder(true)
                                 : mobile::module::checkout::OnlineOrderCreator(injector).createOrder(true);
        } catch (const mobile::service::stock::translator::OrderValidationError& e) {
            ADD_FAILURE() << "the order could not be made: " << e.errorId();
        }
        cart->setOrder(order);
        return order;
    }
    int32_t storeGroup() const { return online ? 0 : properties->userGroupId(); }

    // Sets the cart's order with the backend; the stored order when taken.
    std::optional<nlohmann::json> send() {
        answer.reset();
        bus.dispatchEvent(std::make_shared<OrderServiceEvent>(OrderServiceEvent::SET_ORDER_REQUESTED));
        turnUntil([this] { return answer != nullptr; });
        if (!answer || !answer->isSuccess()) return std::nullopt;
        const long long id = cart->order()->orderRemoteId;
        std::ifstream in(backend().stateFolder() / "orders" / (std::to_string(id) + ".json"));
        return nlohmann::json::parse(in, nullptr, false).value("order", nlohmann::json::object());
    }
    std::string refusal() const {
        if (!answer || !answer->fault() || !answer->fault()->error()) return "";
        return answer->fault()->error()->code() + ": " + answer->fault()->description();
    }

    // The stored order holds the amounts the order showed, job by job.
    static void expectStored(const nlohmann::json& stored, const Order& shown) {
        EXPECT_NEAR(stored["order_total"].get<double>(), shown.orderTotal, 0.005);
        EXPECT_NEAR(stored["shipping_fee"].get<double>(), shown.shippingFee, 0.005);
        EXPECT_NEAR(stored["order_tax_total"].get<double>(), shown.orderTaxTotal, 0.005);
        ASSERT_EQ(stored["jobs"].size(), shown.jobs().size());
        for (std::size_t i = 0; i < shown.jobs().size(); ++i) {
            SCOPED_TRACE("job " + std::to_string(i + 1));
            EXPECT_NEAR(stored["jobs"][i]["shipping_fee"].get<double>(), shown.jobs()[i]->shippingFee, 0.005);
            EXPECT_NEAR(stored["jobs"][i]["job_tax_total"].get<double>(), shown.jobs()[i]->jobTaxTotal, 0.005);
            EXPECT_NEAR(stored["jobs"][i]["job_total"].get<double>(), shown.jobs()[i]->jobTotal, 0.005);
        }
    }

    // The option of the given type and method id among the choices.
    nav::LogisticMethodPtr option(const std::string& type, int32_t id) {
        for (const auto& choice : online->choices())
            if (choice->logisticType() == type && choice->logisticRemoteId() == id) return choice;
        return nullptr;
    }

    std::shared_ptr<mobile::service::local::ApplicationProperties> properties;
    std::shared_ptr<mobile::model::ShoppingCart> cart;
    std::shared_ptr<mobile::model::Account> account;
    std::shared_ptr<mobile::module::checkout::OnlineLogisticChoices> online;
    std::shared_ptr<checkout_test::HeldChoices> held = std::make_shared<checkout_test::HeldChoices>();
    std::shared_ptr<checkout_test::HeldPayment> payment = std::make_shared<checkout_test::HeldPayment>();
    std::shared_ptr<remote::OrderServiceImpl> orders;
    std::map<int32_t, ProductPriceBreaksLksPtr> priced;
    std::shared_ptr<const remote::Response> answer;
    std::vector<platform::Subscription> heard;
    int photos = 0;
};

std::shared_ptr<mobile::model::domain::Store> sydney() {
    auto store = std::make_shared<mobile::model::domain::Store>("", "Brisola Demo Photo Sydney", "Australia", "AU");
    store->userGroupRemoteId = 4712;
    store->fulfillmentUserRemoteId = 4712;
    store->isPickupStore = true;
    return store;
}

}  // namespace

// 70 prints of two sizes in two items: one job each of the prints' category.
TEST_F(DemoCheckoutOrders, AnOnlinePickupAndAnOnlineDeliveryAreTakenWithTheAmountsShown) {
    ASSERT_NO_FATAL_FAILURE(compose());
    ASSERT_NO_FATAL_FAILURE(addPrints(101, 3, 20));
    ASSERT_NO_FATAL_FAILURE(addPrints(102, 1, 10));

    online->setSelected(option("P", 1));
    ASSERT_TRUE(online->selected()) << "the demo's pick-up in store";
    online->setSelectedStore(sydney());
    auto order = create();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->shippingFee, 0);
    auto stored = send();
    ASSERT_TRUE(stored) << refusal();
    expectStored(*stored, *order);
    EXPECT_EQ((*stored)["jobs"][0]["pickup_site_user_group_id"], 4712);

    // Delivery: 21 prints from the top threshold at 0.10 and the bulk row of
    // 20 at 7.95, over the two jobs; the tax of the whole fee on the first.
    online->setSelected(option("D", 2));
    ASSERT_TRUE(online->selected());
    online->setDeliveryAddress(checkout_test::CheckoutModels::homeAddress());
    order = create();
    ASSERT_TRUE(order);
    EXPECT_NEAR(order->shippingFee, 10.05, 1e-9);
    EXPECT_NEAR(order->jobs()[0]->shippingFee, 5.03, 1e-9);
    EXPECT_NEAR(order->jobs()[1]->shippingFee, 5.02, 1e-9);
    stored = send();
    ASSERT_TRUE(stored) << refusal();
    expectStored(*stored, *order);
}

TEST_F(DemoCheckoutOrders, RowsChangedSinceTheDownloadAreRefusedWithFreshRowsAndTheOrderMadeAgainIsTaken) {
    ASSERT_NO_FATAL_FAILURE(compose());
    ASSERT_NO_FATAL_FAILURE(addPrints(101, 2, 5));  // 10 prints: the bulk row of 1 alone
    // The rows as downloaded before the retailer raised the delivery's bulk charge.
    auto stale = std::make_shared<std::vector<std::shared_ptr<mobile::model::domain::Logistic>>>();
    for (const auto& row : *stock->logistics()) {
        auto copy = std::make_shared<mobile::model::domain::Logistic>(*row);
        if (copy->logisticMethodRemoteId == 2 && copy->qty == 1) copy->cost = 3.95;
        stale->push_back(copy);
    }
    stock->setLogistics(stale);
    online->clearChoices();
    online->setSelected(option("D", 2));
    ASSERT_TRUE(online->selected());
    EXPECT_NEAR(online->selected()->cost(), 3.95, 1e-9) << "the estimate from the rows held";
    online->setDeliveryAddress(checkout_test::CheckoutModels::homeAddress());
    const int builds = online->builds();
    auto order = create();
    ASSERT_TRUE(order);
    EXPECT_NEAR(order->shippingFee, 3.95, 1e-9);

    EXPECT_FALSE(send());
    EXPECT_EQ(refusal().rfind("Prices do not match values from database.", 0), 0u) << refusal();
    // The fresh rows reach the stock and the choices are built again from them.
    turnUntil([this] { return option("D", 2) && option("D", 2)->cost() == 4.95; });
    EXPECT_NEAR(option("D", 2)->cost(), 4.95, 1e-9);
    EXPECT_GT(online->builds(), builds);

    // The customer chooses again from the new choices.
    online->setSelected(option("D", 2));
    online->setDeliveryAddress(checkout_test::CheckoutModels::homeAddress());
    order = create();
    ASSERT_TRUE(order);
    EXPECT_NEAR(order->shippingFee, 4.95, 1e-9);
    auto stored = send();
    ASSERT_TRUE(stored) << refusal();
    expectStored(*stored, *order);
}

// The server check of the cart's photos runs before the full order is made,
// yet a picture can be lost between: the backend refuses an order naming
// one it never received ("SO010", the payment screens then lead back to the
// cart), stores nothing, and takes the order without it.
TEST_F(DemoCheckoutOrders, AnOrderNamingAPictureTheBackendNeverReceivedIsRefusedAsMissingImages) {
    ASSERT_NO_FATAL_FAILURE(compose());
    ASSERT_NO_FATAL_FAILURE(addPrints(101, 2, 5));
    ASSERT_NO_FATAL_FAILURE(addPrints(102, 0, 1, {99001}));  // an upload that never arrived
    online->setSelected(option("P", 1));
    ASSERT_TRUE(online->selected());
    online->setSelectedStore(sydney());
    auto order = create();
    ASSERT_TRUE(order);
    ASSERT_EQ(order->projectXmls().size(), 2u);
    EXPECT_NE(order->projectXmls()[1].find(">99001<"), std::string::npos) << order->projectXmls()[1];
    const auto folder = backend().stateFolder() / "orders";
    auto storedCount = [&] {
        return fs::exists(folder) ? std::distance(fs::directory_iterator(folder), fs::directory_iterator()) : 0;
    };
    const auto before = storedCount();
    EXPECT_FALSE(send());
    EXPECT_EQ(refusal().rfind("SO010", 0), 0u) << refusal();
    EXPECT_EQ(answer->fault()->error()->locale(), "paymentMissingImages");
    EXPECT_EQ(storedCount(), before);
    EXPECT_EQ(cart->order()->orderRemoteId, 0);

    cart->removeCartItem(cart->completedCartItems().back());
    order = create();
    ASSERT_TRUE(order);
    auto stored = send();
    ASSERT_TRUE(stored) << refusal();
    expectStored(*stored, *order);
}

// A kiosk store's delivery of two prints items (a job each) under the
// store's charge method: 4712 charges 5.00 an order, 4713 the prints'
// category price of 4.95, 4714 each print's delivery price in whole units
// (4 a print). The fee of the category or the order is split over the jobs
// with its tax on the first; a product charge is taxed job by job.
struct Charge {
    int32_t store;
    const char* method;
    std::vector<double> shares;
    double fee;
};

class DemoInStoreOrders : public DemoCheckoutOrders, public ::testing::WithParamInterface<Charge> {};

TEST_P(DemoInStoreOrders, ADeliveryIsTakenUnderTheStoresChargeMethod) {
    const Charge& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(compose(c.store));
    ASSERT_EQ(stock->generalSettings()->kioskDeliveryChargeMethod, c.method);
    ASSERT_NO_FATAL_FAILURE(addPrints(101, 3, 20));
    ASSERT_NO_FATAL_FAILURE(addPrints(102, 1, 10));
    held->method = std::make_shared<checkout_test::Method>("D", -1);
    held->address = checkout_test::CheckoutModels::homeAddress();
    auto order = create();
    ASSERT_TRUE(order);
    ASSERT_EQ(order->jobs().size(), 2u);
    EXPECT_NEAR(order->shippingFee, c.fee, 1e-9);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(order->jobs()[i]->shippingFee, c.shares[i], 1e-9) << i;
    auto stored = send();
    ASSERT_TRUE(stored) << refusal();
    expectStored(*stored, *order);
    EXPECT_EQ((*stored)["kiosk_name"], "BYOD");
    EXPECT_EQ((*stored)["user_group_id"], c.store);

    // A pick-up at the store is free whatever the charge.
    held->method = std::make_shared<checkout_test::Method>("P", -1);
    held->store = sydney();
    order = create();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->shippingFee, 0);
    stored = send();
    ASSERT_TRUE(stored) << refusal();
    expectStored(*stored, *order);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoInStoreOrders,
                         ::testing::Values(Charge{4712, "ORDER", {2.50, 2.50}, 5.00},
                                           Charge{4713, "MAINCAT", {2.48, 2.47}, 4.95},
                                           Charge{4714, "PRODUCT", {240.00, 40.00}, 280.00}),
                         [](const ::testing::TestParamInfo<Charge>& info) { return std::string(info.param.method); });

// Lustre costs 0.10 on top of each print: three 5x7" prints on it are
// charged three times, so the order's paper line holds the three of them
// and the backend, pricing it again from the retailer's paper types, takes it.
TEST_F(DemoCheckoutOrders, ThreePrintsOnASurchargedPaperPayTheSurchargeOnEachPrint) {
    ASSERT_NO_FATAL_FAILURE(compose());
    ASSERT_NO_FATAL_FAILURE(addPrints(102, 3, 1));
    const auto& entry = priced.at(102);
    ASSERT_TRUE(entry->paperType);
    auto item = cart->validCartItems().back();
    for (const auto& paper : *entry->paperType)
        if (paper->getRemoteId() == 2) item->addPaperType(paper, *entry);
    ASSERT_EQ(item->getPaperTypeLks().size(), 1u) << "Lustre is offered for 5x7\" prints";
    item->setQuantity(1);

    online->setSelected(option("P", 1));
    ASSERT_TRUE(online->selected());
    online->setSelectedStore(sydney());
    auto order = create();
    ASSERT_TRUE(order);
    ASSERT_EQ(order->jobs().size(), 1u);
    std::vector<std::pair<std::string, double>> lines;
    for (const auto& line : order->jobs()[0]->jobDetails)
        lines.emplace_back(line->type + " x" + std::to_string(line->getQuantity()), line->getIntTotalPrice());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].first, std::string(mobile::model::transient::JobDetail::PAPER_TYPE_TYPE) + " x3");
    EXPECT_NEAR(lines[1].second, 0.30, 1e-9);
    EXPECT_NEAR(order->orderTotalBeforePromo, 3.15, 1e-9) << "3 x 0.95 and 3 x 0.10";
    auto stored = send();
    ASSERT_TRUE(stored) << refusal();
    expectStored(*stored, *order);
    EXPECT_EQ((*stored)["jobs"][0]["job_details"][1]["quantity"], 3);
}
