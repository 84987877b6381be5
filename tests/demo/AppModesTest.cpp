// The demo backend's --app-modes option: which lists it takes, and the app
// settings it then serves; and the guest data-capture option.
#include <gtest/gtest.h>

#include <set>

#include "demo/backend/AppModes.h"

using demo::backend::AppModes;

// One bad entry refuses the whole list: "mobile," fails on its empty last entry although "mobile"
// is known, and "Mobile" fails because case counts.
TEST(DemoAppModes, AListOfKnownNamesEachAtMostOnce) {
    const struct {
        const char* list;
        bool valid;
        // Read for valid rows alone; in refused rows they are fillers.
        bool mobile, inStore, transfers;
    } table[] = {
        {"mobile", true, true, false, false},
        {"in-store,transfers", true, false, true, true},
        {"transfers,mobile,in-store", true, true, true, true},
        {"", false, false, false, false},
        {"kiosk", false, false, false, false},
        {"mobile,mobile", false, false, false, false},
        {"mobile,", false, false, false, false},
        {",mobile", false, false, false, false},
        {"Mobile", false, false, false, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.list);
        auto modes = AppModes::parse(row.list);
        // Has to stop the test on a mismatch, since a row wrongly marked as refused or accepted
        // would leave the flags below without meaning.
        ASSERT_EQ(modes.has_value(), row.valid);
        if (!modes) continue;
        EXPECT_EQ(modes->mobile, row.mobile);
        EXPECT_EQ(modes->inStore, row.inStore);
        EXPECT_EQ(modes->transfers, row.transfers);
    }
}

TEST(DemoAppModes, TheChosenModesReplaceTheDatasAppSettings) {
    // Starts from mobile alone, the opposite of the chosen list in all three settings, so a
    // setting left untouched would show.
    auto stock = nlohmann::json::parse(R"({"methods": {"getAppSettings": {"service": "APP_SETTINGS_MOBILE",
        "data": [{"allow_mobile_mode": 1, "allow_byod_mode": 0, "allow_device_picture_transfer": 0}]}}})");
    // Needs no namespace because the AppModes argument leads the compiler to it; the option
    // functions further down take JSON alone and have to be qualified. Here mobile goes from 1 to
    // 0, in-store (allow_byod_mode) from 0 to 1 and transfers from 0 to 1.
    applyAppModes(stock, *AppModes::parse("in-store,transfers"));
    EXPECT_EQ(stock["methods"]["getAppSettings"],
              nlohmann::json::parse(R"({"service": "APP_SETTINGS_MOBILE", "data": [{"allow_mobile_mode": 0,
                  "allow_byod_mode": 1, "allow_device_picture_transfer": 1}]})"));
}

// An installation keeps the app settings it downloaded until their version
// changes: modes other than the data's are served at a version of their own,
// the same for the same modes on every start, and the data's modes at the
// data's version.
TEST(DemoAppModes, OtherModesThanTheDatasHaveAVersionOfTheirOwn) {
    // Parses the data afresh on each call, so a version depends on the list alone and not on an
    // earlier call's changes.
    auto versionFor = [](const char* list) {
        auto stock = nlohmann::json::parse(R"({"versions": {"APP_SETTINGS_MOBILE": 3}, "methods": {"getAppSettings":
            {"service": "APP_SETTINGS_MOBILE", "data": [{"allow_mobile_mode": 1, "allow_byod_mode": 0,
            "allow_device_picture_transfer": 0}]}}})");
        applyAppModes(stock, *AppModes::parse(list));
        return stock["versions"]["APP_SETTINGS_MOBILE"].get<long long>();
    };
    // The list says what the data already says, so version 3 stays and installations have no
    // reason to download again.
    EXPECT_EQ(versionFor("mobile"), 3);
    const char* others[] = {"mobile,in-store,transfers", "mobile,in-store", "in-store", "transfers", "in-store,transfers"};
    // Seeded with the data's version: insert() then fails both for a list that keeps 3 and for one
    // that shares a version with an earlier list.
    std::set<long long> seen{3};
    for (const char* list : others) {
        SCOPED_TRACE(list);
        // Two separate runs stand for two starts. A version drawn from a clock, a counter or a
        // random number could differ between them, and installations would download unchanged
        // settings again.
        EXPECT_EQ(versionFor(list), versionFor(list)) << "the same on every start";
        EXPECT_TRUE(seen.insert(versionFor(list)).second) << "another version than the data's and the other sets'";
    }
}

TEST(DemoAppModes, TheGuestOptionGivesTheGeneralSettingsAGuestForm) {
    auto stock = nlohmann::json::parse(R"({"methods": {"getStoreInfo": {"service": "GET_STORE_INFO_MOBILE",
        "data": {"business": "Demo", "guest_data_capture": []}}}})");
    // Fills the empty guest_data_capture list in place, beside settings it must leave alone.
    demo::backend::applyGuestDataCapture(stock);
    const auto& settings = stock["methods"]["getStoreInfo"]["data"];
    EXPECT_EQ(settings["business"], "Demo") << "the other settings stay";
    // Compares the complete list, so an extra field, a different order or an optional field fails
    // too.
    EXPECT_EQ(settings["guest_data_capture"], nlohmann::json::parse(R"([{"field_name": "FIRST_NAME", "is_mandatory": 1},
        {"field_name": "LAST_NAME", "is_mandatory": 1}, {"field_name": "EMAIL", "is_mandatory": 1}])"));
}

TEST(DemoAppModes, TheFacebookOptionLetsTheGeneralSettingsOfferTheLogInWithFacebook) {
    // Connectivity is already allowed in this data, yet login_by_facebook is absent: the option
    // has to add the second setting and keep the first at 1.
    auto stock = nlohmann::json::parse(R"({"methods": {"getStoreInfo": {"service": "GET_STORE_INFO_MOBILE",
        "data": {"business": "Demo", "allow_facebook_connectivity": 1}}}})");
    demo::backend::applyFacebookLogin(stock);
    const auto& settings = stock["methods"]["getStoreInfo"]["data"];
    EXPECT_EQ(settings["business"], "Demo") << "the other settings stay";
    EXPECT_EQ(settings["allow_facebook_connectivity"], 1);
    EXPECT_EQ(settings["login_by_facebook"], 1);
}
