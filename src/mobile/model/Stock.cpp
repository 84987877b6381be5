/*
 * Keeps the retailer's loaded records in memory, answers lookups over them and derives two cached
 * results per main category: a priced catalogue and a tree of group levels. Setters and update
 * methods store the new value, drop or restart the derived results that depend on it, and then
 * dispatch an event. A tree request goes through TreeInputs, which asks the stock for the
 * catalogue, so a change that spoils a catalogue spoils its tree as well. For each category,
 * maincatData_ holds the source lists beside either the finished result or the task still making
 * it. Lookups by product id use binary search and need lists sorted by ascending remote id.
 */
#include "mobile/model/Stock.h"

#include <algorithm>
#include <utility>

#include "mobile/model/transient/ImageSizes.h"
#include "mobile/model/events/StockEvent.h"
#include "util/concurrency/AsyncTaskExecutor.h"
#include "util/concurrency/GradualRelease.h"

namespace mobile::model {

using events::StockEvent;
template <class T>
using Ptr = std::shared_ptr<T>;

namespace {

// The last element of a list that matches, as several lookups want.
template <class List, class Pred>
auto findLast(const List& list, Pred pred) -> typename List::element_type::value_type {
    // A list that was never loaded is a null pointer and gives the same answer as a list without a
    // match.
    if (!list) return nullptr;
    // Walking backwards lets the later of two matching records win. Elements are dereferenced
    // unchecked, so a list must not hold null pointers.
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (pred(**it)) return *it;
    return nullptr;
}

// The counterpart for lookups where the earliest matching record wins.
template <class List, class Pred>
auto findFirst(const List& list, Pred pred) -> typename List::element_type::value_type {
    if (!list) return nullptr;
    for (const auto& item : *list)
        if (pred(*item)) return item;
    return nullptr;
}

}  // namespace

// Called after the new value is in place, so a listener that reads the stock in response finds the
// new state. Whole-stock events leave the code empty.
void Stock::announce(const char* type, std::optional<std::string> maincatCode) {
    dispatch<StockEvent>(type, std::move(maincatCode));
}

void Stock::setGeneralSettings(Ptr<domain::GeneralSettings> value) {
    generalSettings_ = std::move(value);
    // Runs before the event and also for a null record, so the provider hears of the settings
    // being taken away.
    dataCapture_.update(generalSettings_);
    // The sizes are set through a static call, outside this object. A null record leaves the
    // former sizes in force.
    if (generalSettings_) {
        transient::OnlineSizes::setSizes(generalSettings_->smallImageSize, generalSettings_->mediumImageSize,
                              generalSettings_->largeImageSize);
    }
    announce(StockEvent::STOCK_GENERAL_SETTINGS_UPDATED);
}

void Stock::setSocialIntegrations(RecordList<domain::SocialIntegrationConfig> value) {
    socialIntegrations_ = std::move(value);
    announce(StockEvent::STOCK_SOCIAL_INTEGRATIONS_UPDATED);
}

void Stock::setLogistics(RecordList<domain::Logistic> value) {
    logistics_ = std::move(value);
    announce(StockEvent::STOCK_LOGISTICS_UPDATED);
}

void Stock::setMaincats(RecordList<domain::Maincat> value) {
    maincats_ = std::move(value);
    announce(StockEvent::STOCK_MAINCATS_UPDATED);
}

void Stock::setStates(RecordList<domain::State> value) {
    states_ = std::move(value);
    announce(StockEvent::STOCK_STATES_UPDATED);
}

void Stock::setCountries(CountryList value) {
    countries_ = std::move(value);
    announce(StockEvent::STOCK_COUNTRIES_UPDATED);
}

void Stock::setLanguages(RecordList<domain::Language> value) {
    languages_ = std::move(value);
    announce(StockEvent::STOCK_LANGUAGES_UPDATED);
}

void Stock::setLocalization(Ptr<domain::Localization> value) {
    localization_ = std::move(value);
    announce(StockEvent::STOCK_LOCALIZATION_UPDATED);
}

void Stock::setProductPaperTypes(RecordList<domain::PaperType> value) {
    productPaperTypes_ = std::move(value);
    // Paper types are an input of the catalogue in every category but CODE_FAIRY, the same
    // exception generateValidProductsPriceBreaksLks makes, so that category keeps its cached
    // results.
    for (auto& [code, data] : maincatData_)
        if (code != domain::Maincat::CODE_FAIRY) invalidateCatalogue(data);
    announce(StockEvent::STOCK_PAPER_TYPES_UPDATED);
}

void Stock::setPromotions(RecordList<domain::Promotion> value) {
    promotions_ = std::move(value);
    announce(StockEvent::STOCK_PROMOTIONS_UPDATED);
}

void Stock::setGroupLevels(RecordList<domain::GroupLevel> value) {
    groupLevels_ = std::move(value);
    // Levels shape the tree only. The catalogues stay cached and the next trees are built from
    // them.
    for (auto& [code, data] : maincatData_) invalidateTree(data);
    announce(StockEvent::STOCK_GROUP_LEVELS_UPDATED);
}

void Stock::setAssets(RecordList<domain::RetailerAsset> value) {
    assets_ = std::move(value);
    announce(StockEvent::STOCK_ASSETS_UPDATED);
}

void Stock::setPageLayoutsGroups(RecordList<domain::PageLayoutGroup> value) {
    pageLayoutsGroups_ = std::move(value);
    announce(StockEvent::STOCK_PAGE_LAYOUTS_UPDATED);
}

void Stock::setStores(RecordList<domain::Store> value) {
    // The stores source takes the list and hands none back; none over none
    // is that hand-over seen twice and says nothing new.
    if (!stores_ && !value) return;
    stores_ = std::move(value);
    announce(StockEvent::STOCK_STORES_UPDATED);
}

Ptr<domain::SocialIntegrationConfig> Stock::getSocialIntegrationConfig(const std::string& sourceId) const {
    return findLast(socialIntegrations_, [&](const auto& c) { return c.sourceId == sourceId; });
}

Ptr<domain::State> Stock::getStateByCodeOrName(const std::string& countryCode, const std::string& codeOrName) const {
    // An empty text would otherwise match a state whose code or name is empty.
    if (codeOrName.empty()) return nullptr;
    // Code and name are tested together on each state, so list order decides: a state matching by
    // name comes back even if a later one matches by code.
    return findFirst(states_, [&](const domain::State& s) {
        return s.countryCode == countryCode && (s.code == codeOrName || s.name == codeOrName);
    });
}

RecordList<domain::State> Stock::getStatesByCountryCode(const std::string& code) const {
    if (!states_) return nullptr;
    std::vector<Ptr<domain::State>> found;
    for (const auto& s : *states_)
        if (s->countryCode == code) found.push_back(s);
    if (found.empty()) return nullptr;
    // The result is a new list sharing the state records, so a later setStates does not change it.
    return std::make_shared<const std::vector<Ptr<domain::State>>>(std::move(found));
}

Ptr<domain::Country> Stock::getCountryByCode(const std::string& code) const {
    if (code.empty()) return nullptr;
    // Taking the last match means a country appended by addCountry is found ahead of an earlier
    // one with the same code.
    return findLast(countries_, [&](const domain::Country& c) { return c.code == code; });
}

Ptr<domain::Country> Stock::getCountryByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    return findLast(countries_, [&](const domain::Country& c) { return c.name == name; });
}

