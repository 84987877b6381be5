/*
 * Produces the tree of design templates for the first product of the current cart item. A load
 * goes through ownTurn(), which fetches the category list if the stock's copy is missing or stale,
 * then requestTemplates(), which uses the cache or asks the service, and ends in finish(), which
 * tidies, caches and delivers. Service answers arrive as events, so the handlers compare them with
 * the cart, which may have moved on meanwhile, and go back to ownTurn() if it has.
 * isRequestingData_ keeps a second call from starting while one is under way.
 */
#include "mobile/model/dataSources/DesignTemplatesSource.h"

#include <algorithm>
#include <cmath>

#include "common/util/logging/Log.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/util/MaincatUtil.h"
#include "platform/core/Clock.h"

namespace mobile::model::dataSources {

using service::events::UpdateServiceFailureEvent;
using service::events::UpdateServiceResponseEvent;
using transient::DesignTemplate;
using transient::DesignTemplateCategory;
using transient::DesignTemplateCategoryPtr;
using transient::DesignTemplatePtr;
using Child = DesignTemplateCategory::Child;

namespace {

std::string text(const platform::Value& v) { return v.isNullish() ? "" : v.toString(); }

DesignTemplateCategoryPtr categoryOf(const platform::Value& entry) {
    auto category = std::make_shared<DesignTemplateCategory>();
    category->categoryId = entry["designTemplateCategoryId"].toInt();
    category->name = text(entry["name"]);
    category->thumbnailUrl = text(entry["imageUrl"]);
    category->parentId = entry["parentDesignTemplateCategoryId"].toInt();
    return category;
}

DesignTemplatePtr templateOf(const platform::Value& entry, const std::string& url) {
    auto made = std::make_shared<DesignTemplate>();
    made->name = text(entry["name"]);
    made->templateId = text(entry["designTemplateId"]);
    made->supplierId = text(entry["designTemplateSupplierId"]);
    made->width = entry["width"].toInt();
    made->height = entry["height"].toInt();
    made->offsetX = entry["offsetX"].toInt();
    made->offsetY = entry["offsetY"].toInt();
    made->extendedWidth = entry["extendedWidth"].toInt();
    made->extendedHeight = entry["extendedHeight"].toInt();
    made->setTemplateUrl(url);
    return made;
}

// Null for a child that is a template, so callers use it both as type test and as access.
DesignTemplateCategoryPtr asCategory(const Child& child) {
    const auto* category = std::get_if<DesignTemplateCategoryPtr>(&child);
    return category ? *category : nullptr;
}

// Drops empty categories and collapses chains of only children, from the
// last element to the first; a cached list at every level.
void clean(std::vector<Child>& list, bool cached) {
    // Going backwards keeps the indexes still to be visited valid when an element is erased.
    for (auto i = list.size(); i-- > 0;) {
        const auto category = asCategory(list[i]);
        if (!category) continue;
        auto children = category->getChildren();
        // Children are cleaned before the emptiness test, so a category whose subcategories all
        // turn out empty is dropped too. Without cached only the given level is treated.
        if (cached) {
            clean(children, true);
            category->setChildren(children);
        }
        if (children.empty()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        bool collapsed = false;
        // A category whose only child is a category takes over that child's children, repeatedly:
        // A > B > C > {t1, t2} becomes A > {t1, t2}. A single template ends the loop and stays.
        while (children.size() == 1 && asCategory(children.front())) {
            children = asCategory(children.front())->getChildren();
            collapsed = true;
        }
        if (collapsed) category->setChildren(children);
    }
}

}  // namespace

// The categories made while one template answer is turned into a tree.
struct DesignTemplatesSource::Tree {
    // Only a reference, so the vector must outlive the tree; onTemplates() keeps it in categories_
    // until finish().
    const std::vector<DesignTemplateCategoryPtr>& list;
    std::map<int32_t, DesignTemplateCategoryPtr> byId;
    std::set<int32_t> unavailable;
    // Links from child to parent, filled by place() and used only to detect cycles.
    std::map<const DesignTemplateCategory*, const DesignTemplateCategory*> parentOf;
    std::vector<Child> top;

