/*
 * Checks which service call each stock request leads to. A request event goes over the bus to the
 * mapped command, which calls the recording service, and the test compares the logged text. Skins
 * are the exception, as they go to the style downloader with the group id from the application
 * properties.
 */
#include "mobile/controller/stock/RequestCommands.h"

#include <gtest/gtest.h>

#include "mobile/controller/stock/RecordingUpdateService.h"
#include "mobile/service/remote/StyleDownloader.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "util/system/Platform.h"

namespace {

using mobile::service::stock::UpdateServiceRequestEvent;
using util::system::Platform;
using E = UpdateServiceRequestEvent;

class RequestCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Mapped under the interface the commands ask for, while the fixture keeps the concrete
        // type to read the log.
        injector.mapValue<mobile::service::remote::UpdateService>(service);
        mobile::controller::stock::mapStockRequestCommands(commands);
    }
    // The simulated platform is global state, so it is set back here even when a test changing it
    // has failed.
    void TearDown() override { Platform::simulatePlatform(Platform::LINUX); }
    void request(const char* type, std::optional<std::string> value = std::nullopt) {
        bus.dispatchEvent(std::make_shared<E>(type, std::move(value)));
    }

    std::shared_ptr<stock_test::RecordingUpdateService> service = std::make_shared<stock_test::RecordingUpdateService>();
    // The command map is built from the bus and the injector and must stay declared after them.
    platform::EventDispatcher bus;
    platform::Injector injector;
    platform::CommandMap commands{bus, injector};
};

TEST_F(RequestCommandsTest, EachRequestMakesItsOneCallEveryTime) {
    struct Case {
        const char* type;
        std::optional<std::string> value;
        const char* call;
    };
    // The localization rows cover the conversion of the value: "3" becomes 3, while a missing
    // value and the non-numeric "German" both become 0. A request for stores without a filter is
    // logged as none.
    const Case cases[] = {
        {E::GET_GENERAL_SETTINGS_REQUESTED, std::nullopt, "loadGeneralSettings()"},
        {E::GET_APP_MODE_SETTINGS_REQUESTED, std::nullopt, "loadAppModeSettings()"},
        {E::GET_LANGUAGES_REQUESTED, std::nullopt, "loadLanguages()"},
        {E::GET_LOCALIZATION_REQUESTED, "3", "loadLocalization(3)"},
        {E::GET_LOCALIZATION_REQUESTED, std::nullopt, "loadLocalization(0)"},
        {E::GET_LOCALIZATION_REQUESTED, "German", "loadLocalization(0)"},
        {E::GET_ASSETS_REQUESTED, std::nullopt, "loadAssets()"},
        {E::GET_MAINCATS_REQUESTED, std::nullopt, "loadMaincats()"},
        {E::GET_PRODUCTS_REQUESTED, "D", "loadProducts(D)"},
        {E::GET_PRODUCTS_PRICES_REQUESTED, "F", "loadProductPrices(F)"},
        {E::GET_GROUP_LEVELS_REQUESTED, std::nullopt, "loadGroupLevels()"},
        {E::GET_GROUP_LEVEL_PRODUCTS_REQUESTED, "C", "loadGroupLevelProducs(C)"},
        {E::GET_STATES_REQUESTED, std::nullopt, "loadStates()"},
        {E::GET_COUNTRIES_REQUESTED, std::nullopt, "loadCountries()"},
        {E::GET_LOGISTICS_REQUESTED, std::nullopt, "loadLogistics()"},
        {E::GET_PROMOTIONS_REQUESTED, std::nullopt, "loadPromotions()"},
        {E::GET_PAPER_TYPES_REQUESTED, std::nullopt, "loadPaperTypes()"},
        {E::GET_PAGE_LAYOUT_REQUESTED, std::nullopt, "loadPageLayouts()"},
        {E::GET_STORES_REQUESTED, std::nullopt, "loadStores(none)"},
    };
    for (const Case& c : cases) {
        service->calls.clear();
        request(c.type, c.value);
        // The second request shows that a command stays mapped after it has run; one that ran only
        // once would leave a single entry.
        request(c.type, c.value);
        EXPECT_EQ(service->calls, (std::vector<std::string>{c.call, c.call})) << c.type;
    }
}

TEST_F(RequestCommandsTest, KioskStoresAreFilteredByThePlatform) {
    // The filter depends on the platform at the time of the request. Linux has none of its own and
    // gets the Android one.
    const std::pair<const Platform*, const char*> cases[] = {
        {&Platform::IOS, "loadStores(BYODIOS)"},
        {&Platform::ANDROID, "loadStores(BYODAndroid)"},
        {&Platform::LINUX, "loadStores(BYODAndroid)"},
    };
    for (auto [platform, call] : cases) {
        Platform::simulatePlatform(*platform);
        service->calls.clear();
        request(E::GET_BYOD_STORES_REQUESTED);
        EXPECT_EQ(service->calls, std::vector<std::string>{call}) << platform->toString();
    }
}

TEST_F(RequestCommandsTest, CartAndBackgroundRequestsAreNotTheirs) {
    request(E::GET_PRICES_FOR_PRODUCTS_IN_CART_REQUESTED);
    request(E::GET_PAPER_TYPES_PRODUCTS_IN_CART_REQUESTED);
    request(E::GET_BACKGROUNDS_REQUESTED);
    // Carries a value like a localization request does, yet must not load a localization through
    // these commands.
    request(E::CHANGE_LOCALIZATION_REQUESTED, "2");
    EXPECT_TRUE(service->calls.empty());
}

// A fixed group id that can be recognised in the downloader's record.
struct RetailerProperties : mobile::service::local::ApplicationPropertiesImpl {
    std::int32_t userGroupId() const override { return 4711; }
};

struct RecordingStyles : mobile::service::remote::StyleDownloader {
    std::vector<std::int32_t> groups;
    // Notes the group and drops the callback, so the request is checked without any download being
    // completed.
    void downloadStyle(int group, std::function<void(bool)>) override { groups.push_back(group); }
};

TEST_F(RequestCommandsTest, SkinsComeFromTheStyleDownloaderNotTheStockService) {
    auto styles = std::make_shared<RecordingStyles>();
    // These mappings come after the commands were mapped in SetUp, so the commands have to look up
    // what they need when a request arrives.
    injector.mapValue<mobile::service::remote::StyleDownloader>(styles);
    injector.mapValue<mobile::service::local::ApplicationProperties>(std::make_shared<RetailerProperties>());
    request(E::GET_SKINS_REQUESTED);
    // The request itself carries no value, so 4711 can only have come from the properties.
    EXPECT_EQ(styles->groups, std::vector<std::int32_t>{4711});
    EXPECT_TRUE(service->calls.empty());
}

}  // namespace
