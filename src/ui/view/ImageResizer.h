#pragma once

#include <memory>
#include <string>

#include "platform/core/Signal.h"

namespace ui::view {

// Writes a copy of a picture file at a given size, for the image loader to
// load instead of the full picture. The application sets one at start
// (ImageLoader::setResizer). A resizer handles one request at a time and
// answers each request exactly once through mediaResized.
class ImageResizer {
public:
    // success, the address asked for, the address of the resized copy.
    using ResizedSignal = platform::Signal<bool, std::string, std::string>;

    virtual ~ImageResizer() = default;

    ResizedSignal& mediaResized() { return mediaResized_; }

    // `quality` is the encoding quality (the loader passes 90); fit scales
    // the picture to lie inside width x height, fill to cover it (cropped).
    virtual void resize(const std::string& url, int width, int height, int quality, bool isResizeFit) = 0;

protected:
    ResizedSignal mediaResized_;
};

using ImageResizerPtr = std::shared_ptr<ImageResizer>;

}  // namespace ui::view
