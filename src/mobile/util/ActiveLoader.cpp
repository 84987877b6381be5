/*
 * Fetches a picture from a URL and delivers the outcome once through callbacks.
 * ActiveLoader::load() enters the loader in a process-wide list that owns it, and finished() takes
 * it out again, so that list is what keeps a running load alive. The work itself goes to a content
 * loader, by default ImageContentLoader, whose disk and HTTP branches both end in decodeInto().
 * The list and the factory have no lock, so they belong to one thread.
 */
#include "mobile/util/ActiveLoader.h"

#include <algorithm>
#include <vector>

#include "common/util/io/FileUtil.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ImageCodec.h"

namespace mobile::util {

using common::util::io::FileUtil;

namespace {

std::vector<std::shared_ptr<ActiveLoader>>& active() {
    static std::vector<std::shared_ptr<ActiveLoader>> list;
    return list;
}

std::function<std::unique_ptr<IContentLoader>()>& factory() {
    static std::function<std::unique_ptr<IContentLoader>()> f;
    return f;
}

// Ends a load with exactly one outcome: a decoded bitmap or an error text. Either handler may be
// empty.
void decodeInto(const std::vector<uint8_t>& bytes, const IContentLoader::Handlers& handlers) {
    auto result = platform::ImageCodec::decode(bytes);
    if (!result.ok()) {
        if (handlers.onError) handlers.onError(result.error.empty() ? "Unsupported format" : result.error);
        return;
    }
    if (handlers.onComplete) handlers.onComplete(std::make_shared<platform::Bitmap>(result.bitmap));
}

}  // namespace

void ImageContentLoader::load(const platform::HttpRequest& request, Handlers handlers) {
    const std::string& url = request.url;
    // Matches only at the start of the address and only in lower case; everything else is treated
    // as a local file.
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
        platform::HttpHandlers h;
        h.onProgress = handlers.onProgress;
        h.onComplete = [handlers](const platform::HttpResponse& response) {
            if (!response.ok()) {
                if (handlers.onError) handlers.onError(response.errorText.empty() ? "HTTP status " + std::to_string(response.status) : response.errorText);
                return;
            }
            decodeInto(std::vector<uint8_t>(response.body.begin(), response.body.end()), handlers);
        };
        platform::HttpClient::shared().send(request, std::move(h));
        return;
    }
    auto path = FileUtil::urlToNativePath(url);
    // Always answer on a later turn of the loop.
    platform::FrameLoop::main().post([path, handlers] {
        // An address that has no native path fails the same way as an unreadable file, and also
        // only on the later turn.
        std::optional<std::vector<uint8_t>> bytes = path ? FileUtil::readBytes(*path) : std::nullopt;
        if (!bytes) {
            if (handlers.onError) handlers.onError("I/O local error");
            return;
        }
        if (handlers.onProgress) handlers.onProgress(bytes->size(), bytes->size());
        decodeInto(*bytes, handlers);
    });
}

std::shared_ptr<ActiveLoader> ActiveLoader::create(CompleteCallback onComplete, ProgressCallback onProgress) {
    return std::shared_ptr<ActiveLoader>(new ActiveLoader(std::move(onComplete), std::move(onProgress)));
}

void ActiveLoader::load(const platform::HttpRequest& request) {
    if (loading_) return;  // one load per loader
    loading_ = true;
    auto self = shared_from_this();
    active().push_back(self);
    loader_ = factory() ? factory()() : std::make_unique<ImageContentLoader>();
    // The handlers hold the loader weakly, so a content loader that keeps them does not extend the
    // loader's life.
    std::weak_ptr<ActiveLoader> weak = self;
    IContentLoader::Handlers h;
    h.onProgress = [weak](uint64_t loaded, uint64_t total) {
        auto me = weak.lock();
        if (!me || !me->loading_ || !me->onProgress_) return;
        // An unknown total reports 0 rather than dividing by zero; 50 of 200 bytes reports 0.25.
        me->onProgress_(total == 0 ? 0.0 : static_cast<double>(loaded) / static_cast<double>(total));
    };
    h.onComplete = [weak](std::shared_ptr<platform::DisplayObject> content) {
        if (auto me = weak.lock()) me->finished(std::move(content));
    };
    h.onError = [weak](const std::string&) {
        if (auto me = weak.lock()) me->finished(nullptr);
    };
    loader_->load(request, std::move(h));
}

// Success and failure both end here, failure with null content. Clearing loading_ first makes any
// further outcome a no-op.
void ActiveLoader::finished(std::shared_ptr<platform::DisplayObject> content) {
    if (!loading_) return;
    loading_ = false;
    auto self = shared_from_this();  // alive until this call ends
    auto& list = active();
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    // The callback is moved out before it runs, so it can be called only once and whatever it
    // captured is released when this call returns.
    CompleteCallback cb = std::move(onComplete_);
    onComplete_ = nullptr;
    onProgress_ = nullptr;
    if (cb) {
        cb(content);
    } else if (content) {
        // Nobody will take it: free the pixels now.
        if (auto* bitmap = dynamic_cast<platform::Bitmap*>(content.get()))
            if (auto data = bitmap->bitmapData()) data->dispose();
    }
}

// loading_ and the list entry stay as they are, so finished() still runs, finds no callback and
// frees the picture.
void ActiveLoader::dispose() {
    onComplete_ = nullptr;
    onProgress_ = nullptr;
}

size_t ActiveLoader::activeCount() { return active().size(); }

void ActiveLoader::setContentLoaderFactory(std::function<std::unique_ptr<IContentLoader>()> f) {
    factory() = std::move(f);
}

}  // namespace mobile::util
