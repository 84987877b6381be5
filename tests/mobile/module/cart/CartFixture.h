/*
 * Gives cart tests a running cart module to work on, with each bus event type they check recorded
 * by name. SetUp wires the services and models and stores a customer, but leaves two steps to the
 * test: filling the stock through stockOf and mapping the commands through mapCart. Items then
 * enter either through the cart model with newItem, or as database rows with storeItem, which
 * restore asks the cart to load. The shared events list ties these together, because waits and
 * assertions read it, so a test clears it before the step it wants to observe.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/util/logging/Log.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/UploadSettings.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/cart/DoCartMappingCommand.h"

namespace cart_module_test {

namespace domain = mobile::model::domain;
using mobile::model::events::CartRequestEvent;
using Strings = std::vector<std::string>;

// The cart module over a real local database, the session models and a
// stock holding the main category "K" (the base item) with the products
// 11 and 12 priced; the events of the cart and the queues are kept in order.
class CartTest : public account_test::SessionTest {
protected:
    // Leaves the commands unmapped and the stock without products, so a derived fixture can
    // prepare both before a command runs.
    void SetUp() override {
        // The service mappings and the properties go in before the cart is fetched, so they are in
        // the injector by the time the cart is created.
        cart_test::mapCartServices(injector);
        injector.mapValue<mobile::service::local::ApplicationProperties>(properties);
        injector.mapSingleton<mobile::model::ShoppingCart>();
        cart = injector.get<mobile::model::ShoppingCart>();
        stock = injector.get<mobile::model::Stock>();
        customer = storeCustomer(0, "", 0);
        account->setCustomer(customer);
        for (const char* type : {"cartItemSaved", "cartItemSaveError", "queueCartUploadsRequest", "savedCartItemMoved",
                                 "guestSessionRequired", "uploadQueueStartRequest", "uploadQueueResumeRequest",
                                 "localCartItemsRetrieved", "cartItemsChanged"})
            heard.push_back(bus->subscribe(type, [this](platform::Event& e) { events.push_back(e.type()); }));
        // Drops whatever the set-up itself announced, so a test's list starts with its own first
        // event.
        events.clear();
    }
    void mapCart() { commands.execute<mobile::module::cart::DoCartMappingCommand, platform::Event>(); }

    // The stock of "K": the given products, each priced at 5 from quantity 1.
    void stockOf(const std::vector<int32_t>& productIds, const std::string& code = "K") {
        // For stockOf({11, 12}) this gives one main category "K", products titled "Product 11" and
        // "Product 12", and one price break for each. Another code replaces "K" throughout, but
        // newItem looks up "K" only.
        auto maincat = std::make_shared<domain::Maincat>();
        maincat->code = code;
        stock->setMaincats(std::make_shared<std::vector<std::shared_ptr<domain::Maincat>>>(std::vector<std::shared_ptr<domain::Maincat>>{maincat}));
        stock->setProductPaperTypes(std::make_shared<std::vector<domain::PaperTypePtr>>());
        auto products = std::make_shared<std::vector<domain::ProductPtr>>();
        auto breaks = std::make_shared<std::vector<domain::ProductPriceBreakPtr>>();
        for (auto id : productIds) {
            auto product = std::make_shared<domain::Product>(id);
            product->maincatCode = code;
            product->title = "Product " + std::to_string(id);
            product->flagPopulated();
            products->push_back(product);
            breaks->push_back(std::make_shared<domain::ProductPriceBreak>(5.0, 1, id));
        }
        stock->updateProducts(products, code);
        stock->updatePriceBreaks(breaks, code);
        // Settings a test has already put in place are kept; defaults are added only when there
        // are none.
        if (!stock->generalSettings()) stock->setGeneralSettings(std::make_shared<domain::GeneralSettings>());
        // Comes last, so the stock is declared complete only once categories, products, prices and
        // settings are in.
        stock->setComplete();
    }
    mobile::model::transient::CartItemPtr newItem(int32_t productId, int32_t quantity) {
        // The product must have been given to stockOf under "K" beforehand, as the new item is
        // built from this lookup.
        auto entry = stock->getProductsPriceBreaksLksById(productId, "K");
        auto item = cart->addCartItem(entry);
        item->setQuantity(quantity);
        return item;
    }
    // A stored item of "K" for product `productId` using the photos of the given local ids.
    std::shared_ptr<domain::SavedCartItem> storeItem(const std::string& id, int32_t productId,
                                                     const std::vector<int64_t>& photos, int32_t quantity = 1) {
        // The least project text that names a product and its photos: storeItem("a", 11, {7, 8})
        // writes two item elements with the local ids 7 and 8 and a prodId of 11. An empty photo
        // list leaves the items element empty.
        std::string xml = "<project maincat=\"K\"><description><items>";
        for (auto photo : photos) xml += "<item><local_image_id>" + std::to_string(photo) + "</local_image_id></item>";
        xml += "</items><template><moduleType><value><prodId>" + std::to_string(productId) +
               "</prodId><description_1>Kept title</description_1><description_2>Kept text</description_2>"
               "</value></moduleType></template></description><module><page/></module></project>";
        auto saved = std::make_shared<domain::SavedCartItem>(static_cast<int32_t>(customer->id), quantity, id, xml, "K",
                                                             "1.0", "1.0", 1000, 1000);
        store->createRecord(saved);
        settle();
        return saved;
    }
    std::shared_ptr<domain::AlbumImage> storePhoto() {
        // Goes in with id 0, like a record not stored yet; the same object is handed back after
        // the write.
        auto photo = std::make_shared<domain::AlbumImage>(0);
        photo->mediaSource = "device";
        store->createRecord(photo);
        settle();
        return photo;
    }
    void restore() {
        send<CartRequestEvent>(CartRequestEvent::LOAD_SAVED_CART_ITEMS_REQUEST);
        // Any earlier localCartItemsRetrieved still in the list ends this wait at once, so a
        // second restore in one test needs the events cleared first.
        until([&] { return std::count(events.begin(), events.end(), "localCartItemsRetrieved") > 0; });
    }

    std::shared_ptr<mobile::model::ShoppingCart> cart;
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<domain::Customer> customer;
};

// The cart mapped, with the log's lines recorded for `logged`.
class LoggedCartTest : public CartTest {
protected:
    void SetUp() override {
        CartTest::SetUp();
        // Recording starts after the base set-up and before mapCart, so lines logged while the
        // commands are mapped count, and those of the base set-up do not.
        common::util::logging::Log::setRecordingHistory(true);
        common::util::logging::Log::clearHistory();
        mapCart();
    }
    // The recording switch is static and would otherwise stay on for the tests that follow.
    void TearDown() override { common::util::logging::Log::setRecordingHistory(false); }
    static bool logged(const std::string& text) {
        // A case-sensitive substring match over the lines recorded since SetUp, so a fragment of
        // the message is enough.
        for (const auto& line : common::util::logging::Log::lines())
            if (line.message.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace cart_module_test
