#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

namespace platform {

enum class ImageFormat { Unknown, PNG, JPEG };

struct DecodeOptions {
    // Pictures with more pixels than this (after JPEG scaling) are refused.
    int64_t maxPixels = BitmapData::kMaxPixels;
    // Turn JPEG pictures upright by their EXIF orientation.
    bool applyExifOrientation = false;
    // libjpeg-turbo's scaled decoding for JPEG: scaleNum / scaleDenom with
    // scaleNum 1..16 and scaleDenom 8 (or 1, 2, 4, 8 with num 1). PNG ignores it.
    int scaleNum = 1;
    int scaleDenom = 1;
};

struct DecodeResult {
    BitmapDataPtr bitmap;     // null on failure
    std::string error;        // why it failed ("" on success)
    ImageFormat format = ImageFormat::Unknown;
    int sourceWidth = 0;      // the picture's stored size, before scaling
    int sourceHeight = 0;
    int exifOrientation = 1;  // 1..8, 1 when the picture has none
    bool ok() const { return bitmap != nullptr; }
};

// What a picture's headers tell without its pixels.
struct ImageHeader {
    ImageFormat format = ImageFormat::Unknown;
    int storedWidth = 0;      // as stored, before any EXIF turn
    int storedHeight = 0;
    int exifOrientation = 1;  // 1..8, 1 when the picture has none
    // The size the picture shows at once turned upright.
    int uprightWidth() const { return exifOrientation >= 5 ? storedHeight : storedWidth; }
    int uprightHeight() const { return exifOrientation >= 5 ? storedWidth : storedHeight; }
};

// PNG and JPEG decoding (libpng, libjpeg-turbo) and encoding. Only those two
// formats are read, told by their signature, never by a file name. A corrupt,
// truncated or oversized picture gives an error result, never a crash. All
// functions are safe to call from a worker thread (they touch no shared state);
// hand the result to the frame loop with FrameLoop::post.
class ImageCodec {
public:
    static ImageFormat sniff(const uint8_t* data, size_t size);
    // The stored size of a JPEG (from its frame header, before any EXIF
    // turn), or none; reads no pixels.
    static std::optional<std::pair<int, int>> jpegStoredSize(const uint8_t* data, size_t size);
    // The format, stored size and EXIF orientation of a PNG or JPEG from the
    // first bytes of its file (a JPEG's frame header follows its EXIF block,
    // so up to some 64 KB may be needed), or none; reads no pixels.
    static std::optional<ImageHeader> readHeader(const uint8_t* data, size_t size);

    static DecodeResult decode(const std::vector<uint8_t>& bytes, const DecodeOptions& options = {});
    static DecodeResult decode(const uint8_t* data, size_t size, const DecodeOptions& options = {});
    static DecodeResult decodeFile(const std::string& path, const DecodeOptions& options = {});

    // PNG with alpha for transparent bitmaps, without for opaque ones. Empty
    // on failure (e.g. a disposed bitmap).
    static std::vector<uint8_t> encodePNG(const BitmapData& bitmap);
    // quality 1..100 (clamped); alpha is dropped (composited on black, as the
    // premultiplied pixels are).
    static std::vector<uint8_t> encodeJPEG(const BitmapData& bitmap, int quality = 80);

    // Writes encodePNG/encodeJPEG to a file; false on failure.
    static bool writePNG(const BitmapData& bitmap, const std::string& path);
    static bool writeJPEG(const BitmapData& bitmap, const std::string& path, int quality = 80);
};

}  // namespace platform
