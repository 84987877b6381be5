/*
 * Turns a request for a scaled picture into a job for the native facade and the answer to it.
 * resize() answers straight through finish() when the input is unusable or the target file exists;
 * otherwise it files the request in pending_ and calls the facade. The facade's completion event
 * reaches resizingComplete(), which finds the request by the address of its native object and
 * passes it to finish(). Both paths share finish(), which removes the temporary copy before
 * listeners hear the result.
 */
#include "mobile/module/ui/ImageResizerMobile.h"

#include <system_error>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/events/ImageAssistantEvent.h"
#include "mobile/module/ui/ResizedImages.h"
#include "mobile/util/AssetResolver.h"

namespace mobile::module::ui {

namespace fs = std::filesystem;
using common::util::io::FileUtil;
using common::util::logging::Log;
using mobile::ane::events::ImageAssistantEvent;

ImageResizerMobile::ImageResizerMobile(std::shared_ptr<ane::ImageAssistant> assistant,
                                       std::shared_ptr<util::AssetResolver> assets, bool isAppDirAccessible)
    : assistant_(std::move(assistant)), assets_(std::move(assets)), appDirAccessible_(isAppDirAccessible) {}

ImageResizerMobile::~ImageResizerMobile() = default;

fs::path ImageResizerMobile::resizedFileFor(const fs::path& sourcePath, int width, int height,
                                            bool isResizeFit) const {
    return ResizedImages::fileFor(ResizedImages::folderIn(assets_->assetsCacheDir()), sourcePath, width, height,
                                  isResizeFit);
}

void ImageResizerMobile::resize(const std::string& url, int width, int height, int quality, bool isResizeFit) {
    const auto sourcePath = FileUtil::urlToNativePath(url);
    // The target is worked out before the checks so that a refused request, say one of width 0,
    // still answers with an address. A url without a native path leaves the target empty, and the
    // answer then carries an empty string.
    Request request{url, sourcePath ? resizedFileFor(*sourcePath, width, height, isResizeFit) : fs::path(), {}};
    if (!sourcePath || !assistant_ || width <= 0 || height <= 0) {
        finish(std::move(request), false);
        return;
    }
    std::error_code ec;
    // Quality takes no part in the lookup: a copy written at quality 60 also answers a later
    // request at 90 for the same source, size and fit.
    if (fs::exists(request.target, ec)) {
        finish(std::move(request), true);
        return;
    }
    fs::path source = *sourcePath;
    if (!appDirAccessible_ && url.rfind("app:", 0) == 0) {
        // The native side cannot read the application's own files here.
        request.temporaryCopy = assets_->getTemporaryFile();
        fs::create_directories(request.temporaryCopy->parent_path(), ec);
        // This overload reports failure by returning false instead of throwing, so a folder that
        // could not be created just above also ends here.
        if (!fs::copy_file(source, *request.temporaryCopy, fs::copy_options::overwrite_existing, ec)) {
            Log::e("Could not copy source file to tmp location", TAG);
            FileUtil::deleteFile(*request.temporaryCopy, true);
            request.temporaryCopy.reset();
            finish(std::move(request), false);
            return;
        }
        source = *request.temporaryCopy;
    }
    fs::create_directories(request.target.parent_path(), ec);
    auto native = std::make_shared<ane::ResizeRequest>(source.string(), request.target.string());
    native->width = width;
    native->height = height;
    native->compressionQuality = quality;
    native->scaleMode = isResizeFit ? ane::ResizeRequest::SCALE_MODE_ASPECT_FIT : ane::ResizeRequest::SCALE_MODE_ASPECT_FILL;
    // Filed before the facade is called, because a failure may come back at once. The stored
    // shared_ptr keeps the native object alive, so its address stays a unique key while the
    // request is pending.
    pending_.emplace(native.get(), std::make_pair(native, std::move(request)));
    if (!completions_)
        completions_ = assistant_->subscribe(ImageAssistantEvent::IMAGE_RESIZING_COMPLETE,
                                             [this](platform::Event& e) { resizingComplete(e); }, 0, life_.tracker());
    assistant_->resizeImage(native);
}

void ImageResizerMobile::resizingComplete(platform::Event& event) {
    const auto& result = static_cast<ImageAssistantEvent&>(event).result;
    if (!result) return;
    const auto asked = result->obj.as<ane::ResizeRequest>();
    auto found = pending_.find(asked.get());
    if (found == pending_.end()) return;  // another request of the facade
    // The request leaves the map, and the subscription ends if it was the last, before finish()
    // tells the listeners: one of them may call resize() again, which then subscribes afresh.
    Request request = std::move(found->second.second);
    pending_.erase(found);
    if (pending_.empty()) completions_.cancel();
    if (!result->success) Log::e("Resize error: " + result->error.value_or(""), TAG);
    finish(std::move(request), result->success);
}

void ImageResizerMobile::finish(Request request, bool success) {
    if (request.temporaryCopy) FileUtil::deleteFile(*request.temporaryCopy, true);
    const std::string resized =
        request.target.empty() ? std::string() : FileUtil::nativePathToUrl(request.target).value_or(request.target.string());
    mediaResized().emit(success, request.url, resized);
}

}  // namespace mobile::module::ui
