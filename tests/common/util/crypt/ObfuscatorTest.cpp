#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/util/crypt/Obfuscator.h"
#include "common/util/logging/Log.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Encoding.h"
#include "support/ScopedTempFolder.h"
#include "support/ShellCommand.h"

using common::util::crypt::Obfuscator;
using common::util::logging::Log;

using test_support::runCommand;

namespace {

// Key bytes of the tests (16 bytes, so that `openssl enc -K` takes them unpadded).
const std::vector<uint8_t> kKeyBytes = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                        0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};

bool logHas(const std::string& part) {
    for (const auto& line : Log::lines())
        if (line.message.find(part) != std::string::npos) return true;
    return false;
}

class ObfuscatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::blowfishAvailable()) GTEST_SKIP() << "Blowfish is not available in this OpenSSL";
        Log::clearHistory();
        Obfuscator::setDefaultKey(key);
    }
    void TearDown() override { Obfuscator::setDefaultKey(std::nullopt); }

    std::string key = platform::base64Encode(kKeyBytes);
};

TEST_F(ObfuscatorTest, RoundTripsAndIsDeterministic) {
    for (const std::string& text : std::vector<std::string>{"", "secret", "pässwörd ✓", std::string(300, 'x')}) {
        auto a = Obfuscator::encrypt(text);
        auto b = Obfuscator::encrypt(text);
        ASSERT_TRUE(a) << text;
        EXPECT_EQ(a, b);
        EXPECT_EQ(Obfuscator::decrypt(*a), text);
    }
}

TEST_F(ObfuscatorTest, EmptyTextIsOneBlock) {
    auto e = Obfuscator::encrypt("");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->size(), 12u);
    EXPECT_EQ(platform::base64Decode(*e).size(), 8u);
}

TEST_F(ObfuscatorTest, MatchesOpensslOverTheLengthPrefixedText) {
    test_support::ScopedTempFolder tmp("fnd2-obf");
    const std::string text = "Order 42: hunter2";
    std::string framed;
    framed.push_back(char(text.size() >> 8));
    framed.push_back(char(text.size() & 0xFF));
    framed += text;
    auto in = tmp.write("plain.bin", framed);
    int status = 0;
    std::string out = runCommand("openssl enc -bf-ecb -provider legacy -provider default -K " +
                                     platform::hexEncode(kKeyBytes) + " -in '" + in.string() + "' | base64 -w0",
                                 &status);
    if (status != 0 || out.empty()) GTEST_SKIP() << "openssl with Blowfish is not available";
    EXPECT_EQ(Obfuscator::encrypt(text), out);
    EXPECT_EQ(Obfuscator::decrypt(out), text);
}

TEST_F(ObfuscatorTest, AnExplicitKeyOverridesTheDefault) {
    const std::string other = platform::base64Encode(std::string("fifteen bytes!!"));
    auto withOther = Obfuscator::encrypt("pw", other);
    ASSERT_TRUE(withOther);
    EXPECT_NE(withOther, Obfuscator::encrypt("pw"));
    EXPECT_EQ(Obfuscator::decrypt(*withOther, other), "pw");
    EXPECT_EQ(Obfuscator::decrypt(*withOther), std::nullopt);  // wrong key: bad padding or length
}

TEST_F(ObfuscatorTest, UnreadableTextsGiveNothingAndLogVerbose) {
    auto good = *Obfuscator::encrypt("abc");
    const std::vector<std::string> bad = {
        "not base64!!",
        platform::base64Encode(std::string("1234567")),  // not whole blocks
        good.substr(0, 8),                                // cut
    };
    for (const auto& text : bad) {
        Log::clearHistory();
        EXPECT_EQ(Obfuscator::decrypt(text), std::nullopt) << text;
        EXPECT_TRUE(logHas("VERBOSE] A decryption error occured.")) << text;
    }
    // Valid padding but a length prefix beyond the data.
    std::vector<uint8_t> lying = {0x01, 0x00, 'a', 'b'};
    auto enc = platform::base64Encode(platform::blowfishEcbEncrypt(kKeyBytes, lying));
    EXPECT_EQ(Obfuscator::decrypt(enc), std::nullopt);
}

TEST_F(ObfuscatorTest, EncryptionFailuresLogAndGiveNothing) {
    EXPECT_EQ(Obfuscator::encrypt("x", std::string_view("%%%")), std::nullopt);
    EXPECT_TRUE(logHas("Encryption error: "));
    EXPECT_TRUE(logHas("Obfuscator"));
    Log::clearHistory();
    EXPECT_EQ(Obfuscator::encrypt(std::string(65536, 'a')), std::nullopt);
    EXPECT_TRUE(logHas("Encryption error: "));
    EXPECT_TRUE(Obfuscator::encrypt(std::string(65535, 'a')));
}

TEST_F(ObfuscatorTest, WithoutAConfiguredKeyBothSidesFailClearly) {
    auto stored = *Obfuscator::encrypt("pw");
    Obfuscator::setDefaultKey(std::nullopt);
    Log::clearHistory();
    EXPECT_EQ(Obfuscator::encrypt("pw"), std::nullopt);
    EXPECT_TRUE(logHas("The obfuscator key is not configured"));
    Log::clearHistory();
    EXPECT_EQ(Obfuscator::decrypt(stored), std::nullopt);
    EXPECT_TRUE(logHas("The obfuscator key is not configured"));
    for (const auto& line : Log::lines()) EXPECT_EQ(line.message.find(key), std::string::npos);
}

}  // namespace
