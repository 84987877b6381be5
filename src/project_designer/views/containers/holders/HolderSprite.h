#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/Sprite.h"
#include "project_designer/views/containers/holders/IHolders.h"

namespace project_designer::views::containers::holders {

// A display layer that keeps a list of holders in paint order: index 0 is
// the bottom child, painted first. The list and the children always match;
// only the holder operations change them. The ordinary child operations are
// refused here with an error naming the holder operation to use (they stay
// reachable through a DisplayObjectContainer reference, which the designer
// never uses on a layer).
class HolderSprite : public platform::Sprite {
public:
    using HolderFilter = std::function<bool(const IBaseHolderPtr&)>;

    const std::vector<IBaseHolderPtr>& holders() const { return holders_; }

    void addHolder(const IBaseHolderPtr& holder);
    void addHolderAt(const IBaseHolderPtr& holder, int index);
    // Removes and cleans up the holder; nothing when it is not here.
    void removeHolder(const IBaseHolderPtr& holder);
    // Removes and cleans up the holder at the index.
    void removeHolderAt(int index);
    // Removes every holder without cleaning any up (their elements unload them).
    void removeHolders();
    // Removes and cleans up every holder of the type, from the top down.
    void removeHoldersByType(const std::string& type);
    // The lowest holder of the type, or none.
    IBaseHolderPtr getHolderByType(const std::string& type) const;
    // Every holder of the type, bottom to top.
    std::vector<IBaseHolderPtr> getHoldersByType(const std::string& type) const;
    // The topmost holder (of the type, when given) under a point of this
    // layer. A selectable text is hit by its selection frame's exact shape,
    // every other holder by the bounding box of its view's frame (the stored
    // size, turned as the view is). onHolderFound may
    // refuse a candidate; the search then goes on below it.
    IBaseHolderPtr getHolderUnderPoint(const platform::Point& point, const std::string& type = "",
                                       const HolderFilter& onHolderFound = nullptr) const;

    // Refused: "Method not supported, use ... instead".
    platform::DisplayObjectPtr addChild(platform::DisplayObjectPtr child);
    platform::DisplayObjectPtr addChildAt(platform::DisplayObjectPtr child, int index);
    platform::DisplayObjectPtr removeChild(const platform::DisplayObject* child);
    platform::DisplayObjectPtr removeChild(const platform::DisplayObjectPtr& child) { return removeChild(child.get()); }
    platform::DisplayObjectPtr removeChildAt(int index);
    void removeChildren(int begin = 0, int end = -1);

private:
    bool hits(const IBaseHolderPtr& holder, const platform::Point& local, const platform::Point& global) const;
    platform::Rectangle frameBounds(const IBaseHolder& holder) const;

    std::vector<IBaseHolderPtr> holders_;
};

}  // namespace project_designer::views::containers::holders
