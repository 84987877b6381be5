#include <gtest/gtest.h>

#include <string>

#include "common/util/crypt/DHKeyExchange.h"
#include "common/util/crypt/MissingSettingError.h"
#include "common/util/crypt/Obfuscator.h"
#include "common/util/logging/Log.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/util/CryptoSettings.h"
#include "mobile/util/PasswordUtil.h"
#include "platform/crypto/BigInteger.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Encoding.h"
#include "support/ScopedTempFolder.h"
#include "support/ShellCommand.h"

using common::util::crypt::DHKeyExchange;
using common::util::crypt::MissingSettingError;
using common::util::crypt::Obfuscator;
using common::util::logging::Log;
using mobile::util::CryptoSettings;
using mobile::util::PasswordUtil;

namespace {

// Values of these tests only (an installation brings its own).
const char* kTransferKey = "0123456789abcdef0123456789ABCDEF";
// A 512-bit prime in decimal that ends in 7. Tests swap the last digit for 8 to get an even
// number, or for 9 to get an odd composite of the same length, so changing this value means
// checking those variants again.
const char* kPrime =
    "10379067896794409766381420275515953774772891889562286269566168977025481135950946665135209620602377250212543669719"
    "352501758289868833579936282680424865602817";

// The command's output without its closing line break.
std::string runCommand(const std::string& command, int* status) {
    // The qualifier is needed: without it this function would call itself.
    std::string out = test_support::runCommand(command, status);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// Applying empty properties is what clears the settings: a setting absent from the properties ends
// up unset rather than keeping its former value.
class KioskCryptoTest : public ::testing::Test {
protected:
    // The settings are the process's: each test starts, and leaves, with none.
    void SetUp() override { CryptoSettings::apply(platform::Properties()); }
    void TearDown() override { CryptoSettings::apply(platform::Properties()); }
};

TEST_F(KioskCryptoTest, DecodePasswordReadsWhatOpensslEnciphered) {
    ASSERT_TRUE(PasswordUtil::setTransferSettingsKey(kTransferKey));
    test_support::ScopedTempFolder tmp("fnd2-kiosk");
    // In UTF-8 the ä takes two bytes, which makes 16 in all, exactly one AES block. openssl then
    // adds a whole block of padding, so the cipher has 32 bytes and decoding has to remove the
    // second block's 16.
    const std::string plain = "ftp-Pässword 42";
    auto in = tmp.write("plain.txt", plain);
    int status = 0;
    // The key is the 32 characters themselves, given to openssl as their hex bytes.
    const std::string cipher = runCommand("openssl enc -aes-256-ecb -K " + platform::hexEncode(std::string(kTransferKey)) +
                                              " -in '" + in.string() + "' | base64 -w0",
                                          &status);
    // A pipeline reports the status of its last command, here base64, which succeeds even when
    // openssl can't be started. The empty output is what reveals that case.
    if (status != 0 || cipher.empty()) GTEST_SKIP() << "the openssl command is not available";
    EXPECT_EQ(PasswordUtil::decodePassword(cipher), plain);
}

TEST_F(KioskCryptoTest, DecodePasswordThrowsOnUnusableInput) {
    ASSERT_TRUE(PasswordUtil::setTransferSettingsKey(kTransferKey));
    EXPECT_THROW(PasswordUtil::decodePassword("***"), platform::CryptoError);
    // Valid base64, but it decodes to 5 bytes, which is not a whole number of 16-byte blocks.
    EXPECT_THROW(PasswordUtil::decodePassword(platform::base64Encode(std::string("short"))), platform::CryptoError);
    PasswordUtil::setTransferSettingsKey(std::nullopt);
    // This input decodes to 16 bytes, one whole block, so the missing key is what stops it, and
    // that has an error type of its own.
    EXPECT_THROW(PasswordUtil::decodePassword("AAAAAAAAAAAAAAAAAAAAAA=="), MissingSettingError);
}

TEST_F(KioskCryptoTest, TransferKeyMustBe32HexDigits) {
    // The first value has hex digits but only 16 of them; the second has the right length but ends
    // in g. Neither may leave a key behind. The accepted key mixes upper and lower case.
    EXPECT_FALSE(PasswordUtil::setTransferSettingsKey("0123456789abcdef"));
    EXPECT_FALSE(PasswordUtil::setTransferSettingsKey("0123456789abcdef0123456789abcdeg"));
    EXPECT_FALSE(PasswordUtil::hasTransferSettingsKey());
    EXPECT_TRUE(PasswordUtil::setTransferSettingsKey(kTransferKey));
    EXPECT_TRUE(PasswordUtil::hasTransferSettingsKey());
}

TEST_F(KioskCryptoTest, OrderTransferKeyMatchesOpenssl) {
    // From the published MD5("") = d41d8cd98f00b204e9800998ecf8427e: the key of
    // ("", "") is the SHA-256 of those 16 bytes.
    EXPECT_EQ(platform::hexEncode(platform::base64Decode(PasswordUtil::aesKeyFromPassword("", ""))),
              "32d2ae03b8b636b73de1709b6cf0c3880ae1b548510d4807fc0ad20fa04db4a4");
    struct Row {
        const char* password;
        const char* salt;
    };
    // Besides plain digits, the rows take both strings empty and a salt whose single character is
    // two bytes in UTF-8, so the hash has to run over bytes.
    const Row rows[] = {{"100234", "98871"}, {"", ""}, {"K-77", "ø"}};
    for (const auto& r : rows) {
        const std::string key = PasswordUtil::aesKeyFromPassword(r.password, r.salt);
        // A SHA-256 digest has 32 bytes. Base64 turns each 3 bytes into 4 characters, so 11 groups
        // give 44, and the last group holds 2 bytes and ends in exactly one '='.
        EXPECT_EQ(key.size(), 44u);
        EXPECT_EQ(key.back(), '=');
        EXPECT_NE(key[42], '=');
        int status = 0;
        // The braces join two outputs into one stream: the 16 raw MD5 bytes of the password, then
        // the salt. SHA-256 runs over both together, so neither the order nor the binary form of
        // the MD5 can change without changing the key.
        const std::string expected =
            runCommand(std::string("{ printf '%s' '") + r.password + "' | openssl dgst -md5 -binary; printf '%s' '" +
                           r.salt + "'; } | openssl dgst -sha256 -binary | base64 -w0",
                       &status);
        if (status != 0 || expected.empty()) GTEST_SKIP() << "the openssl command is not available";
        EXPECT_EQ(key, expected) << r.password;
    }
}

TEST_F(KioskCryptoTest, SettingsComeFromTheApplicationPropertiesWithoutBuiltInValues) {
    CryptoSettings::apply(platform::Properties());
    EXPECT_FALSE(Obfuscator::hasDefaultKey());
    EXPECT_FALSE(PasswordUtil::hasTransferSettingsKey());
    EXPECT_FALSE(DHKeyExchange::hasDefaultModulus());
    // With no modulus set, the default constructor has nothing to work with and throws; after
    // loading, the same expression must succeed.
    EXPECT_THROW(DHKeyExchange{}, MissingSettingError);

    test_support::ScopedTempFolder app("fnd2-app");
    // 15 bytes encode to 20 characters without padding, so the value adds no '=' of its own to the
    // properties line.
    const std::string obfuscatorKey = platform::base64Encode(std::string("fifteen bytes!!"));
    app.write("config/brisola_mobile.properties", std::string("retailer_name=generic\n") +
                                                      "obfuscator_key=" + obfuscatorKey + "\n" +
                                                      "kiosk_transfer_settings_key=" + kTransferKey + "\n" +
                                                      "kiosk_key_exchange_modulus=" + kPrime + "\n");
    CryptoSettings::loadFromApplicationFolder(app.path());
    EXPECT_TRUE(Obfuscator::hasDefaultKey());
    EXPECT_TRUE(PasswordUtil::hasTransferSettingsKey());
    EXPECT_TRUE(DHKeyExchange::hasDefaultModulus());
    // Without a key argument encrypt takes the default, so equal results show that the loaded
    // value arrived unchanged.
    EXPECT_EQ(Obfuscator::encrypt("pw"), Obfuscator::encrypt("pw", obfuscatorKey));
    EXPECT_NO_THROW(DHKeyExchange{});
}

TEST_F(KioskCryptoTest, MalformedSettingsStayUnsetAndAreNeverLogged) {
    // The history is shared by the process, so lines of earlier tests would otherwise be counted
    // below.
    Log::clearHistory();
    platform::Properties p;
    // Each value breaks its own format: '*' is not a base64 character, the second is neither 32
    // characters long nor hex, and the x is no decimal digit.
    p.set("obfuscator_key", "not*base64");
    p.set("kiosk_transfer_settings_key", "tooShortSecretValue");
    p.set("kiosk_key_exchange_modulus", "12x45");
    CryptoSettings::apply(p);
    EXPECT_FALSE(Obfuscator::hasDefaultKey());
    EXPECT_FALSE(PasswordUtil::hasTransferSettingsKey());
    EXPECT_FALSE(DHKeyExchange::hasDefaultModulus());
    int malformed = 0;
    for (const auto& line : Log::lines()) {
        EXPECT_EQ(line.message.find("tooShortSecretValue"), std::string::npos);
        EXPECT_EQ(line.message.find("not*base64"), std::string::npos);
        if (line.message.find("is malformed") != std::string::npos) ++malformed;
    }
    // One line for each refused setting; a bad value doesn't stop the ones after it from being
    // examined.
    EXPECT_EQ(malformed, 3);
}

TEST_F(KioskCryptoTest, AWeakKeyExchangeModulusIsRefusedWithALineNamingTheSetting) {
    struct Case {
        const char* why;
        std::string modulus;
    };
    const std::string prime(kPrime);
    const Case cases[] = {
        {"small prime", "7"},
        {"four", "4"},
        {"even, 512 bits", prime.substr(0, prime.size() - 1) + "8"},
        {"odd composite, 512 bits", prime.substr(0, prime.size() - 1) + "9"},
        {"prime of 511 bits",
         "53354911140084399699872672678948014274457237108866582064714981460850131556738064310927325545926141071445521495434"
         "90836181273126595193088501494425785969567"},
    };
    for (const auto& c : cases) {
        Log::clearHistory();
        platform::Properties p;
        p.set("kiosk_key_exchange_modulus", c.modulus);
        CryptoSettings::apply(p);
        // The query has to come before the log is read. For the odd composite, applying the
        // setting logs nothing yet, as the next test shows; the refusal and its line are there
        // once the modulus has been asked for.
        EXPECT_FALSE(DHKeyExchange::hasDefaultModulus()) << c.why;
        const std::string expected = "The setting kiosk_key_exchange_modulus is malformed";
        bool named = false;
        for (const auto& line : Log::lines()) named = named || line.message.find(expected) != std::string::npos;
        EXPECT_TRUE(named) << c.why;
    }
    // A valid value is still taken after a row of refusals.
    platform::Properties good;
    good.set("kiosk_key_exchange_modulus", kPrime);
    CryptoSettings::apply(good);
    EXPECT_TRUE(DHKeyExchange::hasDefaultModulus());
}

// The primality test waits: a composite setting is taken at first and
// reported, once, when the test runs (the start runs it once complete).
TEST_F(KioskCryptoTest, ACompositeModulusIsReportedOnceWhenItsWaitingTestRuns) {
    const std::string composite = std::string(kPrime).substr(0, std::string(kPrime).size() - 1) + "9";
    // Counts afresh on each call: every matching line adds true, which is 1.
    auto malformedLines = [] {
        int n = 0;
        for (const auto& line : Log::lines())
            n += line.message.find("The setting kiosk_key_exchange_modulus is malformed") != std::string::npos;
        return n;
    };
    Log::clearHistory();
    platform::Properties bad;
    bad.set("kiosk_key_exchange_modulus", composite);
    CryptoSettings::apply(bad);
    // The modulus isn't queried before the explicit test below, because in the test above that
    // query alone is enough to bring out the refusal.
    EXPECT_EQ(malformedLines(), 0);
    DHKeyExchange::testDefaultModulus();
    EXPECT_EQ(malformedLines(), 1);
    EXPECT_FALSE(DHKeyExchange::hasDefaultModulus());
    DHKeyExchange::testDefaultModulus();
    EXPECT_EQ(malformedLines(), 1);  // once

    // A setting replaced before its test runs is never tested.
    CryptoSettings::apply(bad);
    platform::Properties good;
    good.set("kiosk_key_exchange_modulus", kPrime);
    CryptoSettings::apply(good);
    DHKeyExchange::testDefaultModulus();
    EXPECT_TRUE(DHKeyExchange::hasDefaultModulus());
    // Still the one line from the first half: had the replaced composite been tested, there would
    // be two.
    EXPECT_EQ(malformedLines(), 1);
}

// A modulus far longer than any key-agreement group is refused by its size,
// before the primality test (which takes minutes at 20,000 digits), with the
// same line; a prime of a length still taken passes.
TEST_F(KioskCryptoTest, AnOverlongKeyExchangeModulusIsRefusedByItsSizeWithTheSameLine) {
    // 2^4253 - 1 and 2^2203 - 1 are Mersenne primes.
    const std::string mersenne4253 = platform::BigInteger::fromHex("1" + std::string(1063, 'F')).toDecimal();
    // Each F stands for four one-bits. The leading 1 adds one bit, 1 + 4 * 1063 = 4253, and the
    // leading 7 adds three, 3 + 4 * 550 = 2203.
    const std::string mersenne2203 = platform::BigInteger::fromHex("7" + std::string(550, 'F')).toDecimal();
    struct Case {
        const char* why;
        std::string modulus;
        bool taken;
    };
    // The first row is a true prime, so its length alone must refuse it. The two long numbers end
    // in 7 and 3, so being even can't be the reason either.
    const Case cases[] = {
        {"a prime of 4,253 bits", mersenne4253, false},
        {"20,000 digits", std::string(19999, '9') + "7", false},
        {"100,000 digits", std::string(99999, '1') + "3", false},
        {"a prime of 2,203 bits", mersenne2203, true},
    };
    for (const auto& c : cases) {
        Log::clearHistory();
        // Cleared before each row, so that a modulus left from another row can't pass for this
        // one's.
        DHKeyExchange::setDefaultModulus(std::nullopt);
        platform::Properties p;
        p.set("kiosk_key_exchange_modulus", c.modulus);
        CryptoSettings::apply(p);
        EXPECT_EQ(DHKeyExchange::hasDefaultModulus(), c.taken) << c.why;
        bool named = false;
        for (const auto& line : Log::lines())
            named = named || line.message.find("The setting kiosk_key_exchange_modulus is malformed") != std::string::npos;
        // The line has to appear exactly when the modulus is refused; the accepted prime leaves
        // none.
        EXPECT_EQ(named, !c.taken) << c.why;
    }
}

TEST(StoredPasswords, TheShippedSettingsCarryTheObfuscatorKey) {
    CryptoSettings::loadFromApplicationFolder(std::string(BRISOLA_SOURCE_DIR) + "/app");
    ASSERT_TRUE(Obfuscator::hasDefaultKey());
    const auto crypted = Obfuscator::encrypt("pa55word");
    // Encryption returns an optional, which is dereferenced on the next line, so an empty result
    // must end the test here.
    ASSERT_TRUE(crypted.has_value());
    mobile::model::domain::Customer c(0, "", "", "", false, "", "", "", *crypted);
    EXPECT_EQ(Obfuscator::decrypt(c.cryptedPassword), "pa55word");
    Obfuscator::setDefaultKey(std::nullopt);
}

}  // namespace
