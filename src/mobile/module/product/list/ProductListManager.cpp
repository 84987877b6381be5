/*
 * Feeds a product list into an adapter, filtered by keywords and with personalised products split
 * into one row per style. updateRows and filterByKeywords both lead to runFilter, which walks
 * products_ with iteration, at once or as a task, until completePass hands over the result. Rows
 * bound on screen trigger promotions and the loading of product details, and onPopulated may then
 * rewrite products_ and start a new pass. init has to come first, and a pass must be stopped
 * before the list under it is replaced, because index_ and hits_ hold places in it.
 */
#include "mobile/module/product/list/ProductListManager.h"

#include <algorithm>
#include <stdexcept>

#include "common/util/text/TextSearchUtil.h"
#include "mobile/model/dataSources/LoadingMessageSource.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/module/product/populator/ProductPopulator.h"
#include "mobile/module/product/view/ProductView.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Injector.h"
#include "ui/view/AdapterView.h"
#include "ui/view/TextView.h"
#include "util/concurrency/AsyncTask.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace mobile::module::product {

using model::transient::ProductAdditionalObjLks;
using model::transient::ProductPriceBreaksLks;
using ::ui::view::AdapterItem;

namespace {

constexpr const char* PERSONALISED = "L";

// The row's object without taking a share of it (the filter's inner loop).
template <class T>
T* peek(const AdapterItem& row) {
    // The pointer is borrowed and valid only as long as something else keeps the row's object
    // alive.
    return row.is<T>() ? static_cast<T*>(row.object().get()) : nullptr;
}

size_t styleCount(const model::domain::Product& product) {
    return product.getAdditionalObjs() ? product.getAdditionalObjs()->size() : 0;
}

// Needs a product with a list of styles, at least one for callers that use the first row. Both
// callers make sure of it by testing styleCount for more than 1.
std::vector<AdapterItem> styleRows(const std::shared_ptr<ProductPriceBreaksLks>& lks) {
    std::vector<AdapterItem> rows;
    for (const auto& style : *lks->getProduct()->getAdditionalObjs())
        rows.emplace_back(std::make_shared<ProductAdditionalObjLks>(lks, style));
    return rows;
}

}  // namespace

ProductListManager::ProductListManager(platform::Injector& injector)
    : adapter_(injector.get<mobile::ui::view::ListAdapter>()),
      populator_(injector.tryGet<ProductPopulator>()),
      bus_(injector.tryGet<platform::EventDispatcher>()) {}

ProductListManager::~ProductListManager() { stopPass(); }

void ProductListManager::requireInit() const {
    if (!inited_) throw std::logic_error("ProductListManager not initialised");
}

void ProductListManager::init(Products products, const mobile::ui::view::ViewClass& productViewClass) {
    // A second call would connect the click handler and configure the adapter again.
    if (inited_) throw std::logic_error("ProductListManager already initialised");
    inited_ = true;
    adapter_->setConfig(mobile::ui::view::ListConfig(productViewClass, [this](mobile::ui::view::ItemView& row) {
        if (auto* view = dynamic_cast<ProductView*>(&row))
            rowConnections_.emplace_back(view->productChanged().connect([this](ProductView& v) { rowBound(v); }));
    }));
    clicks_ = adapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) {
        if (row) onClick(row->data);
    });
    if (products) updateProducts(std::move(products));
}

void ProductListManager::initWithProductRows(Products products) {
    init(std::move(products), mobile::ui::view::ClassRegistry::shared().of<ProductView>());
}

void ProductListManager::updateProducts(Products products) {
    requireInit();
    if (!products) throw std::invalid_argument("Products array cannot be null");
    // The manager adds style rows to its source list: it keeps its own copy.
    auto rows = std::make_shared<std::vector<AdapterItem>>();
    rows->reserve(products->size());
    for (const auto& product : *products) rows->emplace_back(product);
    updateRows(std::move(rows));
}

// Takes over the given vector itself, without a copy. splitStyles inserts into it, so the caller
// must not count on it staying unchanged.
void ProductListManager::updateRows(Rows rows) {
    requireInit();
    if (!rows) throw std::invalid_argument("Products array cannot be null");
    products_ = std::move(rows);
    // A new list asks for its promotions afresh, even for objects seen before.
    promoted_.clear();
    // An empty list has no styles to split and counts as walked from the start.
    walked_ = products_->empty();
    // Nothing is shown until filterByKeywords has been called once, be it with no keywords.
    if (hasFilter_) runFilter();
}

