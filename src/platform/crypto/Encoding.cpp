/*
 * Converts between bytes and Base64 or hexadecimal text. The encoders take any bytes; the decoders
 * look up each character's value, where -1 marks one outside the alphabet, and throw CryptoError
 * rather than return part of a result. Base64 decoding skips white space, while hex decoding
 * accepts digits only.
 */
#include "platform/crypto/Encoding.h"

namespace platform {

namespace {

// Indexed by a 6-bit value; base64Value() is its inverse, so the two must change together.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string base64Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as `i + 2 <` because size() - 2 would wrap around for inputs under two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes make 24 bits, cut into four sextets: "Man" is 0x4D616E, giving 19, 22, 5 and
        // 46, or "TWFu".
        uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        uint32_t v = uint32_t(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string base64Encode(std::string_view bytes) {
    return base64Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> base64Decode(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int groups = 0;   // sextets in the current quantum
    int padding = 0;  // "=" seen
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            // Only counted here; whether the count fits is decided after the loop, once the size
            // of the last group is known.
            ++padding;
            continue;
        }
        int v = base64Value(c);
        if (v < 0) throw CryptoError("Invalid Base64 character");
        if (padding) throw CryptoError("Invalid Base64 text: data after padding");
        acc = (acc << 6) | uint32_t(v);
        if (++groups == 4) {
            out.push_back(uint8_t(acc >> 16));
            out.push_back(uint8_t(acc >> 8));
            out.push_back(uint8_t(acc));
            acc = 0;
            groups = 0;
        }
    }
    // One sextet holds 6 bits, too few for a byte.
    if (groups == 1) throw CryptoError("Invalid Base64 text: truncated");
    if (groups == 2) {
        if (padding != 0 && padding != 2) throw CryptoError("Invalid Base64 padding");
        // 12 bits: the upper 8 are the byte, the lower 4 filler. "TQ" gives 19 and 16, so 1232 >>
        // 4 = 77, 'M'.
        out.push_back(uint8_t(acc >> 4));
    } else if (groups == 3) {
        if (padding != 0 && padding != 1) throw CryptoError("Invalid Base64 padding");
        // 18 bits, the last 2 filler: "TWE" gives 79236; shifted by 10 it is 77 ('M'), and shifted
        // by 2 its low byte is 97 ('a').
        out.push_back(uint8_t(acc >> 10));
        out.push_back(uint8_t(acc >> 2));
    } else if (padding) {
        // A complete last group, or no data at all, takes no "=": "TWFu=" throws.
        throw CryptoError("Invalid Base64 padding");
    }
    return out;
}

std::string hexEncode(std::span<const uint8_t> bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string hexEncode(std::string_view bytes) {
    return hexEncode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> hexDecode(std::string_view text) {
    if (text.size() % 2) throw CryptoError("Invalid hexadecimal text: odd length");
    std::vector<uint8_t> out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = hexValue(text[i]), lo = hexValue(text[i + 1]);
        if (hi < 0 || lo < 0) throw CryptoError("Invalid hexadecimal digit");
        out.push_back(uint8_t(hi << 4 | lo));
    }
    return out;
}

}  // namespace platform
