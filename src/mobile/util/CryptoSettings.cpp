/*
 * Hands three installation settings from a properties object to the classes that use them. Each
 * setting is cleared first, then set if its text is present and accepted, and otherwise logged by
 * key name as missing or malformed. The clearing keeps a value from an earlier call from
 * surviving, and a bad setting does not stop the ones after it.
 */
#include "mobile/util/CryptoSettings.h"

#include "common/util/crypt/DHKeyExchange.h"
#include "common/util/crypt/Obfuscator.h"
#include "common/util/logging/Log.h"
#include "mobile/util/PasswordUtil.h"
#include "platform/crypto/Encoding.h"

namespace mobile::util {

using common::util::crypt::DHKeyExchange;
using common::util::crypt::Obfuscator;
using common::util::logging::Log;

namespace {

void missing(const char* key) { Log::e(std::string("The setting ") + key + " is not configured", CryptoSettings::TAG); }
void malformed(const char* key) { Log::e(std::string("The setting ") + key + " is malformed", CryptoSettings::TAG); }

// Blowfish takes keys of 1 to 56 bytes. The length is measured after decoding, so eight Base64
// characters without padding count as 6 bytes. Text that fails to decode is reported as invalid
// instead of throwing out of apply.
bool validBlowfishKey(const std::string& base64) {
    try {
        const size_t n = platform::base64Decode(base64).size();
        return n >= 1 && n <= 56;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void CryptoSettings::apply(const platform::Properties& properties) {
    Obfuscator::setDefaultKey(std::nullopt);
    // An empty value counts as missing, not as malformed.
    if (auto key = properties.get(OBFUSCATOR_KEY); key && !key->empty()) {
        if (validBlowfishKey(*key))
            Obfuscator::setDefaultKey(*key);
        else
            malformed(OBFUSCATOR_KEY);
    } else {
        missing(OBFUSCATOR_KEY);
    }

    PasswordUtil::setTransferSettingsKey(std::nullopt);
    if (auto key = properties.get(TRANSFER_SETTINGS_KEY); key && !key->empty()) {
        if (!PasswordUtil::setTransferSettingsKey(*key)) malformed(TRANSFER_SETTINGS_KEY);
    } else {
        missing(TRANSFER_SETTINGS_KEY);
    }

    DHKeyExchange::setDefaultModulus(std::nullopt);
    // The callback may run long after apply has returned, so it captures nothing and uses only the
    // constant key name.
    if (auto p = properties.get(KEY_EXCHANGE_MODULUS); p && !p->empty()) {
        // Its primality test waits until the start is complete (or the
        // modulus is needed); a composite number is reported then.
        if (!DHKeyExchange::setDefaultModulusUntested(*p, [] { malformed(KEY_EXCHANGE_MODULUS); }))
            malformed(KEY_EXCHANGE_MODULUS);
    } else {
        missing(KEY_EXCHANGE_MODULUS);
    }
}

void CryptoSettings::loadFromApplicationFolder(const std::filesystem::path& applicationFolder) {
    apply(platform::Properties::load(applicationFolder / "config/brisola_mobile.properties"));
}

}  // namespace mobile::util
