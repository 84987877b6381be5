#pragma once

#include <memory>
#include <string_view>

namespace platform {
class DisplayObject;
}

namespace mobile::module::ui {

// The part of the media provider that list rows use for icons: a new
// instance of the graphic of that name in the graphic asset library, or
// none when the library has none. Bound by the media module.
class EmbeddedImages {
public:
    virtual ~EmbeddedImages() = default;
    virtual std::shared_ptr<platform::DisplayObject> getEmbeddedImage(std::string_view name) const = 0;
};

}  // namespace mobile::module::ui
