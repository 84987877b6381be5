/*
 * Checks the PNG and JPEG codec by encoding small generated bitmaps, decoding them again and
 * comparing pixels, sizes and reported format. Helpers patch the encoded bytes directly, to add an
 * orientation tag, claim another size or repair a checksum, so that no sample files are needed.
 * Other tests feed cut, corrupted and random bytes and expect a result with an error text instead
 * of a bitmap. The last ones write to the test temporary directory and remove their files again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>

#include <unistd.h>

#include "DisplayTestUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"

using namespace platform;
using displaytest::hex;
using displaytest::near;

namespace {

// A 16 x 8 picture: left half red, right half blue, top-left pixel green.
BitmapDataPtr picture(bool transparent) {
    auto b = std::make_shared<BitmapData>(16, 8, transparent, 0xFFFF0000);
    b->fillRect({8, 0, 8, 8}, 0xFF0000FF);
    // The transparent variant gets a 4 x 4 block of half-covering green in its lower left quarter,
    // from (0, 4) to (3, 7), so partial alpha is part of the round trip; the opaque variant has
    // none.
    if (transparent) b->fillRect({0, 4, 4, 4}, 0x8000FF00);
    return b;
}

// CRC-32 as PNG chunks use it, worked out bit by bit without a table. The term 0u - (c & 1) is all
// ones when the low bit is set and zero otherwise, so the polynomial is applied without a branch.
uint32_t crc32(const uint8_t* d, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= d[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// Writes the value with its highest byte first, the order PNG uses. The caller must make sure that
// four bytes exist from the given position, as nothing is checked or grown here.
void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    v[at] = x >> 24;
    v[at + 1] = (x >> 16) & 0xFF;
    v[at + 2] = (x >> 8) & 0xFF;
    v[at + 3] = x & 0xFF;
}

// Puts an EXIF orientation tag right after the JPEG's start marker.
std::vector<uint8_t> withOrientation(std::vector<uint8_t> jpeg, uint16_t orientation) {
    std::vector<uint8_t> app1 = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0,
                                 'M', 'M', 0, 0x2A, 0, 0, 0, 8,  // TIFF header, IFD at 8
                                 0, 1,                            // one entry
                                 0x01, 0x12, 0, 3, 0, 0, 0, 1, uint8_t(orientation >> 8), uint8_t(orientation), 0, 0,
                                 0, 0, 0, 0};
    // The segment length counts its own two bytes but not the two marker bytes: of the 36 bytes
    // built above, 34 are declared. It is filled in afterwards so that it follows from the actual
    // content.
    uint16_t len = uint16_t(app1.size() - 2);
    app1[2] = len >> 8;
    app1[3] = len & 0xFF;
    // Offset 2 is just behind the two-byte start marker. The picture was passed by value, so the
    // caller's bytes stay as they were.
    jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
    return jpeg;
}

TEST(ImageCodec, PngRoundTripKeepsColoursAndAlpha) {
    auto src = picture(true);
    auto png = ImageCodec::encodePNG(*src);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(ImageCodec::sniff(png.data(), png.size()), ImageFormat::PNG);
    auto r = ImageCodec::decode(png);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.format, ImageFormat::PNG);
    EXPECT_TRUE(r.bitmap->transparent());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_TRUE(near(r.bitmap->getPixel32(x, y), src->getPixel32(x, y), 1)) << x << "," << y;
    auto opaque = ImageCodec::decode(ImageCodec::encodePNG(*picture(false)));
    ASSERT_TRUE(opaque.ok());
    // A picture that was encoded without transparency must come back marked opaque, not merely
    // with full alpha in its pixels.
    EXPECT_FALSE(opaque.bitmap->transparent());
}

TEST(ImageCodec, JpegRoundTripAtAQuality) {
    auto big = std::make_shared<BitmapData>(64, 64, false, 0xFFFF0000);
    big->fillRect({32, 0, 32, 64}, 0xFF0000FF);
    // The thin green diagonal adds sharp detail that is costly to store, which helps the two
    // qualities differ in size.
    for (int i = 0; i < 64; ++i) big->setPixel32(i, i, 0xFF00FF00);
    auto hi = ImageCodec::encodeJPEG(*big, 95);
    auto lo = ImageCodec::encodeJPEG(*big, 10);
    ASSERT_FALSE(hi.empty());
    EXPECT_LT(lo.size(), hi.size());
    auto r = ImageCodec::decode(hi);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.format, ImageFormat::JPEG);
    EXPECT_FALSE(r.bitmap->transparent());
    // Both sample points are far from the diagonal and from the seam at x 32, so their compression
    // blocks hold a single colour and a tolerance of 12 is enough for a lossy format.
    EXPECT_TRUE(near(r.bitmap->getPixel32(10, 50), 0xFFFF0000, 12)) << hex(r.bitmap->getPixel32(10, 50));
    EXPECT_TRUE(near(r.bitmap->getPixel32(50, 10), 0xFF0000FF, 12)) << hex(r.bitmap->getPixel32(50, 10));
}

TEST(ImageCodec, JpegScaledDecodingForThumbnails) {
    auto big = std::make_shared<BitmapData>(64, 48, false, 0xFF00FF00);
    auto jpeg = ImageCodec::encodeJPEG(*big, 90);
    DecodeOptions o;
    // The picture is reduced to 1/4, from 64 x 48 to 16 x 12, while the result still reports the
    // stored size as its source size.
    o.scaleNum = 1;
    o.scaleDenom = 4;
    auto r = ImageCodec::decode(jpeg, o);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.bitmap->width(), 16);
    EXPECT_EQ(r.bitmap->height(), 12);
    EXPECT_EQ(r.sourceWidth, 64);
    EXPECT_EQ(r.sourceHeight, 48);
}

TEST(ImageCodec, ExifOrientationIsReportedAndAppliedOnRequest) {
    auto src = std::make_shared<BitmapData>(32, 16, false, 0xFF0000FF);
    src->fillRect({0, 0, 8, 8}, 0xFFFF0000);  // red top-left corner
    // Value 6 means the stored picture has to be turned a quarter clockwise to stand upright.
    auto jpeg = withOrientation(ImageCodec::encodeJPEG(*src, 95), 6);
    auto asStored = ImageCodec::decode(jpeg);
    ASSERT_TRUE(asStored.ok()) << asStored.error;
    // Without the option the tag is merely reported: the bitmap keeps its stored width of 32.
    EXPECT_EQ(asStored.exifOrientation, 6);
    EXPECT_EQ(asStored.bitmap->width(), 32);
    DecodeOptions o;
    o.applyExifOrientation = true;
    auto upright = ImageCodec::decode(jpeg, o);
    ASSERT_TRUE(upright.ok());
    ASSERT_EQ(upright.bitmap->width(), 16);
    ASSERT_EQ(upright.bitmap->height(), 32);
    // orientation 6: turned a quarter clockwise, the red corner goes top-right
    EXPECT_TRUE(near(upright.bitmap->getPixel32(13, 3), 0xFFFF0000, 24)) << hex(upright.bitmap->getPixel32(13, 3));
    EXPECT_TRUE(near(upright.bitmap->getPixel32(3, 3), 0xFF0000FF, 24));
}

// The headers alone give a picture's size and turn, as a photo library
// lists photos without decoding them; what is not a whole header gives none.
TEST(ImageCodec, HeadersTellTheStoredSizeAndTurnWithoutThePixels) {
    auto src = std::make_shared<BitmapData>(32, 16, false, 0xFF0000FF);
    const auto png = ImageCodec::encodePNG(*src);
    const auto jpeg = ImageCodec::encodeJPEG(*src, 90);
    const auto turned = withOrientation(jpeg, 6);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        ImageFormat format;
        int orientation, uprightWidth, uprightHeight;
    };
    const Case cases[] = {{"png", png, ImageFormat::PNG, 1, 32, 16},
                          {"jpeg", jpeg, ImageFormat::JPEG, 1, 32, 16},
                          {"jpeg turned a quarter", turned, ImageFormat::JPEG, 6, 16, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto header = ImageCodec::readHeader(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(header);
        EXPECT_EQ(header->format, c.format);
        // The stored size is the same for the turned picture; its width and height are exchanged
        // in the upright values alone.
        EXPECT_EQ(header->storedWidth, 32);
        EXPECT_EQ(header->storedHeight, 16);
        EXPECT_EQ(header->exifOrientation, c.orientation);
        EXPECT_EQ(header->uprightWidth(), c.uprightWidth);
        EXPECT_EQ(header->uprightHeight(), c.uprightHeight);
    }
    const std::vector<uint8_t> gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    // The cuts are placed by file layout. 20 bytes of a PNG hold the 8-byte signature, the chunk's
    // length and type and the width, but not the height. 30 bytes of the turned JPEG end inside
    // the inserted orientation segment, which fills bytes 2 to 37, before any frame header.
    const std::pair<const char*, std::vector<uint8_t>> none[] = {
        {"empty", {}},
        {"gif", gif},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png cut in its header", std::vector<uint8_t>(png.begin(), png.begin() + 20)},
        {"jpeg start only", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 4)},
        {"jpeg cut before its frame header", std::vector<uint8_t>(turned.begin(), turned.begin() + 30)}};
    for (const auto& [name, bytes] : none) EXPECT_FALSE(ImageCodec::readHeader(bytes.data(), bytes.size())) << name;
}

TEST(ImageCodec, BadInputGivesAnErrorNeverACrash) {
    auto png = ImageCodec::encodePNG(*picture(true));
    auto jpeg = ImageCodec::encodeJPEG(*picture(false), 80);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}});
    cases.push_back({"script", {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'}});
    cases.push_back({"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)});
    // The final PNG chunk is 12 bytes long, so dropping 13 bytes also takes the last byte of the
    // chunk before it. The sizes behind these cuts depend on the encoder, which is why some are
    // given relative to the whole.
    for (size_t cut : {size_t(20), size_t(40), png.size() / 2, png.size() - 13})
        cases.push_back({"png cut at " + std::to_string(cut), std::vector<uint8_t>(png.begin(), png.begin() + cut)});
    for (size_t cut : {size_t(4), size_t(100), jpeg.size() / 2})
        cases.push_back({"jpeg cut at " + std::to_string(cut), std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + cut)});
    auto flipped = png;
    flipped[png.size() / 2] ^= 0x55;  // corrupt image data (bad checksum)
    cases.push_back({"png corrupt", flipped});
    // a header that claims 60000 x 60000 pixels (valid checksum)
    auto huge = png;
    put32(huge, 16, 60000);
    put32(huge, 20, 60000);
    // In a PNG the header chunk's type starts at byte 12, followed by 13 bytes of data with the
    // width at 16 and the height at 20, and the checksum sits at 29. It covers type and data, 17
    // bytes, and must be computed after both sizes are written; otherwise the file could be
    // refused for its checksum and the size limit would go untested.
    put32(huge, 29, crc32(&huge[12], 17));
    cases.push_back({"png huge header", huge});
    for (auto& [name, bytes] : cases) {
        auto r = ImageCodec::decode(bytes);
        EXPECT_FALSE(r.ok()) << name;
        // A failed decode must also say why: callers can rely on the error text being filled
        // whenever ok() is false.
        EXPECT_FALSE(r.error.empty()) << name;
    }
    // random garbage after a valid signature
    std::mt19937 rng(7);
    // Even rounds start like a JPEG and odd ones like a PNG, so both decoders get past the format
    // check and meet the junk themselves. The fixed seed gives the same bytes on each run, which
    // makes a failure repeatable.
    for (int i = 0; i < 40; ++i) {
        std::vector<uint8_t> junk = i % 2 ? std::vector<uint8_t>(png.begin(), png.begin() + 8)
                                          : std::vector<uint8_t>{0xFF, 0xD8, 0xFF};
        for (int k = 0; k < 200; ++k) junk.push_back(uint8_t(rng()));
        EXPECT_FALSE(ImageCodec::decode(junk).ok());
    }
}

TEST(ImageCodec, PictureOverTheConfiguredPixelCountIsRefused) {
    auto png = ImageCodec::encodePNG(*picture(true));  // 128 pixels
    auto jpeg = ImageCodec::encodeJPEG(*picture(false));
    DecodeOptions small;
    small.maxPixels = 100;
    auto a = ImageCodec::decode(png, small);
    auto b = ImageCodec::decode(jpeg, small);
    EXPECT_FALSE(a.ok());
    EXPECT_NE(a.error.find("too large"), std::string::npos) << a.error;
    EXPECT_FALSE(b.ok());
    // The limit is inclusive: 16 x 8 = 128 pixels pass when exactly 128 are allowed.
    small.maxPixels = 128;
    EXPECT_TRUE(ImageCodec::decode(png, small).ok());
}

// The JPEG with its frame header declaring another size.
std::vector<uint8_t> withDeclaredSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height) {
    // Looks for the start of a baseline (0xC0) or progressive (0xC2) frame header. After the two
    // marker bytes come two of length and one of precision, so the height is at offset 5 and the
    // width, which follows it, at offset 7. The loop bound keeps the whole patch inside the
    // buffer.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = uint8_t(height >> 8);
            jpeg[i + 6] = uint8_t(height);
            jpeg[i + 7] = uint8_t(width >> 8);
            jpeg[i + 8] = uint8_t(width);
            return jpeg;
        }
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so the bytes are still returned,
    // unchanged.
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

TEST(ImageCodec, DeclaredSourceSizeIsCheckedAtEveryScale) {
    const auto jpeg = ImageCodec::encodeJPEG(*picture(false));
    struct Case {
        uint16_t width, height;
        int scaleDenom;
        bool refused;
    };
    // 8 x 16777216 stored pixels at most; 1/8 of 32760 x 32760 would fit a bitmap.
    const Case cases[] = {
        {32760, 32760, 8, true}, {32760, 32760, 1, true}, {16384, 8193, 8, true},
        {8193, 16384, 4, true},  {16384, 8192, 8, false}, {8192, 16384, 8, false},
    };
    for (const auto& c : cases) {
        DecodeOptions options;
        options.scaleDenom = c.scaleDenom;
        // The picture data behind the changed header still describes 16 x 8 pixels, yet the
        // accepted sizes are expected to decode.
        auto r = ImageCodec::decode(withDeclaredSize(jpeg, c.width, c.height), options);
        EXPECT_EQ(r.ok(), !c.refused) << c.width << " x " << c.height << " / " << c.scaleDenom;
        const std::string tooLarge =
            "picture too large (" + std::to_string(c.width) + " x " + std::to_string(c.height) + ")";
        if (c.refused)
            EXPECT_EQ(r.error, tooLarge) << c.width << " x " << c.height << " / " << c.scaleDenom;
        else
            EXPECT_NE(r.error, tooLarge) << c.width << " x " << c.height << " / " << c.scaleDenom;
    }
}

TEST(ImageCodec, WritingReplacesTheFileRatherThanOverwritingIt) {
    // A second link to the old file keeps the old bytes: the new picture is
    // a new file renamed into place, never the old one truncated.
    const std::string dir = ::testing::TempDir();
    const std::string path = dir + "/disp_codec_replace.png", link = dir + "/disp_codec_replace_link.png";
    // Files left by an aborted run have to go first, since link() fails when its target name
    // already exists.
    std::remove(path.c_str());
    std::remove(link.c_str());
    ASSERT_TRUE(ImageCodec::writePNG(*picture(true), path));
    std::ifstream before(path, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
    ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
    // The JPEG is written under a name ending in .png, so the check of the format below also shows
    // that reading goes by content and not by file name.
    ASSERT_TRUE(ImageCodec::writeJPEG(*picture(false), path));
    std::ifstream kept(link, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), old);
    EXPECT_EQ(ImageCodec::decodeFile(path).format, ImageFormat::JPEG);
    std::remove(path.c_str());
    std::remove(link.c_str());
}

TEST(ImageCodec, FilesAreReadAndWritten) {
    std::string path = ::testing::TempDir() + "/disp_codec_test.png";
    ASSERT_TRUE(ImageCodec::writePNG(*picture(true), path));
    auto r = ImageCodec::decodeFile(path);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.bitmap->width(), 16);
    std::remove(path.c_str());
    // A missing file gives a failed result like any other bad input, with no exception expected.
    EXPECT_FALSE(ImageCodec::decodeFile(path).ok());
    BitmapData gone(2, 2);
    // Once disposed, a bitmap has no pixels to encode, and the encoder answers with an empty byte
    // list.
    gone.dispose();
    EXPECT_TRUE(ImageCodec::encodePNG(gone).empty());
}

}  // namespace
