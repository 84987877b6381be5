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
    EXPECT_EQ(text.size(), 344u);
    EXPECT_EQ(base64Decode(text), all);
    EXPECT_EQ(base64Encode(std::vector<uint8_t>{0xfb, 0xff}), "+/8=");
}

TEST(Encoding, Base64DecodeLeniencyAndRejections) {
    // Line breaks and blanks are skipped; missing padding is accepted.
    EXPECT_EQ(toText(base64Decode("Zm9v\r\nYmFy")), "foobar");
    EXPECT_EQ(toText(base64Decode("Zm8")), "fo");
    EXPECT_EQ(toText(base64Decode("Zg")), "f");
    const char* bad[] = {"Zm9v!", "Z", "Zm9vY", "Zg=", "Zg===", "Zg==Zg==", "=Zg", "Zm9=v", "Zm-_"};
    for (const char* b : bad) EXPECT_THROW(base64Decode(b), CryptoError) << b;
}

TEST(Encoding, HexRoundTripAndRejections) {
    std::vector<uint8_t> bytes = {0x00, 0x01, 0x7f, 0x80, 0xab, 0xff};
    EXPECT_EQ(hexEncode(bytes), "00017f80abff");
    EXPECT_EQ(hexDecode("00017F80ABff"), bytes);
    EXPECT_EQ(hexEncode(std::string("AZ")), "415a");
    EXPECT_TRUE(hexDecode("").empty());
    EXPECT_THROW(hexDecode("abc"), CryptoError);
    EXPECT_THROW(hexDecode("0g"), CryptoError);
    EXPECT_THROW(hexDecode("0x12"), CryptoError);
}
