// The demo backend's --app-modes option: which lists it takes, and the app
// settings it then serves.
#include <gtest/gtest.h>

#include "demo/backend/AppModes.h"

using demo::backend::AppModes;

TEST(DemoAppModes, AListOfKnownNamesEachAtMostOnce) {
    const struct {
        const char* list;
        bool valid;
        bool mobile, inStore, transfers;
    } table[] = {
        {"mobile", true, true, false, false},
        {"in-store,transfers", true, false, true, true},
        {"transfers,mobile,in-store", true, true, true, true},
        {"", false},
        {"kiosk", false},
        {"mobile,mobile", false},
        {"mobile,", false},
        {",mobile", false},
        {"Mobile", false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.list);
        auto modes = AppModes::parse(row.list);
        ASSERT_EQ(modes.has_value(), row.valid);
        if (!modes) continue;
        EXPECT_EQ(modes->mobile, row.mobile);
        EXPECT_EQ(modes->inStore, row.inStore);
        EXPECT_EQ(modes->transfers, row.transfers);
    }
}

TEST(DemoAppModes, TheChosenModesReplaceTheDatasAppSettings) {
    auto stock = nlohmann::json::parse(R"({"methods": {"getAppSettings": {"service": "APP_SETTINGS_MOBILE",
        "data": [{"allow_mobile_mode": 1, "allow_byod_mode": 0, "allow_device_picture_transfer": 0}]}}})");
    applyAppModes(stock, *AppModes::parse("in-store,transfers"));
    EXPECT_EQ(stock["methods"]["getAppSettings"],
              nlohmann::json::parse(R"({"service": "APP_SETTINGS_MOBILE", "data": [{"allow_mobile_mode": 0,
                  "allow_byod_mode": 1, "allow_device_picture_transfer": 1}]})"));
}
