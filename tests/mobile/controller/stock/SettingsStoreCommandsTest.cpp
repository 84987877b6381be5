/*
 * Checks how a general settings response becomes stored rows. The static `configsOf` functions are
 * tested directly on plain settings objects, where each gateway or network yields one config or
 * none. The fixture tests take the whole path: a response event goes out on `bus`, the mapped
 * commands write through `store`, and the local persistence events that follow are collected in
 * `heard`. Stored rows are read back only after those events have come, because the writes do not
 * finish within the dispatch. The last test sends app mode flags down the same route into a
 * property store.
 */
#include "mobile/controller/stock/SettingsStoreCommands.h"

#include <gtest/gtest.h>

#include "mobile/model/domain/DataVersion.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/MutableProperty.h"
#include "mobile/model/domain/ValidDevice.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/AppModeSettingsHelper.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/MutablePropertyStoreImpl.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "mobile/controller/stock/StoreServices.h"
#include "mobile/service/stock/StockStoreFixture.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "platform/core/Clock.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace d = mobile::model::domain;
using mobile::controller::stock::PaymentConfigCreateCommand;
using mobile::controller::stock::SocialIntegrationConfigCreateCommand;
using mobile::service::events::UpdateServiceResponseEvent;
using mobile::service::local::LocalPersistenceEvent;
using mobile::service::local::Records;
using mobile::service::stock::StockDataVersions;
using platform::Value;

