#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/net/HttpClient.h"

namespace mobile::util {

// Loads displayable content (a picture) from a URL: the platform side of
// ActiveLoader, replaceable for tests.
class IContentLoader {
public:
    struct Handlers {
        std::function<void(uint64_t loaded, uint64_t total)> onProgress;  // total 0 while unknown
        std::function<void(std::shared_ptr<platform::DisplayObject>)> onComplete;
        std::function<void(const std::string& error)> onError;
    };
    virtual ~IContentLoader() = default;
    // Reports progress any number of times, then exactly one of onComplete /
    // onError, on the frame-loop thread and never from inside load().
    virtual void load(const platform::HttpRequest& request, Handlers handlers) = 0;
};

// The default content loader: "file:" and "app:" URLs from disk, "http(s):"
// through the shared HTTP client; PNG and JPEG decoded into a Bitmap.
class ImageContentLoader : public IContentLoader {
public:
    void load(const platform::HttpRequest& request, Handlers handlers) override;
};

// Loads content from a URL and hands it to a callback. From load() until the
// load ends the loader keeps itself alive, so its creator need not hold it.
// The completion callback receives the content, or none when the load failed;
// after dispose() nothing is called and a picture that still arrives is freed.
class ActiveLoader : public std::enable_shared_from_this<ActiveLoader> {
public:
    using CompleteCallback = std::function<void(std::shared_ptr<platform::DisplayObject>)>;
    using ProgressCallback = std::function<void(double fraction)>;

    static std::shared_ptr<ActiveLoader> create(CompleteCallback onComplete, ProgressCallback onProgress = {});

    void load(const platform::HttpRequest& request);
    void load(const std::string& url) { load(platform::HttpRequest("GET", url)); }
    // Drops both callbacks; the load itself runs to its end.
    void dispose();

    // Loaders between load() and the end of their load.
    static size_t activeCount();
    // Makes the content loader of every later load (none restores the default).
    static void setContentLoaderFactory(std::function<std::unique_ptr<IContentLoader>()> factory);

private:
    ActiveLoader(CompleteCallback onComplete, ProgressCallback onProgress)
        : onComplete_(std::move(onComplete)), onProgress_(std::move(onProgress)) {}
    void finished(std::shared_ptr<platform::DisplayObject> content);

    CompleteCallback onComplete_;
    ProgressCallback onProgress_;
    std::unique_ptr<IContentLoader> loader_;
    bool loading_ = false;
};

}  // namespace mobile::util
