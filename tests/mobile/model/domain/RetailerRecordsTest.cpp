/*
 * Checks the rules that retailer records apply to their own data: matching stores by location,
 * turning the trading hours text into minutes, filling in default settings and naming countries,
 * states and languages for lists. Location tests build small stores with storeIn() and pass
 * conditions as a flat list of names and values. Trading hours are parsed once per GeneralSettings
 * object, so a test that needs other hours has to create another object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "mobile/model/LoggedWarnings.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Language.h"
#include "mobile/model/domain/Store.h"

namespace {

using namespace mobile::model::domain;
using mobile_model_test::LoggedWarnings;

// Sets just the three fields the location tests look at. Without further arguments the store has
// an empty state and lies in "AU".
Store storeIn(std::string suburb, std::string state = "", std::string countryCode = "AU") {
    Store s;
    s.suburb = std::move(suburb);
    s.state = std::move(state);
    s.countryCode = std::move(countryCode);
    return s;
}

// Conditions alternate between name and value, and every pair has to match: NZ with vic fails
// although the state fits. Values are compared whole after trimming, so "vi" does not match "VIC".
// An empty list sets no condition and matches.
TEST(StoreLocation, ConditionsMatchTrimmedValuesIgnoringCase) {
    const Store store = storeIn("Carlton", " \tVIC\r\n");
    const std::vector<std::pair<Store::Conditions, bool>> cases = {
        {{}, true},
        {{"state", "vic"}, true},
        {{"countryCode", "au", "state", "Vic"}, true},
        {{"countryCode", "NZ", "state", "vic"}, false},
        {{"state", "vi"}, false},
        {{"region", "vic"}, false},  // no such property
        {{"postCode", ""}, false},   // a blank property never matches
        {{"state"}, false},          // a name without a value
    };
    for (const auto& [conditions, expected] : cases) {
        // Joins the conditions into a label such as "state|vic|" so that a failure names its case.
        std::string text;
        for (const auto& c : conditions) text += c + "|";
        EXPECT_EQ(store.isLocationExist(conditions), expected) << text;
    }
    EXPECT_FALSE(storeIn("Carlton", "").isLocationExist({"state", "vic"}));
}

// The list is handed in and grows from store to store. " Carlton " is added trimmed, "carlton"
// counts as the same suburb, the blank one is skipped, and Fitzroy is added although it lies in NZ
// because no condition is given.
TEST(StoreLocation, ListsCollectDistinctValuesAsTheFirstStoreWritesThem) {
    std::vector<std::string> suburbs;
    for (const Store& s : {storeIn(" Carlton "), storeIn("carlton"), storeIn(""), storeIn("Fitzroy", "", "NZ")})
        s.addLocationList("suburb", suburbs, {});
    EXPECT_EQ(suburbs, (std::vector<std::string>{"Carlton", "Fitzroy"}));

    // With a condition, a store that does not match adds nothing, so Fitzroy in NZ is left out.
    std::vector<std::string> australian;
    for (const Store& s : {storeIn("Carlton"), storeIn("Fitzroy", "", "NZ")})
        s.addLocationList("suburb", australian, {"countryCode", "AU"});
    EXPECT_EQ(australian, (std::vector<std::string>{"Carlton"}));
}

// Suburb, state and postcode share one line and are joined by single spaces; without a state it
// reads "Carlton 3053", with no gap. An empty store gives no lines at all instead of blank ones.
TEST(StoreLocation, DisplayLinesLeaveOutEmptyParts) {
    Store s;
    s.address = "1 Main St";
    s.suburb = "Carlton";
    s.postCode = "3053";
    s.country = "Australia";
    // While business is empty, the call with false and the call with the default argument give the
    // same lines.
    EXPECT_EQ(s.getDisplayLines(false), (std::vector<std::string>{"1 Main St", "Carlton 3053", "Australia"}));
    EXPECT_EQ(s.getDisplayLines(), (std::vector<std::string>{"1 Main St", "Carlton 3053", "Australia"}));
    s.business = "Photo Shop";
    s.state = "VIC";
    EXPECT_EQ(s.getDisplayLines(),
              (std::vector<std::string>{"Photo Shop", "1 Main St", "Carlton VIC 3053", "Australia"}));
    EXPECT_TRUE(Store().getDisplayLines().empty());
}

TEST(StoreLocation, ARetailerMatchesThroughItsChain) {
    auto chainStore = std::make_shared<Store>(storeIn("Fitzroy", "VIC"));
    // VIC appears nowhere among the retailer's own values, so a match on it can come only from the
    // chain store.
    Retailer retailer("", "Head", "", "NZ", "", "Auckland", "", 0, -1, {chainStore});
    EXPECT_FALSE(retailer.isValid());
    EXPECT_TRUE(retailer.isLocationExist({"state", "VIC"}));
    // Results are compared by address: the filter returns the chain's store, the retailer itself
    // when its own values match, or null when neither does.
    EXPECT_EQ(retailer.getStoreByFilter("state", "vic"), chainStore.get());
    EXPECT_EQ(retailer.getStoreByFilter("suburb", "auckland"), &retailer);
    EXPECT_EQ(retailer.getStoreByFilter("state", "NSW"), nullptr);
    std::vector<std::string> suburbs;
    retailer.addLocationList("suburb", suburbs, {});
    EXPECT_EQ(suburbs, (std::vector<std::string>{"Auckland", "Fitzroy"}));
    EXPECT_TRUE(Retailer("", "", "", "", "", "", "", 5).isValid());
}

// Times become minutes after midnight: "17:30" gives 17 * 60 + 30 = 1050 and "7:5" gives 425.
// Seconds are ignored, text without a colon or a missing key gives -1, and an hour that is no
// number counts as 0, so "ab:30" gives 30.
TEST(TradingHours, TimesOfEachWeekdayFromTheSettingsText) {
    GeneralSettings settings;
    settings.tradingHours =
        R"({"MONDAY_OPEN":"09:00","MONDAY_CLOSE":"17:30","TUESDAY_OPEN":"09:00:59","TUESDAY_CLOSE":"0900",)"
        R"("WEDNESDAY_OPEN":"10:00","WEDNESDAY_CLOSE":"10:00","THURSDAY_OPEN":"10:01","THURSDAY_CLOSE":"10:00",)"
        R"("FRIDAY_OPEN":"ab:30","FRIDAY_CLOSE":"","SATURDAY_OPEN":"7:5"})";
    // Day 0 has no keys in the text, and Monday is 1. A day is open when both times are known and
    // closing is not before opening: 600 to 600 is open, 601 to 600 is not.
    const std::vector<std::tuple<int, int, int, bool>> days = {
        {0, -1, -1, false}, {1, 540, 1050, true}, {2, 540, -1, false},  {3, 600, 600, true},
        {4, 601, 600, false}, {5, 30, -1, false}, {6, 425, -1, false},
    };
    for (const auto& [day, open, close, isOpen] : days) {
        const auto& hours = settings.getTradingHours(day);
        EXPECT_EQ(hours.day, day);
        EXPECT_EQ(hours.openTimeMinutes, open) << day;
        EXPECT_EQ(hours.closeTimeMinutes, close) << day;
        EXPECT_EQ(hours.isOpen(), isOpen) << day;
    }
    EXPECT_THROW(settings.getTradingHours(7), std::out_of_range);
}

// The first call parses the text and keeps the result, so clearing the text afterwards has no
// effect on that object.
TEST(TradingHours, HoursAreParsedOnceAndBadTextMeansClosedWithAWarning) {
    GeneralSettings settings;
    settings.tradingHours = R"({"MONDAY_OPEN":"09:00","MONDAY_CLOSE":"17:00"})";
    EXPECT_TRUE(settings.getTradingHours(1).isOpen());
    settings.tradingHours = "";
    EXPECT_TRUE(settings.getTradingHours(1).isOpen());  // kept for the object's life

    LoggedWarnings log;
    GeneralSettings broken;
    broken.tradingHours = "MONDAY 9-5";
    // A failed parse is kept as well: seven calls leave one warning, not seven.
    for (int day = 0; day < 7; ++day) EXPECT_FALSE(broken.getTradingHours(day).isOpen());
    EXPECT_EQ(log.warnings().size(), 1u);
    EXPECT_TRUE(log.anyContains("GeneralSettings.tradingHours"));
}

TEST(GeneralSettings, EmptyCurrencyAndCountryTakeTheDefaults) {
    // Empty strings count as not given and are replaced, while the "€" passed further down is
    // kept.
    GeneralSettings settings(true, 10, -1, std::nullopt, "", 2, "", false, false, "", "");
    EXPECT_EQ(settings.currencySymbol, "$");
    EXPECT_EQ(settings.currencyCode, "AUD");
    EXPECT_EQ(settings.defaultCountryCode, "AU");
    GeneralSettings plain;
    EXPECT_TRUE(plain.taxInclusive);
    // NaN is not equal even to itself, so an unset rate has to be tested with isnan and not by
    // comparison.
    EXPECT_TRUE(std::isnan(plain.taxRate));
    EXPECT_TRUE(plain.tieredPricing);
    EXPECT_TRUE(plain.allowOnlineImage);
    EXPECT_TRUE(std::isnan(plain.orderSurcharge));
    EXPECT_EQ(GeneralSettings(true, 0, 0, std::nullopt, "€", 2, "EUR").currencySymbol, "€");
}

// The marker is held in paymentUrl; an ordinary address there means no RESTful support.
TEST(GeneralSettings, RestfulGatewaysAreMarkedByTheirAddress) {
    PaymentConfig payU;
    payU.code = "PayU";
    payU.paymentUrl = PaymentConfig::PAYMENT_RESTFUL_URL_ID;
    PaymentConfig payPal;
    payPal.code = "PayPal";
    payPal.paymentUrl = "https://paypal.example/cgi";
    EXPECT_TRUE(payU.hasRESTfulSupport());
    EXPECT_FALSE(payPal.hasRESTfulSupport());
}

TEST(Languages, CountriesAndStatesAsListEntries) {
    Country au(1, "Australia", "AU");
    // The key is "country" followed by the code. A state has no such key and returns an empty
    // string below.
    EXPECT_EQ(au.getLocale(), "countryAU");
    EXPECT_EQ(au.getStringValue(), "Australia");
    Country plain;
    EXPECT_TRUE(plain.requireState);
    EXPECT_TRUE(plain.requirePostcode);
    State vic(2, "Victoria", "VIC", 1, "AU");
    EXPECT_EQ(vic.getLocale(), "");
    EXPECT_EQ(vic.getStringValue(), "Victoria");
    EXPECT_EQ(State().countryId, -1);
}

TEST(Languages, ALocalizationStaysInvalidOnceInvalidated) {
    Localization texts(3);
    EXPECT_FALSE(texts.getIsInvalid());
    texts.invalidate();
    EXPECT_TRUE(texts.getIsInvalid());
    Language english("English", true, 1, "English", "en");
    EXPECT_TRUE(english.isDefault);
    EXPECT_EQ(english.getRemoteId(), 1);
    EXPECT_EQ(english.getDefaultImage(), std::nullopt);
}

}  // namespace
