/*
 * Checks the Base64 and hex converters in both directions and pins down which malformed text they
 * refuse. Known pairs and round trips cover good input. For bad Base64 the exact error message is
 * compared as well, so changing the wording or the order in which the decoder detects errors can
 * break these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypto/Encoding.h"

using namespace platform;

TEST(Encoding, Base64Rfc4648Vectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(plain), encoded);
        EXPECT_EQ(toText(base64Decode(encoded)), plain);
    }
}

TEST(Encoding, Base64AllByteValuesRoundTrip) {
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = uint8_t(i);
    std::string text = base64Encode(all);
    // 256 bytes make 86 groups of three, the last one incomplete, and each group becomes four
    // characters: 86 * 4 = 344.
    EXPECT_EQ(text.size(), 344u);
    EXPECT_EQ(base64Decode(text), all);
    // The bits split into 62, 63 and 60, which reaches both symbols of the standard alphabet, '+'
    // and '/'.
    EXPECT_EQ(base64Encode(std::vector<uint8_t>{0xfb, 0xff}), "+/8=");
}

TEST(Encoding, Base64DecodeLeniencyAndRejections) {
    // Line breaks and blanks are skipped; missing padding is accepted.
    EXPECT_EQ(toText(base64Decode("Zm9v\r\nYmFy")), "foobar");
    EXPECT_EQ(toText(base64Decode("Zm8")), "fo");
    EXPECT_EQ(toText(base64Decode("Zg")), "f");
    EXPECT_EQ(toText(base64Decode("Zg==\r\n")), "f");  // blanks after the padding are no data
    const std::pair<const char*, const char*> bad[] = {
        {"Zm9v!", "Invalid Base64 character"},
        {"Zm-_", "Invalid Base64 character"},
        {"Z", "Invalid Base64 text: truncated"},
        {"Zm9vY", "Invalid Base64 text: truncated"},
        {"Zg=", "Invalid Base64 padding"},
        {"Zg===", "Invalid Base64 padding"},
        {"Zm9v=", "Invalid Base64 padding"},
        {"Zg==Zg==", "Invalid Base64 text: data after padding"},
        {"=Zg", "Invalid Base64 text: data after padding"},
        {"Zm9=v", "Invalid Base64 text: data after padding"},
        {"Zm8=Zm9v", "Invalid Base64 text: data after padding"},
    };
    for (const auto& [text, message] : bad) {
        try {
            base64Decode(text);
            // Reached only when nothing was thrown; without it, accepted bad text would pass
            // unnoticed.
            ADD_FAILURE() << text << " was accepted";
        } catch (const CryptoError& e) {
            EXPECT_STREQ(e.what(), message) << text;
        }
    }
}

TEST(Encoding, HexRoundTripAndRejections) {
    std::vector<uint8_t> bytes = {0x00, 0x01, 0x7f, 0x80, 0xab, 0xff};
    EXPECT_EQ(hexEncode(bytes), "00017f80abff");
    EXPECT_EQ(hexDecode("00017F80ABff"), bytes);
    EXPECT_EQ(hexEncode(std::string("AZ")), "415a");
    EXPECT_TRUE(hexDecode("").empty());
    EXPECT_THROW(hexDecode("abc"), CryptoError);
    EXPECT_THROW(hexDecode("0g"), CryptoError);
    // Unlike BigInteger::fromHex, this decoder takes no 0x prefix.
    EXPECT_THROW(hexDecode("0x12"), CryptoError);
}
