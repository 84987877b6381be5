#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace project_designer::drag {

class IDragSource;

// The floating graphic of one drag. It follows the pointer (keeping its
// offset) and, at every pointer move over its parent, finds the drop target
// under the pointer: the first visible, pointer-taking container in the
// parent's tree (depth first, topmost child first, hit by what it draws)
// that is an IDropTarget allowing drops. One move sends at most one of
// "dragEnter" (a new target; it accepts through
// DragComponentManager::acceptDragDrop), "dragOver" (the accepted target
// again) and "dragExit" (the accepted target left). The release, or the
// pointer rolling out of the parent, sends "dragDrop" to the accepted target
// and ends the drag (DragComponentManager::stopDrag).
class DragProxy : public platform::Sprite {
public:
    DragProxy(double x, double y, double offsetX = 0, double offsetY = 0);

    platform::DisplayObject* target() const { return target_; }
    void setTarget(platform::DisplayObject* target) { target_ = target; }
    IDragSource* dragSource() const { return dragSource_; }
    void setDragSource(IDragSource* source) { dragSource_ = source; }
    double offsetX() const { return offsetX_; }
    double offsetY() const { return offsetY_; }

    void startDrag();
    void dispose();

    // The drop target under a stage point in the parent's tree, or none.
    platform::DisplayObject* findDropTarget(double stageX, double stageY) const;

private:
    platform::DisplayObject* search(platform::DisplayObjectContainer& container, double stageX, double stageY) const;
    void moved();
    void released();
    void stopListening();

    double offsetX_;
    double offsetY_;
    platform::DisplayObject* target_ = nullptr;
    IDragSource* dragSource_ = nullptr;
    platform::Subscription up_, out_, move_;
};

}  // namespace project_designer::drag
