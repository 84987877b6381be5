#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common::util::text {

// Code 128 text for a barcode font: the characters that a Code 128 font
// (symbol value v drawn by the character v + 32 for v up to 94, v + 105
// above) draws as the barcode of a text, with start, check and stop symbols.
// Digit runs go to set C; everything else is set B.
class Barcode128 {
public:
    Barcode128() = delete;

    static constexpr uint32_t START_B = 209;
    static constexpr uint32_t START_C = 210;
    static constexpr uint32_t CODE_C = 204;
    static constexpr uint32_t CODE_B = 205;
    static constexpr uint32_t STOP = 211;
    static constexpr const char* TAG = "Barcode128";

    // The barcode-font string as UTF-8 text. Only the printable ASCII
    // characters 32 to 126 can be encoded; for any other character (a control
    // or set-changing code, a letter outside ASCII) and for an empty text the
    // result is "" (with an error logged for the character).
    static std::string encode(std::string_view text);
    // The same as character codes; empty when the text cannot be encoded.
    static std::vector<uint32_t> encodeCodes(std::string_view text);
};

}  // namespace common::util::text
