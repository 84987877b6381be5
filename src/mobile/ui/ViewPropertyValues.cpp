/*
 * Turns text values from layouts into pictures and sets them on image views. applyToImageView()
 * takes the property and hands picture values to resolve(), which yields either a display object
 * or an address. Shared images live in one map by asset name until releaseCachedImages() empties
 * it.
 */
#include "mobile/ui/ViewPropertyValues.h"

#include "mobile/controller/asset/GraphicLibrary.h"
#include "ui/view/ImageView.h"

namespace mobile::ui {

ViewPropertyValues::ViewPropertyValues(std::shared_ptr<const ::mobile::controller::asset::GraphicLibrary> library)
    : library_(std::move(library)) {}

std::optional<ViewPropertyValues::Picture> ViewPropertyValues::resolve(std::string_view value) {
    if (value.starts_with(FILE_PREFIX)) {
        Picture p;
        // Only the prefix is cut off, so "@file/img/a.png" becomes "app:/img/a.png". This branch
        // comes before the library check and works without a library.
        p.url = "app:" + std::string(value.substr(std::string_view(FILE_PREFIX).size()));
        return p;
    }
    if (!value.starts_with(std::string(ASSET_PREFIX) + "/") || !library_) return std::nullopt;
    std::string_view rest = value.substr(std::string_view(ASSET_PREFIX).size() + 1);
    const std::string cachePrefix = std::string(CACHE_PART) + "/";
    // The slash belongs to the match: "@asset/cache/logo" asks for the shared "logo", while
    // "@asset/cache" falls through and names an asset called "cache".
    if (rest.starts_with(cachePrefix)) {
        const std::string name(rest.substr(cachePrefix.size()));
        if (name.empty()) return std::nullopt;
        auto it = cached_.find(name);
        if (it == cached_.end()) {
            auto graphic = library_->getGraphic(name);
            // An unknown name is not remembered, so the next request asks the library again.
            if (!graphic) return std::nullopt;
            it = cached_.emplace(name, std::make_shared<::ui::display::CachedImage>(graphic)).first;
        }
        Picture p;
        p.image = it->second;
        return p;
    }
    // Unlike a name after "cache/", a plain name may not contain a slash: "@asset/a/b" gives none.
    if (rest.empty() || rest.find('/') != std::string_view::npos) return std::nullopt;
    auto graphic = library_->getGraphic(rest);
    if (!graphic) return std::nullopt;
    Picture p;
    p.image = graphic;
    return p;
}

bool ViewPropertyValues::applyToImageView(::ui::view::ImageView& view, std::string_view property,
                                          std::string_view value) {
    if (property == "resizingEnabled") {
        if (value != "true" && value != "false") return false;
        view.setResizingEnabled(value == "true");
        return true;
    }
    if (property != "image" && property != "localUrl") return false;
    auto picture = resolve(value);
    // The value decides which setter runs, not the property: "image" with an "@file" value sets
    // the address, and "localUrl" with an "@asset" value sets the image.
    if (picture && picture->image) {
        view.setImage(picture->image);
        return true;
    }
    if (picture && picture->url) {
        view.setLocalUrl(*picture->url);
        return true;
    }
    // Excluding "@" keeps a picture value that failed to resolve from being loaded as a plain
    // address.
    if (property == "localUrl" && !value.empty() && !value.starts_with("@")) {
        view.setLocalUrl(std::string(value));
        return true;
    }
    return false;
}

// The next request for a name builds a new CachedImage, which is not shared with views filled
// earlier.
void ViewPropertyValues::releaseCachedImages() { cached_.clear(); }

}  // namespace mobile::ui
