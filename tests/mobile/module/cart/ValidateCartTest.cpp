// The cart after stock changes: entries re-linked to new products and
// prices, the tiered-pricing setting applied, items disabled and enabled.
#include "mobile/module/cart/ValidateCartItemsCommand.h"

#include "mobile/model/events/StockEvent.h"
#include "mobile/module/cart/CartFixture.h"

namespace {

using namespace cart_module_test;
using mobile::model::events::StockEvent;

class ValidateCart : public LoggedCartTest {
protected:
    // A restored item of product 11, enabled.
    mobile::model::transient::CartItemPtr restored() {
        // Product 11 must be in the stock before this is called, or the item would come back
        // disabled. The events are cleared so that tests see only what follows the restore.
        storeItem("a", 11, {});
        restore();
        events.clear();
        return cart->getCartItem("a");
    }
    // Gives a price of 7.0 to the listed products only and leaves the products themselves alone.
    // priceOnly({12}) therefore leaves product 11 in stock but without a price.
    void priceOnly(const std::vector<int32_t>& priced) {
        auto breaks = std::make_shared<std::vector<domain::ProductPriceBreakPtr>>();
        for (auto id : priced) breaks->push_back(std::make_shared<domain::ProductPriceBreak>(7.0, 1, id));
        stock->updatePriceBreaks(breaks, "K");
        settle();
    }
};

TEST_F(ValidateCart, NothingChangesWithAnEmptyCartOrBeforeTheStockIsComplete) {
    send<StockEvent>(StockEvent::STOCK_PRODUCTS_PRICES_UPDATED, "K");
    EXPECT_TRUE(logged("No cart items"));
    stockOf({11});
    auto item = restored();
    ASSERT_TRUE(item);
    // With the stock emptied the product cannot be found, yet the item must stay enabled: an
    // incomplete stock is no proof that a product was withdrawn.
    stock->clear();
    send<StockEvent>(StockEvent::STOCK_MAINCATS_UPDATED);
    EXPECT_TRUE(logged("Stock is not fully loaded"));
    EXPECT_FALSE(item->disabled);
    EXPECT_TRUE(events.empty());
}

TEST_F(ValidateCart, APriceUpdateWithoutBreaksForTheProductDisablesTheItemAndNewPricesEnableIt) {
    stockOf({11, 12});
    auto item = restored();
    ASSERT_TRUE(item);
    priceOnly({12});
    EXPECT_TRUE(item->getFirstProduct()->getPriceBreaks()->empty()) << "the entry's breaks are emptied";
    EXPECT_TRUE(item->disabled);
    EXPECT_TRUE(logged("validateNonDigitalPrintCartItem() errorId=1"));
    EXPECT_EQ(item->getCost(), 0.0);
    events.clear();
    priceOnly({11, 12});
    EXPECT_FALSE(item->disabled);
    // 7.0 is the price from priceOnly(), so the item follows the new breaks and not those it was
    // restored with.
    EXPECT_EQ(item->getCost(), 7.0);
    EXPECT_NE(std::find(events.begin(), events.end(), "queueCartUploadsRequest"), events.end());
}

TEST_F(ValidateCart, TheTieredPricingSettingReachesEveryItemWithTheSettingsOrTheEndOfAnUpdate) {
    stockOf({11});
    auto item = restored();
    ASSERT_TRUE(item);
    // Whatever the initial setting, the step from false to true is a real change that must reach
    // the existing item.
    for (bool tiered : {false, true}) {
        auto settings = std::make_shared<domain::GeneralSettings>();
        settings->tieredPricing = tiered;
        stock->setGeneralSettings(settings);
        settle();
        EXPECT_EQ(item->tieredPricingEnabled, tiered);
    }
}

TEST_F(ValidateCart, ANeverSavedItemCountsAsAChangeAtEveryValidation) {
    stockOf({11});
    // Added straight to the cart with no saved record. Validating does not save it, so the second
    // round must ask for the uploads again.
    auto fresh = cart->addCartItem(stock->getProductsPriceBreaksLksById(11, "K"));
    for (int round = 0; round < 2; ++round) {
        events.clear();
        send<CartRequestEvent>(CartRequestEvent::VALIDATE_LOADED_CART_ITEMS_REQUEST);
        EXPECT_NE(std::find(events.begin(), events.end(), "queueCartUploadsRequest"), events.end()) << round;
    }
    // The same unsaved item no longer leads to an upload request once the mode is changed.
    properties->modeName = "mode_byod_kiosk";
    events.clear();
    send<CartRequestEvent>(CartRequestEvent::VALIDATE_LOADED_CART_ITEMS_REQUEST);
    EXPECT_EQ(std::find(events.begin(), events.end(), "queueCartUploadsRequest"), events.end()) << "standard mode only";
}

}  // namespace
