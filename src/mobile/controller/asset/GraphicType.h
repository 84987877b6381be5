#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace mobile::controller::asset {

// A named graphic of the graphic library, from which any number of display
// objects are made: each newInstance() is a fresh object.
class GraphicType {
public:
    virtual ~GraphicType() = default;
    virtual const std::string& name() const = 0;
    virtual std::shared_ptr<platform::DisplayObject> newInstance() const = 0;
};

using GraphicTypePtr = std::shared_ptr<const GraphicType>;

}  // namespace mobile::controller::asset
