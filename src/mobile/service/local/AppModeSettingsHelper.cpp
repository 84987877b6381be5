/*
 * Keeps three mode permissions and their data version in step between the property store and the
 * application properties. load carries the stored values into the properties, update writes new
 * ones to both, and resetVersion goes through update with the permissions the properties hold at
 * that moment. The version row doubles as the sign that settings exist at all.
 */
#include "mobile/service/local/AppModeSettingsHelper.h"

#include <charconv>
#include <stdexcept>

#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "platform/core/Diagnostics.h"

namespace mobile::service::local {

namespace {

constexpr const char* kAppModeSettingsHelperTag = "AppModeSettingsHelper";

std::int32_t readVersion(const std::string& text) {
    if (text.empty() || text == "null" || text == "NULL") return 0;
    std::int32_t out = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12x", which would otherwise read as 12. "3000000000" overflows and is caught by the error
    // code.
    if (ec != std::errc() || end != text.data() + text.size()) {
        platform::warn(kAppModeSettingsHelperTag, "the stored mode settings version is not a number; read as 0");
        return 0;
    }
    return out;
}

// The spelling must stay one that permission() accepts, since update stores these texts and load
// reads them back.
const char* flag(bool b) { return b ? "true" : "false"; }

}  // namespace

AppModeSettingsHelper::AppModeSettingsHelper(std::shared_ptr<MutablePropertyStore> store,
                                             std::shared_ptr<ApplicationProperties> properties)
    : store_(std::move(store)), properties_(std::move(properties)) {
    if (!store_ || !properties_) throw std::logic_error("AppModeSettingsHelper needs the property store and properties");
}

bool AppModeSettingsHelper::permission(const char* attribute) const {
    auto v = store_->getProperty(ENTITY, attribute);
    return v && (*v == "true" || *v == "TRUE" || *v == "1");
}

void AppModeSettingsHelper::load() {
    // Without a version row nothing is pushed, so the properties keep the permissions they held,
    // and version_ stays as it was.
    auto stored = store_->getProperty(ENTITY, "modeDataVersion");
    if (!stored) {
        hasSettings_ = false;
        return;
    }
    version_ = readVersion(*stored);
    hasSettings_ = true;
    properties_->updateModeSettings(permission("allowMobileMode"), permission("allowByodMode"),
                                    permission("allowDeviceTransfers"));
}

void AppModeSettingsHelper::update(bool allowMobileMode, bool allowByodMode, bool allowTransfers, std::int32_t version) {
    platform::diagnostic(platform::DiagnosticLevel::Debug, kAppModeSettingsHelperTag,
                         std::string("update(") + flag(allowMobileMode) + ", " + flag(allowByodMode) + ", " +
                             flag(allowTransfers) + ", " + std::to_string(version) + ")");
    store_->setProperty(ENTITY, "modeDataVersion", std::to_string(version));
    store_->setProperty(ENTITY, "allowMobileMode", flag(allowMobileMode));
    store_->setProperty(ENTITY, "allowByodMode", flag(allowByodMode));
    store_->setProperty(ENTITY, "allowDeviceTransfers", flag(allowTransfers));
    version_ = version;
    hasSettings_ = true;
    properties_->updateModeSettings(allowMobileMode, allowByodMode, allowTransfers);
}

// Stores the current permissions again under version -2, which differs from the initial -1 and
// from the 0 of an unreadable text. Without settings it returns early, so no rows are created.
void AppModeSettingsHelper::resetVersion() {
    if (!hasSettings_) return;
    update(properties_->allowMobileMode(), properties_->allowByodMode(), properties_->allowDeviceTransfers(), -2);
}

}  // namespace mobile::service::local
