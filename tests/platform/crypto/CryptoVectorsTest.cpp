// Published test vectors: RFC 1321 (MD5), FIPS 180-2 (SHA-256),
// FIPS 197 and NIST SP 800-38A (AES-256-ECB), Eric Young's Blowfish set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypto/Cipher.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Encoding.h"

using namespace platform;

namespace {

// Brings the upper-case table entries to the lower case that hexEncode writes, so the strings can
// be compared directly. The cast to unsigned char is needed because std::tolower is undefined for
// negative values other than EOF.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TEST(Digest, Md5Rfc1321Suite) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The inputs also differ in how many 64-byte blocks they fill: the 62-character one leaves no
    // room for the padding byte and the 8-byte length, and the 80-character one is longer than a
    // block by itself.
    for (auto& [in, out] : cases) EXPECT_EQ(md5Hex(in), out) << in;
    EXPECT_EQ(md5(std::string("abc")).size(), 16u);
}

TEST(Digest, Sha256Fips180Examples) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // At 56 bytes the message, the 0x80 marker and the 8-byte length need 65 bytes, one more than
    // a block, so the padding spills into a second block.
    EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // 1000000 bytes are exactly 15625 blocks of 64, so the padding takes a block of its own after
    // many full rounds.
    EXPECT_EQ(sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // The byte overload hashes the same bytes.
    auto bytes = toBytes("abc");
    EXPECT_EQ(sha256(bytes), sha256(std::string("abc")));
}

TEST(Cipher, Aes256EcbKnownAnswers) {
    // FIPS 197 appendix C.3.
    auto key = hexDecode("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    auto pt = hexDecode("00112233445566778899aabbccddeeff");
    // Padding::None is essential here: with padding, a whole 16-byte block would grow to 32 bytes
    // and the text would no longer equal the published answer.
    EXPECT_EQ(hexEncode(aes256EcbEncrypt(key, pt, Padding::None)), "8ea2b7ca516745bfeafc49904b496089");

    // SP 800-38A F.1.5: four blocks in one call, ECB keeps them independent.
    auto key2 = hexDecode("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    auto pt2 = hexDecode(
        "6bc1bee22e409f96e93d7e117393172a"
        "ae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52ef"
        "f69f2445df4f9b17ad2b417be66c3710");
    const std::string ct2 =
        "f3eed1bdb5d2a03c064b5a7e3db181f8"
        "591ccb10d410ed26dc5ba74a31362870"
        "b6ed21b99ca6f4f9f153e7b1beafed1d"
        "23304b7a39f9f3ff067d8d8f9e24ecc7";
    EXPECT_EQ(hexEncode(aes256EcbEncrypt(key2, pt2, Padding::None)), ct2);
    // Decrypting the published cipher text, not the output of the call above, checks this
    // direction independently of encryption.
    EXPECT_EQ(aes256EcbDecrypt(key2, hexDecode(ct2), Padding::None), pt2);
}

TEST(Cipher, BlowfishEcbEricYoungVectors) {
    // Blowfish depends on OpenSSL's legacy provider being loadable. ASSERT ends the test here, so
    // a missing provider shows up as one clear failure rather than an exception from the first
    // encryption.
    ASSERT_TRUE(blowfishAvailable());
    struct Case {
        const char* key;
        const char* clear;
        const char* cipher;
    } cases[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    };
    for (auto& c : cases) {
        auto key = hexDecode(c.key);
        auto clear = hexDecode(c.clear);
        auto enc = blowfishEcbEncrypt(key, clear, Padding::None);
        EXPECT_EQ(hexEncode(enc), lower(c.cipher)) << c.key;
        // Decrypts the block just produced, so a wrong cipher text is reported by the check above
        // while this one still tells whether the two directions undo each other.
        EXPECT_EQ(blowfishEcbDecrypt(key, enc, Padding::None), clear) << c.key;
    }
}

TEST(Cipher, BlowfishVariableKeyLengths) {
    // Eric Young's set_key test: the key is the first n bytes of one string.
    const std::string keyHex = "F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677";
    const char* expected[] = {
        "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05", "B39E44481BDB1E6E",
        "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82", "15750E7A4F4EC577", "122BA70B3AB64AE0",
        "3A833C9AFFC537F6", "9409DA87A90F6BF2", "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F",
        "93142887EE3BE15C", "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
        "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080",
    };
    // The clear block stays the same for every length, so the differences between the expected
    // values come from the key alone.
    auto clear = hexDecode("FEDCBA9876543210");
    for (size_t n = 1; n <= 24; ++n) {
        // Two hex digits make one byte: n = 1 takes "F0", n = 2 takes "F0E1", and n = 24 uses all
        // 48 digits. A key must therefore be used at its true length, since padding or cutting it
        // to a fixed size would miss these answers.
        auto key = hexDecode(keyHex.substr(0, n * 2));
        EXPECT_EQ(hexEncode(blowfishEcbEncrypt(key, clear, Padding::None)), lower(expected[n - 1]))
            << "key length " << n;
    }
}
