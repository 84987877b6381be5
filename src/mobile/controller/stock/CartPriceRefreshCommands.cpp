/*
 * Refreshes cart prices through a chain of commands joined by events. The price answer is split
 * into a shared holder, add-on products the model lacks are requested, add-on links are applied
 * and new products stored, and the price breaks are stored and merged last. The holder carries
 * product ids, breaks and links from step to step, with ids and breaks ascending by product id,
 * because later steps use binary search and parallel walks. A failed transaction ends the chain
 * with a failure event. For paper types, only the request is made here.
 */
#include "mobile/controller/stock/CartPriceRefreshCommands.h"

#include <algorithm>
#include <map>

#include "common/util/logging/Log.h"
#include "mobile/controller/stock/StoreFailure.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/model/transient/TransientProductPriceBreakUpdateData.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/service/remote/UpdateService.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock {

using common::util::logging::Log;
using model::domain::Maincat;
using model::domain::Product;
using model::domain::ProductPriceBreak;
using model::domain::ProductPriceBreakPtr;
using model::domain::ProductPtr;
using model::transient::TransientProductPriceBreakUpdateData;
using service::events::UpdateServiceFailureEvent;
using service::events::UpdateServiceResponseEvent;
using service::local::LocalPersistenceEvent;
using service::local::Records;
using service::stock::UpdateServiceRequestEvent;

namespace {

// Records of another type are dropped silently, and the order of the rest is kept, so a sorted
// input stays sorted.
template <class T>
std::vector<std::shared_ptr<T>> recordsAs(const Records& records) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& record : records)
        if (auto typed = std::dynamic_pointer_cast<T>(record)) out.push_back(std::move(typed));
    return out;
}

template <class T>
Records toRecords(const std::vector<std::shared_ptr<T>>& items) {
    return Records(items.begin(), items.end());
}

// The list must be ascending by remote id, or the binary search can miss a product that is there.
// With ids 3, 5 and 9, a search for 6 lands on 9, sees that the id differs and returns null. Among
// equal ids the first one is returned.
ProductPtr findProduct(const std::vector<ProductPtr>& ascending, int32_t remoteId) {
    const auto it = std::lower_bound(ascending.begin(), ascending.end(), remoteId,
                                     [](const ProductPtr& p, int32_t id) { return p->getRemoteId() < id; });
    return it != ascending.end() && (*it)->getRemoteId() == remoteId ? *it : nullptr;
}

// Returns a copy, empty when the model holds no photo books. Callers search and merge it as
// ascending by remote id, so the model's list has to be in that order.
std::vector<ProductPtr> photoBooksOf(model::Stock& stock) {
    const auto held = stock.productsForMaincat(Maincat::CODE_PHOTOBOOK);
    return held ? std::vector<ProductPtr>(*held) : std::vector<ProductPtr>{};
}

// A product without a positive key has no row to update yet. New add-ons are in that state while
// links are applied; their changes reach the database when createRecords() inserts them.
void updateIfStored(const ProductPtr& product) {
    if (product->primaryKey() > 0) product->update();
}

// Compares product ids only, so that a stable sort or a merge leaves the breaks of one product in
// the order they had.
bool byProduct(const ProductPriceBreakPtr& a, const ProductPriceBreakPtr& b) {
    return a->productRemoteId < b->productRemoteId;
}

std::vector<std::int64_t> widened(const std::vector<int32_t>& ids) { return {ids.begin(), ids.end()}; }

}  // namespace

// --- requests ----------------------------------------------------------------

CartStockRequestCommand::CartStockRequestCommand(platform::Injector& injector)
    : cart_(injector.get<model::ShoppingCart>()),
      monitor_(injector.get<service::remote::ConnectionMonitor>()),
      service_(injector.get<service::remote::UpdateService>()) {}

// The two commands below supply request(), so both share this sequence and read the cart's ids
// when they run, not when they are constructed.
void CartStockRequestCommand::execute() {
    monitor_->invalidateConnection();
    request(*service_, *cart_);
}

void GetPricesForProductsInCartCommand::request(service::remote::UpdateService& service,
                                                const model::ShoppingCart& cart) {
    service.loadPricesForSpecificProducts(widened(cart.getUsedProductsIds()));
}

void GetPaperTypesForProductsInCartCommand::request(service::remote::UpdateService& service,
                                                    const model::ShoppingCart& cart) {
    service.loadPaperTypesByIds(widened(cart.getUsedPaperTypeRemoteIds()));
}