// Changes the shared list in place, so whoever already holds the pointer from countries() sees the
// addition too. If no list was loaded, one is created and countries() is no longer null. Existing
// entries are not checked for the same name or code.
Ptr<domain::Country> Stock::addCountry(const std::string& name, const std::string& code) {
    if (!countries_) countries_ = std::make_shared<std::vector<Ptr<domain::Country>>>();
    auto country = std::make_shared<domain::Country>(0, name, code, false, false);
    countries_->push_back(country);
    return country;
}

Ptr<domain::Language> Stock::getLanguageById(int32_t languageId) const {
    if (languageId == -1) {
        // With a default language of remote id 4, -1 becomes 4 and the search below runs as usual.
        // Without a default, the search is for -1 itself.
        if (const auto def = getDefaultLanguage()) languageId = def->getRemoteId();
    }
    return findLast(languages_, [&](const domain::Language& l) { return l.getRemoteId() == languageId; });
}

Ptr<domain::Language> Stock::getDefaultLanguage() const {
    return findFirst(languages_, [](const domain::Language& l) { return l.isDefault; });
}

// Returns an empty vector, not null, when promotions are not loaded.
std::vector<Ptr<domain::Promotion>> Stock::limitedPromotions() const {
    std::vector<Ptr<domain::Promotion>> limited;
    if (promotions_)
        for (const auto& p : *promotions_)
            if (!p->getMultipleUse()) limited.push_back(p);
    return limited;
}

Ptr<domain::Maincat> Stock::getMaincatByCode(const std::string& code) const {
    return findFirst(maincats_, [&](const domain::Maincat& m) { return m.code == code; });
}

