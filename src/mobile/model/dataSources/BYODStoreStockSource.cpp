/*
 * Loads a store's catalogue as a small state machine driven by step(). Each call finds the first
 * missing piece, in the order paper types, then products, price breaks and their join for one
 * category after another, starts that one piece and returns. The answer, the failure or the
 * finished join leads back to step() or ends the load. awaiting_ is the request the machine stands
 * still for, while outstanding_ lists what the service still owes, which can include requests of
 * an earlier assignment. What arrives is checked against the present assignment before it is kept.
 */
#include "mobile/model/dataSources/BYODStoreStockSource.h"

#include <algorithm>

#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/remote/UpdateService.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace mobile::model::dataSources {

using service::events::UpdateServiceFailureEvent;
using service::events::UpdateServiceResponseEvent;
using service::stock::translator::Records;

namespace {

// Narrows translated records to one type in their given order; a record that is not a T fails the
// cast and is left out. The result is never null, so an empty answer still counts as loaded.
template <class T>
std::shared_ptr<std::vector<std::shared_ptr<T>>> typed(const Records& records) {
    auto out = std::make_shared<std::vector<std::shared_ptr<T>>>();
    for (const auto& record : records)
        if (auto t = std::dynamic_pointer_cast<T>(record)) out->push_back(std::move(t));
    return out;
}

}  // namespace

BYODStoreStockSource::BYODStoreStockSource(platform::Injector& injector)
    : RemoteDataSource(injector),
      service_(injector.get<service::remote::UpdateService>()),
      translator_(injector.get<service::stock::translator::ObjectTranslator>()) {}

void BYODStoreStockSource::init() {
    auto& bus = eventDispatcher();
    const std::pair<Kind, std::pair<const char*, const char*>> types[] = {
        {Kind::PaperTypes,
         {UpdateServiceResponseEvent::GET_BYOD_PAPER_TYPES_RESPONSE, UpdateServiceFailureEvent::GET_BYOD_PAPER_TYPES_FAILURE}},
        {Kind::Products,
         {UpdateServiceResponseEvent::GET_BYOD_PRODUCTS_RESPONSE, UpdateServiceFailureEvent::GET_BYOD_PRODUCTS_FAILURE}},
        {Kind::Prices,
         {UpdateServiceResponseEvent::GET_BYOD_PRODUCTS_PRICES_RESPONSE,
          UpdateServiceFailureEvent::GET_BYOD_PRODUCTS_PRICES_FAILURE}},
    };
    for (const auto& [kind, names] : types) {
        // kind is captured by value because the handlers outlive this loop.
        listen(bus.subscribe(names.first, [this, kind = kind](platform::Event& e) { onAnswer(kind, e); }));
        listen(bus.subscribe(names.second, [this, kind = kind](platform::Event& e) { onFailure(kind, e); }));
    }
}

void BYODStoreStockSource::assignStore(std::shared_ptr<domain::Store> store, std::vector<std::string> maincatCodes) {
    // With the same user group, held categories stay valid and only those no longer asked for go.
    // Holding D and F and assigned F and G, D is erased, F is kept with its lists, and G is
    // fetched by the next load. The paper types stay too.
    const bool sameGroup = store_ && store && categories_ && store_->userGroupRemoteId == store->userGroupRemoteId;
    if (sameGroup) {
        for (auto it = categories_->begin(); it != categories_->end();)
            it = std::find(maincatCodes.begin(), maincatCodes.end(), it->first) == maincatCodes.end()
                     ? categories_->erase(it)
                     : std::next(it);
    } else {
        // An empty map rather than none: step() dereferences categories_ once a store and codes
        // are set.
        categories_.emplace();
        paperTypes_.reset();
        paperTypesVersion_ = 0;
    }
    // Replaced last, since the comparison above needs the previous store.
    store_ = std::move(store);
    codes_ = std::move(maincatCodes);
}

void BYODStoreStockSource::clear() {
    store_.reset();
    codes_.reset();
    paperTypes_.reset();
    paperTypesVersion_ = 0;
    categories_.reset();
}

RecordList<domain::Product> BYODStoreStockSource::productsForMaincat(const std::string& code) {
    if (!categories_) return nullptr;
    // find() instead of the index operator, so that asking for an unknown code does not create a
    // category.
    const auto it = categories_->find(code);
    return it == categories_->end() ? nullptr : it->second.products;
}

