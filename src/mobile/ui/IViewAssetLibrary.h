#pragma once

#include <string_view>

#include "mobile/controller/asset/GraphicType.h"

namespace mobile::ui {

// Where the inflater finds graphics by their library name: the graphic type
// from which new graphics are made, or null when the library has none.
class IViewAssetLibrary {
public:
    virtual ~IViewAssetLibrary() = default;
    virtual ::mobile::controller::asset::GraphicTypePtr getAsset(std::string_view graphicName) const = 0;
};

}  // namespace mobile::ui
