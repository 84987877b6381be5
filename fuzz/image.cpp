// PNG and JPEG decoding at every scale and orientation setting; the first
// byte picks the options.
#include "platform/display/ImageCodec.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    platform::DecodeOptions options;
    const uint8_t pick = data[0];
    const int denominators[] = {1, 2, 4, 8};
    // The low two bits index the table: a pick of 0x0E gives index 2, so scale 4, with orientation
    // applied and the limit at 4096 pixels.
    options.scaleDenom = denominators[pick & 3];
    options.applyExifOrientation = (pick & 4) != 0;
    options.maxPixels = (pick & 8) ? 4096 : platform::BitmapData::kMaxPixels;
    auto result = platform::ImageCodec::decode(data + 1, size - 1, options);
    // A refused picture is a normal outcome; the checks apply to decoded ones only.
    if (result.ok()) {
        fuzz::require(result.bitmap->width() > 0 && result.bitmap->height() > 0, "a decoded picture has pixels");
        // Widened before multiplying, as 65536 x 65536 would overflow 32 bits.
        fuzz::require(int64_t(result.bitmap->width()) * result.bitmap->height() <= options.maxPixels,
                      "the pixel limit holds");
    }
    return 0;
}
