#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mobile::util {

// The two key functions of the in-store kiosk link.
class PasswordUtil {
public:
    PasswordUtil() = delete;

    // The plain FTP password from the Base64 text of the kiosk's settings
    // answer: AES-256-ECB (PKCS#5) under the transfer-settings key, read as
    // UTF-8. Throws on unusable input (platform::CryptoError) and when the key
    // is not configured (common::util::crypt::MissingSettingError).
    static std::string decodePassword(std::string_view pass);

    // Base64 (44 characters) of SHA-256(MD5(password) + salt), UTF-8 bytes.
    static std::string aesKeyFromPassword(std::string_view password, std::string_view salt);

    // The transfer-settings key: an installation setting of 32 hexadecimal
    // digits whose 32 characters are the AES key bytes. False (nothing
    // changed) for other text; none clears it.
    static bool setTransferSettingsKey(std::optional<std::string_view> key);
    static bool hasTransferSettingsKey();
};

}  // namespace mobile::util
