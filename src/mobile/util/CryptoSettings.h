#pragma once

#include <filesystem>

#include "platform/io/Properties.h"

namespace mobile::util {

// The installation's secret settings, read from the application's fixed
// properties ("config/brisola_mobile.properties" of the application folder):
//
//   obfuscator_key               Base64 text of the stored-password key (Obfuscator)
//   kiosk_transfer_settings_key  32 hexadecimal digits (PasswordUtil)
//   kiosk_key_exchange_modulus   the kiosk's Diffie-Hellman prime, decimal (DHKeyExchange)
//
// None has a built-in value: a setting that is absent or malformed stays
// unset (an error line names the key, never the value), and the operations
// that need it fail with a clear error. The start-up applies them
// (controller/startup/InstallationSettings).
class CryptoSettings {
public:
    CryptoSettings() = delete;

    static constexpr const char* OBFUSCATOR_KEY = "obfuscator_key";
    static constexpr const char* TRANSFER_SETTINGS_KEY = "kiosk_transfer_settings_key";
    static constexpr const char* KEY_EXCHANGE_MODULUS = "kiosk_key_exchange_modulus";
    static constexpr const char* TAG = "CryptoSettings";

    // Sets (or clears) the three settings from these properties.
    static void apply(const platform::Properties& properties);
    // Reads "config/brisola_mobile.properties" below the application folder.
    static void loadFromApplicationFolder(const std::filesystem::path& applicationFolder);
};

}  // namespace mobile::util
