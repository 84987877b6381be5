/*
 * Reads and writes the user's settings as rows of one store section, handing the store a default
 * from a fixed table on each read.
 */
#include "mobile/service/local/AppSettings.h"

#include <map>

#include "mobile/service/local/MutablePropertyStore.h"
#include "platform/framework/Injector.h"

namespace mobile::service::local {

AppSettings::AppSettings(std::shared_ptr<MutablePropertyStore> store) : store_(std::move(store)) {}

AppSettings::AppSettings(platform::Injector& injector)
    : AppSettings(injector.get<MutablePropertyStore>()) {}

std::optional<std::string> AppSettings::defaultOf(const std::string& settingName) {
    static const std::map<std::string, std::string> defaults{
        {UPLOAD_USE_MOBILE_DATA, "true"},     {UPLOAD_ALLOW_PAUSE, "false"},
        {USE_DEFAULT_LANGUAGE, "true"},       {PUSH_NOTIFICATIONS_ENABLED, "true"},
        {TERMS_OF_SERVICE_AGREED, "false"},
    };
    // find keeps an unknown key apart from a known one: the caller gets none, not an empty text.
    const auto it = defaults.find(settingName);
    if (it == defaults.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> AppSettings::getSetting(const std::string& settingName) const {
    return store_->getProperty(SECTION, settingName, defaultOf(settingName));
}

// The key is not checked against the defaults table. A saved "false" takes precedence over a
// default of "true".
void AppSettings::save(const std::string& settingName, const std::string& settingValue) {
    store_->setProperty(SECTION, settingName, settingValue);
}

}  // namespace mobile::service::local
