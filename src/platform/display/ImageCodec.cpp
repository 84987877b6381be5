/*
 * Decodes PNG and JPEG data into cairo-backed bitmaps, encodes bitmaps back, and reads a picture's
 * size and orientation from its header without decoding it. Decoding picks the format by
 * signature, checks the declared size before allocating pixels, and yields premultiplied ARGB32,
 * turned upright on request for JPEG. Both image libraries report fatal errors by jumping, so each
 * codec function has one cleanup branch at its setjmp, and whatever that branch frees must be
 * tracked in variables that survive the jump. Decoding failures come back as a text in the result,
 * encoding failures as an empty byte vector.
 */
#include "platform/display/ImageCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "platform/display/PixelOps.h"
#include "platform/io/FileIO.h"

namespace platform {

namespace {

// --- PNG

struct PngReader {
    // Borrowed from the caller, so the buffer must stay alive until decoding ends.
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void pngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
    // png_error does not return, so the copy below runs only when n bytes are really left.
    if (r->pos + n > r->size) png_error(png, "truncated file");
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

// Keeps a message that is already there, so the specific text decodePng sets before calling
// png_error survives. It has to jump, since libpng does not allow an error handler to return.
void pngError(png_structp png, png_const_charp msg) {
    auto* err = static_cast<std::string*>(png_get_error_ptr(png));
    if (err && err->empty()) *err = msg ? msg : "PNG error";
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// Decodes into a new surface; all libpng state lives in this frame.
cairo_surface_t* decodePng(const uint8_t* data, size_t size, int64_t maxPixels, std::string& error,
                           int& srcW, int& srcH, bool& transparent) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    if (!png) {
        error = "out of memory";
        return nullptr;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return nullptr;
    }
    PngReader reader{data, size, 0};
    // Both are assigned after setjmp and read after a jump back. Without volatile their values
    // would be indeterminate there, and the cleanup could free a garbage pointer or miss a real
    // one.
    cairo_surface_t* volatile surface = nullptr;
    png_bytep* volatile rows = nullptr;
    // Any png_error further down lands here, at whatever stage, and only what already exists is
    // freed.
    if (setjmp(png_jmpbuf(png))) {
        if (rows) delete[] rows;
        if (surface) cairo_surface_destroy(surface);
        png_destroy_read_struct(&png, &info, nullptr);
        if (error.empty()) error = "corrupt PNG";
        return nullptr;
    }
    png_set_read_fn(png, &reader, pngRead);
    // Makes libpng itself refuse a header with a side above the limit, during png_read_info.
    png_set_user_limits(png, BitmapData::kMaxSide, BitmapData::kMaxSide);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    srcW = int(w);
    srcH = int(h);
    if (w == 0 || h == 0) png_error(png, "empty picture");
    // The product is taken in 64 bits, as two large sides would overflow 32, and it is tested
    // before the surface is allocated.
    if (int64_t(w) * h > maxPixels || int64_t(w) * h > BitmapData::kMaxPixels) {
        error = "picture too large (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        png_error(png, error.c_str());
    }
    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    // Asked before the conversions below change the layout. A tRNS chunk counts too, as it gives
    // transparency to pictures without an alpha channel.
    transparent = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    // These conversions bring the various PNG layouts to four 8-bit channels: 16-bit samples are
    // cut to 8, palette and grey become RGB, and tRNS becomes alpha.
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Pictures still without alpha get an opaque fourth byte, so the pixel loop can treat all of
    // them alike.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // libpng will write rows straight into the surface, so a row of any other length than four
    // bytes per pixel must stop here.
    if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unsupported PNG layout");

    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) png_error(png, "out of memory");
    uint8_t* pixels = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    rows = new png_bytep[h];
    // Rows are placed by the surface's stride, which may be larger than w * 4.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels + size_t(y) * stride;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    delete[] rows;
    // Nulled so the cleanup branch cannot free the array a second time.
    rows = nullptr;
    png_destroy_read_struct(&png, &info, nullptr);
    // RGBA bytes -> premultiplied native ARGB
    for (png_uint_32 y = 0; y < h; ++y) {
        uint8_t* p = pixels + size_t(y) * stride;
        auto* out = reinterpret_cast<uint32_t*>(p);
        for (png_uint_32 x = 0; x < w; ++x) {
            // The conversion happens in place, which works because all four bytes are read before
            // out[x] overwrites them. Bytes 10 20 30 80 (hex, RGBA) become 0x80102030 and are then
            // premultiplied.
            uint32_t argb = (uint32_t(p[x * 4 + 3]) << 24) | (uint32_t(p[x * 4]) << 16) |
                            (uint32_t(p[x * 4 + 1]) << 8) | uint32_t(p[x * 4 + 2]);
            out[x] = pixelops::premultiply(argb);
        }
    }
    // Cairo has to be told that the pixels were changed behind its back.
    cairo_surface_mark_dirty(surface);
    return surface;
}

void pngWrite(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

void pngFlush(png_structp) {}

// --- JPEG

// Scaled decoding lets a thumbnail come from a picture larger than a bitmap
// may be, up to this many stored pixels (a 130-megapixel camera).
constexpr int64_t kMaxSourcePixels = 8 * BitmapData::kMaxPixels;
// In bytes, 1 GiB; decodeJpeg hands it to libjpeg's memory manager.
constexpr long kJpegMemoryLimit = 1024L * 1024 * 1024;

struct JpegError {
    // Must stay the first member: the callbacks get a jpeg_error_mgr pointer and cast it back to
    // the whole JpegError.
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

// Warnings are ignored (cameras write slightly odd files) except the end of
// the data coming too soon: a truncated file is an error.
void jpegMessage(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    // libjpeg passes a negative level for warnings and others for trace messages. The flag is only
    // recorded here; decodeJpeg tests it between rows and again at the end.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) err->truncated = true;
}

// libjpeg expects this handler not to return. The text is formatted before the jump because the
// cleanup branch copies it into the error.
void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    longjmp(err->jump, 1);
}

void jpegOutput(j_common_ptr) {}

// The EXIF orientation tag from an APP1 marker (1 when absent or unreadable).
int exifOrientation(const uint8_t* d, size_t n) {
    // 14 bytes are the 6-byte Exif prefix plus the 8-byte TIFF header behind it.
    if (n < 14 || std::memcmp(d, "Exif\0\0", 6) != 0) return 1;
    const uint8_t* t = d + 6;
    size_t len = n - 6;
    bool le;
    if (t[0] == 'I' && t[1] == 'I')
        le = true;
    else if (t[0] == 'M' && t[1] == 'M')
        le = false;
    else
        return 1;
    // Offsets count from the TIFF header, not from the prefix. Reading past the end gives 0, which
    // the checks below turn into orientation 1 or an empty directory.
    auto u16 = [&](size_t o) -> unsigned {
        if (o + 2 > len) return 0;
        // The bytes 01 12 are 0x0112 in big-endian order and 0x1201 in little-endian.
        return le ? t[o] | (t[o + 1] << 8) : (t[o] << 8) | t[o + 1];
    };
    auto u32 = [&](size_t o) -> uint32_t {
        if (o + 4 > len) return 0;
        return le ? uint32_t(t[o]) | (uint32_t(t[o + 1]) << 8) | (uint32_t(t[o + 2]) << 16) | (uint32_t(t[o + 3]) << 24)
                  : (uint32_t(t[o]) << 24) | (uint32_t(t[o + 1]) << 16) | (uint32_t(t[o + 2]) << 8) | uint32_t(t[o + 3]);
    };
    uint32_t ifd = u32(4);
    // The directory cannot start inside the 8-byte header, and its 2-byte entry count must fit in
    // the data.
    if (ifd < 8 || ifd + 2 > len) return 1;
    unsigned count = u16(ifd);
    for (unsigned i = 0; i < count; ++i) {
        // Entries are 12 bytes each and follow the count: with the directory at 8, entry 1 starts
        // at 8 + 2 + 12 = 22. A count larger than the data holds is cut short by the break.
        size_t e = ifd + 2 + size_t(i) * 12;
        if (e + 12 > len) break;
        if (u16(e) == 0x0112) {
            // The value sits 8 bytes into the entry, after tag, type and count. Anything outside
            // 1..8 is treated as upright.
            unsigned v = u16(e + 8);
            return (v >= 1 && v <= 8) ? int(v) : 1;
        }
    }
    return 1;
}

cairo_surface_t* decodeJpeg(const uint8_t* data, size_t size, const DecodeOptions& opt, std::string& error,
                            int& srcW, int& srcH, int& orientation) {
    jpeg_decompress_struct cinfo;
    JpegError jerr;
    // Zeroing comes first so that jpeg_destroy_decompress in the cleanup branch is valid even if
    // creating the decompressor fails.
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&jerr.mgr);
    jerr.mgr.error_exit = jpegErrorExit;
    jerr.mgr.output_message = jpegOutput;
    jerr.mgr.emit_message = jpegMessage;
    jerr.message[0] = 0;
    jerr.truncated = false;
    // Volatile for the same reason as in decodePng.
    cairo_surface_t* volatile surface = nullptr;
    uint8_t* volatile cmyk = nullptr;
    if (setjmp(jerr.jump)) {
        if (cmyk) delete[] cmyk;
        if (surface) cairo_surface_destroy(surface);
        jpeg_destroy_decompress(&cinfo);
        // A message set before the jump wins over libjpeg's own.
        if (error.empty()) error = jerr.message[0] ? jerr.message : "corrupt JPEG";
        return nullptr;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    // Has to precede jpeg_read_header, since libjpeg otherwise discards APP1 markers while
    // reading. The length 0xFFFF keeps them whole.
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    // libjpeg's buffers follow the declared source size whatever the output
    // scale (a progressive picture keeps all its coefficients), so that size
    // is checked before anything is decompressed, and libjpeg's own pool is
    // capped as well.
    cinfo.mem->max_memory_to_use = kJpegMemoryLimit;
    jpeg_read_header(&cinfo, TRUE);
    // The stored size, before any scaling or turning.
    srcW = int(cinfo.image_width);
    srcH = int(cinfo.image_height);
    if (int64_t(cinfo.image_width) * cinfo.image_height > kMaxSourcePixels) {
        error = "picture too large (" + std::to_string(cinfo.image_width) + " x " +
                std::to_string(cinfo.image_height) + ")";
        longjmp(jerr.jump, 1);
    }
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1) {
            orientation = exifOrientation(m->data, m->data_length);
            // APP1 is also used for other metadata, which yields 1, so the search goes on until a
            // marker names a real turn.
            if (orientation != 1) break;
        }
    if (opt.scaleDenom > 0 && opt.scaleNum > 0) {
        // The scale must be set before the output size is computed. If either number is zero or
        // negative the picture is decoded at full size.
        cinfo.scale_num = unsigned(opt.scaleNum);
        cinfo.scale_denom = unsigned(opt.scaleDenom);
    }
    // libjpeg can turn YCCK into CMYK but not CMYK into RGB, so for both the last step is done by
    // hand below. Other pictures are delivered as BGRA, the byte order of ARGB32 on a
    // little-endian machine, with opaque alpha.
    bool isCmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = isCmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_calc_output_dimensions(&cinfo);
    int64_t pixels = int64_t(cinfo.output_width) * cinfo.output_height;
    if (cinfo.output_width == 0 || cinfo.output_height == 0) {
        error = "empty picture";
        longjmp(jerr.jump, 1);
    }
    // The second limit applies to the scaled output: a 12000 x 9000 picture decoded at 1/8 is
    // judged here as 1500 x 1125.
    if (pixels > opt.maxPixels || pixels > BitmapData::kMaxPixels || cinfo.output_width > unsigned(BitmapData::kMaxSide) ||
        cinfo.output_height > unsigned(BitmapData::kMaxSide)) {
        error = "picture too large (" + std::to_string(cinfo.output_width) + " x " +
                std::to_string(cinfo.output_height) + ")";
        longjmp(jerr.jump, 1);
    }
    jpeg_start_decompress(&cinfo);
    int w = int(cinfo.output_width), h = int(cinfo.output_height);
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = "out of memory";
        longjmp(jerr.jump, 1);
    }
    uint8_t* out = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    if (isCmyk) cmyk = new uint8_t[size_t(w) * 4];
    while (cinfo.output_scanline < cinfo.output_height) {
        // On missing data libjpeg only warns and carries on with filler, so without this test a
        // cut-off file would pass as a partly grey picture.
        if (jerr.truncated) {
            error = "truncated JPEG";
            longjmp(jerr.jump, 1);
        }
        int y = int(cinfo.output_scanline);
        // Normal rows are decoded directly into the surface; CMYK rows go through a one-row buffer
        // and are converted from there.
        JSAMPROW row = isCmyk ? cmyk : out + size_t(y) * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (isCmyk) {
            // Adobe writes CMYK inverted.
            auto* dst = reinterpret_cast<uint32_t*>(out + size_t(y) * stride);
            bool inverted = cinfo.saw_Adobe_marker;
            for (int x = 0; x < w; ++x) {
                unsigned c = cmyk[x * 4], m = cmyk[x * 4 + 1], yy = cmyk[x * 4 + 2], k = cmyk[x * 4 + 3];
                // After this step a value is the light left over, 255 meaning no ink, which is how
                // files with the Adobe marker already store it.
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    yy = 255 - yy;
                    k = 255 - k;
                }
                // Black scales each channel: c = 200 with k = 128 gives 200 * 128 / 255 = 100.
                dst[x] = 0xFF000000u | ((c * k / 255) << 16) | ((m * k / 255) << 8) | (yy * k / 255);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    // The last rows, or the search for the end marker, can raise the flag after the loop's final
    // test.
    if (jerr.truncated) {
        error = "truncated JPEG";
        longjmp(jerr.jump, 1);
    }
    jpeg_destroy_decompress(&cinfo);
    if (cmyk) delete[] cmyk;
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Turns the picture upright by its EXIF orientation (2..8).
cairo_surface_t* orient(cairo_surface_t* src, int o) {
    // Takes over src: the caller gets back either src itself or a new surface, with src destroyed.
    // If the new surface cannot be allocated the picture is returned unturned, not lost.
    if (o <= 1 || o > 8) return src;
    int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    // Orientations 5 to 8 include a quarter turn, so width and height change places.
    bool swap = o >= 5;
    int nw = swap ? h : w, nh = swap ? w : h;
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nw, nh);
    if (cairo_surface_status(dst) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(dst);
        return src;
    }
    const uint8_t* s = cairo_image_surface_get_data(src);
    int ss = cairo_image_surface_get_stride(src);
    uint8_t* d = cairo_image_surface_get_data(dst);
    int ds = cairo_image_surface_get_stride(dst);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(s + size_t(y) * ss);
        for (int x = 0; x < w; ++x) {
            int tx, ty;
            // Finds where each source pixel goes. For orientation 6 and a 4 x 3 picture, the top
            // left pixel (0,0) goes to (2,0), the top right corner of the 3 x 4 result: a
            // clockwise quarter turn.
            switch (o) {
                case 2: tx = w - 1 - x; ty = y; break;
                case 3: tx = w - 1 - x; ty = h - 1 - y; break;
                case 4: tx = x; ty = h - 1 - y; break;
                case 5: tx = y; ty = x; break;
                case 6: tx = h - 1 - y; ty = x; break;
                case 7: tx = h - 1 - y; ty = w - 1 - x; break;
                default: tx = y; ty = w - 1 - x; break;  // 8
            }
            reinterpret_cast<uint32_t*>(d + size_t(ty) * ds)[tx] = row[x];
        }
    }
    cairo_surface_mark_dirty(dst);
    cairo_surface_destroy(src);
    return dst;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The encoders report failure as an empty vector, so an existing file is not replaced by an
    // empty one.
    if (bytes.empty()) return false;
    return writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

// Goes by the leading bytes alone, so a wrong file extension does not matter. Each size is tested
// before its bytes are read.
ImageFormat ImageCodec::sniff(const uint8_t* data, size_t size) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 8 && std::memcmp(data, png, 8) == 0) return ImageFormat::PNG;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFormat::JPEG;
    return ImageFormat::Unknown;
}

DecodeResult ImageCodec::decode(const std::vector<uint8_t>& bytes, const DecodeOptions& options) {
    return decode(bytes.data(), bytes.size(), options);
}

// On failure the result has no bitmap and a non-empty error; the format found is filled in either
// way.
DecodeResult ImageCodec::decode(const uint8_t* data, size_t size, const DecodeOptions& options) {
    DecodeResult r;
    if (!data || size == 0) {
        r.error = "empty file";
        return r;
    }
    r.format = sniff(data, size);
    cairo_surface_t* surface = nullptr;
    bool transparent = false;
    switch (r.format) {
        case ImageFormat::PNG:
            surface = decodePng(data, size, options.maxPixels, r.error, r.sourceWidth, r.sourceHeight, transparent);
            break;
        case ImageFormat::JPEG:
            surface = decodeJpeg(data, size, options, r.error, r.sourceWidth, r.sourceHeight, r.exifOrientation);
            // The result keeps the stored orientation and the unturned source size even after the
            // picture was turned, so a caller must not turn it again.
            if (surface && options.applyExifOrientation) surface = orient(surface, r.exifOrientation);
            break;
        case ImageFormat::Unknown:
            r.error = "not a PNG or JPEG picture";
            return r;
    }
    if (!surface) {
        if (r.error.empty()) r.error = "cannot decode picture";
        return r;
    }
    r.bitmap = std::make_shared<BitmapData>(surface, transparent);
    return r;
}

DecodeResult ImageCodec::decodeFile(const std::string& path, const DecodeOptions& options) {
    DecodeResult r;
    // Opened at its end so that tellg gives the size; reading therefore has to seek back to 0
    // first.
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) {
        r.error = "cannot open " + path;
        return r;
    }
    std::streamoff size = f.tellg();
    if (size <= 0) {
        r.error = "empty file";
        return r;
    }
    // No picture we accept can be larger than its raw pixels plus some.
    if (size > std::streamoff(1) << 31) {
        r.error = "file too large";
        return r;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    f.seekg(0);
    f.read(reinterpret_cast<char*>(bytes.data()), size);
    // A short read also sets the fail state, so a file that shrank since its size was taken is an
    // error.
    if (!f) {
        r.error = "cannot read " + path;
        return r;
    }
    return decode(bytes, options);
}

std::vector<uint8_t> ImageCodec::encodePNG(const BitmapData& bitmap) {
    std::vector<uint8_t> out;
    if (bitmap.disposed()) return out;
    cairo_surface_t* s = bitmap.surface();
    // Pending cairo drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(s);
    int w = bitmap.width(), h = bitmap.height();
    bool alpha = bitmap.transparent();
    // Opaque bitmaps are written without an alpha channel, which saves a byte per pixel before
    // compression.
    int channels = alpha ? 4 : 3;
    std::vector<uint8_t> rowsData(size_t(w) * h * channels);
    const uint8_t* d = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(d + size_t(y) * stride);
        uint8_t* o = &rowsData[size_t(y) * w * channels];
        for (int x = 0; x < w; ++x) {
            // PNG stores straight alpha while the surface is premultiplied, so half-transparent
            // pixels would come out too dark without this.
            uint32_t u = alpha ? pixelops::unpremultiply(row[x]) : row[x];
            o[x * channels] = (u >> 16) & 0xFF;
            o[x * channels + 1] = (u >> 8) & 0xFF;
            o[x * channels + 2] = u & 0xFF;
            if (alpha) o[x * channels + 3] = u >> 24;
        }
    }
    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    // Built before setjmp, so a jump from libpng does not pass over the construction of these
    // vectors. The pointers refer into rowsData, which must not be resized afterwards.
    std::vector<png_bytep> rows(h);
    for (int y = 0; y < h; ++y) rows[y] = &rowsData[size_t(y) * w * channels];
    // Serves a failed info struct as well as later libpng errors; bytes already collected in out
    // are dropped.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> ImageCodec::encodeJPEG(const BitmapData& bitmap, int quality) {
    if (bitmap.disposed()) return {};
    cairo_surface_t* s = bitmap.surface();
    cairo_surface_flush(s);
    jpeg_compress_struct cinfo;
    JpegError jerr;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&jerr.mgr);
    jerr.mgr.error_exit = jpegErrorExit;
    jerr.mgr.output_message = jpegOutput;
    unsigned char* volatile buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(jerr.jump)) {
        jpeg_destroy_compress(&cinfo);
        if (buffer) free(buffer);
        return {};
    }
    jpeg_create_compress(&cinfo);
    unsigned char* buf = nullptr;
    // Given a null buffer, libjpeg allocates one with malloc and enlarges it as needed, which is
    // why it is released with free.
    jpeg_mem_dest(&cinfo, &buf, &size);
    cinfo.image_width = JDIMENSION(bitmap.width());
    cinfo.image_height = JDIMENSION(bitmap.height());
    cinfo.input_components = 4;
    // The fourth byte is skipped and the colours are taken as stored, premultiplied, so
    // translucent pixels look as if laid over black.
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const uint8_t* d = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The cast only satisfies libjpeg's non-const row type; compressing reads the row.
        JSAMPROW row = const_cast<uint8_t*>(d + size_t(cinfo.next_scanline) * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    buffer = buf;
    // The size is final only once jpeg_finish_compress has flushed the output.
    std::vector<uint8_t> out(buf, buf + size);
    jpeg_destroy_compress(&cinfo);
    free(buf);
    return out;
}

