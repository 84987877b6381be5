/*
 * Stores the general settings response as three separate sets of records (payment gateways, social
 * networks, the settings themselves) and the app mode settings through a helper. For the general
 * settings, SettingsStoreCommand::execute() converts the first loaded object, keeps the records in
 * records_, runs the subclass's store() in a transaction, and transactionComplete() then announces
 * those records or calls storeFailed(). In data mode combined with BYOD the database step is
 * skipped and the records are only announced. The general settings command also moves the data
 * version along with its rows and puts it back on failure.
 */
#include "mobile/controller/stock/SettingsStoreCommands.h"

#include <nlohmann/json.hpp>

#include "common/util/logging/Log.h"
#include "common/util/types/Lax.h"
#include "mobile/controller/stock/StoreFailure.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/ValidDevice.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/AppModeSettingsHelper.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock {

namespace d = model::domain;
using common::util::logging::Log;
using common::util::types::Lax;
using service::events::UpdateServiceFailureEvent;
using service::events::UpdateServiceResponseEvent;
using service::local::LocalPersistenceEvent;
using platform::Value;

namespace {

std::string text(const Value& settings, const char* field) { return Lax::toString(settings[field]); }
bool flag(const Value& settings, const char* field) { return Lax::toBoolean(settings[field]); }

// One row of the gateway table: the code to store and the names of the response fields to read for
// it. A null path name means that the gateway has no such field.
struct Gateway {
    const char* code;
    const char* enabled;
    const char* url;  // nullptr: the REST marker
    const char* returnPath;
    const char* cancelPath;
    const char* errorPath;
};

// The url column selects one of three cases in configsOf: null stores the REST marker, a field
// name reads the address from that field, and the PayPal row takes its own branch with extra
// fields. The order here is the order of the resulting records.
const Gateway GATEWAYS[] = {
    {"PayPal", "paypal_enabled", "", "paypal_return_path", "paypal_cancel_path", nullptr},
    {"Quickpay", "quickpay_enabled", "quickpay_url", "quickpay_return_path", "quickpay_cancel_path",
     "quickpay_error_path"},
    {"QuickpayV10", "quickpay_v10_enabled", "quickpay_v10_url", "quickpay_v10_return_path",
     "quickpay_v10_cancel_path", nullptr},
    {"VCS", "vcs_enabled", "vcs_url", "vcs_return_path", "vcs_cancel_path", "vcs_error_path"},
    {"DIBS", "dibs_enabled", "dibs_url", "dibs_return_path", "dibs_cancel_path", nullptr},
    {"Windcave", "windcave_enabled", "windcave_url", "windcave_return_path", "windcave_cancel_path",
     "windcave_error_path"},
    {"Adyen", "adyen_enabled", nullptr, nullptr, nullptr, nullptr},
    {"PayU", "pay_u_enabled", nullptr, nullptr, nullptr, nullptr},
};

// Guards against the null names in the table, which must not be used as a key into the settings.
std::string optionalText(const Value& settings, const char* field) { return field ? text(settings, field) : ""; }

// The Facebook client token of the general configuration's JSON text; ""
// when the text is absent, no JSON or no object.
std::string facebookClientToken(const Value& settings) {
    // With exceptions switched off, a parse error yields a discarded value instead of throwing;
    // that value is no object, so the next check covers broken text too.
    const nlohmann::json config = nlohmann::json::parse(text(settings, "facebook_api_general_config"), nullptr, false);
    if (!config.is_object()) return "";
    auto token = config.find("clientToken");
    if (token == config.end() || token->is_null()) return "";
    // dump() would put quotes around a string, so strings are taken out directly; a number such as
    // 123 becomes the text 123.
    return token->is_string() ? token->get<std::string>() : token->dump();
}

}  // namespace

SettingsStoreCommand::SettingsStoreCommand(platform::Injector& in)
    : TransactionalCommand(in), injector(in), persistence(in.get<service::local::LocalPersistence>()) {}

// Both modes must be on. Without registered ApplicationProperties the answer is false, and the
// records are stored as usual.
bool SettingsStoreCommand::storesNothing() const {
    auto properties = injector.tryGet<service::local::ApplicationProperties>();
    return properties && properties->isDataMode() && properties->isBYOD();
}