// Searches the categories from last to first, so a product listed in two of them comes from the
// later one. Categories without loaded products are skipped.
Ptr<domain::Product> Stock::getProduct(int32_t productRemoteId) {
    if (!maincats_) return nullptr;
    for (auto m = maincats_->rbegin(); m != maincats_->rend(); ++m) {
        const auto products = productsForMaincat((*m)->code);
        if (!products) continue;
        // Finds the first product whose id is not below the one wanted. With ids 3, 7, 9 and a
        // search for 8 it stops at 9, which is why the id is compared again afterwards.
        const auto it = std::lower_bound(products->begin(), products->end(), productRemoteId,
                                         [](const Ptr<domain::Product>& p, int32_t id) { return p->getRemoteId() < id; });
        if (it != products->end() && (*it)->getRemoteId() == productRemoteId) return *it;
    }
    return nullptr;
}

// Falls back to 0, the id that marks language-neutral assets, so asset lookups still work before a
// localization is loaded.
int32_t Stock::currentLanguageId() const { return localization_ ? localization_->languageRemoteId : 0; }

Ptr<domain::RetailerAsset> Stock::getAsset(const std::string& name) const {
    if (!assets_) return nullptr;
    const int32_t language = currentLanguageId();
    Ptr<domain::RetailerAsset> neutral;
    for (const auto& a : *assets_) {
        if (a->name != name) continue;
        // An exact language match ends the search at once. When the current language is 0, this
        // test also takes neutral assets, so the first neutral one is returned.
        if (a->languageId == language) return a;
        // Keeps overwriting, so the last neutral asset remains if no exact match turns up.
        if (a->languageId == 0) neutral = a;
    }
    return neutral;
}

std::vector<Ptr<domain::RetailerAsset>> Stock::getAssets(const std::string& namePrefix) const {
    std::vector<Ptr<domain::RetailerAsset>> current, neutral;
    if (!assets_) return current;
    const int32_t language = currentLanguageId();
    for (const auto& a : *assets_) {
        // A name shorter than the prefix compares unequal and is skipped; an empty prefix matches
        // every name.
        if (a->name.compare(0, namePrefix.size(), namePrefix) != 0) continue;
        if (a->languageId == language) current.push_back(a);
        else if (a->languageId == 0) neutral.push_back(a);
    }
    // The two groups are never mixed: a single match in the current language hides all the neutral
    // ones.
    return current.empty() ? neutral : current;
}

RecordList<domain::Product> Stock::productsForMaincat(const std::string& code) { return entry(code).products; }

RecordList<domain::ProductPriceBreak> Stock::priceBreaksForMaincat(const std::string& code) {
    return entry(code).priceBreaks;
}

RecordList<domain::GroupLevelProductLk> Stock::groupLevelProductsForMaincat(const std::string& code) {
    return entry(code).groupLevelProducts;
}

RecordList<transient::DesignTemplateCategory> Stock::designCategoriesForMaincat(const std::string& code,
                                                                                bool returnCopy) {
    const auto& held = entry(code).designCategories;
    if (!returnCopy || !held) return held;
    // The copy is shallow: a separate list, but the same category objects.
    return std::make_shared<const std::vector<Ptr<transient::DesignTemplateCategory>>>(*held);
}

void Stock::updateProducts(RecordList<domain::Product> value, const std::string& maincatCode) {
    ::util::concurrency::releaseGradually(std::exchange(entry(maincatCode).products, std::move(value)));
    // Comes after the new list is stored, so that a restarted generation finds the new products
    // rather than the old ones.
    invalidateCatalogue(entry(maincatCode));
    announce(StockEvent::STOCK_PRODUCTS_UPDATED, maincatCode);
}

void Stock::updatePriceBreaks(RecordList<domain::ProductPriceBreak> value, const std::string& maincatCode) {
    ::util::concurrency::releaseGradually(std::exchange(entry(maincatCode).priceBreaks, std::move(value)));
    invalidateCatalogue(entry(maincatCode));
    announce(StockEvent::STOCK_PRODUCTS_PRICES_UPDATED, maincatCode);
}

void Stock::updateGroupLevelProdLks(RecordList<domain::GroupLevelProductLk> value, const std::string& maincatCode) {
    ::util::concurrency::releaseGradually(std::exchange(entry(maincatCode).groupLevelProducts, std::move(value)));
    // Links place products in the tree but play no part in pricing, so the catalogue is kept.
    invalidateTree(entry(maincatCode));
    announce(StockEvent::STOCK_GROUP_LEVEL_PRODUCTS_UPDATED, maincatCode);
}

