#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/Stock.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/stock/StockStoreFixture.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Injector.h"
#include "util/system/Platform.h"

namespace sync_test {

namespace domain = mobile::model::domain;
using Lines = std::vector<std::string>;

// Application facts a test sets directly.
class Properties : public mobile::service::local::ApplicationPropertiesImpl {
public:
    bool brisolaAir = false, byod = false, dataMode = false;
    bool modeSelection = false, generic = false, modeChanged = false, allowByod = false;
    const util::system::Platform* runningOn = &util::system::Platform::ANDROID;
    std::int32_t language = 1, userGroup = 5;
    Lines calls;
    std::shared_ptr<platform::orm::Record> currentStore;
    std::shared_ptr<platform::orm::Record> store() const override { return currentStore; }
    bool isModeSelectionAllowed() const override { return modeSelection; }
    bool isGenericVersion() const override { return generic; }
    bool wasModeChanged() const override { return modeChanged; }
    bool allowByodMode() const override { return allowByod; }
    const util::system::Platform& platform() const override { return *runningOn; }
    void clearModeChangedFlags() override { calls.push_back("clearModeChangedFlags"); }
    void clearExtendedProperties() override { calls.push_back("clearExtendedProperties"); }
    void changeMode(const std::string& mode, bool isUserChanged) override {
        calls.push_back("changeMode " + mode + (isUserChanged ? " by user" : ""));
    }
    bool isBrisolaAir() const override { return brisolaAir; }
    bool isBYOD() const override { return byod; }
    bool isOnline() const override { return !byod && !brisolaAir; }
    bool isDataMode() const override { return dataMode; }
    std::int32_t languageId() const override { return language; }
    std::int32_t userGroupId() const override { return userGroup; }
};

template <class T>
mobile::model::RecordList<T> listOf(std::vector<std::shared_ptr<T>> items = {}) {
    return std::make_shared<const std::vector<std::shared_ptr<T>>>(std::move(items));
}

inline std::shared_ptr<domain::Maincat> maincat(const std::string& code) {
    auto m = std::make_shared<domain::Maincat>();
    m->code = code;
    return m;
}

// A bus, the stock model, the data versions over a real database and the
// application facts, with every stock request heard as "type" or "type:value".
class SyncTest : public stock_test::StockStoreTest {
protected:
    void SetUp() override {
        StockStoreTest::SetUp();
        injector.mapValue(bus);
        injector.mapValue<mobile::service::local::ApplicationProperties>(props);
        versions = std::make_shared<mobile::service::stock::StockDataVersions>(*store);
        injector.mapValue(versions);
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        using R = mobile::service::stock::UpdateServiceRequestEvent;
        for (const char* type :
             {R::GET_GENERAL_SETTINGS_REQUESTED, R::GET_LANGUAGES_REQUESTED, R::GET_LOCALIZATION_REQUESTED,
              R::GET_ASSETS_REQUESTED, R::GET_MAINCATS_REQUESTED, R::GET_GROUP_LEVELS_REQUESTED,
              R::GET_STATES_REQUESTED, R::GET_COUNTRIES_REQUESTED, R::GET_LOGISTICS_REQUESTED,
              R::GET_PAPER_TYPES_REQUESTED, R::GET_PROMOTIONS_REQUESTED, R::GET_PAGE_LAYOUT_REQUESTED,
              R::GET_PRODUCTS_REQUESTED, R::GET_PRODUCTS_PRICES_REQUESTED, R::GET_GROUP_LEVEL_PRODUCTS_REQUESTED,
              R::GET_SKINS_REQUESTED})
            subs.push_back(bus->subscribe(type, [this](platform::Event& e) {
                const auto& value = static_cast<R&>(e).value;
                requests.push_back(e.type() + (value ? ":" + *value : ""));
            }));
    }
    Lines takeRequests() { return std::exchange(requests, {}); }

    void answer(const char* type, std::optional<std::string> value = std::nullopt) {
        bus->dispatchEvent(std::make_shared<mobile::service::events::UpdateServiceResponseEvent>(
            type, platform::Value(), mobile::service::events::UpdateServiceResponseEvent::NO_VERSION, value));
    }
    void fail(const char* type) {
        bus->dispatchEvent(std::make_shared<mobile::service::events::UpdateServiceFailureEvent>(
            type, std::make_shared<mobile::service::remote::ResponseFault>(
                      mobile::service::remote::ResponseError::UNKNOWN_ERROR(), "refused")));
    }
    // Every part the standard mode needs, outside a data-build run.
    void fillStandardParts() {
        stock->setGeneralSettings(std::make_shared<domain::GeneralSettings>());
        stock->setLanguages(listOf<domain::Language>());
        stock->setLocalization(std::make_shared<domain::Localization>());
        stock->setAssets(listOf<domain::RetailerAsset>());
        stock->setSocialIntegrations(listOf<domain::SocialIntegrationConfig>());
        stock->setMaincats(listOf<domain::Maincat>({maincat("C")}));
        stock->setCountries(std::make_shared<std::vector<std::shared_ptr<domain::Country>>>());
        stock->setStates(listOf<domain::State>());
    }

    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    std::shared_ptr<Properties> props = std::make_shared<Properties>();
    std::shared_ptr<mobile::service::stock::StockDataVersions> versions;
    std::shared_ptr<mobile::model::Stock> stock;
    Lines requests;
    std::vector<platform::Subscription> subs;
};

}  // namespace sync_test