namespace {

// Flattens each config to one text, code|url|return|cancel|error|notify|email, so a single vector
// comparison covers every field and the order. An unset path leaves nothing between its bars. The
// cast is unchecked: pass only records that really are payment configs.
std::vector<std::string> paymentRows(const Records& records) {
    std::vector<std::string> out;
    for (const auto& r : records) {
        auto c = std::static_pointer_cast<d::PaymentConfig>(r);
        out.push_back(c->code + "|" + c->paymentUrl + "|" + c->returnPath + "|" + c->cancelPath + "|" + c->errorPath +
                      "|" + c->notifyPath + "|" + c->accountEmail);
    }
    return out;
}

// Same idea for social configs. The two switches become two characters, "m" for media access and
// "s" for single sign-on, with "-" where one is off, so "m-" means media access without sign-on.
// The cast is unchecked here too.
std::vector<std::string> socialRows(const Records& records) {
    std::vector<std::string> out;
    for (const auto& r : records) {
        auto c = std::static_pointer_cast<d::SocialIntegrationConfig>(r);
        out.push_back(c->sourceId + "|" + c->clientId + "|" + c->redirectUrl + "|" + (c->mediaAccessEnabled ? "m" : "-") +
                      (c->ssoEnabled ? "s" : "-") + "|" + c->clientToken);
    }
    return out;
}

// The settings name PayU before Adyen, yet the rows come out Adyen first, so the order belongs to
// the command and not to the input. "1", "TRUE", the number 1 and a real true each switch a
// gateway on here, while "yes" for quickpay and "True" for vcs bring no row.
TEST(PaymentConfigs, EnabledGatewaysInTheirFixedOrder) {
    Value settings = Value::object({{"paypal_enabled", "1"},
                                    {"payment_test_mode", "true"},
                                    {"paypal_test_url", "https://test"},
                                    {"paypal_live_url", "https://live"},
                                    {"paypal_return_path", "/r"},
                                    {"paypal_notify_path", "/n"},
                                    {"paypal_config_email_account", "pay@x"},
                                    {"windcave_enabled", "TRUE"},
                                    {"windcave_url", "https://wc"},
                                    {"windcave_error_path", "/e"},
                                    {"quickpay_enabled", "yes"},
                                    {"vcs_enabled", "True"},
                                    {"pay_u_enabled", 1},
                                    {"adyen_enabled", true}});
    // Adyen and PayU have no address in the settings, so their rows carry the fixed text
    // PAYMENT_RESTFUL_URL_ID in the address field.
    EXPECT_EQ(paymentRows(PaymentConfigCreateCommand::configsOf(settings)),
              (std::vector<std::string>{"PayPal|https://test|/r|||/n|pay@x", "Windcave|https://wc|||/e||",
                                        "Adyen|PAYMENT_RESTFUL_URL_ID|||||", "PayU|PAYMENT_RESTFUL_URL_ID|||||"}));
    // The switch text is compared without trimming: "1 " with its trailing space does not count as
    // test mode, so PayPal moves from the test address to the live one.
    settings.asObject().set("payment_test_mode", "1 ");
    EXPECT_EQ(paymentRows(PaymentConfigCreateCommand::configsOf(settings))[0], "PayPal|https://live|/r|||/n|pay@x");
}

// Facebook has a redirect but an empty client id, Instagram the reverse, and only Dropbox has
// both. Empty text counts as absent, and `login_by_facebook` being on does not rescue the Facebook
// entry.
TEST(SocialConfigs, ANetworkNeedsBothItsClientIdAndItsRedirect) {
    Value settings = Value::object({{"facebook_api_key", ""},
                                    {"facebook_redirect_url", "https://fb"},
                                    {"login_by_facebook", "1"},
                                    {"instagram_client_id", "ig"},
                                    {"instagram_redirect_url", ""},
                                    {"dropbox_client_id", "db"},
                                    {"dropbox_redirect_url", "https://db"},
                                    {"allow_dropbox_connectivity", "true"}});
    // The "m" comes from `allow_dropbox_connectivity`; nothing here switches sign-on on for
    // Dropbox, hence the "-".
    EXPECT_EQ(socialRows(SocialIntegrationConfigCreateCommand::configsOf(settings)),
              std::vector<std::string>{"dropbox|db|https://db|m-|"});
}

TEST(SocialConfigs, TheFacebookTokenComesFromItsJsonConfiguration) {
    // A JSON object with the key, one without it, text that does not parse, an array holding the
    // key's name as an element, and a null value. Only the first gives a token.
    const std::pair<Value, std::string> cases[] = {
        {R"({"clientToken":"tok"})", "tok"},
        {R"({"other":1})", ""},
        {"{not json", ""},
        {R"(["clientToken"])", ""},
        {Value(), ""},
    };
    for (const auto& [config, token] : cases) {
        Value settings = Value::object({{"facebook_api_key", "key"},
                                        {"facebook_redirect_url", "https://fb"},
                                        {"login_by_facebook", "1"},
                                        {"facebook_api_general_config", config}});
        // The config must appear in all five cases: a useless JSON configuration costs the token,
        // not the network. The JSON text is printed on failure to tell which case broke.
        EXPECT_EQ(socialRows(SocialIntegrationConfigCreateCommand::configsOf(settings)),
                  std::vector<std::string>{"facebook|key|https://fb|-s|" + token})
            << config.toJsonText();
    }
}

// Properties of a build that is in data mode and in kiosk mode at once, the combination in which
// the settings commands announce but do not store.
class KioskDataBuild : public mobile::service::local::ApplicationPropertiesImpl {
public:
    bool isDataMode() const override { return true; }
    bool isBYOD() const override { return true; }
};

// Wires the real store commands to an in-test bus and injector. `commands` is built from `bus` and
// `injector`, so it has to stay declared after both.
class SettingsStoreTest : public stock_test::StockStoreTest {
protected:
    void SetUp() override {
        StockStoreTest::SetUp();
        // Dereferences `store`, so it must come after the base set-up. The services also have to
        // be in the injector before a response makes a command ask for them.
        versions = stock_test::mapStoreServices(injector, store);
        mobile::controller::stock::mapSettingsStoreCommands(commands);
        for (const char* type : {LocalPersistenceEvent::LOCAL_PAYMENT_CONFIGS_UPDATED,
                                 LocalPersistenceEvent::LOCAL_SOCIAL_INTEGRATIONS_UPDATED,
                                 LocalPersistenceEvent::LOCAL_GENERAL_SETTINGS_UPDATED})
            subscriptions.push_back(bus.subscribe(type, [this](platform::Event& e) {
                // Notes the event type and its row count, as in "localPaymentConfigsUpdated:1". An
                // event without data is noted with 0.
                heard.push_back(e.type() + ":" +
                                std::to_string(static_cast<LocalPersistenceEvent&>(e).data.value_or(Records{}).size()));
            }));
    }
    // Sends one settings response that yields one PayPal config, one Dropbox config and two
    // devices, with `version` as the version to record.
    void respond(int version) {
        // Typed with the alias of its transfer class, unlike the plain objects handed to
        // `configsOf` above.
        Value settings = Value::typedObject(
            mobile::service::remote::vo::transferClass("GeneralSettingsVO")->alias,
            {{"currency_symbol", "kr"},
             {"paypal_enabled", "1"},
             {"valid_devices", Value::array({"iPad", "Pixel"})},
             {"business", "Shop"},
             {"dropbox_client_id", "db"},
             {"dropbox_redirect_url", "https://db"}});
        bus.dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(
            UpdateServiceResponseEvent::GET_GENERAL_SETTINGS_RESPONSE, Value::array({settings}), version));
        // Counts everything in `heard`, so a test that responds twice must clear the list in
        // between; otherwise the old three entries end the wait at once.
        until([&] { return heard.size() >= 3; });
        settle();
    }

