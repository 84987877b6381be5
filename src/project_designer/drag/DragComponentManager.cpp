/*
 * Keeps the state of a single drag and leaves the pointer work to a DragProxy. acceptDragDrop
 * passes a target's consent on to that proxy, and stopDrag, which the proxy calls on release,
 * clears the state before the end handlers run.
 */
#include "project_designer/drag/DragComponentManager.h"

#include "project_designer/utils/Logger.h"

namespace project_designer::drag {

DragComponentManager& DragComponentManager::instance() {
    static DragComponentManager manager;
    return manager;
}

void DragComponentManager::acceptDragDrop(platform::DisplayObject* target) {
    if (proxy_) proxy_->setTarget(target);
}

void DragComponentManager::startDrag(IDragSource* dragSource, const platform::DisplayObjectPtr& dragImage,
                                     platform::DisplayObjectContainer& parent, double x, double y, double offsetX,
                                     double offsetY, std::function<void()> onDragEndHandler) {
    if (auto log = utils::Logger::instance) log->verbose("startDrag", "DragManager");
    if (isDraging_) return;
    isDraging_ = true;
    proxy_ = std::make_shared<DragProxy>(x, y, offsetX, offsetY);
    // Must come before the proxy's own startDrag, which returns without listening when it has no
    // parent.
    parent.addChild(proxy_);
    proxy_->setDragSource(dragSource);
    proxy_->setMouseEnabled(false);
    proxy_->setMouseChildren(false);
    if (dragImage) proxy_->addChild(dragImage);
    proxy_->startDrag();
    if (onDragEndHandler) endHandlers_.push_back(std::move(onDragEndHandler));
}

void DragComponentManager::stopDrag() {
    if (!isDraging_) return;
    auto proxy = std::move(proxy_);
    if (proxy) proxy->dispose();
    isDraging_ = false;
    // Moved out first, so a handler may start a new drag without changing the list being run.
    auto handlers = std::move(endHandlers_);
    endHandlers_.clear();
    for (auto& handler : handlers) handler();
}

}  // namespace project_designer::drag