// --- step 2: keep the answer, fetch missing add-ons -------------------------

ProductsAddOnUpdateForSpecificProductsCommand::ProductsAddOnUpdateForSpecificProductsCommand(
    platform::Injector& injector)
    : stock_(injector.get<model::Stock>()),
      holder_(injector.get<TransientProductPriceBreakUpdateData>()),
      service_(injector.get<service::remote::UpdateService>()),
      translator_(injector.get<service::stock::translator::ObjectTranslator>()) {}

void ProductsAddOnUpdateForSpecificProductsCommand::execute() {
    const auto& response = eventAs<UpdateServiceResponseEvent>();
    // The answer is a pair, links first and prices second. Either one may be something other than
    // an array and then counts as having no entries.
    const platform::Value links = response.loadedData[0];
    const platform::Value prices = response.loadedData[1];
    auto breaks = prices.isArray() ? recordsAs<ProductPriceBreak>(translator_->convertObjects(prices, "ProductPriceBreak"))
                                   : std::vector<ProductPriceBreakPtr>{};
    std::vector<int32_t> ids;
    if (response.argumentIds.isArray())
        for (const auto& id : response.argumentIds.asArray()) ids.push_back(id.toInt());
    // Both lists must be ascending before they go into the holder: applyAddOnLinks() searches the
    // breaks by product id, and select() walks ids and breaks side by side. The stable sort keeps
    // the received order of one product's breaks.
    std::stable_sort(breaks.begin(), breaks.end(), byProduct);
    std::sort(ids.begin(), ids.end());
    holder_->clear();
    holder_->productIds = std::move(ids);
    holder_->priceBreaks = std::move(breaks);
    holder_->productIdsAddOnLks = links;

    const auto photoBooks = photoBooksOf(*stock_);
    service::remote::UpdateService::Ids missing;
    if (links.isArray())
        for (const auto& link : links.asArray()) {
            const auto addOnId = link["add_on_product_id"];
            // A link without an add-on id needs no product to be fetched, but it stays in the
            // holder, where the next step uses it to clear the product's add-on.
            if (addOnId.isNullish()) continue;
            if (!findProduct(photoBooks, addOnId.toInt())) missing.push_back(addOnId.toInt());
        }
    if (!missing.empty()) {
        service_->loadSpecificProductAddOns(missing);
        return;
    }
    // With nothing to fetch, a null value stands for the service's answer, so the next command
    // starts the same way in both cases.
    dispatch<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_SPECIFIC_PRODUCTS_ADD_ON_RESPONSE,
                                         platform::Value());
}

// --- step 3: add-on products, prices and links -------------------------------

ProductsAddOnCreateForSpecificProductCommand::ProductsAddOnCreateForSpecificProductCommand(
    platform::Injector& injector)
    : TransactionalCommand(injector),
      stock_(injector.get<model::Stock>()),
      holder_(injector.get<TransientProductPriceBreakUpdateData>()),
      persistence_(injector.get<service::local::LocalPersistence>()),
      translator_(injector.get<service::stock::translator::ObjectTranslator>()) {}

// Sorts the new products and merges them into the held photo books, ascending by remote id. On
// equal ids the new product comes first, and that is the one findProduct() returns. Held 2, 5, 8
// and added 5, 6 give 2, new 5, held 5, 6, 8.
ProductsAddOnCreateForSpecificProductCommand::Products ProductsAddOnCreateForSpecificProductCommand::mergedPhotoBooks(
    Products added) const {
    std::stable_sort(added.begin(), added.end(),
                     [](const ProductPtr& a, const ProductPtr& b) { return a->getRemoteId() < b->getRemoteId(); });
    Products merged;
    auto next = added.begin();
    for (const auto& held : photoBooksOf(*stock_)) {
        for (; next != added.end() && (*next)->getRemoteId() <= held->getRemoteId(); ++next) merged.push_back(*next);
        merged.push_back(held);
    }
    merged.insert(merged.end(), next, added.end());
    return merged;
}

