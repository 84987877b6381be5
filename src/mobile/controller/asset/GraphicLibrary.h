#pragma once

#include <memory>
#include <string_view>

#include "mobile/controller/asset/GraphicType.h"

namespace mobile::controller::asset {

// The loaded graphic library: graphics by name.
class GraphicLibrary {
public:
    virtual ~GraphicLibrary() = default;
    // A new display object of the named graphic, or none.
    virtual std::shared_ptr<platform::DisplayObject> getGraphic(std::string_view name) const = 0;
    // The type of the named graphic, from which instances are made, or none.
    virtual GraphicTypePtr getGraphicType(std::string_view name) const = 0;
};

}  // namespace mobile::controller::asset