    // Makes a fresh copy because the list belongs to the stock and its entries must not gain
    // children from one product's answer. The position in the list becomes the sequence, and the
    // first entry wins if an id occurs twice.
    DesignTemplateCategoryPtr make(int32_t id) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->categoryId != id) continue;
            auto category = std::make_shared<DesignTemplateCategory>();
            category->categoryId = id;
            category->name = list[i]->name;
            category->thumbnailUrl = list[i]->thumbnailUrl;
            category->parentId = list[i]->parentId;
            category->sequence = static_cast<int32_t>(i);
            return category;
        }
        return nullptr;
    }
    // Remembers misses as well as hits, so an unknown id is searched for once.
    DesignTemplateCategoryPtr find(int32_t id) {
        if (auto it = byId.find(id); it != byId.end()) return it->second;
        if (unavailable.count(id)) return nullptr;
        auto made = make(id);
        if (made) byId[id] = made;
        else unavailable.insert(id);
        return made;
    }
    // Starts with the category itself, so one that names itself as parent is caught as well.
    bool isAncestor(const DesignTemplateCategory* candidate, const DesignTemplateCategory* of) const {
        for (const auto* at = of; at; at = parentOf.count(at) ? parentOf.at(at) : nullptr)
            if (at == candidate) return true;
        return false;
    }
    // Hangs a category under its parent, creating missing parents up to the top. A cycle ends
    // because find() registers a parent before the recursion: if 5 names 2 and 2 names 5, place(5)
    // makes 2, place(2) puts 2 under 5, and back in place(5) the ancestor test finds 5 above 2, so
    // 5 goes to the top.
    void place(const DesignTemplateCategoryPtr& category) {
        const int32_t parentId = category->parentId;
        if (parentId > 0 && !unavailable.count(parentId)) {
            const bool known = byId.count(parentId) > 0;
            auto parent = find(parentId);
            // Only a parent made just now is placed here. One already known has been placed or is
            // waiting in the caller's list, and placing it again would add it twice.
            if (parent && !known) place(parent);
            if (parent && !isAncestor(category.get(), parent.get())) {
                parent->addChildCategory(category);
                parentOf[category.get()] = parent.get();
                return;
            }
            if (parent)
                common::util::logging::Log::w("Design category " + std::to_string(category->categoryId) +
                                                  " would be its own ancestor; shown at the top",
                                              "DesignTemplates");
            else
                unavailable.insert(parentId);
        }
        category->parentId = -1;
        // Keeps the top level in list order whatever order the templates led to: 3 inserted into
        // 1, 4 gives 1, 3, 4. The dereference holds because top receives categories only.
        const auto at = std::find_if(top.begin(), top.end(), [&](const Child& child) {
            return asCategory(child)->sequence > category->sequence;
        });
        top.insert(at, category);
    }
};

DesignTemplatesSource::DesignTemplatesSource(platform::Injector& injector)
    : RemoteDataSource(injector),
      stock_(injector.get<Stock>()),
      service_(injector.get<service::remote::UpdateService>()),
      cart_(injector.get<ShoppingCart>()) {}

std::string DesignTemplatesSource::printKeyOf(const PrintArea& area) {
    // Rounds to tenths so that tiny differences in an area share one key: 12.34 becomes 123 and
    // 12.36 becomes 124. An area of 0, 1.5, 20, 30.04 gives "0,15,200,300".
    auto tenths = [](double v) { return std::to_string(static_cast<int64_t>(std::floor(v * 10 + 0.5))); };
    return tenths(area.x) + "," + tenths(area.y) + "," + tenths(area.width) + "," + tenths(area.height);
}

void DesignTemplatesSource::init() {
    auto& bus = eventDispatcher();
    listen(bus.subscribe(UpdateServiceResponseEvent::GET_DESIGN_CATEGORIES_RESPONSE,
                         [this](platform::Event& e) { onCategories(e); }));
    listen(bus.subscribe(UpdateServiceFailureEvent::GET_DESIGN_CATEGORIES_FAILURE,
                         [this](platform::Event&) { onCategoriesFailure(); }));
    listen(bus.subscribe(UpdateServiceResponseEvent::GET_DESIGNS_FOR_PRODUCT_RESPONSE,
                         [this](platform::Event& e) { onTemplates(e); }));
    listen(bus.subscribe(UpdateServiceFailureEvent::GET_DESIGNS_FOR_PRODUCT_FAILURE,
                         [this](platform::Event&) { onTemplatesFailure(); }));
    listen(bus.subscribe(events::StockEvent::STOCK_CLEARED, [this](platform::Event&) { onStockCleared(); }));
}

std::shared_ptr<CachedDesignTemplates> DesignTemplatesSource::lookup(const std::string& key) {
    return std::static_pointer_cast<CachedDesignTemplates>(templatesCache_.take(key));
}

