/*
 * Builds the settings record, turns its stored trading hours into minutes per weekday, and
 * declares the tables of the settings, payment, social and asset records. The hours are stored as
 * one JSON text; getTradingHours() parses it at the first request and keeps the seven results in
 * hours_ for later ones. Assign tradingHours before that first request, since getTradingHours()
 * does not look at the text again once hours_ is filled.
 */
#include "mobile/model/domain/GeneralSettings.h"

#include <stdexcept>

#include "mobile/model/domain/JsonText.h"
#include "mobile/model/domain/RecordColumns.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "platform/core/Value.h"

namespace mobile::model::domain {

using platform::Value;
using platform::orm::Table;

namespace {

// The position is the weekday number, 0 for Sunday to 6 for Saturday, and the name is the first
// half of the JSON key, as in MONDAY_OPEN.
constexpr const char* DAY_NAMES[7] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

// Replaces only an empty text; a single space is kept as it is.
std::string orDefault(std::string text, const char* fallback) { return text.empty() ? fallback : text; }

// "09:00" or "09:00:00" as minutes; -1 when absent, empty or without
// exactly an hour and a minute part. A part that is not a number counts 0.
int32_t minutesOf(const Value& v) {
    if (v.isNullish()) return -1;
    const std::string text = v.toString();
    if (text.empty()) return -1;
    std::vector<std::string> parts;
    size_t start = 0;
    // Each turn adds the part before a colon, and the line after the loop adds the rest.
    // "09:00:00" gives 09, 00 and 00; a text with no colon gives one part.
    for (size_t colon; (colon = text.find(':', start)) != std::string::npos; start = colon + 1)
        parts.push_back(text.substr(start, colon - start));
    parts.push_back(text.substr(start));
    // Seconds are cut off, so "17:30:45" and "17:30" both give 60 * 17 + 30 = 1050.
    if (parts.size() > 2) parts.resize(2);
    // "0900" has no colon, so it is a single part and ends here. The result -1 cannot be mistaken
    // for midnight, which is 0.
    if (parts.size() != 2) return -1;
    const auto number = [](const std::string& p) { return Value(p).toInt(); };
    // The parts are not held to a range: "24:00" gives 1440, one past the last minute of the day.
    return 60 * number(parts[0]) + number(parts[1]);
}

}  // namespace

// An empty currency symbol, currency code or country code becomes "$", "AUD" or "AU"; the other
// values are kept as given. The columns are bound straight to the members, so a value loaded from
// a row or assigned later does not pass through these fallbacks. Settings without a parameter,
// such as the image sizes and update intervals, have to be assigned after construction.
GeneralSettings::GeneralSettings(bool taxInclusive, double taxRate, int32_t deliveryUserGroupId,
                                 std::optional<std::string> imageDir, std::string currencySymbol,
                                 int32_t currencyDecimalPlaces, std::string currencyCode, bool currencySymbolRight,
                                 bool showLowestPrice, std::string deviceRestriction, std::string defaultCountryCode,
                                 int32_t highResolutionImageDimension, std::string tradingHours,
                                 std::string kioskDeliveryChargeMethod, double kioskOrderDeliveryPrice,
                                 std::string termsConditions, std::string termsConditionsLocale,
                                 bool termsConditionsOff)
    : taxInclusive(taxInclusive), taxRate(taxRate), deliveryUserGroupId(deliveryUserGroupId),
      imageDir(std::move(imageDir)), currencySymbol(orDefault(std::move(currencySymbol), "$")),
      currencyDecimalPlaces(currencyDecimalPlaces), currencyCode(orDefault(std::move(currencyCode), "AUD")),
      currencySymbolRight(currencySymbolRight), showLowestPrice(showLowestPrice),
      defaultCountryCode(orDefault(std::move(defaultCountryCode), "AU")),
      highResolutionImageDimension(highResolutionImageDimension), termsConditions(std::move(termsConditions)),
      termsConditionsLocale(std::move(termsConditionsLocale)), termsConditionsOff(termsConditionsOff),
      deviceRestriction(std::move(deviceRestriction)), tradingHours(std::move(tradingHours)),
      kioskDeliveryChargeMethod(std::move(kioskDeliveryChargeMethod)),
      kioskOrderDeliveryPrice(kioskOrderDeliveryPrice) {}

// Works on a const object because hours_ is only a cache of tradingHours. The returned reference
// points into that cache, so it must not outlive this object.
const transient::TradingHours& GeneralSettings::getTradingHours(int32_t day) const {
    if (day < 0 || day > 6) throw std::out_of_range("There is no weekday " + std::to_string(day));
    if (!hours_) {
        hours_.emplace();
        const Value hours = JsonText::object(tradingHours, "GeneralSettings.tradingHours");
        // All seven days are filled whichever was asked for, so one parse serves every later
        // request.
        for (int32_t d = 0; d < 7; ++d) {
            // For d = 1 the keys are MONDAY_OPEN and MONDAY_CLOSE. An absent key gives -1 for that
            // side alone, so a day can have an opening time and no closing time.
            const std::string name = DAY_NAMES[d];
            (*hours_)[d] = transient::TradingHours(d, minutesOf(hours[name + "_OPEN"]), minutesOf(hours[name + "_CLOSE"]));
        }
    }
    return (*hours_)[day];
}

const Table<GeneralSettings>& GeneralSettings::table() {
    using G = GeneralSettings;
    // The chain starts from a temporary table, and new auto makes a heap object of its result
    // before the temporary ends. hours_ is not listed: tradingHours is the stored form, and a
    // settings object newly read from its row parses it again.
    static const auto& t = *new auto(Table<G>("GeneralSettings")
                              .key("id", &G::id)
                              .column("taxInclusive", &G::taxInclusive)
                              .column("taxRate", &G::taxRate)
                              .column("deliveryUserGroupId", &G::deliveryUserGroupId)
                              .column("imageDir", &G::imageDir)
                              .column("currencySymbol", &G::currencySymbol)
                              .column("currencyDecimalPlaces", &G::currencyDecimalPlaces)
                              .column("currencyCode", &G::currencyCode)
                              .column("currencySymbolRight", &G::currencySymbolRight)
                              .column("showLowestPrice", &G::showLowestPrice)
                              .column("defaultCountryCode", &G::defaultCountryCode)
                              .column("highResolutionImageDimension", &G::highResolutionImageDimension)
                              .column("termsConditions", &G::termsConditions)
                              .column("termsConditionsLocale", &G::termsConditionsLocale)
                              .column("termsConditionsOff", &G::termsConditionsOff)
                              .column("largeImageSize", &G::largeImageSize)
                              .column("mediumImageSize", &G::mediumImageSize)
                              .column("smallImageSize", &G::smallImageSize)
                              .column("updateCheckInterval", &G::updateCheckInterval)
                              .column("appUpdateInterval", &G::appUpdateInterval)
                              .column("dataExpiryInterval", &G::dataExpiryInterval)
                              .column("extAlbumsRefreshInterval", &G::extAlbumsRefreshInterval)
                              .column("payAtStoreEnabled", &G::payAtStoreEnabled)
                              .column("payAtStoreDeliveryEnabled", &G::payAtStoreDeliveryEnabled)
                              .column("selectDeliveryFrom", &G::selectDeliveryFrom)
                              .column("deviceRestriction", &G::deviceRestriction)
                              .column("allowOnlineImage", &G::allowOnlineImage)
                              .column("guestDataCapture", &G::guestDataCapture)
                              .column("deliveryDataCapture", &G::deliveryDataCapture)
                              .column("tradingHours", &G::tradingHours)
                              .column("kioskDeliveryChargeMethod", &G::kioskDeliveryChargeMethod)
                              .column("kioskOrderDeliveryPrice", &G::kioskOrderDeliveryPrice)
                              .column("localNetowrk", &G::localNetowrk)
                              .column("allowEvents", &G::allowEvents)
                              .column("tieredPricing", &G::tieredPricing)
                              .column("deviceSelectionLimit", &G::deviceSelectionLimit)
                              .column("registrationDataCapture", &G::registrationDataCapture)
                              .column("orderSurcharge", &G::orderSurcharge)
                              .column("imageStorageType", &G::imageStorageType));
    return t;
}

const Table<PaymentConfig>& PaymentConfig::table() {
    using P = PaymentConfig;
    static const auto& t = *new auto(Table<P>("PaymentConfig")
                              .key("id", &P::id)
                              .column("code", &P::code)
                              .column("accountEmail", &P::accountEmail)
                              .column("paymentUrl", &P::paymentUrl)
                              .column("returnPath", &P::returnPath)
                              .column("cancelPath", &P::cancelPath)
                              .column("errorPath", &P::errorPath)
                              .column("notifyPath", &P::notifyPath));
    return t;
}

// ssoEnabled and mediaAccessEnabled are separate columns, so one source can have either, both or
// neither switched on.
const Table<SocialIntegrationConfig>& SocialIntegrationConfig::table() {
    using S = SocialIntegrationConfig;
    static const auto& t = *new auto(Table<S>("SocialIntegrationConfig")
                              .key("id", &S::id)
                              .column("sourceId", &S::sourceId)
                              .column("clientId", &S::clientId)
                              .column("clientToken", &S::clientToken)
                              .column("redirectUrl", &S::redirectUrl)
                              .column("ssoEnabled", &S::ssoEnabled)
                              .column("mediaAccessEnabled", &S::mediaAccessEnabled));
    return t;
}

// languageId stands beside name, so the same name can have a row for each language; the
// declaration itself does not make the pair unique.
const Table<RetailerAsset>& RetailerAsset::table() {
    using A = RetailerAsset;
    static const auto& t = *new auto(Table<A>("RetailerAsset")
                              .key("id", &A::id)
                              .column("languageId", &A::languageId)
                              .column("name", &A::name)
                              .column("remoteUrl", &A::remoteUrl));
    return t;
}

}  // namespace mobile::model::domain
