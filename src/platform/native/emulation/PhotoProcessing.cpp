/*
 * Loads, measures, scales and writes photos on top of ImageCodec and cairo. The loaders report
 * failure through the error text of LoadedPhoto and leave its bitmap unset, while measurePhoto
 * sets no bitmap even when it succeeds. Sizes handed out are those of the upright picture, and the
 * orientation is the one the file states. loadPhotoThumbnail finishes with scalePhoto, whose modes
 * decide between fitting, cropping and stretching.
 */
#include "platform/native/emulation/PhotoProcessing.h"

#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/display/ImageCodec.h"

namespace platform {

LoadedPhoto loadPhoto(const std::string& path) {
    LoadedPhoto out;
    DecodeOptions options;
    options.applyExifOrientation = true;
    auto r = ImageCodec::decodeFile(path, options);
    if (!r.ok()) {
        out.error = r.error.empty() ? "Cannot read the picture" : r.error;
        return out;
    }
    out.bitmap = r.bitmap;
    out.orientation = r.exifOrientation;
    // The decode has already turned the pixels, so the bitmap's own sides are the upright ones.
    out.width = r.bitmap->width();
    out.height = r.bitmap->height();
    return out;
}

LoadedPhoto loadPhotoThumbnail(const std::string& path, int edge) {
    LoadedPhoto out;
    edge = std::max(1, edge);
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            out.error = "Cannot read the picture";
            return out;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    DecodeOptions options;
    options.applyExifOrientation = true;
    if (auto stored = ImageCodec::jpegStoredSize(bytes.data(), bytes.size())) {
        const int shorter = std::min(stored->first, stored->second);
        int num = 8;
        // Picks the smallest eighth whose shorter side still covers the edge, so that little is
        // decoded and nothing is enlarged needlessly. For 4000x3000 and edge 500, 1/8 gives 375,
        // which is too small, and 2/8 gives 750. If none suffices, 8/8 decodes at full size.
        for (int n = 1; n < 8; ++n)
            if (shorter * n / 8 >= edge) {
                num = n;
                break;
            }
        options.scaleNum = num;
        options.scaleDenom = 8;
    }
    auto r = ImageCodec::decode(bytes, options);
    if (!r.ok()) {
        out.error = r.error.empty() ? "Cannot read the picture" : r.error;
        return out;
    }
    out.orientation = r.exifOrientation;
    // EXIF orientations 5 to 8 swap the sides: a stored 4000x3000 with orientation 6 is reported
    // as 3000x4000. The source sizes are used because the decoded bitmap may be reduced.
    const bool turned = r.exifOrientation >= 5;
    out.width = turned ? r.sourceHeight : r.sourceWidth;
    out.height = turned ? r.sourceWidth : r.sourceHeight;
    out.bitmap = scalePhoto(*r.bitmap, edge, edge, 1);
    return out;
}

LoadedPhoto measurePhoto(const std::string& path) {
    LoadedPhoto out;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.error = "Cannot read the picture";
        return out;
    }
    // The headers lie at the start; a very long EXIF block (a camera's
    // preview) may push the frame header further, and then all is read.
    constexpr std::streamsize kHead = 256 * 1024;
    std::vector<uint8_t> bytes(static_cast<size_t>(kHead));
    in.read(reinterpret_cast<char*>(bytes.data()), kHead);
    bytes.resize(static_cast<size_t>(in.gcount()));
    auto header = ImageCodec::readHeader(bytes.data(), bytes.size());
    // The stream is still good only if the whole first block was filled. A shorter file has been
    // read to its end, and trying again would bring nothing new.
    if (!header && in) {
        bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        header = ImageCodec::readHeader(bytes.data(), bytes.size());
    }
    if (!header) {
        out.error = "Cannot read the picture";
        return out;
    }
    out.width = header->uprightWidth();
    out.height = header->uprightHeight();
    out.orientation = header->exifOrientation;
    return out;
}

void fitWithin(int& width, int& height, int maxW, int maxH) {
    double scale = 1;
    // A limit of 0 or less does not bind, and the scale never exceeds 1, so small pictures are not
    // enlarged. 4000x3000 within 1000x1000 gives 0.25 and so 1000x750.
    if (maxW > 0 && width > maxW) scale = std::min(scale, double(maxW) / width);
    if (maxH > 0 && height > maxH) scale = std::min(scale, double(maxH) / height);
    if (scale < 1) {
        // Very long, thin pictures would otherwise round to 0: 5000x2 within a width of 100 keeps
        // a height of 1.
        width = std::max(1, static_cast<int>(std::lround(width * scale)));
        height = std::max(1, static_cast<int>(std::lround(height * scale)));
    }
}

BitmapDataPtr scalePhoto(const BitmapData& source, int width, int height, int scaleMode) {
    int sw = source.width(), sh = source.height();
    // A side of 0 or less follows from the other by the source's proportions: 400x200 with height
    // 100 gets width 200. With both missing the size stays as it is.
    if (width <= 0 && height <= 0) {
        width = sw;
        height = sh;
    } else if (width <= 0) {
        width = std::max(1, static_cast<int>(std::lround(double(sw) * height / sh)));
    } else if (height <= 0) {
        height = std::max(1, static_cast<int>(std::lround(double(sh) * width / sw)));
    }
    double sx = double(width) / sw, sy = double(height) / sh;
    int outW = width, outH = height;
    double ox = 0, oy = 0;
    if (scaleMode == 0) {  // fit within
        // The output shrinks to the scaled picture and leaves no bars: 400x200 into 100x100 comes
        // out as 100x50.
        double s = std::min(sx, sy);
        sx = sy = s;
        outW = std::max(1, static_cast<int>(std::lround(sw * s)));
        outH = std::max(1, static_cast<int>(std::lround(sh * s)));
    } else if (scaleMode == 1) {  // cover, centred and cropped
        // The larger scale fills both sides. 400x200 into 100x100 is drawn as 200x100 with ox -50,
        // which cuts 50 pixels off the left and right. Modes other than 0 and 1 keep sx and sy
        // apart and stretch.
        double s = std::max(sx, sy);
        sx = sy = s;
        ox = (width - sw * s) / 2;
        oy = (height - sh * s) / 2;
    }
    auto out = std::make_shared<BitmapData>(outW, outH, source.transparent(), 0xFF000000);
    cairo_t* cr = cairo_create(out->surface());
    // Moved before scaling, so that ox and oy count in output pixels.
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, source.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Repeats the border pixels outwards; without it the filter would blend the picture's edges
    // with transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    out->markChanged();
    return out;
}

bool writePhoto(const BitmapData& bitmap, const std::string& path, int quality) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    auto ext = std::filesystem::path(path).extension().string();
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png") return ImageCodec::writePNG(bitmap, path);
    // Every extension but .png ends up here, also none at all. The quality matters for JPEG only,
    // and 0 is raised to 1.
    return ImageCodec::writeJPEG(bitmap, path, std::clamp(quality, 1, 100));
}

}  // namespace platform
