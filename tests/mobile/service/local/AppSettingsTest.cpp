/*
 * Checks that settings fall back to built-in defaults and that saved texts survive a reopened
 * database. Settings sit on a property store, which in turn sits on the database of the fixture.
 */
#include "mobile/service/local/AppSettings.h"

#include <gtest/gtest.h>

#include "mobile/model/domain/MutableProperty.h"
#include "mobile/service/local/MutablePropertyStoreImpl.h"
#include "mobile/service/stock/StockStoreFixture.h"

using mobile::service::local::AppSettings;
using mobile::service::local::MutablePropertyStoreImpl;

namespace {

class AppSettingsTest : public stock_test::StockStoreTest {
protected:
    // Builds a new property store over the current database at each call, so the one made after
    // reopen() holds no objects of the earlier one.
    std::shared_ptr<MutablePropertyStoreImpl> propertyStore() {
        return std::make_shared<MutablePropertyStoreImpl>(store, mobile::model::domain::MutableProperty::table());
    }
};

TEST_F(AppSettingsTest, AFreshInstallationReadsTheDefaults) {
    AppSettings settings(propertyStore());
    const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
        {"uploadUseMobileData", "true"},   {"uploadAllowPause", "false"},
        {"LanguageCustomerSelect", "true"}, {"pushNotificationsEnabled", "true"},
        {"termsOfServiceAgreed", "false"},  {"somethingElse", std::nullopt},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(settings.getSetting(key), expected) << key;
}

TEST_F(AppSettingsTest, ASavedTextIsReadBackAlsoAfterARestart) {
    {
        AppSettings settings(propertyStore());
        settings.save("LanguageCustomerSelect", "false");
        settings.save("somethingElse", "x");
        EXPECT_EQ(settings.getSetting("LanguageCustomerSelect"), "false");
    }
    reopen();
    auto reloaded = propertyStore();
    bool loaded = false;
    // Loading finishes through a callback, so the test waits for it before it reads any setting.
    reloaded->load([&] { loaded = true; });
    until([&] { return loaded; });
    AppSettings settings(reloaded);
    EXPECT_EQ(settings.getSetting("LanguageCustomerSelect"), "false");
    EXPECT_EQ(settings.getSetting("somethingElse"), "x");
    // This key was not saved, so its default must still apply after stored values have been
    // loaded.
    EXPECT_EQ(settings.getSetting("uploadAllowPause"), "false");
}

}  // namespace
