#pragma once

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

}  // namespace ui::view