RecordList<domain::ProductPriceBreak> BYODStoreStockSource::priceBreaksForMaincat(const std::string& code) {
    if (!categories_) return nullptr;
    const auto it = categories_->find(code);
    return it == categories_->end() ? nullptr : it->second.priceBreaks;
}

transient::ProductPriceBreaksLksPtr BYODStoreStockSource::getProductsPriceBreaksLksById(int32_t remoteId,
                                                                                      const std::string& code) const {
    if (!categories_) return nullptr;
    const auto it = categories_->find(code);
    // byId is filled together with entries, so without entries there is nothing to look up.
    if (it == categories_->end() || !it->second.entries) return nullptr;
    const auto found = it->second.byId.find(remoteId);
    return found == it->second.byId.end() ? nullptr : found->second;
}

int BYODStoreStockSource::getProductsVersion(const std::string& code) const {
    if (!categories_) return NO_VERSION;
    const auto it = categories_->find(code);
    return it == categories_->end() ? 0 : it->second.productsVersion;
}

int BYODStoreStockSource::getPriceBreaksVersion(const std::string& code) const {
    if (!categories_) return NO_VERSION;
    const auto it = categories_->find(code);
    return it == categories_->end() ? 0 : it->second.priceBreaksVersion;
}

void BYODStoreStockSource::onLoadRequested(bool) { step(); }

void BYODStoreStockSource::step() {
    // Keeps to one piece of work at a time: while a request is awaited or a join runs, its end
    // calls step() again. Without a running load nothing is fetched ahead.
    if (!isLoading() || awaiting_ || task_) return;
    // Nothing assigned ends the load with neither data nor an error.
    if (!store_ || !codes_) {
        setDataLoaded({}, std::nullopt);
        return;
    }
    if (!paperTypes_) return ask({Kind::PaperTypes, userGroup(), ""});
    for (const auto& code : *codes_) {
        // Creates the category on its first visit; its null lists then mark what is missing.
        auto& category = (*categories_)[code];
        if (category.entries) continue;
        if (!category.products) return ask({Kind::Products, userGroup(), code});
        if (!category.priceBreaks) return ask({Kind::Prices, userGroup(), code});
        // One category per join: the completion calls step(), which skips this code because
        // entries is set and goes on to the next.
        return link(code);
    }
    setDataLoaded(ui::DataList::of<std::string>(*codes_), std::nullopt);
}

void BYODStoreStockSource::ask(Request request) {
    awaiting_ = request;
    // An equal request still outstanding brings the answer for both.
    if (std::find(outstanding_.begin(), outstanding_.end(), request) != outstanding_.end()) return;
    // Recorded before the service is called, so that an answer arriving within the call is already
    // matched.
    outstanding_.push_back(request);
    switch (request.kind) {
        case Kind::PaperTypes: service_->loadBYODStorePaperTypes(request.userGroup); break;
        case Kind::Products: service_->loadBYODStoreProducts(request.userGroup, request.code); break;
        case Kind::Prices: service_->loadBYODStorePrices(request.userGroup, request.code); break;
    }
}

// Takes the oldest outstanding request of the kind, as the handlers know an answer by its kind
// only. With products of D and then of F outstanding, the first products answer is taken for D and
// the second for F, so answers of one kind must arrive in the order they were asked for.
std::optional<BYODStoreStockSource::Request> BYODStoreStockSource::answered(Kind kind) {
    const auto it = std::find_if(outstanding_.begin(), outstanding_.end(),
                                 [kind](const Request& r) { return r.kind == kind; });
    if (it == outstanding_.end()) return std::nullopt;  // nobody here asked
    const Request request = *it;
    outstanding_.erase(it);
    return request;
}

// Tells whether the result of a request still belongs to the present assignment. Paper types
// depend on the user group alone; the other kinds also need their code among those assigned.
bool BYODStoreStockSource::isCurrent(const Request& request) const {
    if (!store_ || request.userGroup != userGroup() || !categories_) return false;
    return request.kind == Kind::PaperTypes ||
           (codes_ && std::find(codes_->begin(), codes_->end(), request.code) != codes_->end());
}

void BYODStoreStockSource::onAnswer(Kind kind, platform::Event& event) {
    const auto request = answered(kind);
    if (!request) return;
    const auto& answer = static_cast<UpdateServiceResponseEvent&>(event);
    // The data is dropped, but the machine must still move: assignStore() leaves awaiting_ as it
    // is, so a load for the new assignment waits until this older answer releases it.
    if (!isCurrent(*request)) return continueAfter(*request);
    store(*request, answer.loadedData, answer.versionNumber);
}

