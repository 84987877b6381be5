#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace mobile::service::remote {

// The printable area of a product, for its design templates (unrounded).
struct PrintArea {
    double width = 0;
    double height = 0;
    double x = 0;
    double y = 0;
};

// The backend end of the stock data pipeline: one operation per stock
// entity. Each sends one remote call and returns at once; its outcome is
// exactly one event on the bus, an events::UpdateServiceResponseEvent with
// the rows, the data version (-9999 for none) and the entity's qualifier, or
// an events::UpdateServiceFailureEvent with the fault. Equal calls made
// while the first is outstanding share its one event. No state, no retries.
class UpdateService {
public:
    using Ids = std::vector<std::int64_t>;
    virtual ~UpdateService() = default;

    virtual void loadAppModeSettings() = 0;
    virtual void loadGroupLevels() = 0;
    virtual void loadGroupLevelProducs(const std::string& maincatCode) = 0;
    virtual void loadLogistics() = 0;
    virtual void loadMaincats() = 0;
    virtual void loadStates() = 0;
    virtual void loadCountries() = 0;
    virtual void loadLanguages() = 0;
    // 0 is sent as -1; the event's value is the language the answer names.
    virtual void loadLocalization(int languageId) = 0;
    virtual void loadProducts(const std::string& maincatCode) = 0;
    // `platform` replaces the platform name sent (the kiosk stores).
    virtual void loadStores(std::optional<std::string> platform = std::nullopt) = 0;
    virtual void loadGeneralSettings() = 0;
    virtual void loadProductPrices(const std::string& maincatCode) = 0;
    // The text given is not sent: the application's own version is.
    virtual void loadUpdate(const std::string& softwareVersion) = 0;
    virtual void loadPricesForSpecificProducts(const Ids& productsRemoteIds) = 0;
    virtual void loadAssets() = 0;
    virtual void loadPromotions() = 0;
    virtual void loadPaperTypes() = 0;
    virtual void loadPaperTypesByIds(const Ids& paperTypeRemoteIds) = 0;
    virtual void loadPageLayouts() = 0;
    virtual void loadSpecificProductAddOns(const Ids& productAddOnIds) = 0;
    virtual void loadDesignTemplateCategories(const std::string& maincatCode) = 0;
    virtual void loadDesignTemplatesForProduct(std::int64_t productRemoteId,
                                               std::optional<PrintArea> printArea = std::nullopt) = 0;
    // The stock of another store, named by its user group; answered with
    // types of their own so the current stock is never touched.
    virtual void loadBYODStoreProducts(std::int64_t storeUserGroupId, const std::string& maincatCode) = 0;
    virtual void loadBYODStorePrices(std::int64_t storeUserGroupId, const std::string& maincatCode) = 0;
    virtual void loadBYODStorePaperTypes(std::int64_t storeUserGroupId) = 0;
};

}  // namespace mobile::service::remote
