#include "mobile/module/ui/ImageResizerDesktop.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>
#include <vector>

#include "common/util/io/FileUtil.h"
#include "mobile/util/AssetResolver.h"
#include "platform/crypto/Digest.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/io/FileIO.h"
#include "ui/view/ImageFileLoader.h"
#include "ui/view/ImageWorkQueue.h"

namespace mobile::module::ui {

namespace fs = std::filesystem;
using common::util::io::FileUtil;

namespace {

bool readAll(const fs::path& file, std::vector<uint8_t>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size <= 0) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

}  // namespace

ImageResizerDesktop::ImageResizerDesktop(std::shared_ptr<util::AssetResolver> assetResolver)
    : assetResolver_(std::move(assetResolver)) {}

ImageResizerDesktop::ImageResizerDesktop(fs::path resizedImagesParent) : parent_(std::move(resizedImagesParent)) {}

ImageResizerDesktop::~ImageResizerDesktop() = default;

fs::path ImageResizerDesktop::folder() const {
    const fs::path parent = assetResolver_ ? assetResolver_->assetsCacheDir() : parent_;
    return parent / RESIZED_FOLDER;
}

fs::path ImageResizerDesktop::resizedFileFor(const fs::path& sourcePath, int width, int height,
                                             bool isResizeFit) const {
    const std::string digest = platform::md5Hex(sourcePath.lexically_normal().string()).substr(0, 12);
    const std::string name = std::to_string(width) + "x" + std::to_string(height) + (isResizeFit ? "_fit_" : "_fill_") +
                             digest + "_" + sourcePath.filename().string();
    return folder() / name;
}

void ImageResizerDesktop::resize(const std::string& url, int width, int height, int quality, bool isResizeFit) {
    requests_.push_back({url, width, height, quality, isResizeFit});
    if (!busy_) next();
}

void ImageResizerDesktop::answer(const Request& request, bool success, const std::string& resizedUrl) {
    mediaResized().emit(success, request.url, resizedUrl);
}

void ImageResizerDesktop::next() {
    while (!requests_.empty()) {
        busy_ = true;
        const Request request = requests_.front();
        requests_.pop_front();
        const std::string nativePath = ::ui::view::ImageFileLoader::nativePathOf(request.url);
        if (nativePath.empty() || request.width <= 0 || request.height <= 0) {
            answer(request, false, "");
            continue;
        }
        const fs::path source(nativePath);
        const fs::path target = resizedFileFor(source, request.width, request.height, request.fit);
        std::error_code ec;
        if (fs::exists(target, ec)) {
            // Made before: reused at once.
            answer(request, true, FileUtil::nativePathToUrl(target).value_or(target.string()));
            continue;
        }
        const bool scaled = scaledDecoding_;
        auto alive = life_.tracker();
        ImageResizerDesktop* self = this;
        ::ui::view::ImageWorkQueue::run([=]() -> std::function<void()> {
            const bool ok = resizeFile(source, target, request.width, request.height, request.quality, request.fit,
                                       scaled);
            return [=] {
                if (alive.expired()) return;
                self->answer(request, ok, ok ? FileUtil::nativePathToUrl(target).value_or(target.string()) : "");
                self->busy_ = false;
                self->next();
            };
        });
        return;
    }
    busy_ = false;
}

int ImageResizerDesktop::scaleNumerator(int sourceWidth, int sourceHeight, int width, int height, bool isResizeFit) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || width <= 0 || height <= 0) return 8;
    const double sx = static_cast<double>(width) / sourceWidth;
    const double sy = static_cast<double>(height) / sourceHeight;
    const double needed = isResizeFit ? std::min(sx, sy) : std::max(sx, sy);
    for (int num = 1; num < 8; ++num)
        if (num / 8.0 >= needed) return num;
    return 8;
}

std::optional<std::pair<int, int>> ImageResizerDesktop::jpegSize(const uint8_t* data, size_t size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
    size_t i = 2;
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
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame) {
            if (i + 9 > size) return std::nullopt;
            const int h = (data[i + 5] << 8) | data[i + 6];
            const int w = (data[i + 7] << 8) | data[i + 8];
            if (w <= 0 || h <= 0) return std::nullopt;
            return std::make_pair(w, h);
        }
        i += 2 + length;
    }
    return std::nullopt;
}

bool ImageResizerDesktop::resizeFile(const fs::path& source, const fs::path& target, int width, int height,
                                     int quality, bool isResizeFit, bool scaledDecoding) {
    std::vector<uint8_t> bytes;
    if (!readAll(source, bytes)) return false;
    const platform::ImageFormat format = platform::ImageCodec::sniff(bytes.data(), bytes.size());
    if (format == platform::ImageFormat::Unknown) return false;
    platform::DecodeOptions options;
    if (format == platform::ImageFormat::JPEG && scaledDecoding) {
        if (auto stored = jpegSize(bytes.data(), bytes.size())) {
            options.scaleNum = scaleNumerator(stored->first, stored->second, width, height, isResizeFit);
            options.scaleDenom = 8;
        }
    }
    platform::DecodeResult decoded = platform::ImageCodec::decode(bytes, options);
    bytes.clear();
    bytes.shrink_to_fit();
    if (!decoded.ok()) return false;
    const auto& picture = *decoded.bitmap;
    const double sx = static_cast<double>(width) / picture.width();
    const double sy = static_cast<double>(height) / picture.height();
    const double scale = isResizeFit ? std::min(sx, sy) : std::max(sx, sy);
    int outWidth = width, outHeight = height;
    if (isResizeFit) {
        outWidth = std::max(1, static_cast<int>(std::lround(picture.width() * scale)));
        outHeight = std::max(1, static_cast<int>(std::lround(picture.height() * scale)));
    }
    platform::BitmapData out(outWidth, outHeight, picture.transparent(), 0);
    const double tx = (outWidth - picture.width() * scale) / 2;
    const double ty = (outHeight - picture.height() * scale) / 2;
    out.draw(picture, platform::Matrix(scale, 0, 0, scale, tx, ty), std::nullopt, platform::BlendMode::Normal,
             std::nullopt, true);
    decoded.bitmap->dispose();
    const std::vector<uint8_t> encoded = format == platform::ImageFormat::PNG
                                             ? platform::ImageCodec::encodePNG(out)
                                             : platform::ImageCodec::encodeJPEG(out, quality);
    if (encoded.empty()) return false;
    const std::string_view text(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    return platform::writeFileAtomically(target, text);
}

}  // namespace mobile::module::ui