void Stock::updateDesignCategories(RecordList<transient::DesignTemplateCategory> value,
                                   const std::string& maincatCode) {
    // Neither the catalogue nor the tree is built from design categories, so nothing is
    // invalidated.
    entry(maincatCode).designCategories = std::move(value);
    announce(StockEvent::STOCK_DESIGN_CATEGORIES_UPDATED, maincatCode);
}

// A generation in progress restarts rather than stopping, so that whoever
// waits for it gets a catalogue of the newest data.
void Stock::invalidateCatalogue(MaincatData& data) {
    // A task exists only while there is no finished catalogue, so just one of the two needs
    // handling.
    if (data.catalogueTask)
        data.catalogueTask->reset();
    else
        data.catalogue.reset();
    // The tree contains entries of the catalogue and cannot outlast it.
    invalidateTree(data);
}

void Stock::invalidateTree(MaincatData& data) {
    if (data.treeTask)
        data.treeTask->reset();
    else
        data.tree.reset();
}

// The callback must be set, since it is called unchecked when a tree is cached. Otherwise all
// callers for the category share one task.
void Stock::requestGroupLevelTree(const std::string& code, const TreeCallback& onComplete) {
    auto& data = entry(code);
    if (data.tree) {
        (*onComplete)(data.tree);
        return;
    }
    if (!data.treeTask) data.treeTask = std::make_shared<GroupLevelNodeGenerationTask>(code, treeInputs_);
    // Finishing runs onGroupLevelNodeGenerated, which clears data.treeTask. This second pointer
    // keeps the task alive until addCompletionCallback has returned.
    auto task = data.treeTask;  // a cached catalogue may finish the tree right here
    task->addCompletionCallback(onComplete);
}

void Stock::stopRequestForGroupLevelTree(const std::string& code, const TreeCallback& onComplete) {
    if (auto& task = entry(code).treeTask) task->removeCompletionCallback(onComplete);
}

void Stock::TreeInputs::requestCatalogue(const std::string& code, std::function<void(const Catalogue&)> onComplete) {
    // The tree works with a more general entry type, so the pointers are copied into a list of
    // that type while the entries stay shared. A null catalogue is passed on as null.
    auto adapt = [onComplete = std::move(onComplete)](const Stock::Catalogue& catalogue) {
        onComplete(catalogue ? std::make_shared<const transient::GroupLevelNode::Products>(catalogue->begin(),
                                                                                          catalogue->end())
                             : nullptr);
    };
    // Passing a callback keeps this from building on the spot: it is called at once for a cached
    // catalogue or missing inputs, and otherwise when the generation ends.
    stock_.generateValidProductsPriceBreaksLks(
        code, std::make_shared<const std::function<void(const Stock::Catalogue&)>>(std::move(adapt)));
}

int32_t Stock::TreeInputs::sequenceNumberOf(const Entry& entry) const {
    // Recovers the priced type that requestCatalogue generalised; an entry of another type counts
    // as 0.
    const auto* priced = dynamic_cast<const transient::ProductPriceBreaksLks*>(&entry);
    return priced ? priced->getSequenceNumber() : 0;
}

void Stock::TreeInputs::onGroupLevelNodeGenerated(const std::string& code, const transient::GroupLevelNodePtr& root) {
    auto& data = stock_.entry(code);
    // The task is forgotten as the tree is stored, so a later invalidation clears the tree instead
    // of restarting a finished task.
    data.treeTask.reset();
    data.tree = root;
}

Stock::Catalogue Stock::generateValidProductsPriceBreaksLks(
    const std::string& code, const ProductsPriceBreaksLksGenerationTask::Callback& onComplete) {
    auto& data = entry(code);
    bool paperTypesMissing = !productPaperTypes_ && code != domain::Maincat::CODE_FAIRY;
    // Missing inputs are reported straight away and no task is created, so a caller has to ask
    // again once the data has arrived.
    if (!data.products || !data.priceBreaks || paperTypesMissing) {
        if (onComplete) (*onComplete)(nullptr);
        return nullptr;
    }
    if (!data.catalogue) {
        // Remembers whether this call created the task, because only the creator schedules it; a
        // second schedule would queue the same task twice.
        bool made = !data.catalogueTask;
        if (made) {
            data.catalogueTask = std::make_shared<ProductsPriceBreaksLksGenerationTask>(code, *this);
            // Registered ahead of any caller's callback, so the cache is already filled when those
            // run. It looks the entry up by code because clear() destroys entries, and it captures
            // this, which is one reason the destructor cancels tasks.
            data.catalogueTask->addCompletionCallback(
                std::make_shared<const std::function<void(const Catalogue&)>>([this, code](const Catalogue& result) {
                    auto& held = entry(code);
                    held.catalogueTask.reset();
                    held.catalogue = result;
                }));
        }
        // The first callback forgets the task: keep it alive while it runs.
        auto task = data.catalogueTask;
        // The callback is added before scheduling, so it is in place when the work starts. The
        // null returned on this path means the result comes later, not that there is none.
        if (onComplete) {
            task->addCompletionCallback(onComplete);
            if (made) {
                if (context_)
                    ::util::concurrency::AsyncTaskExecutor::schedule(task, *context_);
                else
                    ::util::concurrency::AsyncTaskExecutor::schedule(task);
            }
            return nullptr;
        }
        // Finishes the task here, whether new or already scheduled; its first callback has stored
        // the catalogue by the time this returns.
        task->runSync();
    }
    // Looked up afresh, since callbacks run by runSync may have changed the stock and left data
    // pointing at a removed entry.
    auto catalogue = entry(code).catalogue;
    if (onComplete) (*onComplete)(catalogue);
    return catalogue;
}