bool ImageCodec::writePNG(const BitmapData& bitmap, const std::string& path) {
    return writeFile(path, encodePNG(bitmap));
}

bool ImageCodec::writeJPEG(const BitmapData& bitmap, const std::string& path, int quality) {
    return writeFile(path, encodeJPEG(bitmap, quality));
}

// Walks from marker to marker until a frame header gives the size, decoding nothing. The result is
// width, then height, as stored, without regard to EXIF orientation.
std::optional<std::pair<int, int>> ImageCodec::jpegStoredSize(const uint8_t* data, size_t size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
    size_t i = 2;
    while (i + 4 <= size) {
        if (data[i] != 0xFF) return std::nullopt;
        const uint8_t marker = data[i + 1];
        // A marker may be preceded by extra 0xFF fill bytes, so only one byte is skipped.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // These markers stand alone with no length field, so reading one would misplace the rest
        // of the walk.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by the next at 2 + 2 + 16 = 20.
        const size_t length = (static_cast<size_t>(data[i + 2]) << 8) | data[i + 3];
        if (length < 2) return std::nullopt;
        // C0 to CF are frame headers, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding settings).
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame) {
            if (i + 9 > size) return std::nullopt;
            // Marker, length and one precision byte take up 5 bytes, and height is stored before
            // width.
            const int h = (data[i + 5] << 8) | data[i + 6];
            const int w = (data[i + 7] << 8) | data[i + 8];
            if (w <= 0 || h <= 0) return std::nullopt;
            return std::make_pair(w, h);
        }
        i += 2 + length;
    }
    return std::nullopt;
}