// Expects the working list and the holder's breaks in ascending id order. Without a link array
// nothing changes; otherwise each link sets or clears one product's add-on.
void ProductsAddOnCreateForSpecificProductCommand::applyAddOnLinks(const Products& working) {
    if (!holder_->productIdsAddOnLks || !holder_->productIdsAddOnLks->isArray()) return;
    if (!holder_->priceBreaks) holder_->priceBreaks.emplace();
    auto& breaks = *holder_->priceBreaks;
    for (const auto& link : holder_->productIdsAddOnLks->asArray()) {
        const auto addOnValue = link["add_on_product_id"];
        // Zero stands for "no add-on": addOn then stays null, and the main product's link and
        // stored id are cleared below.
        const int32_t addOnId = addOnValue.isNullish() ? 0 : addOnValue.toInt();
        ProductPtr addOn;
        if (addOnId != 0) {
            addOn = findProduct(working, addOnId);
            const auto found = std::lower_bound(breaks.begin(), breaks.end(), addOnId,
                                                [](const ProductPriceBreakPtr& b, int32_t id) { return b->productRemoteId < id; });
            if (found != breaks.end() && (*found)->productRemoteId == addOnId) {
                const double price = (*found)->price;
                // An add-on's price is kept as its retail price, not as a price break. If add-on
                // 40 has a break of 3.5, its retailPrice becomes 3.5 and the entry leaves the
                // list, so the last step does not store it as a break.
                breaks.erase(found);
                if (addOn && addOn->retailPrice != price) {
                    addOn->retailPrice = price;
                    updateIfStored(addOn);
                }
            }
        }
        const auto main = findProduct(working, link["product_id"].toInt());
        if (!main || main->getProdAddOn() == addOn) continue;
        main->setProdAddOn(addOn);
        // The pointer and the stored id can change separately. When an add-on is replaced by a new
        // object with the same id, the pointer is set above, but no database update is needed.
        if (main->prodIdAddOn != addOnId) {
            main->prodIdAddOn = addOnId;
            updateIfStored(main);
        }
    }
}

void ProductsAddOnCreateForSpecificProductCommand::execute() {
    const auto& response = eventAs<UpdateServiceResponseEvent>();
    const bool hasData = response.loadedData.isArray() && !response.loadedData.asArray().empty();
    added_ = hasData ? translator_->convertObjects(response.loadedData, "Product") : Records{};
    const auto addedProducts = recordsAs<Product>(added_);
    const auto working = addedProducts.empty() ? photoBooksOf(*stock_) : mergedPhotoBooks(addedProducts);
    // Filled only when products were added; left empty, it tells transactionComplete() that the
    // photo book list has not changed.
    if (!addedProducts.empty()) working_ = toRecords(working);
    // Links come before the insert, so that new add-ons are stored with their retail price and
    // add-on id already set; updateIfStored() writes nothing for a product without a row.
    applyAddOnLinks(working);
    callWrappedInTransaction([this] { persistence_->createRecords(added_); });
}

void ProductsAddOnCreateForSpecificProductCommand::transactionComplete(bool success) {
    if (!success) {
        Log::e("The local database could not store the new add-on products", "CartPriceRefresh");
        dispatch(storeFailure(UpdateServiceFailureEvent::GET_SPECIFIC_PRODUCTS_ADD_ON_FAILURE));
        return;
    }
    // The product list is announced first, because the links event below starts the price step,
    // which looks products up in the stock model.
    if (!working_.empty())
        dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PRODUCTS_UPDATED, working_,
                                        std::string(Maincat::CODE_PHOTOBOOK));
    // Dispatched even when added_ is empty, since the price step waits for this event and the
    // chain would otherwise stop here.
    dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PRODUCTS_ADD_ON_LKS_UPDATED, added_);
}

// --- step 4: merge and store the price breaks --------------------------------

ProductsPriceBreaksUpdateForSpecificProductsCommand::ProductsPriceBreaksUpdateForSpecificProductsCommand(
    platform::Injector& injector)
    : TransactionalCommand(injector),
      stock_(injector.get<model::Stock>()),
      holder_(injector.get<TransientProductPriceBreakUpdateData>()),
      persistence_(injector.get<service::local::LocalPersistence>()) {}

// Sorts the breaks into categories in a single pass, with ids and breaks both ascending. For ids 3
// and 7 and breaks of products 3, 3, 5, 7, it takes both breaks of 3, skips 5 and takes 7.
void ProductsPriceBreaksUpdateForSpecificProductsCommand::select() {
    static const std::vector<ProductPriceBreakPtr> none;
    const auto& breaks = holder_->priceBreaks ? *holder_->priceBreaks : none;
    std::map<std::string, Category> byCode;  // text order of the codes
    size_t next = 0;
    for (int32_t id : holder_->productIds.value_or(std::vector<int32_t>{})) {
        while (next < breaks.size() && breaks[next]->productRemoteId < id) ++next;
        const auto product = stock_->getProduct(id);
        if (!product || product->maincatCode == Maincat::CODE_EXTRA_PAGE) continue;
        auto& category = byCode[product->maincatCode];
        category.code = product->maincatCode;
        // The id is noted even if no break follows, so that a product which has lost all its price
        // breaks also loses the old ones in the model's list.
        category.refreshed.insert(id);
        for (; next < breaks.size() && breaks[next]->productRemoteId == id; ++next) {
            breaks[next]->maincatCode = product->maincatCode;
            category.selected.push_back(breaks[next]);
        }
    }
    for (auto& [code, category] : byCode) categories_.push_back(std::move(category));
}

