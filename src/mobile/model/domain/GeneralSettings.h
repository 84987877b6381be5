#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/DomainObject.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/domain/ValidDevice.h"
#include "mobile/model/transient/TradingHours.h"

namespace mobile::model::domain {

// The retailer's settings record (one row). The allowed devices and the
// contact store are stored in their own tables with it and attached when it
// is read back. The weekdays' trading hours are parsed from `tradingHours`
// on first request and kept for the object's life (a fresh object is made
// on every settings update).
class GeneralSettings : public DomainObject {
public:
    static constexpr const char* IMAGE_STORAGE_SILO = "SILO";
    static constexpr const char* IMAGE_STORAGE_S3 = "S3";

    // Empty currency symbol, currency code and default country code become
    // "$", "AUD" and "AU".
    explicit GeneralSettings(bool taxInclusive = true, double taxRate = NAN, int32_t deliveryUserGroupId = -1,
                             std::optional<std::string> imageDir = std::nullopt, std::string currencySymbol = "$",
                             int32_t currencyDecimalPlaces = 2, std::string currencyCode = "AUD",
                             bool currencySymbolRight = false, bool showLowestPrice = false,
                             std::string deviceRestriction = "", std::string defaultCountryCode = "AU",
                             int32_t highResolutionImageDimension = 0, std::string tradingHours = "",
                             std::string kioskDeliveryChargeMethod = "", double kioskOrderDeliveryPrice = 0,
                             std::string termsConditions = "", std::string termsConditionsLocale = "",
                             bool termsConditionsOff = false);

    bool taxInclusive;
    double taxRate;
    int32_t deliveryUserGroupId;
    std::optional<std::string> imageDir;
    std::string currencySymbol;
    int32_t currencyDecimalPlaces;
    std::string currencyCode;
    bool currencySymbolRight;
    bool showLowestPrice;
    std::string defaultCountryCode;
    int32_t highResolutionImageDimension;
    std::string termsConditions;
    std::string termsConditionsLocale;
    bool termsConditionsOff;
    int32_t largeImageSize = 0;
    int32_t mediumImageSize = 0;
    int32_t smallImageSize = 0;
    int32_t updateCheckInterval = 0;
    int32_t appUpdateInterval = 0;
    int32_t dataExpiryInterval = 0;
    int32_t extAlbumsRefreshInterval = 0;
    bool payAtStoreEnabled = false;
    bool payAtStoreDeliveryEnabled = false;
    bool selectDeliveryFrom = false;
    std::string deviceRestriction;
    bool allowOnlineImage = true;
    std::string guestDataCapture;
    std::string deliveryDataCapture;
    std::string tradingHours;
    std::string kioskDeliveryChargeMethod;
    double kioskOrderDeliveryPrice;
    std::string localNetowrk;
    bool allowEvents = false;
    bool tieredPricing = true;
    int32_t deviceSelectionLimit = 0;
    std::string registrationDataCapture;
    double orderSurcharge = NAN;
    std::string imageStorageType;

    const std::vector<std::shared_ptr<ValidDevice>>& getValidDevices() const { return validDevices_; }
    void setValidDevices(std::vector<std::shared_ptr<ValidDevice>> devices) { validDevices_ = std::move(devices); }
    const StorePtr& getStoreContact() const { return storeContact_; }
    void setStoreContact(StorePtr store) { storeContact_ = std::move(store); }

    // The hours of weekday `day` (0 Sunday to 6 Saturday); std::out_of_range
    // for another day.
    const transient::TradingHours& getTradingHours(int32_t day) const;

    BRISOLA_RECORD_TABLE(GeneralSettings)

private:
    std::vector<std::shared_ptr<ValidDevice>> validDevices_;
    StorePtr storeContact_;
    mutable std::optional<std::array<transient::TradingHours, 7>> hours_;
};

// One payment gateway the retailer enables. A gateway with REST support is
// opened at the REST base address with the fixed paths below.
class PaymentConfig : public DomainObject {
public:
    static constexpr const char* PAYMENT_RESTFUL_URL_ID = "PAYMENT_RESTFUL_URL_ID";
    static constexpr const char* PAYMENT_GATEWAY_PATH =
        "/{applicationPlatformName}/{userGroupId}/public/payment/{paymentName}/{orderId}";
    static constexpr const char* PAYMENT_RETURN_PATH =
        "/{applicationPlatformName}/{userGroupId}/public/payment/{paymentName}/response/success";
    static constexpr const char* PAYMENT_ERROR_PATH =
        "/{applicationPlatformName}/{userGroupId}/public/payment/{paymentName}/response/fail";
    static constexpr const char* PAYMENT_CANCEL_PATH =
        "/{applicationPlatformName}/{userGroupId}/public/payment/{paymentName}/response/cancel";

    std::string code;
    std::string accountEmail;
    std::string paymentUrl;
    std::string returnPath;
    std::string cancelPath;
    std::string errorPath;
    std::string notifyPath;

    bool hasRESTfulSupport() const { return paymentUrl == PAYMENT_RESTFUL_URL_ID; }

    BRISOLA_RECORD_TABLE(PaymentConfig)
};

// One social network the retailer configures ("facebook", "instagram",
// "dropbox").
class SocialIntegrationConfig : public DomainObject {
public:
    std::string sourceId;
    std::string clientId;
    std::string clientToken;
    std::string redirectUrl;
    bool ssoEnabled = false;
    bool mediaAccessEnabled = false;

    BRISOLA_RECORD_TABLE(SocialIntegrationConfig)
};

}  // namespace mobile::model::domain
