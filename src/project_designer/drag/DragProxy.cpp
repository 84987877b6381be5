/*
 * Turns the parent's mouse events into drag events for the drop target under the pointer. Each
 * move searches the parent's tree and compares the result with target_, which becomes set only
 * when a target accepts through DragComponentManager. A release sends the drop and then hands over
 * to the manager, which calls dispose() to take the proxy off its parent.
 */
#include "project_designer/drag/DragProxy.h"

#include "platform/display/MouseEvent.h"
#include "project_designer/drag/DragComponentManager.h"
#include "project_designer/events/DragEvent.h"
#include "project_designer/utils/Logger.h"
#include "project_designer/views/containers/display/IDropTarget.h"

namespace project_designer::drag {

using events::DragEvent;
using views::containers::display::IDropTarget;

namespace {

void verbose(const std::string& message) {
    if (auto log = utils::Logger::instance) log->verbose(message);
}

}  // namespace

DragProxy::DragProxy(double x, double y, double offsetX, double offsetY) : offsetX_(offsetX), offsetY_(offsetY) {
    setX(x + offsetX);
    setY(y + offsetY);
}

void DragProxy::startDrag() {
    auto* parent = this->parent();
    if (!parent) return;
    // The listeners hold the proxy weakly, so a subscription neither keeps it alive nor calls it
    // once it is gone.
    auto weak = std::weak_ptr<DragProxy>(std::static_pointer_cast<DragProxy>(shared()));
    up_ = parent->subscribe(platform::MouseEvent::MOUSE_UP, [weak](platform::Event&) {
        if (auto self = weak.lock()) self->released();
    });
    out_ = parent->subscribe(platform::MouseEvent::ROLL_OUT, [weak](platform::Event&) {
        if (auto self = weak.lock()) self->released();
    });
    move_ = parent->subscribe(platform::MouseEvent::MOUSE_MOVE, [weak](platform::Event&) {
        if (auto self = weak.lock()) self->moved();
    });
    Sprite::startDrag(false);
}

platform::DisplayObject* DragProxy::search(platform::DisplayObjectContainer& container, double stageX,
                                           double stageY) const {
    if (&container == this) return nullptr;
    if (!container.visible() || !container.mouseEnabled() || !container.hitTestPoint(stageX, stageY, true))
        return nullptr;
    // Tested before the children, so an outer target that allows drops wins over one nested in it.
    if (auto* target = dynamic_cast<IDropTarget*>(&container); target && target->isDropAllowed()) return &container;
    if (!container.mouseChildren()) return nullptr;
    const auto& children = container.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->isContainer()) continue;
        if (auto* found = search(static_cast<platform::DisplayObjectContainer&>(**it), stageX, stageY)) return found;
    }
    return nullptr;
}

platform::DisplayObject* DragProxy::findDropTarget(double stageX, double stageY) const {
    auto* parent = this->parent();
    return parent ? search(*parent, stageX, stageY) : nullptr;
}

void DragProxy::moved() {
    auto* parent = this->parent();
    if (!parent) return;
    // Taking the offset off gives the pointer's point, not the graphic's corner: created with x
    // 100 and offsetX -20, the proxy sits at 80, and 80 - (-20) is 100 again.
    const auto stagePoint = parent->localToGlobal({x() - offsetX_, y() - offsetY_});
    auto* found = findDropTarget(stagePoint.x, stagePoint.y);
    auto hold = shared();
    if (!found) {
        if (auto* before = std::exchange(target_, nullptr)) before->dispatch<DragEvent>(DragEvent::DRAG_EXIT, dragSource_);
    } else if (!target_) {
        // target_ stays null unless the handler accepts, so a target that does not accept gets
        // DRAG_ENTER again at the next move.
        found->dispatch<DragEvent>(DragEvent::DRAG_ENTER, dragSource_);
    } else if (found == target_) {
        target_->dispatch<DragEvent>(DragEvent::DRAG_OVER, dragSource_);
    } else {
        // Going straight from one target to another takes two moves: this one sends the exit, the
        // next one finds target_ null and sends the enter.
        std::exchange(target_, nullptr)->dispatch<DragEvent>(DragEvent::DRAG_EXIT, dragSource_);
    }
}

void DragProxy::released() {
    // The manager gives up its reference in stopDrag, so this one keeps the proxy alive to the end
    // of the method.
    auto hold = shared();
    verbose("[DragProxy]mouseUpHandler");
    if (target_) target_->dispatch<DragEvent>(DragEvent::DRAG_DROP, dragSource_);
    stopListening();
    Sprite::stopDrag();
    DragComponentManager::instance().stopDrag();
}

void DragProxy::stopListening() {
    up_.cancel();
    out_.cancel();
    move_.cancel();
}

void DragProxy::dispose() {
    stopListening();
    if (dragging()) Sprite::stopDrag();
    auto* parent = this->parent();
    if (!parent) {
        verbose("[DragProxy]can't remove proxy");
        return;
    }
    parent->removeChild(this);
    verbose("[DragProxy]removeProxy");
}

}  // namespace project_designer::drag
