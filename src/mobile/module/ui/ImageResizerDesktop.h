#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Lifetime.h"
#include "ui/view/ImageResizer.h"

namespace mobile::util {
class AssetResolver;
}

namespace mobile::module::ui {

// The image loader's resizer on the desktop: writes a copy of a picture file
// scaled to fit (or to fill and cropped around its centre) the asked size
// into "resized_images/" of the asset cache folder, PNG when the file is a
// PNG, JPEG at the asked quality otherwise, and reuses a copy made before.
// JPEG files are decoded at the smallest libjpeg-turbo scale (n/8) that is
// still at least the asked size, so large photos never reach memory whole.
//
// The work runs on the picture worker (ui::view::ImageWorkQueue); requests
// are answered one after the other, each exactly once through mediaResized.
class ImageResizerDesktop : public ::ui::view::ImageResizer {
public:
    static constexpr const char* RESIZED_FOLDER = "resized_images";

    explicit ImageResizerDesktop(std::shared_ptr<util::AssetResolver> assetResolver);
    // A resizer writing into `resizedImagesParent`/resized_images (tests, benchmarks).
    explicit ImageResizerDesktop(std::filesystem::path resizedImagesParent);
    ~ImageResizerDesktop() override;

    void resize(const std::string& url, int width, int height, int quality, bool isResizeFit) override;

    // The file a copy of `sourcePath` at the size is written to:
    // "<w>x<h>_fit_" or "<w>x<h>_fill_", a digest of the whole source path
    // (so equal file names from different folders never share a copy), "_"
    // and the file's name.
    std::filesystem::path resizedFileFor(const std::filesystem::path& sourcePath, int width, int height,
                                         bool isResizeFit) const;

    // Decode JPEGs at a reduced scale (on by default; benchmarks compare).
    void setScaledDecoding(bool value) { scaledDecoding_ = value; }
    bool scaledDecoding() const { return scaledDecoding_; }

    // The libjpeg-turbo numerator (over 8) that decodes a sourceW x sourceH
    // picture at the smallest scale still covering the size asked for.
    static int scaleNumerator(int sourceWidth, int sourceHeight, int width, int height, bool isResizeFit);
    // The stored size of a JPEG (from its frame header), or none.
    static std::optional<std::pair<int, int>> jpegSize(const uint8_t* data, size_t size);
    // Does the whole job: reads, decodes, scales, crops, encodes and writes
    // (atomically). False on any failure. Safe on a worker thread.
    static bool resizeFile(const std::filesystem::path& source, const std::filesystem::path& target, int width,
                           int height, int quality, bool isResizeFit, bool scaledDecoding);

private:
    struct Request {
        std::string url;
        int width, height, quality;
        bool fit;
    };

    void next();
    void answer(const Request& request, bool success, const std::string& resizedUrl);
    std::filesystem::path folder() const;

    std::shared_ptr<util::AssetResolver> assetResolver_;
    std::filesystem::path parent_;
    std::deque<Request> requests_;
    bool busy_ = false;
    bool scaledDecoding_ = true;
    platform::Lifetime life_;
};

}  // namespace mobile::module::ui
