/*
 * Builds the texts and keys the kiosk exchanges with the phone, as free functions that share no
 * state. The keys that agree and orderKey return are plain byte vectors that fit encipher and
 * decipher directly. The result of encodePassword is what orderSettings expects as its password
 * argument, while transferSettings writes the password it is given unchanged.
 */
#include "demo/kiosk/KioskProtocol.h"

#include <pugixml.hpp>

#include <sstream>

#include "platform/crypto/BigInteger.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Encoding.h"

namespace demo::kiosk {

// Diffie-Hellman with generator 5. With p = 23, a phone key of 19 and b = 6, the public key is 5^6
// mod 23 = "8" and the key is the SHA-256 of "2", since 19^6 mod 23 = 2.
std::optional<Agreement> agree(const std::string& phonePublicKey, const std::string& modulusDecimal) {
    try {
        const auto p = platform::BigInteger::fromDecimal(modulusDecimal);
        const auto a = platform::BigInteger::fromDecimal(phonePublicKey);
        // The powers of 0, 1 and p - 1 can only be 0, 1 or p - 1, so such a phone key would make
        // the agreed key guessable.
        if (a < platform::BigInteger(2) || a > p - platform::BigInteger(2)) return std::nullopt;
        const auto b = platform::BigInteger::random(12);
        Agreement out;
        out.publicKey = platform::BigInteger(5).modPow(b, p).toDecimal();
        out.key = platform::sha256(a.modPow(b, p).toDecimal());
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string encipher(const std::vector<uint8_t>& key, const std::string& plain) {
    const std::vector<uint8_t> bytes(plain.begin(), plain.end());
    return platform::base64Encode(platform::aes256EcbEncrypt(key, bytes));
}

// Takes the raw cipher bytes, whereas encipher returns Base64, so its output has to be decoded
// before it comes here.
std::optional<std::string> decipher(const std::vector<uint8_t>& key, const std::string& data) {
    try {
        const std::vector<uint8_t> bytes(data.begin(), data.end());
        const auto plain = platform::aes256EcbDecrypt(key, bytes);
        return std::string(plain.begin(), plain.end());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string encodePassword(const std::string& password, const std::string& transferSettingsKey) {
    return encipher(std::vector<uint8_t>(transferSettingsKey.begin(), transferSettingsKey.end()), password);
}

std::string orderSettings(int32_t userGroupId, const std::string& host, int port, const std::string& user,
                          const std::string& encodedPassword, bool passive) {
    // Values are set as XML text, so pugixml escapes characters such as "&" in them.
    pugi::xml_document doc;
    auto root = doc.append_child("settings");
    root.append_child("user_group_id").text() = userGroupId;
    root.append_child("ftp_host_ip").text() = host.c_str();
    root.append_child("host_ftp_port").text() = port;
    root.append_child("ftp_mobile_user").text() = user.c_str();
    root.append_child("ftp_mobile_pass").text() = encodedPassword.c_str();
    root.append_child("ftp_mobile_pasv").text() = passive ? "1" : "0";
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return out.str();
}

std::string transferSettings(const std::string& host, int port, const std::string& user, const std::string& password,
                             const std::string& workingDir, bool secure, bool passive) {
    return host + "|" + std::to_string(port) + "|" + user + "|" + password + "|" + workingDir + "|" +
           (secure ? "1" : "0") + "|" + (passive ? "1" : "0");
}

std::vector<uint8_t> orderKey(const std::string& orderNo, const std::string& orderId) {
    auto md5 = platform::md5(orderNo);
    // The order id follows the digest as text, with no separator.
    std::string joined(md5.begin(), md5.end());
    joined += orderId;
    return platform::sha256(joined);
}

std::string jobNumbersReply(const std::string& requestId, int32_t orderId, const std::string& orderNo,
                            const std::vector<std::pair<int32_t, std::string>>& jobs) {
    pugi::xml_document doc;
    auto result = doc.append_child("result");
    result.append_attribute("id") = requestId.c_str();
    result.append_child("functionName").text() = "getJobNumbers";
    auto arguments = result.append_child("arguments");
    arguments.append_attribute("type") = "Array";
    arguments.append_child("item").text() = orderId;
    arguments.append_child("item").text() = orderNo.c_str();
    // The list is flat, so a reader pairs items by position: order 812 with "A1" and one job 5
    // with "B1" gives 812, A1, 5, B1.
    for (const auto& [id, number] : jobs) {
        arguments.append_child("item").text() = id;
        arguments.append_child("item").text() = number.c_str();
    }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return out.str();
}

}  // namespace demo::kiosk
