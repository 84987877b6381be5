#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/DataCaptureProvider.h"
#include "mobile/model/GroupLevelNodeGenerationTask.h"
#include "mobile/model/IStoreStock.h"
#include "mobile/model/ProductsPriceBreaksLksGenerationTask.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/GroupLevel.h"
#include "mobile/model/domain/Language.h"
#include "mobile/model/domain/Logistic.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "platform/framework/Actor.h"

namespace mobile::model {

// The in-memory stock of the current retailer (or kiosk store), filled by the
// stock pipeline from the local database; an injected singleton.
// - Lists are kept exactly as handed over (shared, never copied) and are
//   none until loaded. Per-category lists are sorted by their writers:
//   products by remote id, price breaks by product remote id, category links
//   by group-level id then sequence; lookups rely on it.
// - Each setter stores, then dispatches its StockEvent type; per-category
//   events carry the main-category code. `backgrounds` dispatches nothing,
//   and `stores` nothing when none replaces none.
// - setComplete dispatches "stockComplete" at most once between two clear()
//   calls; registerLoadFailure dispatches "stockDataFailure" every time.
// - clear() drops the retailer's lists and per-category data but keeps the
//   social integrations, backgrounds, paper types, stores, the initial-source
//   flag, the forms provider and the online image sizes; then "stockCleared".
// Nothing here raises errors or touches the database.
class Stock : public platform::Actor, public IStoreStock {
public:
    using CountryList = std::shared_ptr<std::vector<std::shared_ptr<domain::Country>>>;

    Stock() = default;
    // The generations it runs are the context's work: they end when its
    // injector lets go of its objects (the injector's handle on itself,
    // which it hands out without owning, expires then).
    explicit Stock(platform::Injector& injector)
        : Actor(injector), context_(std::weak_ptr<void>(injector.get<platform::Injector>())) {}
    Stock(const Stock&) = delete;
    Stock& operator=(const Stock&) = delete;
    // Cancels the generations still under way.
    ~Stock() override;

    // Whole-stock lists.
    const std::shared_ptr<domain::GeneralSettings>& generalSettings() const { return generalSettings_; }
    void setGeneralSettings(std::shared_ptr<domain::GeneralSettings> value);
    const RecordList<domain::SocialIntegrationConfig>& socialIntegrations() const { return socialIntegrations_; }
    void setSocialIntegrations(RecordList<domain::SocialIntegrationConfig> value);
    const RecordList<domain::Logistic>& logistics() const { return logistics_; }
    void setLogistics(RecordList<domain::Logistic> value);
    const RecordList<domain::Maincat>& maincats() const { return maincats_; }
    void setMaincats(RecordList<domain::Maincat> value);
    const RecordList<domain::State>& states() const { return states_; }
    void setStates(RecordList<domain::State> value);
    const CountryList& countries() const { return countries_; }
    void setCountries(CountryList value);
    const RecordList<transient::Background>& backgrounds() const { return backgrounds_; }
    void setBackgrounds(RecordList<transient::Background> value) { backgrounds_ = std::move(value); }
    const RecordList<domain::Language>& languages() const { return languages_; }
    void setLanguages(RecordList<domain::Language> value);
    const std::shared_ptr<domain::Localization>& localization() const { return localization_; }
    void setLocalization(std::shared_ptr<domain::Localization> value);
    RecordList<domain::PaperType> productPaperTypes() const override { return productPaperTypes_; }
    void setProductPaperTypes(RecordList<domain::PaperType> value);
    const RecordList<domain::Promotion>& promotions() const { return promotions_; }
    void setPromotions(RecordList<domain::Promotion> value);
    const RecordList<domain::GroupLevel>& groupLevels() const { return groupLevels_; }
    void setGroupLevels(RecordList<domain::GroupLevel> value);
    const RecordList<domain::RetailerAsset>& assets() const { return assets_; }
    void setAssets(RecordList<domain::RetailerAsset> value);
    const RecordList<domain::PageLayoutGroup>& pageLayoutsGroups() const { return pageLayoutsGroups_; }
    void setPageLayoutsGroups(RecordList<domain::PageLayoutGroup> value);
    const RecordList<domain::Store>& stores() const { return stores_; }
    void setStores(RecordList<domain::Store> value);

