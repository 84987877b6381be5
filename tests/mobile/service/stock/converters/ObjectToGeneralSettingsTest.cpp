/*
 * Checks how a received settings object becomes a GeneralSettings record: which input is accepted,
 * how minutes are scaled and clamped, and what a missing or unusable field turns into. Each case
 * builds a typed value from a few fields, runs it through a fresh converter and reads the
 * resulting record. The cases share no state except the last, which counts warnings in the
 * process-wide log history and so has to clear and restore it.
 */
#include "mobile/service/stock/converters/ObjectToGeneralSettings.h"

#include <gtest/gtest.h>

#include "common/util/logging/Log.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/service/remote/vo/TransferClasses.h"

namespace d = mobile::model::domain;
using mobile::service::stock::converters::ObjectToGeneralSettings;
using platform::Value;

namespace {

// The alias comes from the transfer class registry, so the object carries the same type name the
// converter checks for. The lookup result is dereferenced at once, which requires
// GeneralSettingsVO to be registered.
Value settingsVO(std::initializer_list<Value::Entry> fields) {
    return Value::typedObject(mobile::service::remote::vo::transferClass("GeneralSettingsVO")->alias, fields);
}

// Gives null when the converter rejects the object or returns another record type, so callers that
// dereference the result rely on the typed wrapper being accepted.
std::shared_ptr<d::GeneralSettings> convert(std::initializer_list<Value::Entry> fields) {
    return std::dynamic_pointer_cast<d::GeneralSettings>(ObjectToGeneralSettings().convert(settingsVO(fields)));
}

TEST(ObjectToGeneralSettings, OnlyASettingsTransferObjectIsConverted) {
    EXPECT_EQ(ObjectToGeneralSettings().convert(Value::object({{"tax_rate", 10}})), nullptr);
    EXPECT_EQ(ObjectToGeneralSettings().convert(Value::null()), nullptr);
    // An empty but typed object is still converted, so acceptance depends on the class and not on
    // which fields are present.
    EXPECT_NE(convert({}), nullptr);
}

// Minutes are cut to a whole number before scaling, so "1.9" gives 1 * 60,000. The upper rows
// straddle the 32-bit limit: 35,791 minutes is 2,147,460,000 ms and fits, while 35,792 would be
// 2,147,520,000 and is held at 2,147,483,647.
TEST(ObjectToGeneralSettings, RefreshIntervalsAreMinutesInMillisecondsWithOneHourForNonPositive) {
    const struct {
        Value minutes;
        int32_t ms;
    } cases[] = {
        {Value(15), 900'000},   {Value("1.9"), 60'000},   {Value(0), 3'600'000},
        {Value(-5), 3'600'000}, {Value(""), 3'600'000},   {Value("soon"), 3'600'000},
        {Value(), 3'600'000},   {Value(35'791), 2'147'460'000}, {Value(35'792), 2'147'483'647},
        {Value(2'000'000'000), 2'147'483'647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObjectToGeneralSettings::intervalFromMinutes(c.minutes), c.ms) << c.minutes.toString();
    // Proves that the three interval fields go through the same rule as the static helper,
    // including the one-hour replacement for -1.
    auto s = convert({{"update_check_interval", 15}, {"app_update_interval", -1}, {"ext_albums_refresh_interval", 2}});
    EXPECT_EQ(s->updateCheckInterval, 900'000);
    EXPECT_EQ(s->appUpdateInterval, 3'600'000);
    EXPECT_EQ(s->extAlbumsRefreshInterval, 120'000);
}

// Unlike the refresh intervals, zero and negative values are kept: -3 minutes gives -180 seconds.
// Only the range is limited, so -2,000,000,000 * 60 stops at INT32_MIN instead of wrapping.
TEST(ObjectToGeneralSettings, DataExpiryIsMinutesInSecondsWithoutReplacement) {
    EXPECT_EQ(convert({{"data_expiry_interval", 1440}})->dataExpiryInterval, 86'400);
    EXPECT_EQ(convert({{"data_expiry_interval", 0}})->dataExpiryInterval, 0);
    EXPECT_EQ(convert({})->dataExpiryInterval, 0);
    EXPECT_EQ(convert({{"data_expiry_interval", -3}})->dataExpiryInterval, -180);
    EXPECT_EQ(ObjectToGeneralSettings::secondsFromMinutes(Value(-2'000'000'000)), INT32_MIN);
}

TEST(ObjectToGeneralSettings, MoneyFieldsAndTheirFallbacks) {
    // An empty country code counts as missing and falls back just like the absent currency fields.
    auto bare = convert({{"default_country_code", ""}});
    EXPECT_EQ(bare->currencyDecimalPlaces, 0);
    EXPECT_EQ(bare->currencySymbol, "$");
    EXPECT_EQ(bare->currencyCode, "AUD");
    EXPECT_EQ(bare->defaultCountryCode, "AU");
    // The flag is the inverse of left_align, so leaving left_align out puts the symbol on the
    // right.
    EXPECT_TRUE(bare->currencySymbolRight);
    EXPECT_FALSE(bare->tieredPricing);
    EXPECT_FALSE(bare->allowOnlineImage);
    EXPECT_EQ(bare->orderSurcharge, 0);
    auto set = convert({{"left_align", 1}, {"currency_decimal_places", "2"}, {"currency_symbol", "€"},
                        {"currency_code", "EUR"}, {"default_country_code", "DE"}, {"tax_rate", "19"}});
    EXPECT_FALSE(set->currencySymbolRight);
    EXPECT_EQ(set->currencyDecimalPlaces, 2);
    EXPECT_EQ(set->currencySymbol, "€");
    EXPECT_EQ(set->currencyCode, "EUR");
    EXPECT_EQ(set->defaultCountryCode, "DE");
    EXPECT_EQ(set->taxRate, 19);
    // Negative and unreadable surcharges both become 0, so a surcharge cannot lower an order's
    // price.
    for (auto [surcharge, expected] : {std::pair<Value, double>{Value(-2.5), 0}, {Value("n/a"), 0}, {Value(1.5), 1.5}})
        EXPECT_EQ(convert({{"order_surcharge", surcharge}})->orderSurcharge, expected) << surcharge.toString();
}

// Tag names match in either letter case and with attributes, and the text between the removed tags
// stays. The p and b tags pass through untouched.
TEST(ObjectToGeneralSettings, TermsLoseOnlyTheirFontTags) {
    auto s = convert({{"terms_conditions", "<p>Read <FONT color=\"red\" size=2>this</Font> and <b>that</b></p>"}});
    EXPECT_EQ(s->termsConditions, "<p>Read this and <b>that</b></p>");
}

TEST(ObjectToGeneralSettings, DevicesFormsHoursAndTheStoreContact) {
    auto bare = convert({{"guest_data_capture", Value::array()}});
    EXPECT_TRUE(bare->getValidDevices().empty());
    // Absent trading hours are stored as the JSON text null, four characters long, whereas an
    // empty or absent capture form gives an empty string. Readers must not treat the two alike.
    EXPECT_EQ(bare->tradingHours, "null");
    EXPECT_EQ(bare->guestDataCapture, "");
    EXPECT_EQ(bare->registrationDataCapture, "");

    // Sends both countryCode and country_code with different values to pin down which key the
    // store contact reads.
    auto s = convert({{"valid_devices", Value::array({"iPad", "Pixel", 7})},
                      {"guest_data_capture", Value::array({Value::object({{"field_name", "EMAIL"}})})},
                      {"trading_hours", Value::object({{"mon", "9-5"}})},
                      {"business", "Kodak Hub"},
                      {"countryCode", "AU"},
                      {"country_code", "NZ"},
                      {"ho_user_id", "12"},
                      {"email", Value::null()}});
    std::vector<std::string> names;
    for (const auto& device : s->getValidDevices()) names.push_back(device->name);
    EXPECT_EQ(names, (std::vector<std::string>{"iPad", "Pixel", "7"}));
    EXPECT_EQ(s->guestDataCapture, "[{\"field_name\":\"EMAIL\"}]");
    EXPECT_EQ(s->tradingHours, "{\"mon\":\"9-5\"}");
    ASSERT_TRUE(s->getStoreContact());
    EXPECT_EQ(s->getStoreContact()->business, "Kodak Hub");
    EXPECT_EQ(s->getStoreContact()->countryCode, "AU");
    EXPECT_EQ(s->getStoreContact()->headOfficeUserRemoteId, 12);
    EXPECT_EQ(s->getStoreContact()->email, "");
    EXPECT_EQ(s->getStoreContact()->address, "");
}

}  // namespace

namespace {

using common::util::logging::Log;

// Matches on part of the message text, so rewording the warning makes this count 0. It sees only
// lines recorded while history is switched on.
int decimalWarnings() {
    int n = 0;
    for (const auto& line : Log::lines())
        if (line.message.find("no currency decimal places") != std::string::npos) ++n;
    return n;
}

TEST(ObjectToGeneralSettings, MissingDecimalPlacesAreWarnedAboutOnlyWhenMissing) {
    // The recording flag outlives this test, so its earlier value is kept and put back at the end.
    const bool recording = Log::isRecordingHistory();
    Log::setRecordingHistory(true);
    Log::clearHistory();
    // A sent 0 and a missing value both end up as 0 in the record, so the log is the only place
    // where they differ.
    convert({{"currency_decimal_places", 0}});
    EXPECT_EQ(decimalWarnings(), 0);
    convert({{"currency_decimal_places", Value::null()}});
    // The history is not cleared between the two conversions, so a total of 1 also confirms that
    // the first one added nothing.
    EXPECT_EQ(decimalWarnings(), 1);
    Log::clearHistory();
    Log::setRecordingHistory(recording);
}

}  // namespace
