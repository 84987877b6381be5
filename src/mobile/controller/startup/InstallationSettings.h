#pragma once

#include <filesystem>

#include "platform/io/Properties.h"

namespace mobile::controller::startup {

// The installation's settings that live process-wide rather than in a
// service, from config/brisola_mobile.properties of the application folder:
//
//   obfuscator_key, kiosk_transfer_settings_key, kiosk_key_exchange_modulus
//       the key settings (mobile::util::CryptoSettings)
//   guest_email_domain
//       the domain of the guests' generated e-mail addresses, "@" and a host
//       name ("@guest.example.com"), by which a guest's address is known
//
// Applied by the start-up each time it loads the application properties. A
// setting that is missing or malformed stays unset and is named in an error
// line (never its value); what needs it then fails with its own clear error.
class InstallationSettings {
public:
    InstallationSettings() = delete;

    static constexpr const char* GUEST_EMAIL_DOMAIN = "guest_email_domain";
    static constexpr const char* TAG = "InstallationSettings";

    static void apply(const platform::Properties& properties);
    static void loadFromApplicationFolder(const std::filesystem::path& applicationFolder);
    // "@" followed by a host name of letters, digits, "-" and ".".
    static bool isGuestEmailDomain(const std::string& text);
};

}  // namespace mobile::controller::startup