void BYODStoreStockSource::store(const Request& request, const platform::Value& data, int version) {
    // The translator's callbacks may run after this object is gone; they test this weak pointer
    // before they touch a member.
    std::weak_ptr<void> alive = tracker();
    switch (request.kind) {
        case Kind::PaperTypes:
            paperTypes_ = typed<domain::PaperType>(translator_->convertPaperTypeVOsToDomainObjects(data));
            paperTypesVersion_ = version;
            return continueAfter(request);
        case Kind::Products:
            (*categories_)[request.code].productsVersion = version;
            // The answer holds one ProductAndObjects: the products with the
            // objects, covers, styles and add-ons they are joined with.
            translator_->convertProductAndObjectsToDomainObjects(
                service::stock::translator::ProductAndObjects::fromReceived(data[0]),
                [this, alive, request](service::stock::translator::ProductList list) {
                    if (alive.expired()) return;
                    auto products = std::make_shared<std::vector<domain::ProductPtr>>(list.begin(), list.end());
                    // Held in ascending remote id; products with equal ids keep the order of the
                    // answer.
                    std::stable_sort(products->begin(), products->end(), [](const auto& a, const auto& b) {
                        return a->getRemoteId() < b->getRemoteId();
                    });
                    // Checked again, because the assignment may have changed while the translation
                    // ran.
                    if (isCurrent(request)) (*categories_)[request.code].products = products;
                    continueAfter(request);
                });
            return;
        case Kind::Prices:
            (*categories_)[request.code].priceBreaksVersion = version;
            translator_->convertToPriceBreaksOfMaincat(data, request.code, [this, alive, request](Records records) {
                if (alive.expired()) return;
                auto breaks = typed<domain::ProductPriceBreak>(records);
                // Brings the breaks of one product together, still in the order they had among
                // themselves.
                std::stable_sort(breaks->begin(), breaks->end(), [](const auto& a, const auto& b) {
                    return a->productRemoteId < b->productRemoteId;
                });
                if (isCurrent(request)) (*categories_)[request.code].priceBreaks = breaks;
                continueAfter(request);
            });
            return;
    }
}

void BYODStoreStockSource::link(const std::string& code) {
    // Never sent: it only records the user group and code the join was started for, so isCurrent()
    // can judge the result.
    const Request request{Kind::Products, userGroup(), code};
    task_ = std::make_shared<ProductsPriceBreaksLksGenerationTask>(code, *this);
    std::weak_ptr<void> alive = tracker();
    task_->addCompletionCallback(std::make_shared<const std::function<void(const ProductsPriceBreaksLksGenerationTask::Catalogue&)>>(
        [this, alive, request](const ProductsPriceBreaksLksGenerationTask::Catalogue& entries) {
            if (alive.expired()) return;
            // Must come before step(), which returns at once while a task is held.
            task_.reset();
            if (isCurrent(request)) {
                // A join without a result is stored as an empty list. Left null, the category
                // would look unjoined and step() would start the same join again and again.
                auto& category = (*categories_)[request.code];
                category.entries = entries ? entries : std::make_shared<const Entries>();
                // The store change checks every product of the cart against it: one lookup each.
                category.byId.clear();
                category.byId.reserve(category.entries->size());
                // emplace keeps the first entry if an id occurs twice.
                for (const auto& entry : *category.entries) category.byId.emplace(entry->getRemoteId(), entry);
            }
            step();
        }));
    ::util::concurrency::AsyncTaskExecutor::schedule(task_);
}

// Moves on only for the awaited request. The answer to an older request may have been stored, but
// must not release the wait for another one.
void BYODStoreStockSource::continueAfter(const Request& request) {
    if (!awaiting_ || !(*awaiting_ == request)) return;
    awaiting_.reset();
    step();
}

// A failure of a request that is no longer awaited only leaves the outstanding list. For the
// awaited one the wait is lifted even when no load is running, so the next load can ask again.
void BYODStoreStockSource::onFailure(Kind kind, platform::Event& event) {
    const auto request = answered(kind);
    if (!request || !awaiting_ || !(*awaiting_ == *request)) return;
    awaiting_.reset();
    if (!isLoading()) return;
    const auto& failure = static_cast<UpdateServiceFailureEvent&>(event);
    // A failure without a fault ends the load without an error locale.
    setDataLoaded({}, failure.fault ? std::optional<std::string>(failure.error()->locale()) : std::nullopt);
}

}  // namespace mobile::model::dataSources
