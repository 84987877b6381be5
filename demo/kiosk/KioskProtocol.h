#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo::kiosk {

// The store kiosk's side of the in-store protocol, as the kiosk software
// speaks it (the application's side is its kiosk transfer services).

// Discovery: the kiosk's own public key (5^b mod p, in decimal) and the key
// agreed with the phone's (SHA-256 of the decimal digits of A^b mod p).
struct Agreement {
    std::string publicKey;
    std::vector<uint8_t> key;
};
// None for a phone key that is no decimal number or lies outside 2 to p - 2.
std::optional<Agreement> agree(const std::string& phonePublicKey, const std::string& modulusDecimal);

// Base64 of the text enciphered with AES-256-ECB (PKCS#5 padding).
std::string encipher(const std::vector<uint8_t>& key, const std::string& plain);
// The plain bytes; none when they do not decipher.
std::optional<std::string> decipher(const std::vector<uint8_t>& key, const std::string& data);

// The FTP password as the order-mode settings carry it: Base64 of it
// enciphered under the transfer-settings key (its 32 characters are the key).
std::string encodePassword(const std::string& password, const std::string& transferSettingsKey);

// The order-mode settings text and the photo-transfer settings text.
std::string orderSettings(int32_t userGroupId, const std::string& host, int port, const std::string& user,
                          const std::string& encodedPassword, bool passive);
std::string transferSettings(const std::string& host, int port, const std::string& user, const std::string& password,
                             const std::string& workingDir, bool secure, bool passive);

// The key an order's files are enciphered with: SHA-256 of MD5(order
// number) followed by the order id, the 32 bytes.
std::vector<uint8_t> orderKey(const std::string& orderNo, const std::string& orderId);

// A "getJobNumbers" reply for the request id: the order id and number, then
// an id and a number for each job.
std::string jobNumbersReply(const std::string& requestId, int32_t orderId, const std::string& orderNo,
                            const std::vector<std::pair<int32_t, std::string>>& jobs);

}  // namespace demo::kiosk
