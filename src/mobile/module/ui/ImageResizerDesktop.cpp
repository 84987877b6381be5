/*
 * Resizes image files one at a time and answers each request through the mediaResized signal.
 * Requests wait in a queue; next() answers invalid ones and those already made at once, and hands
 * the first that needs work to the work queue. The worker runs resizeFile on a copied Job, and the
 * function it returns reports the result and starts the next request. The busy flag keeps a second
 * job from starting meanwhile.
 */
#include "mobile/module/ui/ImageResizerDesktop.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>
#include <vector>

#include "common/util/io/FileUtil.h"
#include "mobile/module/ui/ResizedImages.h"
#include "mobile/util/AssetResolver.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/io/FileIO.h"
#include "ui/view/ImageFileLoader.h"
#include "ui/view/ImageWorkQueue.h"

namespace mobile::module::ui {

namespace fs = std::filesystem;
using common::util::io::FileUtil;

namespace {

// An empty file counts as a failure, and so does a failed size query, which gives -1.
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

ImageResizerDesktop::ImageResizerDesktop(std::shared_ptr<util::AssetResolver> assetResolver, Options options)
    : assetResolver_(std::move(assetResolver)), options_(options) {}

ImageResizerDesktop::ImageResizerDesktop(fs::path resizedImagesParent, Options options)
    : parent_(std::move(resizedImagesParent)), options_(options) {}

ImageResizerDesktop::~ImageResizerDesktop() = default;

// The resolver is asked on each call, so a changed cache folder takes effect; the fixed parent
// serves only when there is no resolver.
fs::path ImageResizerDesktop::folder() const {
    return ResizedImages::folderIn(assetResolver_ ? assetResolver_->assetsCacheDir() : parent_);
}

fs::path ImageResizerDesktop::resizedFileFor(const fs::path& sourcePath, int width, int height,
                                             bool isResizeFit) const {
    return ResizedImages::fileFor(folder(), sourcePath, width, height, isResizeFit);
}

// A listener may call this while it is being answered: the busy flag is still set then, so the
// request is only queued and the running loop or callback picks it up.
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
        // The request was copied above because this destroys the queue's element.
        requests_.pop_front();
        const std::string nativePath = ::ui::view::ImageFileLoader::nativePathOf(request.url);
        if (nativePath.empty() || request.width <= 0 || request.height <= 0) {
            answer(request, false, "");
            continue;
        }
        const fs::path source(nativePath);
        const fs::path target =
            options_.overwriteSourceFiles ? source : resizedFileFor(source, request.width, request.height, request.fit);
        const std::string targetUrl = FileUtil::nativePathToUrl(target).value_or(target.string());
        std::error_code ec;
        // With the error code, a failed check reads as "not there" instead of throwing, and the
        // picture is made again.
        if (!options_.overwriteSourceFiles && fs::exists(target, ec)) {
            // Made before: reused at once.
            answer(request, true, targetUrl);
            continue;
        }
        // The job carries copies of everything the worker needs, so resizeFile does not touch the
        // resizer's members.
        const Job job{source, target, request.width, request.height, request.quality, request.fit, scaledDecoding_,
                      options_};
        // The resizer may be destroyed while the job runs; the callback tests this before it uses
        // self.
        auto alive = life_.tracker();
        ImageResizerDesktop* self = this;
        ::ui::view::ImageWorkQueue::run([=]() -> std::function<void()> {
            const bool ok = resizeFile(job);
            return [=] {
                if (alive.expired()) return;
                self->answer(request, ok, targetUrl);
                // Cleared only after the answer, so that a listener's new request cannot start a
                // job of its own before next() runs.
                self->busy_ = false;
                self->next();
            };
        });
        // Leaves with the busy flag set; the callback resumes the queue.
        return;
    }
    busy_ = false;
}

// Finds the smallest number of eighths that still covers the wanted size, so the final draw need
// not enlarge a reduced decode. 4000x3000 into 1000x1000 needs 0.25 when fitting, giving 2, and
// 0.333 when filling, giving 3. Unusable sizes and enlargements give 8, the full size.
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
    return platform::ImageCodec::jpegStoredSize(data, size);
}

namespace {

// A product of a size and a scale, cut to whole pixels (a hair of rounding
// error is not a lost pixel).
int cut(double size) { return std::max(1, static_cast<int>(std::floor(size + 1e-6))); }

}  // namespace

bool ImageResizerDesktop::resizeFile(const Job& job) {
    std::vector<uint8_t> bytes;
    if (!readAll(job.source, bytes)) return false;
    // The format is told from the bytes, not from the file's extension.
    const platform::ImageFormat format = platform::ImageCodec::sniff(bytes.data(), bytes.size());
    if (format == platform::ImageFormat::Unknown) return false;
    platform::DecodeOptions options;
    if (format == platform::ImageFormat::JPEG && job.scaledDecoding) {
        if (auto stored = jpegSize(bytes.data(), bytes.size())) {
            options.scaleNum = scaleNumerator(stored->first, stored->second, job.width, job.height, job.fit);
            options.scaleDenom = 8;
        }
    }
    platform::DecodeResult decoded = platform::ImageCodec::decode(bytes, options);
    if (!decoded.ok()) return false;
    const auto& picture = *decoded.bitmap;
    // Measured on the decoded picture, which may already be reduced: 4000x3000 decoded at 2/8 is
    // 1000x750, so fitting it into 1000x1000 leaves a scale of 1.
    const double sx = static_cast<double>(job.width) / picture.width();
    const double sy = static_cast<double>(job.height) / picture.height();
    const double scale = job.fit ? std::min(sx, sy) : std::max(sx, sy);
    if (!job.options.allowScaleUp && scale > 1) {
        // A picture that would have to grow stays as it is (a reduced decode
        // always covers the size asked, so this is the stored size).
        decoded.bitmap->dispose();
        if (job.options.overwriteSourceFiles) return true;
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Copying the original bytes avoids a second lossy encoding and lets the next request find
        // the target.
        return platform::writeFileAtomically(job.target, text);
    }
    // The file's bytes are released before the output bitmap is allocated, to lower the peak
    // memory; the copy above was their last use.
    bytes.clear();
    bytes.shrink_to_fit();
    int outWidth = job.width, outHeight = job.height;
    // Fitting shrinks the output to the picture's proportions; filling keeps the exact size asked.
    if (job.fit) {
        outWidth = cut(picture.width() * scale);
        outHeight = cut(picture.height() * scale);
    }
    platform::BitmapData out(outWidth, outHeight, picture.transparent(), 0);
    // When filling, the offset centres the picture and crops the excess: 1500x1125 into 1000x1000
    // is drawn 1333 wide, starting about 167 pixels left of the edge.
    const double tx = (outWidth - picture.width() * scale) / 2;
    const double ty = (outHeight - picture.height() * scale) / 2;
    out.draw(picture, platform::Matrix(scale, 0, 0, scale, tx, ty), std::nullopt, platform::BlendMode::Normal,
             std::nullopt, true);
    decoded.bitmap->dispose();
    // PNG stays PNG; every other format is written as JPEG, where the requested quality applies.
    const std::vector<uint8_t> encoded = format == platform::ImageFormat::PNG
                                             ? platform::ImageCodec::encodePNG(out)
                                             : platform::ImageCodec::encodeJPEG(out, job.quality);
    if (encoded.empty()) return false;
    const std::string_view text(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    // Written atomically because next() takes any existing target as finished.
    return platform::writeFileAtomically(job.target, text);
}

}  // namespace mobile::module::ui
