#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/DisplayObject.h"
#include "ui/display/CachedImage.h"

namespace ui::view {
class ImageView;
}
namespace mobile::controller::asset {
class GraphicLibrary;
}

namespace mobile::ui {

// The picture values of view properties in layout descriptions:
//   "@asset/cache/<name>"  one CachedImage of the graphic asset, kept per
//                          name and shared by every view that names it;
//   "@asset/<name>"        a new instance of the asset;
//   "@file<path>"          the address "app:" + path.
// So an image view's `image`, `localUrl` or `resizingEnabled` can be set from
// a layout. The layout inflater releases the kept images whenever it loads
// layouts and styles again.
class ViewPropertyValues {
public:
    static constexpr const char* ASSET_PREFIX = "@asset";
    static constexpr const char* FILE_PREFIX = "@file";
    static constexpr const char* CACHE_PART = "cache";

    explicit ViewPropertyValues(std::shared_ptr<const ::mobile::controller::asset::GraphicLibrary> library);

    struct Picture {
        platform::DisplayObjectPtr image;  // for "@asset..." values
        std::optional<std::string> url;    // for "@file..." values
    };
    // The picture a value names, or none for any other value (or an unknown asset).
    std::optional<Picture> resolve(std::string_view value);

    // Sets one property of an image view from its text value: "image",
    // "localUrl" (a picture value or a plain address) and "resizingEnabled"
    // ("true"/"false"). False for a property or value it does not take.
    bool applyToImageView(::ui::view::ImageView& view, std::string_view property, std::string_view value);

    // Forgets the kept images (the inflater calls it when it loads again);
    // views showing them keep them.
    void releaseCachedImages();
    size_t numCachedImages() const { return cached_.size(); }

private:
    std::shared_ptr<const ::mobile::controller::asset::GraphicLibrary> library_;
    std::map<std::string, ::ui::display::CachedImagePtr, std::less<>> cached_;
};

}  // namespace mobile::ui
