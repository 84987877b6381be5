#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "project_designer/views/containers/PageVO.h"
#include "project_designer/views/containers/display/AbstractSprite.h"
#include "project_designer/views/containers/display/IDropTarget.h"
#include "project_designer/views/containers/holders/HolderSprite.h"

namespace project_designer::views::containers::display {

// The display of one live page: a white page of the page's display size,
// clipped to the trimmed page, with a background layer and a holder layer in
// which the holders are stacked by element type, an optional edit button and
// an effect layer on top. Also a drop target for dragged photos.
//
// Children, bottom to top: the main container (the page fill, then the
// background layer, then the holder layer), the mask shape, the edit button
// (editable pages only), the effect layer (once made). The background layer
// holds at most one background holder (bottom) and one full-page image
// holder; the holder layer takes "svgText", "embellishments", "images",
// "grid" and "grid_year" holders in the order added. Layers are made at
// first need and never removed.
//
// Make page displays with create<T>(...): C++ calls no override from a base
// constructor, so create() runs the overridable init() once the object is
// whole. A subclass takes a ConstructionKey first and hands it on:
//
//   class BookPageSprite : public PageSprite {
//   public:
//       BookPageSprite(ConstructionKey key, PageVOPtr page) : PageSprite(key, std::move(page)) {}
//   protected:
//       void init() override { PageSprite::init(); addCoverParts(); }
//   };
//   auto display = PageSprite::create<BookPageSprite>(page);
class PageSprite : public platform::Sprite, public IDropTarget {
public:
    class ConstructionKey {
        friend class PageSprite;
        ConstructionKey() = default;
    };

    template <class S = PageSprite, class... A>
    static std::shared_ptr<S> create(A&&... args) {
        auto display = std::make_shared<S>(ConstructionKey{}, std::forward<A>(args)...);
        display->init();
        return display;
    }

    PageSprite(ConstructionKey, PageVOPtr pageData);

    bool isDropAllowed() const override { return isDropAllowed_; }
    void setIsDropAllowed(bool value) override { isDropAllowed_ = value; }
    bool editPageMode() const { return editPageMode_; }
    void setEditPageMode(bool value);

    const platform::DisplayObjectPtr& editButton() const { return editButton_; }
    const std::shared_ptr<holders::HolderSprite>& backgroundContainer() const { return backgroundContainer_; }
    const std::shared_ptr<holders::HolderSprite>& holderContainer() const { return holderContainer_; }
    const std::shared_ptr<AbstractSprite>& mainDisplayContainer() const { return mainDisplayContainer_; }
    const std::vector<holders::IBaseHolderPtr>& holders() const { return holders_; }
    const PageVOPtr& pageData() const { return pageData_; }

    // Puts the holder's view into the layer of its type (other types are
    // not added), then moves the main container to the display offset.
    void addHolder(const holders::IBaseHolderPtr& holder);
    // Empties the holder layer (nothing cleaned up) and removes and cleans up
    // the full-page image holders; the background holder stays.
    void removeHolders();
    // Scales the edit button, keeping it flush with the right edge of a
    // page that is not "left"; nothing without a button.
    void scaleEditButton(double scale);

    std::shared_ptr<holders::IBaseHolder> getImageUnderMousePointer() const;
    // The topmost holder of the type under the pointer; "images" also finds
    // a full-page image in the background layer.
    holders::IBaseHolderPtr getHolderUnderMousePointer(const std::string& type,
                                                      const holders::HolderSprite::HolderFilter& onHolderFound = nullptr) const;
    // The topmost holder of the type under a point of the main container.
    holders::IBaseHolderPtr getHolderUnderPoint(const platform::Point& point, const std::string& type,
                                               const holders::HolderSprite::HolderFilter& onHolderFound = nullptr) const;
    // Puts the child on top of the effect layer (made at the first call,
    // taking no pointer input) and returns it.
    platform::DisplayObjectPtr addEffectLayer(const platform::DisplayObjectPtr& child);

protected:
    virtual void init();
    virtual void setMask();
    virtual void onEditModeChanged() {}
    virtual void updateMainContainer();

    std::shared_ptr<AbstractSprite> mainDisplayContainer_;
    std::shared_ptr<platform::Sprite> effectContainer_;

private:
    void makeEditButton();

    bool isDropAllowed_ = false;
    bool editPageMode_ = false;
    platform::DisplayObjectPtr editButton_;
    std::shared_ptr<holders::HolderSprite> backgroundContainer_;
    std::shared_ptr<holders::HolderSprite> holderContainer_;
    std::vector<holders::IBaseHolderPtr> holders_;
    PageVOPtr pageData_;
    double editButtonWidth_ = 0;
};

}  // namespace project_designer::views::containers::display