    platform::ScopedVirtualClock clock{5000};
    platform::EventDispatcher bus;
    platform::Injector injector;
    platform::CommandMap commands{bus, injector};
    std::shared_ptr<StockDataVersions> versions;
    std::vector<platform::Subscription> subscriptions;
    std::vector<std::string> heard;
};

TEST_F(SettingsStoreTest, OneResponseStoresPaymentsSocialsAndSettingsInThatOrder) {
    respond(8);
    EXPECT_EQ(heard, (std::vector<std::string>{"localPaymentConfigsUpdated:1", "localSocialIntegrationsUpdated:1",
                                               "localGeneralSettingsUpdated:1"}));
    ASSERT_EQ(read<d::GeneralSettings>().size(), 1u);
    EXPECT_EQ(read<d::GeneralSettings>()[0]->currencySymbol, "kr");
    // One row for each of the two entries in `valid_devices`.
    EXPECT_EQ(read<d::ValidDevice>().size(), 2u);
    EXPECT_EQ(read<d::Store>().size(), 1u);
    EXPECT_EQ(read<d::PaymentConfig>().size(), 1u);
    EXPECT_EQ(storedVersion("GeneralSettings"), 8);
}

// The first response is stored in the usual way and gives the rows to be kept. The kiosk
// properties are mapped only afterwards, so just the second response meets them.
TEST_F(SettingsStoreTest, TheKioskDataBuildAnnouncesButKeepsTheStoredRows) {
    respond(8);
    heard.clear();
    injector.mapValue<mobile::service::local::ApplicationProperties>(std::make_shared<KioskDataBuild>());
    // With the table emptied, a payment row found later could only have been written by the second
    // response.
    store->exterminate(d::PaymentConfig::table());
    settle();
    respond(9);
    // The counts match those of a storing run, so listeners get the full data although nothing is
    // written.
    EXPECT_EQ(heard, (std::vector<std::string>{"localPaymentConfigsUpdated:1", "localSocialIntegrationsUpdated:1",
                                               "localGeneralSettingsUpdated:1"}));
    EXPECT_TRUE(read<d::PaymentConfig>().empty());
    // These two devices are left from the first response.
    EXPECT_EQ(read<d::ValidDevice>().size(), 2u);
    // Still 8 and not 9: rows that were not written must not be recorded under the newer version.
    EXPECT_EQ(storedVersion("GeneralSettings"), 8);
}

TEST_F(SettingsStoreTest, AppModeFlagsAreStoredAsTrueOrFalseWithTheirVersion) {
    auto properties = std::make_shared<mobile::service::local::MutablePropertyStoreImpl>(
        store, d::MutableProperty::table());
    bool loaded = false;
    properties->load([&] { loaded = true; });
    // The helper works on these properties, so they are loaded before it is made.
    until([&] { return loaded; });
    auto app = std::make_shared<mobile::service::local::ApplicationPropertiesImpl>();
    injector.mapValue(std::make_shared<mobile::service::local::AppModeSettingsHelper>(properties, app));
    bool updated = false;
    subscriptions.push_back(bus.subscribe(LocalPersistenceEvent::LOCAL_APP_MODE_SETTINGS_UPDATED, [&](platform::Event& e) {
        // Becomes true only if the event carries no data; one with a payload would leave it false
        // and the check below would fail.
        updated = !static_cast<LocalPersistenceEvent&>(e).data.has_value();
    }));
    // Three spellings of a flag: "1" is stored as "true", while "0" and "false" both end as
    // "false". The last key is stored under a different name, allowDeviceTransfers.
    Value flags = Value::object(
        {{"allow_mobile_mode", "1"}, {"allow_byod_mode", "0"}, {"allow_device_picture_transfer", "false"}});
    bus.dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(
        UpdateServiceResponseEvent::GET_APP_MODE_SETTINGS_RESPONSE, Value::array({flags}), 12));
    until([&] { return updated; });
    settle();
    EXPECT_TRUE(updated);
    const char* group = mobile::service::local::AppModeSettingsHelper::ENTITY;
    EXPECT_EQ(properties->getProperty(group, "allowMobileMode"), std::optional<std::string>("true"));
    EXPECT_EQ(properties->getProperty(group, "allowByodMode"), std::optional<std::string>("false"));
    EXPECT_EQ(properties->getProperty(group, "allowDeviceTransfers"), std::optional<std::string>("false"));
    EXPECT_EQ(properties->getProperty(group, "modeDataVersion"), std::optional<std::string>("12"));
    // The flags also reach the running application's properties, not just the stored ones.
    EXPECT_TRUE(app->allowMobileMode());
    EXPECT_FALSE(app->allowByodMode());
}

}  // namespace
