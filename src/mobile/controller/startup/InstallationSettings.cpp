/*
 * Reads one properties file from the application folder and spreads its values over process-wide
 * holders: the key settings first, then the guest e-mail domain.
 */
#include "mobile/controller/startup/InstallationSettings.h"

#include <algorithm>
#include <cctype>

#include "common/util/logging/Log.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/util/CryptoSettings.h"

namespace mobile::controller::startup {

using common::util::logging::Log;

// "@guest.example.com" passes; "@" alone is too short, and "@.example" and "@example." fail for a
// dot at either end.
bool InstallationSettings::isGuestEmailDomain(const std::string& text) {
    if (text.size() < 2 || text.front() != '@' || text[1] == '.' || text.back() == '.') return false;
    // The unsigned char matters: std::isalnum is undefined for negative values, which bytes
    // outside ASCII can give as plain char.
    return std::all_of(text.begin() + 1, text.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '-' || c == '.';
    });
}

void InstallationSettings::apply(const platform::Properties& properties) {
    mobile::util::CryptoSettings::apply(properties);
    // Cleared first, so that a reload with a missing or malformed setting does not keep the
    // earlier domain.
    model::domain::Customer::setGuestEmailDomain("");
    const auto domain = properties.get(GUEST_EMAIL_DOMAIN);
    if (!domain || domain->empty())
        Log::e(std::string("The setting ") + GUEST_EMAIL_DOMAIN + " is not configured", TAG);
    else if (!isGuestEmailDomain(*domain))
        Log::e(std::string("The setting ") + GUEST_EMAIL_DOMAIN + " is malformed", TAG);
    else
        model::domain::Customer::setGuestEmailDomain(*domain);
}

void InstallationSettings::loadFromApplicationFolder(const std::filesystem::path& applicationFolder) {
    apply(platform::Properties::load(applicationFolder / "config" /
                                     service::local::ApplicationPropertiesImpl::PROPERTIES_FILE_NAME));
}

}  // namespace mobile::controller::startup