// The key for what the cart shows now, for example "812@0,15,200,300", or "812" without a print
// area. requestKey() has the same form but uses the product and area noted when the request began,
// so an answer is filed under what was asked for.
std::optional<std::string> DesignTemplatesSource::cartItemKey() const {
    const auto& item = cart_->currentCartItem();
    const auto first = item ? item->getFirstProduct() : nullptr;
    if (!first) return std::nullopt;
    return std::to_string(first->getRemoteId()) + (targetPrintKey_ ? "@" + *targetPrintKey_ : "");
}

std::string DesignTemplatesSource::requestKey() const {
    return std::to_string(productId_) + (printKey_ ? "@" + *printKey_ : "");
}

// Also true when the cart has no current item or the item has no product.
bool DesignTemplatesSource::itemChanged() const {
    const auto& item = cart_->currentCartItem();
    const auto first = item ? item->getFirstProduct() : nullptr;
    return !first || first->getRemoteId() != productId_;
}

void DesignTemplatesSource::setPrintArea(std::optional<PrintArea> area) {
    printArea_ = area;
    targetPrintKey_ = area ? std::optional(printKeyOf(*area)) : std::nullopt;
    if (!area) return;
    // targetPrintKey_ has to be set by now, as cartItemKey() includes it. An area whose list is
    // cached needs no synchronisation.
    if (const auto key = cartItemKey(); key && !lookup(*key)) synchronize();
}

void DesignTemplatesSource::deliver(const Children& list) {
    if (isLoading()) setDataLoaded(ui::DataList::of<Child>(list), std::nullopt);
}

void DesignTemplatesSource::ownTurn(bool fromRemote) {
    if (!isLoading()) return;
    // With nobody waiting, the load is closed without starting more service calls.
    if (!hasCallbacks()) return setDataLoaded({}, std::nullopt);
    // A local turn answers from the cache alone and fails if the product and area have no entry.
    if (!fromRemote) {
        const auto key = cartItemKey();
        const auto entry = key ? lookup(*key) : nullptr;
        if (entry) return deliver(entry->templates);
        return setDataLoaded({}, LOAD_ERROR);
    }
    const auto& item = cart_->currentCartItem();
    const auto code = item ? item->maincatCode() : std::nullopt;
    // A category without layouts has no designs, which is an empty result and not an error.
    if (!item || !code || !mobile::util::MaincatUtil::isLayoutSupported(*code)) return deliver({});
    // The handler of the running call carries this load on when its answer comes.
    if (isRequestingData_) return;
    maincatCode_ = code;
    const auto held = stock_->designCategoriesForMaincat(*code);
    const auto time = categoriesTime_.find(*code);
    const auto& settings = stock_->generalSettings();
    // Without settings the interval is 0, so even a list fetched a moment ago counts as stale.
    const double interval = settings ? settings->updateCheckInterval : 0;
    const bool fresh = held && time != categoriesTime_.end() && platform::Clock::current().now() - time->second < interval;
    if (fresh) return requestTemplates(held);
    // Set before the call; if the answer came during it, setting the flag afterwards would leave
    // it on and block later requests.
    isRequestingData_ = true;
    service_->loadDesignTemplateCategories(*code);
}

void DesignTemplatesSource::requestTemplates(const Categories& categories) {
    if (!isLoading()) return;
    if (!hasCallbacks()) return setDataLoaded({}, std::nullopt);
    const auto& item = cart_->currentCartItem();
    const auto first = item ? item->getFirstProduct() : nullptr;
    if (!first || !categories || categories->empty()) return deliver({});
    // The categories, product and print key are fixed here for the whole request, because the cart
    // item or the print area may change before the answer comes.
    categories_ = categories;
    productId_ = first->getRemoteId();
    printKey_ = targetPrintKey_;
    cachedTemplates_ = lookup(requestKey());
    if (cachedTemplates_) return finish(cachedTemplates_->templates, true);
    isRequestingData_ = true;
    service_->loadDesignTemplatesForProduct(productId_, printArea_);
}

void DesignTemplatesSource::onCategories(platform::Event& event) {
    const auto& answer = static_cast<UpdateServiceResponseEvent&>(event);
    isRequestingData_ = false;
    const std::string code = answer.value.value_or("");
    auto list = std::make_shared<std::vector<DesignTemplateCategoryPtr>>();
    if (answer.loadedData.isArray())
        for (const auto& entry : answer.loadedData.asArray()) list->push_back(categoryOf(entry));
    categoriesTime_[code] = platform::Clock::current().now();
    stock_->updateDesignCategories(list, code);
    // The list is stored under its own category either way. If it is not the one being waited for,
    // the turn starts again for the item now in the cart.
    if (code != maincatCode_) return ownTurn(true);
    templatesCache_.removeInvalid([&](const ::util::memory::ICacheEntryPtr& entry) {
        return std::static_pointer_cast<CachedDesignTemplates>(entry)->maincatCode != code;
    });
    requestTemplates(list);
}

