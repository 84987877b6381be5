#pragma once

#include <any>

#include "platform/display/DisplayObject.h"

namespace project_designer::drag {

// Anything that can be dragged onto a holder: the display of the thing
// dragged and the data it carries (an image holder's HolderVO, a picture
// item's AlbumImage, as shared pointers; empty for none).
class IDragSource {
public:
    virtual ~IDragSource() = default;
    virtual platform::DisplayObjectPtr dragInitiator() const = 0;
    virtual std::any dragSourceData() const = 0;
};

}  // namespace project_designer::drag