    // Lookups.
    std::shared_ptr<domain::SocialIntegrationConfig> getSocialIntegrationConfig(const std::string& sourceId) const;
    std::shared_ptr<domain::State> getStateByCodeOrName(const std::string& countryCode,
                                                        const std::string& codeOrName) const;
    // None, not an empty list, when no state matches.
    RecordList<domain::State> getStatesByCountryCode(const std::string& code) const;
    std::shared_ptr<domain::Country> getCountryByCode(const std::string& code) const;
    std::shared_ptr<domain::Country> getCountryByName(const std::string& name) const;
    // Appends without dispatching (a store country the countries lack).
    std::shared_ptr<domain::Country> addCountry(const std::string& name, const std::string& code);
    // -1 names the default language.
    std::shared_ptr<domain::Language> getLanguageById(int32_t languageId) const;
    std::shared_ptr<domain::Language> getDefaultLanguage() const;
    std::vector<std::shared_ptr<domain::Promotion>> limitedPromotions() const;
    std::shared_ptr<domain::Maincat> getMaincatByCode(const std::string& code) const;
    std::shared_ptr<domain::Product> getProduct(int32_t productRemoteId);
    // The asset for the current language, else the last language-neutral one.
    std::shared_ptr<domain::RetailerAsset> getAsset(const std::string& name) const;
    // The current language's matches, else the language-neutral ones.
    std::vector<std::shared_ptr<domain::RetailerAsset>> getAssets(const std::string& namePrefix) const;

    // Per-main-category data; reading a code makes its (empty) entry.
    RecordList<domain::Product> productsForMaincat(const std::string& code) override;
    RecordList<domain::ProductPriceBreak> priceBreaksForMaincat(const std::string& code) override;
    RecordList<domain::GroupLevelProductLk> groupLevelProductsForMaincat(const std::string& code);
    RecordList<transient::DesignTemplateCategory> designCategoriesForMaincat(const std::string& code,
                                                                           bool returnCopy = false);
    void updateProducts(RecordList<domain::Product> value, const std::string& maincatCode);
    void updatePriceBreaks(RecordList<domain::ProductPriceBreak> value, const std::string& maincatCode);
    void updateGroupLevelProdLks(RecordList<domain::GroupLevelProductLk> value, const std::string& maincatCode);
    void updateDesignCategories(RecordList<transient::DesignTemplateCategory> value, const std::string& maincatCode);
    // The category's priced catalogue (ascending product remote id), cached
    // until its products, price breaks or paper types change. None, also
    // through the callback, when products or breaks (or, except for "L", the
    // paper types) are not loaded. With a callback: called before returning
    // when the catalogue is cached, else once, later, from a generation on the
    // executor, and none is returned. Without one: built at once, completing
    // a generation already running (whose callbacks are called then, once).
    using Catalogue = ProductsPriceBreaksLksGenerationTask::Catalogue;
    Catalogue generateValidProductsPriceBreaksLks(const std::string& code,
                                                  const ProductsPriceBreaksLksGenerationTask::Callback& onComplete = {});
    // The catalogue built at once (cart validation, the prints editor).
    Catalogue getProductsPriceBreaksLksForMaincat(const std::string& code) {
        return generateValidProductsPriceBreaksLks(code);
    }
    // The catalogue entry of the product: in the named category, else in the
    // main categories from the last to the first (each catalogue built at
    // once). None when nothing matches or no catalogue can be made.
    transient::ProductPriceBreaksLksPtr getProductsPriceBreaksLksById(
        int32_t remoteId, const std::optional<std::string>& maincatCode = std::nullopt);
    // The category's tree of levels with their priced products, cached until
    // its levels, links, products, prices or paper types change: at once when
    // cached, else once, when the one generation of the category finishes.
    // A generation left without callbacks pauses with its progress kept.
    using TreeCallback = GroupLevelNodeGenerationTask::Callback;
    void requestGroupLevelTree(const std::string& code, const TreeCallback& onComplete);
    void stopRequestForGroupLevelTree(const std::string& code, const TreeCallback& onComplete);
    // False without main categories; an empty list counts as present.
    bool hasAllProducts();
    bool hasAllPriceBreaks();
    bool hasAllGroupLevelProducts();