void ProductListManager::filterByKeywords(std::vector<std::string> keywords, int scrollPosition) {
    requireInit();
    keywords_ = std::move(keywords);
    hasFilter_ = true;
    scrollPosition_ = scrollPosition;
    if (products_) runFilter();
}

// Cancels the task and empties the pass's state. With result_ gone, a completion that still
// arrives returns at its first line.
void ProductListManager::stopPass() {
    if (task_) task_->cancel();
    task_.reset();
    result_.reset();
    hits_.clear();
}

void ProductListManager::runFilter() {
    stopPass();
    if (keywords_.empty() || products_->empty()) {
        // Without keywords an already split list can be shown as it is; an unwalked one still
        // needs a pass to split its styles.
        if (walked_) {
            adapter_->setItems(products_);
            return;
        }
        // The result is the source list itself, so rows that splitStyles inserts during the pass
        // appear in it without copying.
        result_ = products_;
    } else {
        result_ = std::make_shared<std::vector<AdapterItem>>();
    }
    index_ = 0;
    // Short lists are finished within this call; longer ones run as a task while the adapter shows
    // a loading message.
    if (products_->size() < SLICED_FROM) {
        while (iteration()) {
        }
        completePass();
        return;
    }
    if (!loadingSource_) loadingSource_ = std::make_shared<model::dataSources::LoadingMessageSource>("loading");
    adapter_->setSource(loadingSource_);
    // lifetime: the manager owns the pass and cancels it in stopPass(), called when it goes
    task_ = std::make_shared<::util::concurrency::AsyncTask>([this] { return iteration(); }, [this] { completePass(); });
    ::util::concurrency::AsyncTaskExecutor::schedule(task_);
}

// Handles one row and tells whether more remain. The size is read again each time because
// splitting makes the list longer, and the added style rows are walked like the others.
bool ProductListManager::iteration() {
    if (index_ >= products_->size()) return false;
    // Must come before the reference below is taken: the insertion can reallocate the vector and
    // leave a reference dangling.
    if (!walked_) splitStyles(index_);
    const AdapterItem& row = (*products_)[index_++];
    if (!keywords_.empty()) {
        // A style row scores with its product's texts and keeps its own score.
        int32_t* kept = nullptr;
        int32_t score = 0;
        if (auto* lks = peek<ProductPriceBreaksLks>(row)) {
            score = scoreOf(*lks);
            kept = &lks->searchScore;
        } else if (auto* style = peek<ProductAdditionalObjLks>(row)) {
            auto priced = std::dynamic_pointer_cast<ProductPriceBreaksLks>(style->productPriceBreaksLks);
            score = priced ? scoreOf(*priced) : 0;
            kept = &style->searchScore;
        }
        // A positive score implies that kept is set, since score leaves 0 only in the branches
        // that set it. Rows of other types therefore drop out of a keyword search.
        if (score > 0) {
            *kept = score;
            // Rows split later come after this one, so its place holds.
            hits_.emplace_back(score, index_ - 1);
        }
    }
    return index_ < products_->size();
}

void ProductListManager::splitStyles(size_t index) {
    auto lks = (*products_)[index].as<ProductPriceBreaksLks>();
    if (!lks || !lks->getProduct()) return;
    const auto& product = *lks->getProduct();
    // A product that is not populated yet stays one row here; onPopulated splits it once its
    // details have arrived.
    if (product.maincatCode != PERSONALISED || !product.isPopulated() || styleCount(product) <= 1) return;
    auto rows = styleRows(lks);
    (*products_)[index] = rows.front();
    // With three styles at index 4, the first replaces row 4, the others go to 5 and 6, and the
    // former row 5 moves to 7.
    products_->insert(products_->begin() + static_cast<std::ptrdiff_t>(index) + 1, rows.begin() + 1, rows.end());
}

// Builds the text in searchText_, a buffer reused from row to row to spare allocations, so just
// one score can be computed at a time.
int32_t ProductListManager::scoreOf(const ProductPriceBreaksLks& lks) const {
    // The title, a space and the description, localised when texts are.
    searchText_.clear();
    if (const auto& texts = ::ui::view::TextView::localeResolver()) {
        const std::string title = texts->getLocalizedText(lks.getBrisolaIdTitle(), {}, lks.getTitle()).value_or("");
        const std::string description =
            texts->getLocalizedText(lks.getBrisolaIdDescription(), {}, lks.getDescription()).value_or("");
        searchText_.append(title).append(1, ' ').append(description);
    } else if (const auto& product = lks.getProduct()) {
        // What getTitle and getDescription give, read without copies.
        searchText_.append(product->title).append(1, ' ').append(product->description);
    } else {
        searchText_.push_back(' ');
    }
    return common::util::text::TextSearchUtil::calculateSearchScore(keywords_, searchText_);
}