void DesignTemplatesSource::onCategoriesFailure() {
    isRequestingData_ = false;
    const auto& item = cart_->currentCartItem();
    if (!item || !maincatCode_ || item->maincatCode() != maincatCode_) return ownTurn(true);
    // Categories the stock already holds are used however old they are; the load fails only if
    // there are none.
    if (const auto held = stock_->designCategoriesForMaincat(*maincatCode_)) return requestTemplates(held);
    if (isLoading()) setDataLoaded({}, LOAD_ERROR);
}

void DesignTemplatesSource::onTemplates(platform::Event& event) {
    isRequestingData_ = false;
    const auto& answer = static_cast<UpdateServiceResponseEvent&>(event);
    const platform::Value result = answer.loadedData[0];
    const platform::Value templates = result["designTemplates"];
    // No templates is a valid answer: finish() caches the empty list, so the same product and area
    // are not requested again while the entry lasts.
    if (!templates.isArray() || templates.asArray().empty() || !categories_) return finish({}, false);
    const platform::Value linkList = result["designTemplatesCategoryLks"];
    std::vector<platform::Value> links;
    // A working copy, from which each link is removed once matched, so later templates have fewer
    // to scan.
    if (linkList.isArray()) links.assign(linkList.asArray().begin(), linkList.asArray().end());
    Tree tree{*categories_, {}, {}, {}, {}};
    std::vector<DesignTemplateCategoryPtr> made;
    for (const auto& entry : templates.asArray()) {
        const std::string url = text(entry["url"]);
        if (url.find('/') == std::string::npos || !linkList.isArray()) continue;
        const auto designTemplate = templateOf(entry, url);
        // The scan continues after a match because a template may be linked to several categories,
        // and then the same object is added to each.
        for (auto i = links.size(); i-- > 0;) {
            if (text(links[i]["designTemplateId"]) != designTemplate->templateId) continue;
            const int32_t id = links[i]["designTemplateCategoryId"].toInt();
            links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
            // Must be read before find(), which registers the id. It lets made hold each category
            // once.
            const bool known = tree.byId.count(id) > 0;
            auto category = tree.find(id);
            if (!category) continue;
            if (!known) made.push_back(category);
            category->addChildTemplate(designTemplate);
        }
    }
    // Placing waits until all templates are attached. Parents without templates of their own are
    // created and placed by place(), so they need not be in made.
    for (const auto& category : made) tree.place(category);
    finish(std::move(tree.top), false);
}

void DesignTemplatesSource::onTemplatesFailure() {
    isRequestingData_ = false;
    // The failed request was for another product, so the current one gets its own attempt.
    if (itemChanged()) return ownTurn(true);
    if (cachedTemplates_) return finish(cachedTemplates_->templates, true);
    if (isLoading()) setDataLoaded({}, LOAD_ERROR);
}

void DesignTemplatesSource::finish(Children list, bool cached) {
    clean(list, cached);
    // A single top category would be a needless step, so its content is shown instead: [A{t1, t2}]
    // becomes [t1, t2]. Once is enough, as clean() has already collapsed chains. The pointer only
    // keeps the category alive while list is overwritten.
    if (list.size() == 1)
        if (const auto only = asCategory(list.front())) list = only->getChildren();
    // The tidied list is cached before the cart is checked, so an answer for a product no longer
    // current is still there when that product returns.
    if (!cached) {
        auto entry = std::make_shared<CachedDesignTemplates>(maincatCode_.value_or(""));
        entry->update(list);
        templatesCache_.put(requestKey(), entry);
    }
    categories_.reset();
    // The list belongs to another product, so the load is answered from the cache for the current
    // one.
    if (itemChanged()) return ownTurn(false);
    deliver(list);
}

// Resetting maincatCode_ makes a category answer still on its way count as foreign in
// onCategories(), which then starts a new turn. The chosen print area is kept, since it comes from
// setPrintArea() and not from the stock.
void DesignTemplatesSource::onStockCleared() {
    productId_ = 0;
    printKey_.reset();
    maincatCode_.reset();
    categoriesTime_.clear();
    templatesCache_.dispose();
}

}  // namespace mobile::model::dataSources