transient::ProductPriceBreaksLksPtr Stock::getProductsPriceBreaksLksById(
    int32_t remoteId, const std::optional<std::string>& maincatCode) {
    auto find = [&](const std::string& code) -> transient::ProductPriceBreaksLksPtr {
        const auto catalogue = getProductsPriceBreaksLksForMaincat(code);
        if (!catalogue) return nullptr;
        const auto it = std::lower_bound(
            catalogue->begin(), catalogue->end(), remoteId,
            [](const transient::ProductPriceBreaksLksPtr& e, int32_t id) { return e->getRemoteId() < id; });
        return it != catalogue->end() && (*it)->getRemoteId() == remoteId ? *it : nullptr;
    };
    // A named category is the only one searched; a miss there does not fall through to the others.
    if (maincatCode) return find(*maincatCode);
    if (!maincats_) return nullptr;
    // Each step may build a whole catalogue synchronously, so a search without a category can be
    // costly. It stops at the first hit.
    for (auto m = maincats_->rbegin(); m != maincats_->rend(); ++m)
        if (auto hit = find((*m)->code)) return hit;
    return nullptr;
}

// Takes a pointer to one of the list fields of MaincatData and tests it in each main category.
// With three categories and products loaded for two, the answer is false.
template <class Member>
bool Stock::hasAll(Member member) {
    if (!maincats_ || maincats_->empty()) return false;
    for (const auto& m : *maincats_)
        if (!(entry(m->code).*member)) return false;
    return true;
}

bool Stock::hasAllProducts() { return hasAll(&MaincatData::products); }
bool Stock::hasAllPriceBreaks() { return hasAll(&MaincatData::priceBreaks); }
bool Stock::hasAllGroupLevelProducts() { return hasAll(&MaincatData::groupLevelProducts); }

void Stock::setComplete() {
    // Repeated calls do nothing until clear() lowers the flag again.
    if (isComplete_) return;
    isComplete_ = true;
    failureCount_ = 0;
    announce(StockEvent::STOCK_COMPLETE);
}

void Stock::registerLoadFailure() {
    // Counted before the event, so a listener reading failureCount() sees this failure included.
    ++failureCount_;
    announce(StockEvent::STOCK_DATA_FAILURE);
}

// Tasks hold references to this stock or its treeInputs_, and the executor may still hold a task,
// so running work is cancelled before the members go away.
Stock::~Stock() {
    for (auto& [code, data] : maincatData_) {
        if (data.treeTask) data.treeTask->cancel();
        if (data.catalogueTask) data.catalogueTask->cancel();
    }
}

void Stock::clear() {
    // Tree generations, which wait for catalogues, are cancelled in all categories before the
    // first catalogue generation is.
    for (auto& [code, data] : maincatData_)
        if (data.treeTask) data.treeTask->cancel();
    for (auto& [code, data] : maincatData_)
        if (data.catalogueTask) data.catalogueTask->cancel();
    maincats_.reset();
    languages_.reset();
    states_.reset();
    countries_.reset();
    localization_.reset();
    logistics_.reset();
    generalSettings_.reset();  // the forms provider keeps the old record's forms
    assets_.reset();
    // Done after the cancelling, as it drops the stock's pointers to the tasks. References
    // obtained from entry() are invalid from here on.
    maincatData_.clear();
    promotions_.reset();
    groupLevels_.reset();
    pageLayoutsGroups_.reset();
    // Lets setComplete announce again after the next load.
    isComplete_ = false;
    failureCount_ = 0;
    announce(StockEvent::STOCK_CLEARED);
}

}  // namespace mobile::model
