/*
 * Finds the declared dimensions of a PNG or JPEG from its leading bytes and judges from them
 * whether the picture may be kept. The signature picks the parser, and a body that is cut short or
 * malformed before its dimensions yields none, which counts as unusable.
 */
#include "mobile/service/media/download/PictureCheck.h"

#include <cstdint>

namespace mobile::service::media {

namespace {

// Does no bounds check, so callers test the length first. The bytes 0x01 0x2C give 300.
uint32_t bigEndian(std::string_view b, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return value;
}

std::optional<std::pair<int, int>> pngSize(std::string_view b) {
    // The signature takes 8 bytes and the chunk length and type 8 more, so width starts at 16 and
    // height ends at 24.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
    return std::pair<int, int>(static_cast<int>(bigEndian(b, 16, 4)), static_cast<int>(bigEndian(b, 20, 4)));
}

std::optional<std::pair<int, int>> jpegSize(std::string_view b) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<uint8_t>(b[at]) != 0xFF) return std::nullopt;
        const uint8_t marker = static_cast<uint8_t>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const size_t length = bigEndian(b, at + 2, 2);
        // C4, C8 and CC lie in the range of frame markers but do not start a frame, so they are
        // skipped like other segments.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            // A JPEG frame stores height before width, hence the swapped offsets.
            return std::pair<int, int>(static_cast<int>(bigEndian(b, at + 7, 2)), static_cast<int>(bigEndian(b, at + 5, 2)));
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // leads to 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::pair<int, int>> declaredPictureSize(std::string_view body) {
    if (body.size() >= 8 && body.substr(0, 8) == "\x89PNG\r\n\x1a\n") return pngSize(body);
    if (body.size() >= 3 && static_cast<uint8_t>(body[0]) == 0xFF && static_cast<uint8_t>(body[1]) == 0xD8 &&
        static_cast<uint8_t>(body[2]) == 0xFF)
        return jpegSize(body);
    return std::nullopt;
}

bool isUsablePicture(std::string_view body) {
    const auto size = declaredPictureSize(body);
    // A PNG side above the int range turns negative in the cast and is refused here.
    if (!size || size->first <= 0 || size->second <= 0) return false;
    return size->first <= 8191 && size->second <= 8191 &&
           static_cast<int64_t>(size->first) * size->second <= 16777215;
}

}  // namespace mobile::service::media