void SettingsStoreCommand::execute() {
    const Value settings = eventAs<UpdateServiceResponseEvent>().loadedData[0];
    // Checked before anything is converted or deleted, so a response without a settings object
    // leaves the tables untouched and goes straight to the failure path.
    if (!settings.isObject()) {
        Log::w("The general settings response holds no settings", "SettingsStore");
        storeFailed();
        return;
    }
    // Kept in a member because transactionComplete() receives only a success flag and announces
    // from here; it must be set before the transaction starts.
    records_ = convert(settings);
    if (storesNothing()) {
        announce(records_);
        return;
    }
    callWrappedInTransaction([this] { store(records_); });
}

void SettingsStoreCommand::transactionComplete(bool success) {
    if (success) {
        announce(records_);
        return;
    }
    Log::e("The local database could not store the general settings; they stay as they were", "SettingsStore");
    storeFailed();
}

Records PaymentConfigCreateCommand::configsOf(const Value& settings) {
    Records out;
    for (const Gateway& g : GATEWAYS) {
        // A disabled gateway yields no record, and as store() clears the table first, switching a
        // gateway off in the settings also removes its stored row.
        if (!flag(settings, g.enabled)) continue;
        auto config = std::make_shared<d::PaymentConfig>();
        config->code = g.code;
        if (!g.url) {
            config->paymentUrl = d::PaymentConfig::PAYMENT_RESTFUL_URL_ID;
        } else if (*g.url) {
            config->paymentUrl = text(settings, g.url);
        } else {
            // PayPal has two addresses: with payment_test_mode on, paypal_test_url is read,
            // otherwise paypal_live_url. The notify path and account email are filled for this
            // gateway alone.
            config->paymentUrl =
                text(settings, flag(settings, "payment_test_mode") ? "paypal_test_url" : "paypal_live_url");
            config->notifyPath = text(settings, "paypal_notify_path");
            config->accountEmail = text(settings, "paypal_config_email_account");
        }
        config->returnPath = optionalText(settings, g.returnPath);
        config->cancelPath = optionalText(settings, g.cancelPath);
        config->errorPath = optionalText(settings, g.errorPath);
        out.push_back(std::move(config));
    }
    return out;
}

// Replaces the whole table, so the delete has to come before the insert. Both run inside the
// transaction opened by execute(), which ties the removal of the old rows to the arrival of the
// new ones.
void PaymentConfigCreateCommand::store(const Records& records) {
    persistence->exterminate(d::PaymentConfig::table());
    persistence->createRecords(records);
}

void PaymentConfigCreateCommand::announce(const Records& records) {
    dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PAYMENT_CONFIGS_UPDATED, records);
}

Records SocialIntegrationConfigCreateCommand::configsOf(const Value& settings) {
    struct Network {
        const char* sourceId;
        std::string clientId, redirectUrl;
        bool mediaAccess, sso;
        std::string token;
    };
    // Only facebook carries a login flag and a client token; the other two rows fill those places
    // with fixed values.
    const Network networks[] = {
        {"facebook", text(settings, "facebook_api_key"), text(settings, "facebook_redirect_url"),
         flag(settings, "allow_facebook_connectivity"), flag(settings, "login_by_facebook"),
         facebookClientToken(settings)},
        {"instagram", text(settings, "instagram_client_id"), text(settings, "instagram_redirect_url"),
         flag(settings, "allow_instagram_connectivity"), false, ""},
        {"dropbox", text(settings, "dropbox_client_id"), text(settings, "dropbox_redirect_url"),
         flag(settings, "allow_dropbox_connectivity"), false, ""},
    };
    Records out;
    for (const Network& n : networks) {
        // A network needs both a client id and a redirect address to become a record. The
        // connectivity flag does not decide this: dropbox with both texts but
        // allow_dropbox_connectivity off is still stored, with mediaAccessEnabled false.
        if (n.clientId.empty() || n.redirectUrl.empty()) continue;
        auto config = std::make_shared<d::SocialIntegrationConfig>();
        config->sourceId = n.sourceId;
        config->clientId = n.clientId;
        config->redirectUrl = n.redirectUrl;
        config->mediaAccessEnabled = n.mediaAccess;
        config->ssoEnabled = n.sso;
        config->clientToken = n.token;
        out.push_back(std::move(config));
    }
    return out;
}

void SocialIntegrationConfigCreateCommand::store(const Records& records) {
    persistence->exterminate(d::SocialIntegrationConfig::table());
    persistence->createRecords(records);
}

void SocialIntegrationConfigCreateCommand::announce(const Records& records) {
    dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_SOCIAL_INTEGRATIONS_UPDATED, records);
}

