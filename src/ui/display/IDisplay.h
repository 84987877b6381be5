#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"

namespace ui::display {

// What a view renders into: the display object shown on the stage and the
// means to place and release it.
class IDisplay {
public:
    virtual ~IDisplay() = default;
    // The display object to put on the stage, or null.
    virtual platform::DisplayObjectPtr renderedView() const = 0;
    // Moves the rendered object within its parent.
    virtual void position(int x, int y) = 0;
    virtual void dispose() = 0;
};

using IDisplayPtr = std::shared_ptr<IDisplay>;

}  // namespace ui::display