    // Lifecycle.
    bool isComplete() const { return isComplete_; }
    int failureCount() const { return failureCount_; }
    bool isInitialSourceLocal() const { return isInitialSourceLocal_; }
    void setInitialSource(bool isLocalSource) { isInitialSourceLocal_ = isLocalSource; }
    void setComplete();
    void registerLoadFailure();
    void resetFailures() { failureCount_ = 0; }
    void clear();

    DataCaptureProvider& dataCapture() { return dataCapture_; }

private:
    struct MaincatData {
        RecordList<transient::DesignTemplateCategory> designCategories;
        RecordList<domain::Product> products;
        RecordList<domain::ProductPriceBreak> priceBreaks;
        RecordList<domain::GroupLevelProductLk> groupLevelProducts;
        std::shared_ptr<ProductsPriceBreaksLksGenerationTask> catalogueTask;
        Catalogue catalogue;
        std::shared_ptr<GroupLevelNodeGenerationTask> treeTask;
        transient::GroupLevelNodePtr tree;
    };

    // What the tree generations read of this stock and report back to it.
    class TreeInputs : public IGroupLevelTreeStock {
    public:
        explicit TreeInputs(Stock& stock) : stock_(stock) {}
        RecordList<domain::GroupLevel> groupLevels() const override { return stock_.groupLevels_; }
        RecordList<domain::GroupLevelProductLk> groupLevelProductsForMaincat(const std::string& code) override {
            return stock_.groupLevelProductsForMaincat(code);
        }
        void requestCatalogue(const std::string& code, std::function<void(const Catalogue&)> onComplete) override;
        int32_t sequenceNumberOf(const Entry& entry) const override;
        void onGroupLevelNodeGenerated(const std::string& code, const transient::GroupLevelNodePtr& root) override;
        std::optional<std::weak_ptr<void>> owner() const override { return stock_.context_; }

    private:
        Stock& stock_;
    };

    MaincatData& entry(const std::string& code) { return maincatData_[code]; }
    template <class Member>
    bool hasAll(Member member);
    void invalidateCatalogue(MaincatData& data);
    static void invalidateTree(MaincatData& data);
    void announce(const char* type, std::optional<std::string> maincatCode = std::nullopt);
    int32_t currentLanguageId() const;

    std::shared_ptr<domain::GeneralSettings> generalSettings_;
    RecordList<domain::SocialIntegrationConfig> socialIntegrations_;
    RecordList<domain::Logistic> logistics_;
    RecordList<domain::Maincat> maincats_;
    RecordList<domain::State> states_;
    CountryList countries_;
    RecordList<transient::Background> backgrounds_;
    RecordList<domain::Language> languages_;
    std::shared_ptr<domain::Localization> localization_;
    RecordList<domain::PaperType> productPaperTypes_;
    RecordList<domain::Promotion> promotions_;
    RecordList<domain::GroupLevel> groupLevels_;
    RecordList<domain::RetailerAsset> assets_;
    RecordList<domain::PageLayoutGroup> pageLayoutsGroups_;
    RecordList<domain::Store> stores_;
    std::map<std::string, MaincatData> maincatData_;
    bool isComplete_ = false;
    int failureCount_ = 0;
    bool isInitialSourceLocal_ = false;
    DataCaptureProvider dataCapture_;
    std::optional<std::weak_ptr<void>> context_;  // none when made without an injector
    TreeInputs treeInputs_{*this};
};

}  // namespace mobile::model