GeneralSettingsCreateCommand::GeneralSettingsCreateCommand(platform::Injector& in)
    : SettingsStoreCommand(in), versions_(in.get<service::stock::StockDataVersions>()) {}

Records GeneralSettingsCreateCommand::convert(const Value& settings) {
    auto record = injector.get<service::stock::translator::ObjectTranslator>()->convertObject(settings,
                                                                                              "GeneralSettings");
    // A null conversion result becomes an empty list, which is why store() and announce() test for
    // emptiness before they look at the first record.
    return record ? Records{record} : Records{};
}

// The settings record owns valid devices and a store contact that live in tables of their own, so
// three tables are cleared and refilled together.
void GeneralSettingsCreateCommand::store(const Records& records) {
    persistence->exterminate(d::GeneralSettings::table());
    persistence->exterminate(d::ValidDevice::table());
    persistence->exterminate(d::Store::table());
    // Works on a copy, so the devices and the contact are written as rows but do not appear in the
    // announced list. Settings with 3 devices and a contact give 5 rows, while announce() still
    // receives 1 record.
    Records rows = records;
    if (auto settings = records.empty() ? nullptr : std::dynamic_pointer_cast<d::GeneralSettings>(records[0])) {
        rows.insert(rows.end(), settings->getValidDevices().begin(), settings->getValidDevices().end());
        if (settings->getStoreContact()) rows.push_back(settings->getStoreContact());
    }
    persistence->createRecords(rows);
    // The snapshot must be taken before the new number is set; taken afterwards, storeFailed()
    // would restore the number of the response that failed.
    snapshot_ = versions_->snapshot("GeneralSettings");
    versions_->setVersionNumber("GeneralSettings", eventAs<UpdateServiceResponseEvent>().versionNumber);
}

void GeneralSettingsCreateCommand::announce(const Records& records) {
    auto settings = records.empty() ? nullptr : std::dynamic_pointer_cast<d::GeneralSettings>(records[0]);
    // The source manager is optional and is looked up at each announcement. It is updated before
    // the event goes out, so listeners already find the online source switched to match
    // allowOnlineImage.
    if (auto sources = injector.tryGet<SourceManager>(); sources && settings) {
        sources->updateSourceActivation("online", settings->allowOnlineImage);
    }
    dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_GENERAL_SETTINGS_UPDATED, records);
}

void GeneralSettingsCreateCommand::storeFailed() {
    // The name is filled once store() has taken its snapshot. A failure before that, such as a
    // response without settings, has changed no version, so only the failure event is sent.
    if (!snapshot_.name.empty()) versions_->restore(snapshot_);
    dispatch(storeFailure(UpdateServiceFailureEvent::GET_GENERAL_SETTINGS_FAILURE));
}

void AppModeSettingsCreateCommand::execute() {
    Log::d("execute()", "AppModeSettingsCreateCommand");
    const auto& response = eventAs<UpdateServiceResponseEvent>();
    const Value settings = response.loadedData[0];
    auto helper = injector().get<service::local::AppModeSettingsHelper>();
    // The helper receives the three flags and the response's version number in one call inside the
    // transaction, so this command needs no version handling of its own.
    callWrappedInTransaction([&] {
        helper->update(Lax::toBoolean(settings["allow_mobile_mode"]), Lax::toBoolean(settings["allow_byod_mode"]),
                       Lax::toBoolean(settings["allow_device_picture_transfer"]), response.versionNumber);
    });
}

// The success flag is ignored and the event carries no records: it tells listeners that the
// attempt has ended, not that new values were written.
void AppModeSettingsCreateCommand::transactionComplete(bool) {
    dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_APP_MODE_SETTINGS_UPDATED);
}

void mapSettingsStoreCommands(platform::CommandMap& m) {
    using R = UpdateServiceResponseEvent;
    // One general settings response starts three commands, each converting the same object and
    // opening its own transaction. They can therefore succeed or fail independently, and each
    // announces its own records.
    m.mapEvent<PaymentConfigCreateCommand, R>(R::GET_GENERAL_SETTINGS_RESPONSE);
    m.mapEvent<SocialIntegrationConfigCreateCommand, R>(R::GET_GENERAL_SETTINGS_RESPONSE);
    m.mapEvent<GeneralSettingsCreateCommand, R>(R::GET_GENERAL_SETTINGS_RESPONSE);
    m.mapEvent<AppModeSettingsCreateCommand, R>(R::GET_APP_MODE_SETTINGS_RESPONSE);
}

}  // namespace mobile::controller::stock
