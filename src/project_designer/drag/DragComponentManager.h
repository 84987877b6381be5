#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "project_designer/drag/DragProxy.h"

namespace project_designer::drag {

class IDragSource;

// The application's one drag: startDrag puts a DragProxy with the drag image
// into `parent` (taking no pointer input) and lets it follow the pointer;
// stopDrag removes it and runs the end handlers in the order given. A
// startDrag while a drag runs does nothing (its end handler is not kept).
//
// The drag source is not owned: it must outlive the drag (list items and
// holders stay while their drag runs; a holder's drag ends before the page
// editor goes).
class DragComponentManager {
public:
    static DragComponentManager& instance();

    bool isDraging() const { return isDraging_; }
    const std::shared_ptr<DragProxy>& proxy() const { return proxy_; }

    // Called by a drop target handling "dragEnter": only a target that
    // accepted receives "dragOver" and "dragDrop".
    void acceptDragDrop(platform::DisplayObject* target);
    void startDrag(IDragSource* dragSource, const platform::DisplayObjectPtr& dragImage,
                   platform::DisplayObjectContainer& parent, double x, double y, double offsetX = 0,
                   double offsetY = 0, std::function<void()> onDragEndHandler = nullptr);
    void stopDrag();

private:
    DragComponentManager() = default;

    std::shared_ptr<DragProxy> proxy_;
    bool isDraging_ = false;
    std::vector<std::function<void()>> endHandlers_;
};

}  // namespace project_designer::drag
