/*
 * Keeps a list of holders in step with the display children, so that one index names the same
 * holder in both, and finds the holder under a point. Each holder operation calls the container's
 * own child method through Base, because the methods of the same name in this class throw.
 * Removing a single holder goes through removeHolderAt(), which also cleans it up, whereas
 * removeHolders() only lets go. Searching by point runs from the top of the paint order downwards
 * and leaves the hit test to hits().
 */
#include "project_designer/views/containers/holders/HolderSprite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "project_designer/views/containers/display/AbstractSprite.h"

#include "project_designer/model/ITransformElementVO.h"

namespace project_designer::views::containers::holders {

using Base = platform::DisplayObjectContainer;

void HolderSprite::addHolder(const IBaseHolderPtr& holder) {
    // The child goes in first: should that throw, the list has not been touched.
    Base::addChild(platform::DisplayObjectPtr(holder->view()));
    holders_.push_back(holder);
}

void HolderSprite::addHolderAt(const IBaseHolderPtr& holder, int index) {
    Base::addChildAt(platform::DisplayObjectPtr(holder->view()), index);
    holders_.insert(holders_.begin() + index, holder);
}

void HolderSprite::removeHolder(const IBaseHolderPtr& holder) {
    for (size_t i = 0; i < holders_.size(); ++i)
        if (holders_[i] == holder) return removeHolderAt(static_cast<int>(i));
}

void HolderSprite::removeHolderAt(int index) {
    Base::removeChildAt(index);
    // This copy keeps the holder alive after the erase, and cleanUp() runs when the holder is
    // already out of both the children and the list.
    auto holder = holders_.at(static_cast<size_t>(index));
    holders_.erase(holders_.begin() + index);
    holder->cleanUp();
}

void HolderSprite::removeHolders() {
    Base::removeChildren();
    holders_.clear();
}

void HolderSprite::removeHoldersByType(const std::string& type) {
    // Going down keeps the remaining indexes valid: with types A, B, A, removing A takes index 2
    // and then 0, and B never moves under the loop.
    for (int i = static_cast<int>(holders_.size()) - 1; i >= 0; --i)
        if (holders_[static_cast<size_t>(i)]->type() == type) removeHolderAt(i);
}

IBaseHolderPtr HolderSprite::getHolderByType(const std::string& type) const {
    for (const auto& h : holders_)
        if (h->type() == type) return h;
    return nullptr;
}

std::vector<IBaseHolderPtr> HolderSprite::getHoldersByType(const std::string& type) const {
    std::vector<IBaseHolderPtr> list;
    for (const auto& h : holders_)
        if (h->type() == type) list.push_back(h);
    return list;
}

bool HolderSprite::hits(const IBaseHolderPtr& holder, const platform::Point& local,
                        const platform::Point& global) const {
    auto selectable = std::dynamic_pointer_cast<ISelectableHolder>(holder);
    // The exact test needs a holder that can be selected now and whose element can be transformed;
    // otherwise the frame's box decides.
    if (selectable && !selectable->isSelectionDisabled() &&
        std::dynamic_pointer_cast<model::ITransformElementVO>(holder->vo())) {
        // The holder is selected for a moment so that its selection graphic can be tested, then
        // gets its former state back. A holder without a graphic counts as not hit.
        const bool was = selectable->selected();
        selectable->setSelected(true);
        auto graphic = selectable->selectionGraphic();
        const bool hit = graphic && graphic->hitTestPoint(global.x, global.y, true);
        selectable->setSelected(was);
        return hit;
    }
    return frameBounds(*holder).contains(local.x, local.y);
}

platform::Rectangle HolderSprite::frameBounds(const IBaseHolder& holder) const {
    const auto& view = *holder.view();
    // A holder's view keeps its frame's size even while nothing is drawn in
    // it (a photo still loading): its box is that frame as the view is placed.
    if (!dynamic_cast<const display::AbstractSprite*>(&view)) return view.getBounds(this);
    const double w = view.width(), h = view.height();
    const platform::Matrix& m = view.matrix();
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    // All four corners are needed because a turned frame can have any of them outermost: a 100 by
    // 50 frame turned a quarter gives a box 50 wide and 100 high. The infinite start values make
    // the first corner set all four limits.
    for (const platform::Point& corner : {platform::Point(0, 0), platform::Point(w, 0), platform::Point(0, h),
                                          platform::Point(w, h)}) {
        const auto p = m.transformPoint(corner);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

IBaseHolderPtr HolderSprite::getHolderUnderPoint(const platform::Point& point, const std::string& type,
                                                 const HolderFilter& onHolderFound) const {
    // hitTestPoint() takes global coordinates while the boxes are in this layer's, so both forms
    // of the point are passed on.
    const platform::Point global = localToGlobal(point);
    for (auto it = holders_.rbegin(); it != holders_.rend(); ++it) {
        const auto& holder = *it;
        if (!type.empty() && holder->type() != type) continue;
        if (!hits(holder, point, global)) continue;
        // Asked last, so the callback sees only holders that have the right type and lie under the
        // point.
        if (onHolderFound && !onHolderFound(holder)) continue;
        return holder;
    }
    return nullptr;
}

platform::DisplayObjectPtr HolderSprite::addChild(platform::DisplayObjectPtr) {
    throw std::logic_error("Method not supported, use addHolder instead");
}
platform::DisplayObjectPtr HolderSprite::addChildAt(platform::DisplayObjectPtr, int) {
    throw std::logic_error("Method not supported, use addHolderAt instead");
}
platform::DisplayObjectPtr HolderSprite::removeChild(const platform::DisplayObject*) {
    throw std::logic_error("Method not supported, use removeHolder instead");
}
platform::DisplayObjectPtr HolderSprite::removeChildAt(int) {
    throw std::logic_error("Method not supported, use removeHolderAt instead");
}
void HolderSprite::removeChildren(int, int) { throw std::logic_error("Method not supported, use removeHolders instead"); }

}  // namespace project_designer::views::containers::holders
