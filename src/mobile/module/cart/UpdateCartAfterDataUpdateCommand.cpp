/*
 * Brings the loaded cart items in line with stock data that has just changed, then asks for them
 * to be validated again. The event's type selects what is refreshed: the tiered-pricing flag, the
 * product links or the price breaks. The lookups are binary searches, so they rest on the stock
 * lists being sorted by the id searched for. The request goes out last, so the validation meets
 * items that are already re-linked.
 */
#include "mobile/module/cart/UpdateCartAfterDataUpdateCommand.h"

#include <algorithm>
#include <string>

#include "common/util/logging/Log.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/model/events/StockEvent.h"
#include "platform/framework/Injector.h"

namespace mobile::module::cart {

using common::util::logging::Log;
using model::events::StockEvent;

namespace {

constexpr const char* kUpdateCartAfterDataUpdateCommandTag = "UpdateCartAfterDataUpdateCommand";

// Finds the first element whose id is not below the wanted one and accepts it only on an exact
// match. A null list or an absent id gives a null pointer.
template <class List, class Id>
auto findByRemoteId(const List& list, Id id) -> typename List::element_type::value_type {
    if (!list) return nullptr;
    auto it = std::lower_bound(list->begin(), list->end(), id, [](const auto& p, Id v) { return p->getRemoteId() < v; });
    return it != list->end() && (*it)->getRemoteId() == id ? *it : nullptr;
}

// Every break of the product in a list sorted by product id.
std::vector<model::domain::ProductPriceBreakPtr> breaksOf(const model::RecordList<model::domain::ProductPriceBreak>& breaks,
                                                          int32_t productId) {
    std::vector<model::domain::ProductPriceBreakPtr> found;
    if (!breaks) return found;
    // equal_range compares element with id and id with element, hence the two overloads. With
    // product ids 3, 5, 5, 8 the id 5 yields the two middle breaks and the id 6 yields none.
    struct ByProduct {
        bool operator()(const model::domain::ProductPriceBreakPtr& a, int32_t id) const { return a->productRemoteId < id; }
        bool operator()(int32_t id, const model::domain::ProductPriceBreakPtr& b) const { return id < b->productRemoteId; }
    };
    auto range = std::equal_range(breaks->begin(), breaks->end(), productId, ByProduct{});
    found.assign(range.first, range.second);
    return found;
}

}  // namespace

void UpdateCartAfterDataUpdateCommand::execute() {
    auto cart = injector().get<model::ShoppingCart>();
    auto stock = injector().get<model::Stock>();
    const auto& items = cart->loadedCartItems();
    if (items.empty()) return Log::i("No cart items", kUpdateCartAfterDataUpdateCommandTag);
    if (!stock->isComplete()) return Log::i("Stock is not fully loaded", kUpdateCartAfterDataUpdateCommandTag);
    const std::string type = event()->type();
    Log::i("Event: " + type + ", Cart items: " + std::to_string(items.size()), kUpdateCartAfterDataUpdateCommandTag);
    if (type == StockEvent::STOCK_GENERAL_SETTINGS_UPDATED || type == StockEvent::STOCK_UPDATE_FINISHED) {
        // Missing settings count as tiered pricing switched off.
        const bool tiered = stock->generalSettings() && stock->generalSettings()->tieredPricing;
        for (const auto& item : items) item->tieredPricingEnabled = tiered;
    } else if (type == StockEvent::STOCK_PRODUCTS_UPDATED) {
        // An entry whose product is not in the new list keeps the product it had.
        for (const auto& item : items) {
            auto products = stock->productsForMaincat(item->maincatCode().value_or(""));
            for (const auto& entry : item->getProductsLks())
                if (auto product = findByRemoteId(products, entry->getRemoteId())) entry->setProduct(product);
        }
    } else if (type == StockEvent::STOCK_PRODUCTS_PRICES_UPDATED) {
        for (const auto& item : items) {
            auto breaks = stock->priceBreaksForMaincat(item->maincatCode().value_or(""));
            // Here an entry without a match is given an empty list, so its former breaks do not
            // linger.
            for (const auto& entry : item->getProductsLks()) entry->setPriceBreaks(breaksOf(breaks, entry->getRemoteId()));
        }
    }
    // Types without a branch above, such as a change of the main categories, also arrive here:
    // nothing is re-linked, but the items are still validated.
    dispatch<model::events::CartRequestEvent>(model::events::CartRequestEvent::VALIDATE_LOADED_CART_ITEMS_REQUEST);
}

}  // namespace mobile::module::cart
