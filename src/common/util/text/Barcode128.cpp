/*
 * Turns printable ASCII into the font characters of a Code 128 barcode. encodeCodes checks the
 * text, picks between sets B and C as it goes, then adds the check and stop symbols; encode writes
 * those codes as UTF-8.
 */
#include "common/util/text/Barcode128.h"

#include "common/util/logging/Log.h"

namespace common::util::text {

using logging::Log;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool digitRun(std::string_view text, size_t from, size_t count) {
    if (from + count > text.size()) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!isDigit(text[i])) return false;
    return true;
}

// Converts between font codes and symbol values, which the checksum needs: code 126 is value 94
// and code 200 is value 95.
uint32_t valueOf(uint32_t code) { return code < 127 ? code - 32 : code - 105; }
uint32_t codeOf(uint32_t value) { return value < 95 ? value + 32 : value + 105; }

void appendUtf8(std::string& out, uint32_t code) {
    // Two bytes reach up to 0x7FF, enough for the highest code used here, 211.
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

std::vector<uint32_t> Barcode128::encodeCodes(std::string_view text) {
    if (text.empty()) return {};
    for (unsigned char c : text) {
        if (c < 32 || c > 126) {
            Log::e("Cannot encode the character code " + std::to_string(c) + " in a Code 128 barcode", TAG);
            return {};
        }
    }

    std::vector<uint32_t> out;
    bool setC = false;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        if (!setC) {
            // Set C halves the digits but switching costs symbols. Four digits pay off at the
            // start or as the very end of the text; in between it takes six to make up for
            // switching in and back.
            const size_t needed = (i == 0 || n - i == 4) ? 4 : 6;
            if (digitRun(text, i, needed)) {
                out.push_back(i == 0 ? START_C : CODE_C);
                setC = true;
                continue;
            }
            if (i == 0) out.push_back(START_B);
        } else {
            if (i + 1 < n && isDigit(text[i]) && isDigit(text[i + 1])) {
                const uint32_t pair = uint32_t(text[i] - '0') * 10 + uint32_t(text[i + 1] - '0');
                out.push_back(codeOf(pair));
                i += 2;
                continue;
            }
            // A lone digit or other character leaves set C and is written below in set B: "12345"
            // becomes start C, 12, 34, code B, "5".
            out.push_back(CODE_B);
            setC = false;
        }
        out.push_back(static_cast<unsigned char>(text[i]));
        ++i;
    }

    // The start symbol and the first symbol after it both have weight 1. For "1234": 105 + 12*1 +
    // 34*2 = 185, and 185 % 103 = 82, written as code 114.
    uint32_t sum = valueOf(out[0]);
    for (size_t k = 1; k < out.size(); ++k) sum = (sum + valueOf(out[k]) * static_cast<uint32_t>(k)) % 103;
    out.push_back(codeOf(sum));
    out.push_back(STOP);
    return out;
}

std::string Barcode128::encode(std::string_view text) {
    std::string out;
    for (uint32_t code : encodeCodes(text)) appendUtf8(out, code);
    return out;
}

}  // namespace common::util::text
