/*
 * Turns one received settings object into a GeneralSettings record. A class check comes first,
 * then the constructor takes its values by position, and the remaining fields are assigned on the
 * new record one by one. Minutes become milliseconds or seconds through 64-bit arithmetic that
 * ends in a clamp to 32 bits. The allowed devices and the contact store are built by local helpers
 * from the same source object and attached before the record is returned.
 */
#include "mobile/service/stock/converters/ObjectToGeneralSettings.h"

#include <algorithm>
#include <limits>
#include <regex>

#include "common/util/logging/Log.h"
#include "common/util/types/Lax.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/service/stock/converters/FieldReading.h"
#include "mobile/service/stock/converters/TableConverter.h"

namespace mobile::service::stock::converters {

namespace d = mobile::model::domain;
using common::util::types::Lax;
using platform::Value;
using R = Read;

namespace {

int32_t clampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::string text(const Value& source, const char* key) { return readText(source.get(key), R::Text); }

// The contact's keys lie directly on the settings object, not in a nested one, and the country
// code is read from countryCode. The constructor takes many texts by position, so two swapped
// arguments would still compile.
d::StorePtr storeContact(const Value& s) {
    auto store = std::make_shared<d::Store>(
        text(s, "address"), text(s, "business"), text(s, "country"), text(s, "countryCode"),
        Lax::toInt(s.get("fulfill_user_id")), Lax::toInt(s.get("ho_user_id")), Lax::toBoolean(s.get("pickup_store")),
        text(s, "phone"), text(s, "postcode"), text(s, "suburb"), text(s, "state"), Lax::toInt(s.get("user_group_id")),
        Lax::toInt(s.get("user_type_id")), Lax::toNumber(s.get("longitude")), Lax::toNumber(s.get("latitude")),
        text(s, "email"));
    return store;
}

// Anything but an array gives an empty list. Elements keep their order and duplicates, and each is
// turned into text whatever its type.
std::vector<std::shared_ptr<d::ValidDevice>> validDevices(const Value& list) {
    std::vector<std::shared_ptr<d::ValidDevice>> devices;
    if (!list.isArray()) return devices;
    for (std::size_t i = 0; i < list.size(); ++i)
        devices.push_back(std::make_shared<d::ValidDevice>(Lax::toString(list.at(i))));
    return devices;
}

int32_t decimalPlaces(const Value& value) {
    // The warning changes nothing in the result; it only tells an absent value from a real 0, as
    // both read the same.
    if (value.isNullish())
        common::util::logging::Log::w("The settings name no currency decimal places; prices show none",
                                      "ObjectToGeneralSettings");
    return Lax::toInt(value);
}

}  // namespace

int32_t ObjectToGeneralSettings::intervalFromMinutes(const Value& minutes) {
    // Widened before the product: 35,792 minutes make 2,147,520,000 ms, already above the 32-bit
    // maximum of 2,147,483,647.
    const int64_t ms = static_cast<int64_t>(Lax::toInt(minutes)) * 60'000;
    // 15 minutes give 900,000; 0, a negative or an unreadable value gives the default hour.
    return ms > 0 ? clampToInt32(ms) : DEFAULT_INTERVAL;
}

int32_t ObjectToGeneralSettings::secondsFromMinutes(const Value& minutes) {
    // No default here: 0 stays 0 and -5 gives -300, while 1,440 gives 86,400.
    return clampToInt32(static_cast<int64_t>(Lax::toInt(minutes)) * 60);
}

std::string ObjectToGeneralSettings::withoutFontTags(const std::string& terms) {
    // Compiled once and matched in any letter case. Only the tags go; the text between them stays.
    // An opening tag must end on the line it starts on to match.
    static const std::regex fontTag("<font[^>\\n]*>|</font>", std::regex::icase);
    return std::regex_replace(terms, fontTag, "");
}

platform::orm::RecordPtr ObjectToGeneralSettings::convert(const Value& s) {
    if (!isTransferObject(s, "GeneralSettingsVO")) return nullptr;
    const Value imageDir = s.get("image_dir");
    // Arguments go by position. left_align is negated on the way in, and absent trading hours
    // become the text null, so the field holds JSON text in either case.
    auto settings = std::make_shared<d::GeneralSettings>(
        Lax::toBoolean(s.get("tax_inclusive")), Lax::toNumber(s.get("tax_rate")), Lax::toInt(s.get("delivery_user_id")),
        imageDir.isNullish() ? std::nullopt : std::optional<std::string>(imageDir.toString()),
        text(s, "currency_symbol"), decimalPlaces(s.get("currency_decimal_places")), text(s, "currency_code"),
        !Lax::toBoolean(s.get("left_align")), Lax::toBoolean(s.get("show_lowest_price")),
        text(s, "device_restriction"), text(s, "default_country_code"), Lax::toInt(s.get("hires_image_size")),
        s.get("trading_hours").isUndefined() ? std::string("null") : s.get("trading_hours").toJsonText(),
        text(s, "kiosk_delivery_charge_method"), Lax::toNumber(s.get("kiosk_order_delivery_price")),
        withoutFontTags(text(s, "terms_conditions")), text(s, "brisola_id_terms_conditions"),
        Lax::toBoolean(s.get("terms_conditions_off")));
    settings->updateCheckInterval = intervalFromMinutes(s.get("update_check_interval"));
    settings->appUpdateInterval = intervalFromMinutes(s.get("app_update_interval"));
    settings->extAlbumsRefreshInterval = intervalFromMinutes(s.get("ext_albums_refresh_interval"));
    settings->dataExpiryInterval = secondsFromMinutes(s.get("data_expiry_interval"));
    settings->allowEvents = Lax::toBoolean(s.get("show_my_events"));
    settings->tieredPricing = Lax::toBoolean(s.get("tiered_pricing"));
    settings->setValidDevices(validDevices(s.get("valid_devices")));
    settings->allowOnlineImage = Lax::toBoolean(s.get("allow_online_image"));
    settings->largeImageSize = Lax::toInt(s.get("large_image_size"));
    settings->mediumImageSize = Lax::toInt(s.get("medium_image_size"));
    settings->smallImageSize = Lax::toInt(s.get("small_image_size"));
    settings->localNetowrk = text(s, "WIFI_NETWORK_NAME");
    settings->payAtStoreEnabled = Lax::toBoolean(s.get("pay_at_store_enabled"));
    settings->payAtStoreDeliveryEnabled = Lax::toBoolean(s.get("pay_at_store_delivery_enabled"));
    settings->selectDeliveryFrom = Lax::toBoolean(s.get("select_delivery_from"));
    settings->guestDataCapture = Lax::jsonArrayToString(s.get("guest_data_capture"));
    settings->deliveryDataCapture = Lax::jsonArrayToString(s.get("delivery_data_capture"));
    settings->registrationDataCapture = Lax::jsonArrayToString(s.get("registration_data_capture"));
    settings->deviceSelectionLimit = Lax::toInt(s.get("mobile_selection_limit"));
    settings->setStoreContact(storeContact(s));
    // 0.0 must stay the first argument: std::max returns it when the comparison with not-a-number
    // fails, so not-a-number gives 0 just as -2.5 does.
    settings->orderSurcharge = std::max(0.0, Lax::toNumber(s.get("order_surcharge"), true));
    settings->imageStorageType = text(s, "image_storage_type");
    return settings;
}

}  // namespace mobile::service::stock::converters
