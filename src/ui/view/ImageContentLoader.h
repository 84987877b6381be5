#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace ui::view {

// The loader of picture files the image loader works with: one load at a
// time, completing later (never within load()) with the picture or an
// input/output error.
class IImageContentLoader {
public:
    struct Handlers {
        std::function<void(platform::DisplayObjectPtr content)> onComplete;
        std::function<void(const std::string& error)> onIOError;
    };

    virtual ~IImageContentLoader() = default;
    // Starts loading a local address ("file://", "app:" or an absolute path);
    // a load still running is forgotten first.
    virtual void load(const std::string& url, Handlers handlers) = 0;
    // Forgets the current load: nothing is told for it any more. A picture
    // already handed over stays usable.
    virtual void unload() = 0;
};

using IImageContentLoaderPtr = std::shared_ptr<IImageContentLoader>;

// The default loader: reads the file and decodes it on the picture worker
// (ImageWorkQueue), PNG and JPEG only, told by their signature. Anything else
// (other formats, the runtime's packaged animation files, unreadable files,
// addresses that are not local) is an input/output error. The picture is a
// Bitmap over the decoded pixels.
class ImageFileLoader : public IImageContentLoader, public std::enable_shared_from_this<ImageFileLoader> {
public:
    ImageFileLoader() = default;

    void load(const std::string& url, Handlers handlers) override;
    void unload() override;

    // The native path of a local address, or "" when it is not one.
    static std::string nativePathOf(const std::string& url);

private:
    uint64_t generation_ = 0;
    Handlers handlers_;
};

}  // namespace ui::view
