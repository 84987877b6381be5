/*
 * Decodes a local picture file through ImageWorkQueue and reports the outcome to the handlers of
 * the latest load. Each load and unload raises a generation number, and a result carrying an older
 * number is disposed of without a word to anyone.
 */
#include "ui/view/ImageContentLoader.h"

#include <stdexcept>

#include "common/util/io/FileUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ImageCodec.h"
#include "ui/view/ImageWorkQueue.h"

namespace ui::view {

using common::util::io::FileUtil;

std::string ImageFileLoader::nativePathOf(const std::string& url) {
    if (url.empty()) return "";
    if (auto native = FileUtil::urlToNativePath(url)) return native->string();
    if (url.front() == '/') return url;
    return "";
}

void ImageFileLoader::load(const std::string& url, Handlers handlers) {
    const uint64_t generation = ++generation_;
    handlers_ = std::move(handlers);
    // The job holds only a weak reference, so a queued decode does not keep the loader alive; this
    // is also why it must be owned by a shared_ptr.
    std::weak_ptr<ImageFileLoader> weak = weak_from_this();
    if (weak.expired()) throw std::logic_error("ImageFileLoader must be held by a std::shared_ptr");
    const std::string path = nativePathOf(url);
    ImageWorkQueue::run([weak, generation, path]() -> std::function<void()> {
        platform::DecodeResult result;
        if (path.empty()) {
            result.error = "not a local address";
        } else {
            result = platform::ImageCodec::decodeFile(path);
        }
        return [weak, generation, result = std::move(result)]() mutable {
            auto self = weak.lock();
            if (!self || self->generation_ != generation) {
                // Nobody else holds these pixels, so they are released here.
                if (result.bitmap) result.bitmap->dispose();
                return;
            }
            // The handlers are taken out before the call, so that one of them may start a new load
            // without its handlers being wiped afterwards.
            Handlers handlers = std::move(self->handlers_);
            self->handlers_ = {};
            if (result.ok()) {
                auto bitmap = std::make_shared<platform::Bitmap>(result.bitmap);
                if (handlers.onComplete) handlers.onComplete(bitmap);
            } else if (handlers.onIOError) {
                handlers.onIOError(result.error);
            }
        };
    });
}

void ImageFileLoader::unload() {
    ++generation_;
    handlers_ = {};
}

}  // namespace ui::view