void ProductsPriceBreaksUpdateForSpecificProductsCommand::execute() {
    select();
    std::vector<ProductPriceBreakPtr> selected;
    for (const auto& category : categories_) selected.insert(selected.end(), category.selected.begin(), category.selected.end());
    const auto ids = holder_->productIds.value_or(std::vector<int32_t>{});
    callWrappedInTransaction([this, ids, selected] {
        // Deleting has to come first, or it would remove the rows just inserted. It covers all ids
        // of the request, also those select() passed over, for which nothing is inserted.
        persistence_->destroyPricesByProductRemoteIds(widened(ids));
        persistence_->createRecords(toRecords(selected));
    });
}

void ProductsPriceBreaksUpdateForSpecificProductsCommand::transactionComplete(bool success) {
    if (!success) {
        Log::e("The local database could not store the cart's refreshed prices", "CartPriceRefresh");
        dispatch(storeFailure(UpdateServiceFailureEvent::GET_PRICES_FOR_SPECIFIC_PRODUCTS_FAILURE));
        return;
    }
    // All events are built before the first is dispatched, so what a listener does to the stock
    // model cannot affect a list still being merged.
    std::vector<std::shared_ptr<LocalPersistenceEvent>> updates;
    for (const auto& category : categories_) {
        const auto held = stock_->priceBreaksForMaincat(category.code);
        // Not loaded yet: the category's next load reads the stored rows.
        if (!held) continue;
        std::vector<ProductPriceBreakPtr> kept;
        for (const auto& b : *held) {
            if (category.refreshed.count(b->productRemoteId)) {
                b->invalidate();  // the persistence queue skips it if still pending
                continue;
            }
            kept.push_back(b);
        }
        std::vector<ProductPriceBreakPtr> merged;
        // Both inputs must be ascending by product id, which for kept rests on the order of the
        // model's list. Held breaks for 1, 3, 3, 8 with product 3 refreshed by one new break give
        // 1, new 3, 8.
        std::merge(kept.begin(), kept.end(), category.selected.begin(), category.selected.end(),
                   std::back_inserter(merged), byProduct);
        updates.push_back(std::make_shared<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PRODUCTS_PRICE_BREAKS_UPDATED,
                                                                  toRecords(merged), category.code));
    }
    if (updates.empty()) {
        // Nothing held changed, but the cart still waits for its answer.
        dispatch<model::events::StockEvent>(model::events::StockEvent::STOCK_PRODUCTS_PRICES_UPDATED);
        return;
    }
    for (const auto& update : updates) dispatch(update);
}

// The mappings are not in running order: the add-on create command, mapped last, runs before the
// price break command, which is started by the event it dispatches.
void mapCartPriceRefreshCommands(platform::CommandMap& commands) {
    using Q = UpdateServiceRequestEvent;
    using R = UpdateServiceResponseEvent;
    using L = LocalPersistenceEvent;
    commands.mapEvent<GetPricesForProductsInCartCommand, Q>(Q::GET_PRICES_FOR_PRODUCTS_IN_CART_REQUESTED);
    commands.mapEvent<GetPaperTypesForProductsInCartCommand, Q>(Q::GET_PAPER_TYPES_PRODUCTS_IN_CART_REQUESTED);
    commands.mapEvent<ProductsAddOnUpdateForSpecificProductsCommand, R>(R::GET_PRICES_FOR_SPECIFIC_PRODUCTS_RESPONSE);
    commands.mapEvent<ProductsPriceBreaksUpdateForSpecificProductsCommand, L>(L::LOCAL_PRODUCTS_ADD_ON_LKS_UPDATED);
    commands.mapEvent<ProductsAddOnCreateForSpecificProductCommand, R>(R::GET_SPECIFIC_PRODUCTS_ADD_ON_RESPONSE);
}

}  // namespace mobile::controller::stock