void ProductListManager::completePass() {
    if (!result_) return;
    if (!keywords_.empty()) {
        // The hits in ascending score, rows of one score in list order; each
        // row is copied once, into its place.
        std::stable_sort(hits_.begin(), hits_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        result_->reserve(hits_.size());
        // Scores 5, 2 and 5 at places 0, 1 and 2 give the order 1, 0, 2.
        for (const auto& hit : hits_) result_->push_back((*products_)[hit.second]);
        hits_.clear();
    }
    // Set only by a completed pass. After a cancelled one the next pass starts from the top, and
    // rows already split are left alone because they are no longer price-break rows.
    walked_ = true;
    task_.reset();
    // Moved out and cleared before setItems, so a call back into the manager from there finds no
    // pass pending.
    auto shown = std::move(result_);
    result_.reset();
    adapter_->setItems(shown);
    // -1 means no position to restore. The position is used once, so later passes leave the
    // scrolling to the user.
    if (scrollPosition_ != -1) {
        if (auto* list = adapter_->view()) list->scrollTo(scrollPosition_);
        scrollPosition_ = -1;
    }
}

void ProductListManager::rowBound(ProductView& view) {
    const auto& lks = view.productPriceBreaksLks;
    if (!lks) return;
    // insert reports true just the first time, so scrolling a row back into view does not ask for
    // its promotion again.
    if (bus_ && promoted_.insert(lks.get()).second) {
        service::events::PromotionEvent::Products list{lks};
        bus_->dispatchEvent(std::make_shared<service::events::PromotionEvent>(service::events::PromotionEvent::APPLY_PROMOTION, list));
    }
    const auto& product = lks->getProduct();
    if (!product || product->maincatCode != PERSONALISED || product->isPopulated() || !populator_) return;
    // Connected on first need, and again after disable() has disconnected it.
    if (!populated_.connected())
        populated_ = populator_->productPopulated().connect([this](model::domain::ProductPtr p) { onPopulated(p); });
    // Recorded before populate is called, so an answer during the call finds its row. The view is
    // held weakly and may be gone by then; a later row for the same product replaces it.
    pending_[product] = view.weak_from_this();
    populator_->populate(product);
}

void ProductListManager::onPopulated(const model::domain::ProductPtr& product) {
    std::shared_ptr<ProductView> waiting;
    if (auto it = pending_.find(product); it != pending_.end()) {
        waiting = std::static_pointer_cast<ProductView>(it->second.lock());
        pending_.erase(it);
    }
    if (styleCount(*product) > 1) {
        // The running pass holds places in the list that is about to be replaced.
        stopPass();
        // A new vector, because the adapter may have been given products_ itself and should not
        // see it change underneath.
        auto rows = std::make_shared<std::vector<AdapterItem>>();
        for (const auto& row : *products_) {
            auto lks = row.as<ProductPriceBreaksLks>();
            if (lks && lks->getProduct() == product) {
                auto styles = styleRows(lks);
                rows->insert(rows->end(), styles.begin(), styles.end());
            } else {
                rows->push_back(row);
            }
        }
        products_ = std::move(rows);
        runFilter();
        return;
    }
    // The view may have been bound to another product in the meantime, so it is refreshed only if
    // it still shows this one.
    if (waiting && waiting->productPriceBreaksLks && waiting->productPriceBreaksLks->getProduct() == product)
        waiting->updateAfterProductPopulated(nullptr);
}

void ProductListManager::onClick(const AdapterItem& item) {
    if (item.is<ProductAdditionalObjLks>()) return productSelected_.emit(item);
    auto lks = item.as<ProductPriceBreaksLks>();
    if (!lks) return;
    const auto& product = lks->getProduct();
    // The details are still on their way, and a click now would select a product whose styles are
    // unknown.
    if (product && product->maincatCode == PERSONALISED && !product->isPopulated()) return;
    productSelected_.emit(item);
}

// Also drops the listeners of productSelected_, so they have to connect again if the manager is
// used further.
void ProductListManager::disable() {
    stopPass();
    productSelected_.disconnectAll();
    populated_.disconnect();
    if (populator_)
        for (const auto& [product, view] : pending_) populator_->cancel(product);
    pending_.clear();
}

void ProductListManager::dispose() {
    disable();
    // The row and click handlers refer to this manager, so they go before the adapter is disposed.
    rowConnections_.clear();
    clicks_.disconnect();
    adapter_->dispose();
}

}  // namespace mobile::module::product
