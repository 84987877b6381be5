/*
 * Connects catalogue data in the stock model to loadable sources. Each source registers what it
 * depends on in init(), asks the stock or the cart in onLoadRequested(), and finishes with
 * setDataLoaded(), for the stock-backed ones from a callback built once in the constructor. The
 * two registries hand out one source per category code, and the sources that span categories rely
 * on that sharing to translate a dependency back into its code. MaincatsCatalogueSource supplies
 * the walk over categories, while its subclasses choose which categories count and what the load
 * returns.
 */
#include "mobile/model/dataSources/CatalogueSources.h"

#include <algorithm>

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/util/MaincatUtil.h"

namespace mobile::model::dataSources {

using mobile::util::MaincatUtil;

ProductPricesLksSource::ProductPricesLksSource(platform::Injector& injector, std::string maincatCode,
                                               std::shared_ptr<ProductsSource> products,
                                               std::shared_ptr<ProductPricesSource> prices)
    : RemoteDataSource(injector),
      maincatCode_(std::move(maincatCode)),
      products_(std::move(products)),
      prices_(std::move(prices)),
      stock_(injector.get<Stock>()),
      injector_(injector) {
    // The stock is handed this callback and may call it after the source is gone, so the tracker
    // is tested before anything reads a member. The isLoading() test comes second and drops a
    // catalogue that arrives once the load has ended.
    std::weak_ptr<void> alive = tracker();
    onCatalogue_ = std::make_shared<const std::function<void(const Stock::Catalogue&)>>(
        [this, alive](const Stock::Catalogue& catalogue) {
            if (alive.expired() || !isLoading()) return;
            setDataLoaded(ui::DataList::of<transient::ProductPriceBreaksLksPtr>(catalogue), std::nullopt);
        });
}

void ProductPricesLksSource::init() {
    addDependency(products_);
    addDependency(prices_);
    if (MaincatUtil::isPaperTypeSupported(maincatCode_)) addDependency(injector_.get<PaperTypesSource>());
    addDependency(injector_.get<PromotionsSource>());
    if (MaincatUtil::isLayoutSupported(maincatCode_)) addDependency(injector_.get<PageLayoutsSource>());
}

void ProductPricesLksSource::onLoadRequested(bool) {
    stock_->generateValidProductsPriceBreaksLks(maincatCode_, onCatalogue_);
}

// Creates the source on first request and returns the same object afterwards.
// getMaincatForSource() depends on this, because it recognises a source by address and not by its
// code.
std::shared_ptr<ProductPricesLksSource> ProductPricesLksSources::getSourceForMaincat(const std::string& maincatCode) {
    for (const auto& source : sources_)
        if (source->maincatCode() == maincatCode) return source;
    auto source = std::make_shared<ProductPricesLksSource>(injector_, maincatCode,
                                                           std::make_shared<ProductsSource>(injector_, maincatCode),
                                                           std::make_shared<ProductPricesSource>(injector_, maincatCode));
    sources_.push_back(source);
    return source;
}

// Gives nullopt for a source this registry did not make, such as the main categories source, which
// callers treat as "not a priced source".
std::optional<std::string> ProductPricesLksSources::getMaincatForSource(const ui::IDataSource& source) const {
    for (const auto& held : sources_)
        if (held.get() == &source) return held->maincatCode();
    return std::nullopt;
}

GroupLevelNodeSource::GroupLevelNodeSource(platform::Injector& injector, std::string maincatCode,
                                           std::shared_ptr<GroupLevelsSource> groupLevels,
                                           std::shared_ptr<GroupLevelProductsSource> groupLevelProducts)
    : RemoteDataSource(injector),
      maincatCode_(std::move(maincatCode)),
      groupLevels_(std::move(groupLevels)),
      groupLevelProducts_(std::move(groupLevelProducts)),
      pricedSources_(injector.get<ProductPricesLksSources>()),
      stock_(injector.get<Stock>()) {
    std::weak_ptr<void> alive = tracker();
    onTree_ = std::make_shared<const std::function<void(const transient::GroupLevelNodePtr&)>>(
        [this, alive](const transient::GroupLevelNodePtr& root) {
            if (alive.expired() || !isLoading()) return;
            setDataLoaded(ui::DataList::of<transient::GroupLevelNodePtr>(std::vector{root}), std::nullopt);
        });
}

void GroupLevelNodeSource::init() {
    addDependency(groupLevels_);
    addDependency(groupLevelProducts_);
    addDependency(pricedSources_->getSourceForMaincat(maincatCode_));
}

void GroupLevelNodeSource::onLoadRequested(bool) { stock_->requestGroupLevelTree(maincatCode_, onTree_); }

// Passes the same onTree_ object that onLoadRequested() handed over, so the stock can match the
// withdrawal to the request.
bool GroupLevelNodeSource::stopLoading() {
    stock_->stopRequestForGroupLevelTree(maincatCode_, onTree_);
    return true;
}

GroupLevelNodeSources::GroupLevelNodeSources(platform::Injector& injector)
    : injector_(injector), groupLevels_(injector.get<GroupLevelsSource>()) {}

std::shared_ptr<GroupLevelNodeSource> GroupLevelNodeSources::getSourceForMaincat(const std::string& maincatCode) {
    for (const auto& source : sources_)
        if (source->maincatCode() == maincatCode) return source;
    // The group levels source is shared by all categories, whereas the level links source is made
    // for this one.
    auto source = std::make_shared<GroupLevelNodeSource>(
        injector_, maincatCode, groupLevels_, std::make_shared<GroupLevelProductsSource>(injector_, maincatCode));
    sources_.push_back(source);
    return source;
}

MaincatsCatalogueSource::MaincatsCatalogueSource(platform::Injector& injector)
    : RemoteDataSource(injector),
      stock_(injector.get<Stock>()),
      maincats_(injector.get<MaincatsSource>()),
      pricedSources_(injector.get<ProductPricesLksSources>()) {}

void MaincatsCatalogueSource::init() {
    addDependency(maincats_);
    // Every supported category is registered up front, held or not; isDependencyActive() decides
    // later which of them take part.
    const auto& codes = domain::Maincat::SUPPORTED_MAINCATS;
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        addDependency(pricedSources_->getSourceForMaincat(std::string(*code)));
}

bool MaincatsCatalogueSource::isHeld(const ui::IDataSource& pricedSource) const {
    const auto code = pricedSources_->getMaincatForSource(pricedSource);
    return code && stock_->getMaincatByCode(*code) != nullptr;
}

bool MaincatsCatalogueSource::isDependencyActive(const ui::IDataSource& dependency) {
    if (isMaincats(dependency)) return true;
    const auto code = pricedSources_->getMaincatForSource(dependency);
    // wantsCategory() is asked last, so a subclass sees only codes that the stock holds.
    return code && isHeld(dependency) && wantsCategory(*code);
}

void AllProductPricesLksSource::onDependencyAvailable(const ui::IDataSource& dependency, const ui::DataList& data) {
    if (isMaincats(dependency) || !data) return;
    // Builds a new list instead of extending the current one, so a listener that kept the earlier
    // pointer never sees it change: with 3 entries held and 2 arriving, the old list stays at 3
    // and the new one has 5. A category with no entries still leaves products_ set, which
    // onLoadRequested() counts as success.
    auto grown = std::make_shared<Entries>(products_ ? *products_ : Entries{});
    const auto entries = data.as<transient::ProductPriceBreaksLksPtr>();
    grown->insert(grown->end(), entries->begin(), entries->end());
    products_ = grown;
    productsUpdated_.emit(products_);
}

void AllProductPricesLksSource::onLoadRequested(bool) {
    // No list means that no category has delivered since the last reset(). A list left by an
    // earlier load is enough to succeed, even if every category failed this time.
    if (!products_) {
        setDataLoaded({}, StockDataSource::LOAD_ERROR);
        return;
    }
    setDataLoaded(ui::DataList::of<transient::ProductPriceBreaksLksPtr>(products_), std::nullopt);
}

CartItemsSource::CartItemsSource(platform::Injector& injector)
    : MaincatsCatalogueSource(injector), cart_(injector.get<ShoppingCart>()) {}

bool CartItemsSource::wantsCategory(const std::string& maincatCode) {
    const auto& items = cart_->loadedCartItems();
    // An empty cart wants no category, so only the main categories are loaded before the empty
    // item list is delivered.
    return std::any_of(items.begin(), items.end(),
                       [&](const transient::CartItemPtr& item) { return item->maincatCode() == maincatCode; });
}

void CartItemsSource::onLoadRequested(bool) {
    setDataLoaded(ui::DataList::of<transient::CartItemPtr>(cart_->loadedCartItems()), std::nullopt);
}

}  // namespace mobile::model::dataSources
