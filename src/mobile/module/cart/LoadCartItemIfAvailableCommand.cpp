/*
 * Turns the customer's stored cart records back into live cart items, as a chain of steps that can
 * pause for the database, a catalogue or a product's details. begin() reads the stored items,
 * nextBatch() takes a group of them through option links and photos, and restoreBatch() rebuilds
 * them one by one until it has to wait. The members hold the place in that chain (index_ over all
 * items, batchPos_ within the batch, current_ and project_ for the item in hand), so only one item
 * is in progress at a time. finish() announces the result and starts over if another request came
 * in meanwhile.
 */
#include "mobile/module/cart/LoadCartItemIfAvailableCommand.h"

#include <algorithm>

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/dataSources/CatalogueSources.h"
#include "mobile/module/cart/StoredProject.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "platform/framework/Injector.h"

namespace mobile::module::cart {

using common::util::logging::Log;
using model::domain::AlbumImage;
using model::domain::Product;
using model::domain::SavedCartItem;
using model::domain::SavedCartOptionLkItem;
using model::transient::ProductPriceBreaksLks;
using service::local::LocalPersistence;
using service::local::Records;

namespace {

constexpr const char* kLoadCartItemIfAvailableCommandTag = "LoadCartItemIfAvailableCommand";
// The main category code that sends an item to restorePrint(), where one item may cover several
// products; other codes go to restoreOther().
constexpr const char* PRINTS = "D";

// A priced entry without price breaks and without paper types.
ValidateCartItemsCommand::Entry unpriced(std::shared_ptr<Product> product) {
    return std::make_shared<ProductPriceBreaksLks>(std::move(product), std::vector<model::domain::ProductPriceBreakPtr>{},
                                                   std::vector<model::transient::PaperTypePriceBreakLksPtr>{});
}

}  // namespace

// The callbacks passed in hold a bare `this`. The tracker expires together with lifetime_, so an
// answer that comes after the command is gone is dropped before `this` is touched.
service::local::RecordsHandler LoadCartItemIfAvailableCommand::whileRunning(std::function<void(Records)> next) {
    return [alive = lifetime_.tracker(), next = std::move(next)](Records records) {
        if (!alive.expired()) next(std::move(records));
    };
}

void LoadCartItemIfAvailableCommand::execute() {
    runs_ = injector().get<CartRestoreRuns>();
    // A request during a run only leaves a flag and ends without being detained. Three such
    // requests set the same flag, and the running command serves them with one further run.
    if (runs_->running) {
        runs_->waiting = true;
        return;
    }
    detain();
    begin();
}

void LoadCartItemIfAvailableCommand::begin() {
    // The same command object may come through here again from finish(), so the state of the
    // previous run is cleared first. Clearing photosRead_ and maincatsLoaded_ makes the new run
    // look at photos and catalogues afresh.
    runs_->running = true;
    stored_.clear();
    index_ = 0;
    batch_.clear();
    batchPos_ = 0;
    waiting_ = false;
    photosRead_.clear();
    maincatsLoaded_.clear();
    auto customer = injector().get<model::Account>()->customer();
    // Without a customer the run still ends through finish(), so listeners get their event and a
    // waiting request is not lost.
    if (!customer) return finish();
    injector().get<LocalPersistence>()->retrieveCartItems(
        *customer, whileRunning([this](Records records) { onStoredItems(std::move(records)); }));
}

void LoadCartItemIfAvailableCommand::onStoredItems(Records records) {
    auto shoppingCart = cart();
    for (const auto& record : records) {
        auto saved = std::dynamic_pointer_cast<SavedCartItem>(record);
        if (!saved) continue;
        if (shoppingCart->getCartItem(saved->projectId)) {
            Log::i("Skipping project already loaded: " + saved->projectId, kLoadCartItemIfAvailableCommandTag);
            continue;
        }
        stored_.push_back(saved);
    }
    nextBatch();
}

void LoadCartItemIfAvailableCommand::nextBatch() {
    batch_.clear();
    batchPos_ = 0;
    if (index_ >= stored_.size()) return finish();
    std::vector<std::string> projects;
    // index_ carries on from batch to batch. With 120 stored items the batches hold 50, 50 and 20;
    // the next call finds index_ at 120 and finishes.
    for (; index_ < stored_.size() && batch_.size() < BATCH; ++index_) {
        const auto& saved = stored_[index_];
        batch_.push_back({saved, std::make_shared<StoredProject>(saved->projectXml)});
        projects.push_back(saved->projectId);
    }
    injector().get<LocalPersistence>()->retrieveSavedCartOptionLks(
        projects, whileRunning([this](Records records) { onOptionLinks(std::move(records)); }));
}

void LoadCartItemIfAvailableCommand::onOptionLinks(Records records) {
    std::map<std::string, std::vector<std::shared_ptr<SavedCartOptionLkItem>>> byProject;
    for (const auto& record : records)
        if (auto link = std::dynamic_pointer_cast<SavedCartOptionLkItem>(record))
            byProject[link->cartUniqueId].push_back(link);
    std::vector<int64_t> asked;
    // An item without links is given an empty list. The photo ids are gathered without those read
    // by earlier batches and without repeats: if items use 4, 5 and 5, 6 and 4 was read before,
    // the query asks for 5 and 6.
    for (auto& entry : batch_) {
        auto found = byProject.find(entry.saved->projectId);
        entry.saved->setOptionList(found == byProject.end() ? std::vector<std::shared_ptr<SavedCartOptionLkItem>>{}
                                                            : std::move(found->second));
        for (auto id : entry.project->photoIds())
            if (!photosRead_.count(id) && std::find(asked.begin(), asked.end(), id) == asked.end()) asked.push_back(id);
    }
    if (asked.empty()) return restoreBatch();
    injector().get<LocalPersistence>()->retrieveImagesByIds(
        asked, whileRunning([this](Records read) { onPhotos(std::move(read)); }));
}

void LoadCartItemIfAvailableCommand::onPhotos(Records records) {
    // An id the database does not know simply stays out of the map; restoreCurrent() then finds it
    // lacking and leaves the item out.
    for (const auto& record : records)
        if (auto photo = std::dynamic_pointer_cast<AlbumImage>(record)) photosRead_[photo->id] = photo;
    restoreBatch();
}

// Walks the batch from batchPos_, so it can be entered again after a wait. The inner block ends
// the hold on the totals both before the next batch is read and when the loop leaves for a wait.
void LoadCartItemIfAvailableCommand::restoreBatch() {
    {
        // Nothing reads the totals until this stretch ends: one update for all of it.
        auto hold = cart()->holdTieredTotals();
        // Tells waitEnded() that this loop is on the call stack and will go on by itself.
        inBatch_ = true;
        while (batchPos_ < batch_.size()) {
            restoreCurrent();
            // Checked after the item's step has returned: a wait that ended within the call has
            // already cleared the flag, and the loop moves on.
            if (waiting_) {
                inBatch_ = false;
                return;
            }
        }
        inBatch_ = false;
    }
    nextBatch();
}

// Closes the current item, whether it was restored or left out. It frees the parsed project that
// project_ points into, so callers must not use their reference to it afterwards, and it has to
// run once per item or batchPos_ would skip one.
void LoadCartItemIfAvailableCommand::itemDone() {
    batch_[batchPos_].project.reset();
    project_ = nullptr;
    ++batchPos_;
}

void LoadCartItemIfAvailableCommand::waitEnded(const std::function<void()>& goOn) {
    // Cleared before the item goes on, because going on may begin a second wait: an item can wait
    // for its catalogue and then for its product's details. In that case waiting_ is set again and
    // the batch is not resumed here but at the end of the second wait.
    waiting_ = false;
    goOn();
    if (!inBatch_ && !waiting_) restoreBatch();
}

void LoadCartItemIfAvailableCommand::restoreCurrent() {
    const auto& entry = batch_[batchPos_];
    current_ = entry.saved;
    project_ = entry.project.get();
    currentPhotos_.clear();
    if (!project_->isParsed()) {
        // Said once per item, not at every restore: it stays stored as it is.
        if (runs_->unreadable.insert(current_->projectId).second)
            Log::e("The stored cart item " + current_->projectId +
                       " holds no readable project: left out of the cart, kept stored",
                   kLoadCartItemIfAvailableCommandTag);
        return itemDone();
    }
    // One absent photo leaves the whole item out, before anything has been added to the cart.
    for (auto id : project_->photoIds()) {
        auto it = photosRead_.find(id);
        if (it == photosRead_.end()) {
            Log::e("handleCartItemsImagesRetrieved() errorId=3", kLoadCartItemIfAvailableCommandTag);
            return itemDone();
        }
        // Compares pointers, which works because photosRead_ holds one object per id. Ids 7, 3, 7
        // give the photos 7 and 3, in order of first use.
        if (std::find(currentPhotos_.begin(), currentPhotos_.end(), it->second) == currentPhotos_.end())
            currentPhotos_.push_back(it->second);
    }
    const std::string code = current_->maincatCode;
    if (maincatsLoaded_.count(code)) return rebuild();
    // A catalogue the stock holds already needs no load.
    auto sources = injector().tryGet<model::dataSources::ProductPricesLksSources>();
    // Without a catalogue source there is nothing to load either. The code is marked as done, and
    // an item whose product is then not found comes back disabled.
    if (!sources || stock()->getProductsPriceBreaksLksForMaincat(code)) {
        maincatsLoaded_.insert(code);
        return rebuild();
    }
    auto source = sources->getSourceForMaincat(code);
    auto alive = lifetime_.tracker();
    // Set before load(), since the callback may run inside that call; set afterwards, it would
    // stay true with no wait left to clear it.
    waiting_ = true;
    // Neither the data nor the error is looked at: a failed load also marks the category as done,
    // so the run goes on and does not try it again for later items.
    onCatalogue_ = mobile::ui::makeLoadCallback([this, alive, code](const mobile::ui::DataList&, const mobile::ui::ErrorLocale&) {
        if (alive.expired()) return;
        waitEnded([this, code] {
            maincatsLoaded_.insert(code);
            rebuild();
        });
    });
    source->load(onCatalogue_);
}

void LoadCartItemIfAvailableCommand::rebuild() {
    if (current_->maincatCode == PRINTS)
        restorePrint();
    else
        restoreOther();
}

void LoadCartItemIfAvailableCommand::restorePrint() {
    const auto& project = *project_;
    const auto ids = project.printProductIds();
    // Yields an entry only if all the print products are found. Otherwise one placeholder stands
    // for them, with the first stored id, or 0 if there is none.
    auto first = allPrintProductsExist(ids, stock()->getProductsPriceBreaksLksForMaincat(PRINTS));
    bool disabled = false;
    ResolvedLinks links;
    if (!first) {
        disabled = true;
        Log::e("setDigitalPrintCartItem() errorId=1", kLoadCartItemIfAvailableCommandTag);
        auto placeholder = std::make_shared<Product>(ids.empty() ? 0 : ids.front());
        placeholder->maincatCode = current_->maincatCode;  // "D"
        first = unpriced(placeholder);
    } else {
        links = paperTypeLinks(*current_, PRINTS);
        if (!links.consistent) {
            disabled = true;
            Log::e("setDigitalPrintCartItem() errorId=2", kLoadCartItemIfAvailableCommandTag);
        }
    }
    auto item = cart()->restoreCartItem(current_, first);
    if (!item->getMaincat()) disabled = true;
    item->getProductsLks() = printProducts(first);
    // The item gets its own copy of the list, as currentPhotos_ is cleared for the next item; the
    // photo objects themselves are shared.
    item->projectImages.setSource(std::make_shared<Photos>(currentPhotos_));
    // The item is already in the cart at this point, so a design that fails to rebuild means
    // taking it out again.
    if (!rebuildDesign(*item, project, PRINTS)) {
        cart()->removeCartItem(item);
        return itemDone();
    }
    item->setPaperTypeLks(links.links);
    item->disabled = disabled;
    itemDone();
}

void LoadCartItemIfAvailableCommand::restoreOther() {
    const auto& project = *project_;
    const std::string code = current_->maincatCode;
    const int32_t productId = project.productId();
    auto entry = findEntry(stock()->getProductsPriceBreaksLksForMaincat(code), productId);
    bool disabled = false;
    bool placeholder = false;
    // Kept in a member because finishOther() may run only after a wait; emptied here so that the
    // previous item's links cannot carry over to an item without a priced entry.
    links_ = {};
    if (!entry) {
        disabled = true;
        Log::e("setNonDigitalPrintCartItem() errorId=1", kLoadCartItemIfAvailableCommandTag);
        // The product may still be in the stock without being in the priced catalogue. It is then
        // used under its real data, but the item stays disabled.
        auto products = stock()->productsForMaincat(code);
        std::shared_ptr<Product> product;
        if (products) {
            // The search needs the list sorted by remote id. It stops at the first id not below
            // the wanted one: among 3, 8 and 15, looking for 10 lands on 15, which the comparison
            // below rejects.
            auto it = std::lower_bound(products->begin(), products->end(), productId,
                                       [](const auto& p, int32_t id) { return p->getRemoteId() < id; });
            if (it != products->end() && (*it)->getRemoteId() == productId) product = *it;
        }
        if (!product) {
            placeholder = true;
            product = std::make_shared<Product>(productId);
            product->maincatCode = code;
            product->title = project.value("description_1");
            product->description = project.value("description_2");
            product->brisolaIdTitle = project.value("brisola_id_description_1");
            product->brisolaIdDescription = project.value("brisola_id_description_2");
        }
        entry = unpriced(product);
    } else {
        links_ = paperTypeLinks(*current_, code);
        if (!links_.consistent) {
            disabled = true;
            Log::e("setNonDigitalPrintCartItem() errorId=2", kLoadCartItemIfAvailableCommandTag);
        }
    }
    const int32_t optionId = project.optionId(code);
    auto item = cart()->restoreCartItem(current_, entry);
    if (!item->getMaincat()) disabled = true;
    item->projectImages.setSource(std::make_shared<Photos>(currentPhotos_));
    if (!rebuildDesign(*item, project, code)) {
        cart()->removeCartItem(item);
        return itemDone();
    }
    item->disabled = disabled;
    auto product = entry->getProduct();
    auto populator = injector().tryGet<controller::navDef::ProductPopulator>();
    // A placeholder is not sent to the populator, and a product that already has its details needs
    // no wait.
    if (placeholder || product->isPopulated() || !populator) return finishOther(item, optionId);
    // The awaited product and the connection are in place before populate() is called, so an
    // answer given inside that call is caught.
    awaited_ = product;
    waiting_ = true;
    populated_ = populator->productPopulated().connect([this, item, optionId](std::shared_ptr<Product> done) {
        // The signal can also report other products; only the one this item waits for may continue
        // it.
        if (done != awaited_) return;
        awaited_.reset();
        // Disconnected before going on, because the items that follow may store a new connection
        // in populated_, which a later disconnect would cut.
        populated_.disconnect();
        waitEnded([this, item, optionId] { finishOther(item, optionId); });
    });
    populator->populate(product);
}

// Last step for items other than prints, run once the product's details are there or no wait was
// needed. It can only add reasons to disable the item; a flag set by restoreOther() is not
// cleared.
void LoadCartItemIfAvailableCommand::finishOther(const model::transient::CartItemPtr& item, int32_t optionId) {
    const std::string code = current_->maincatCode;
    auto product = item->getFirstProduct() ? item->getFirstProduct()->getProduct() : nullptr;
    // These two codes need the chosen option among the product's additional objects. If the stored
    // option id matches none of them, the item stays in the cart but disabled.
    if (code == "F" || code == "L") {
        model::domain::IAdditionalObjPtr found;
        if (product && product->getAdditionalObjs())
            for (const auto& option : *product->getAdditionalObjs())
                if (option && option->getAdditionalObjRemoteId() == optionId) found = option;
        if (found)
            item->additionalObj = found;
        else
            item->disabled = true;
    } else if (isViewBased(code) && (!product || !product->isViewsValid())) {
        item->disabled = true;
    }
    item->setPaperTypeLks(links_.links);
    itemDone();
}

void LoadCartItemIfAvailableCommand::finish() {
    runs_->running = false;
    Log::i("localCartItemsRetrieved: " + std::to_string(cart()->loadedCartItems().size()) + " items in the cart", kLoadCartItemIfAvailableCommandTag);
    dispatch<service::local::LocalPersistenceEvent>(service::local::LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED);
    if (runs_->waiting) {
        // Cleared before the new run begins, so a request arriving during that run can set it
        // again. The command remains detained across the runs and is released only when no request
        // is waiting.
        runs_->waiting = false;
        return begin();
    }
    release();
}

}  // namespace mobile::module::cart