// Needs only the start of a file, as long as the PNG header or the JPEG frame header lies within
// it; otherwise the answer is none.
std::optional<ImageHeader> ImageCodec::readHeader(const uint8_t* data, size_t size) {
    ImageHeader header;
    header.format = sniff(data, size);
    if (header.format == ImageFormat::PNG) {
        // The signature, then the IHDR chunk: length, type, width, height.
        if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return std::nullopt;
        auto u32 = [&](size_t o) {
            return (uint32_t(data[o]) << 24) | (uint32_t(data[o + 1]) << 16) | (uint32_t(data[o + 2]) << 8) | data[o + 3];
        };
        // The width follows 8 signature bytes, 4 of length and 4 of type, hence offset 16.
        const uint32_t w = u32(16), h = u32(20);
        // Larger values would turn negative in the int fields.
        if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
        header.storedWidth = int(w);
        header.storedHeight = int(h);
        return header;
    }
    if (header.format != ImageFormat::JPEG) return std::nullopt;
    // The markers up to the frame header; the first EXIF block names the orientation.
    size_t i = 2;
    bool exifSeen = false;
    while (i + 4 <= size) {
        if (data[i] != 0xFF) return std::nullopt;
        const uint8_t marker = data[i + 1];
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        const size_t length = (static_cast<size_t>(data[i + 2]) << 8) | data[i + 3];
        if (length < 2) return std::nullopt;
        // The whole block must be inside the data. If it is cut off the orientation keeps its
        // default and the walk goes on.
        if (marker == JPEG_APP0 + 1 && !exifSeen && i + 2 + length <= size &&
            length >= 8 && std::memcmp(data + i + 4, "Exif\0\0", 6) == 0) {
            exifSeen = true;
            // The payload starts behind marker and length, and is 2 bytes shorter than length
            // because length includes itself.
            header.exifOrientation = exifOrientation(data + i + 4, length - 2);
        }
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame) {
            if (i + 9 > size) return std::nullopt;
            header.storedHeight = (data[i + 5] << 8) | data[i + 6];
            header.storedWidth = (data[i + 7] << 8) | data[i + 8];
            if (header.storedWidth <= 0 || header.storedHeight <= 0) return std::nullopt;
            return header;
        }
        // A segment reaching past the data ends the loop, and the result is none.
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace platform
