#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The model headers name the toolkit's ::ui before the sources' mobile::ui.
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/dataSources/RemoteDataSource.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/service/remote/UpdateService.h"
#include "util/memory/ICacheEntry.h"
#include "util/memory/LruCache.h"

namespace mobile::model::dataSources {

// A finished template list in the cache, tagged with its main category.
class CachedDesignTemplates : public ::util::memory::ICacheEntry {
public:
    using Children = std::vector<transient::DesignTemplateCategory::Child>;
    explicit CachedDesignTemplates(std::string maincatCode) : maincatCode(std::move(maincatCode)) {}
    const std::string maincatCode;
    Children templates;
    void update(Children list) { templates = std::move(list); }
    double getSize() const override { return 1; }
    void dispose() override {}
};

// The backend's design templates for the product being designed (the first
// product of the cart's current item), as a tree of template categories:
//   source.synchronize(); source.setPrintArea(area); source.load(cb);
// - The category list of a main category is fetched again only after the
//   settings' update-check interval; templates are fetched per product and
//   print area, and the last 20 finished lists are kept (least recently used
//   evicted; a new category list of a main category drops its lists).
// - One request at a time; a caller's cancel never stops it, its answer is
//   still stored and cached.
// - No current item, or one whose category has no page layouts: an empty
//   list. Without synchronize only the cache answers.
// - A category whose parent is missing, or that would become its own
//   ancestor, is shown at the top level.
// "stockCleared" forgets the category times and empties the cache.
class DesignTemplatesSource : public RemoteDataSource {
public:
    static constexpr const char* LOAD_ERROR = "loadingDesignsForProductError";
    static constexpr double CACHE_SIZE = 20;
    using Children = CachedDesignTemplates::Children;
    using PrintArea = service::remote::PrintArea;

    explicit DesignTemplatesSource(platform::Injector& injector);

    std::optional<std::string> loadingLocale() const override { return "loadingProductDesigns"; }
    void setPrintArea(std::optional<PrintArea> area);
    // "x,y,w,h" in tenths, halves rounded up.
    static std::string printKeyOf(const PrintArea& area);

protected:
    void init() override;
    bool isDataSynchronized() override { return false; }
    void onLoadRequested(bool fromRemote) override { ownTurn(fromRemote); }

private:
    using Categories = std::shared_ptr<const std::vector<transient::DesignTemplateCategoryPtr>>;
    struct Tree;

    void ownTurn(bool fromRemote);
    void requestTemplates(const Categories& categories);
    void onCategories(platform::Event& event);
    void onCategoriesFailure();
    void onTemplates(platform::Event& event);
    void onTemplatesFailure();
    void onStockCleared();
    void finish(Children list, bool cached);
    void deliver(const Children& list);
    bool itemChanged() const;

    std::shared_ptr<CachedDesignTemplates> lookup(const std::string& key);
    std::optional<std::string> cartItemKey() const;
    std::string requestKey() const;

    std::shared_ptr<Stock> stock_;
    std::shared_ptr<service::remote::UpdateService> service_;
    std::shared_ptr<ShoppingCart> cart_;
    bool isRequestingData_ = false;
    std::optional<std::string> maincatCode_;
    Categories categories_;
    std::map<std::string, double> categoriesTime_;
    int32_t productId_ = 0;
    std::optional<std::string> printKey_;
    std::optional<PrintArea> printArea_;
    std::optional<std::string> targetPrintKey_;
    ::util::memory::LruCache templatesCache_{CACHE_SIZE};
    std::shared_ptr<CachedDesignTemplates> cachedTemplates_;
};

}  // namespace mobile::model::dataSources
