#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypto/Cipher.h"
#include "platform/crypto/Encoding.h"

using namespace platform;

namespace {
const std::vector<uint8_t> kAesKey = toBytes("0123456789abcdef0123456789abcdef");  // 32 ASCII bytes
const std::vector<uint8_t> kBfKey = toBytes("fifteen-bytes!!");
}  // namespace

TEST(Cipher, Pkcs5PaddingAddsOneToAWholeBlock) {
    struct Case {
        size_t length;
        size_t aesOut;
        size_t bfOut;
    } cases[] = {{0, 16, 8}, {1, 16, 8}, {7, 16, 8}, {8, 16, 16}, {15, 16, 16}, {16, 32, 24}, {17, 32, 24}};
    for (auto& c : cases) {
        std::vector<uint8_t> data(c.length, 0x5a);
        auto aes = aes256EcbEncrypt(kAesKey, data);
        auto bf = blowfishEcbEncrypt(kBfKey, data);
        EXPECT_EQ(aes.size(), c.aesOut) << c.length;
        EXPECT_EQ(bf.size(), c.bfOut) << c.length;
        EXPECT_EQ(aes256EcbDecrypt(kAesKey, aes), data);
        EXPECT_EQ(blowfishEcbDecrypt(kBfKey, bf), data);
    }
    // The padding bytes are the count itself: an empty input is one block of 0x10.
    auto raw = aes256EcbDecrypt(kAesKey, aes256EcbEncrypt(kAesKey, std::vector<uint8_t>{}), Padding::None);
    EXPECT_EQ(raw, std::vector<uint8_t>(16, 0x10));
}

TEST(Cipher, EcbIsDeterministic) {
    auto text = toBytes("same text, same key");
    EXPECT_EQ(blowfishEcbEncrypt(kBfKey, text), blowfishEcbEncrypt(kBfKey, text));
    EXPECT_EQ(aes256EcbEncrypt(kAesKey, text), aes256EcbEncrypt(kAesKey, text));
}

TEST(Cipher, BadInputThrowsCryptoError) {
    auto block = std::vector<uint8_t>(16, 1);
    EXPECT_THROW(aes256EcbEncrypt(toBytes("short key"), block), CryptoError);
    EXPECT_THROW(blowfishEcbEncrypt(std::vector<uint8_t>{}, block), CryptoError);
    EXPECT_THROW(blowfishEcbEncrypt(std::vector<uint8_t>(57, 1), block), CryptoError);
    // Not whole blocks without padding, or as cipher text.
    EXPECT_THROW(aes256EcbEncrypt(kAesKey, std::vector<uint8_t>(15, 1), Padding::None), CryptoError);
    EXPECT_THROW(aes256EcbDecrypt(kAesKey, std::vector<uint8_t>(15, 1)), CryptoError);
    // Wrong key: the padding does not check out (all but certainly).
    auto enc = aes256EcbEncrypt(kAesKey, toBytes("secret"));
    auto otherKey = kAesKey;
    otherKey[0] ^= 1;
    EXPECT_THROW(aes256EcbDecrypt(otherKey, enc), CryptoError);
    // A last block whose padding byte is out of range.
    auto bad = aes256EcbEncrypt(kAesKey, std::vector<uint8_t>(16, 0x00), Padding::None);
    EXPECT_THROW(aes256EcbDecrypt(kAesKey, bad), CryptoError);
}

TEST(CipherDeathTest, BlowfishWithoutLegacyProviderFailsClearly) {
    // Runs in a fresh child process, so the provider is loaded from the
    // (missing) folder named here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("OPENSSL_MODULES", "/nonexistent-openssl-modules", 1);
            int code = 1;
            try {
                blowfishEcbEncrypt(kBfKey, toBytes("x"));
            } catch (const CryptoError& e) {
                if (std::string(e.what()).find("legacy provider could not be loaded") != std::string::npos &&
                    !blowfishAvailable())
                    code = 0;
            }
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}
