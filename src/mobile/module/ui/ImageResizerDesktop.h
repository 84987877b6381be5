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

// The switches of the desktop resizer (see ImageResizerDesktop).
struct DesktopResizeOptions {
    bool allowScaleUp = true;
    bool overwriteSourceFiles = false;
};

// The image loader's resizer on the desktop: writes a copy of a picture file
// scaled to fit (or to fill and cropped around its centre) the asked size
// (ResizedImages names it), PNG when the file is a PNG, JPEG at the asked
// quality otherwise, and reuses a copy made before. JPEG files are decoded
// at the smallest libjpeg-turbo scale (n/8) that is still at least the asked
// size, so large photos never reach memory whole.
//
// Two switches: without scaling up, a picture smaller than asked is copied
// as it is; overwriting writes the result over the source file itself
// (never reusing anything), atomically, so a failed write leaves the source
// as it was (and a picture smaller than asked is left alone).
//
// The work runs on the picture worker (ui::view::ImageWorkQueue); requests
// are answered one after the other, each exactly once through mediaResized,
// with the copy's address also on failure.
class ImageResizerDesktop : public ::ui::view::ImageResizer {
public:

    using Options = DesktopResizeOptions;

    explicit ImageResizerDesktop(std::shared_ptr<util::AssetResolver> assetResolver, Options options = {});
    // A resizer writing into `resizedImagesParent`/resized_images (tests, benchmarks).
    explicit ImageResizerDesktop(std::filesystem::path resizedImagesParent, Options options = {});
    ~ImageResizerDesktop() override;

    const Options& options() const { return options_; }

    void resize(const std::string& url, int width, int height, int quality, bool isResizeFit) override;

    // The file a copy of `sourcePath` at the size is written to.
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
    // One job of the worker.
    struct Job {
        std::filesystem::path source;
        std::filesystem::path target;
        int width = 0;
        int height = 0;
        int quality = 90;
        bool fit = true;
        bool scaledDecoding = true;
        Options options;
    };
    // Does the whole job: reads, decodes, scales, crops, encodes and writes
    // (atomically), or copies a picture that would have to grow. False on
    // any failure. Safe on a worker thread.
    static bool resizeFile(const Job& job);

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
    Options options_;
    std::deque<Request> requests_;
    bool busy_ = false;
    bool scaledDecoding_ = true;
    platform::Lifetime life_;
};

}  // namespace mobile::module::ui
