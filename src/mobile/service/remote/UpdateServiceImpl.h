#pragma once

#include <optional>
#include <string>

#include "mobile/service/remote/AbstractServiceImpl.h"
#include "mobile/service/remote/ServiceProperties.h"
#include "mobile/service/remote/UpdateService.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::service::remote {

// The stock-data service over the AMF gateway (design templates over REST).
// Arguments: the user group first (the head office's for the kiosk stores),
// then the operation's own; the base appends the platform name and the
// version except for getMaincats, which carries them itself, and inserts them
// after the language in getTranslation in the BrisolaAir transfer mode.
// Products, product prices and translations use the long time-out.
//
// A versioned answer without its "version" record has no version (-9999),
// so nothing is recorded for it. Typed rows are coerced to their transfer
// classes before the event is made: on the background thread while the
// answer is decoded, or on the loop when the call was merged into another
// caller's (its preparation is then the other's).
class UpdateServiceImpl : public UpdateService, public AbstractServiceImpl {
public:
    UpdateServiceImpl(platform::EventDispatcher& bus, Connection& connection, const ServiceProperties& properties);

    void loadAppModeSettings() override;
    void loadGroupLevels() override;
    void loadGroupLevelProducs(const std::string& maincatCode) override;
    void loadLogistics() override;
    void loadMaincats() override;
    void loadStates() override;
    void loadCountries() override;
    void loadLanguages() override;
    void loadLocalization(int languageId) override;
    void loadProducts(const std::string& maincatCode) override;
    void loadStores(std::optional<std::string> platform = std::nullopt) override;
    void loadGeneralSettings() override;
    void loadProductPrices(const std::string& maincatCode) override;
    void loadUpdate(const std::string& softwareVersion) override;
    void loadPricesForSpecificProducts(const Ids& productsRemoteIds) override;
    void loadAssets() override;
    void loadPromotions() override;
    void loadPaperTypes() override;
    void loadPaperTypesByIds(const Ids& paperTypeRemoteIds) override;
    void loadPageLayouts() override;
    void loadSpecificProductAddOns(const Ids& productAddOnIds) override;
    void loadDesignTemplateCategories(const std::string& maincatCode) override;
    void loadDesignTemplatesForProduct(std::int64_t productRemoteId,
                                       std::optional<PrintArea> printArea = std::nullopt) override;
    void loadBYODStoreProducts(std::int64_t storeUserGroupId, const std::string& maincatCode) override;
    void loadBYODStorePrices(std::int64_t storeUserGroupId, const std::string& maincatCode) override;
    void loadBYODStorePaperTypes(std::int64_t storeUserGroupId) override;

    // How a result becomes the event's rows, version and qualifier.
    enum class Reading { Versioned, List, Record, Products, ChosenPrices, Localisation, ByIds, PageLayouts };

private:
    struct Outcome {
        const char* response;
        const char* failure;
        Reading reading;
        std::optional<std::string> value = std::nullopt;
    };
    void call(const char* method, platform::Value::Array arguments, Outcome outcome, int timeout = -1,
              PlatformInfo info = PlatformInfo());
    void callRest(const std::string& route, Outcome outcome);
    ResponseHandler announceResult(Outcome outcome, ResultPreparationPtr prepared);
    ResponseHandler announceFailure(const char* failure);
    platform::Value userGroup() const;

    platform::EventDispatcher& bus_;
    const ServiceProperties& props_;
};

}  // namespace mobile::service::remote
