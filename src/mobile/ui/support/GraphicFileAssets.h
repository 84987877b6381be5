#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "mobile/ui/IViewAssetLibrary.h"

namespace mobile::ui::support {

// The inflater's graphics read straight from a graphic library file (the
// application's "style/assets/default.gfxlib"). Stands in for the UI
// module's own library adapter until that module lands; a file that does
// not parse gives an empty library.
class GraphicFileAssets : public IViewAssetLibrary {
public:
    static std::shared_ptr<GraphicFileAssets> fromApplicationFolder();
    explicit GraphicFileAssets(const std::filesystem::path& file);

    ::mobile::controller::asset::GraphicTypePtr getAsset(std::string_view graphicName) const override;
    std::size_t size() const { return definitions_.size(); }

private:
    std::map<std::string, ::mobile::controller::asset::GraphicTypePtr, std::less<>> definitions_;
};

}  // namespace mobile::ui::support
