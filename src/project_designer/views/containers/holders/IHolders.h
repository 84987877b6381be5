#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "project_designer/model/IElementVO.h"
#include "project_designer/views/containers/GraphicVO.h"
#include "project_designer/views/containers/PageVO.h"
#include "project_designer/views/containers/ResolutionInfo.h"
#include "project_designer/views/containers/filters/FilterVO.h"

namespace project_designer::views::containers::holders {

// The contracts every holder honours. A holder is the live view of one
// element of a design page; it owns one display container, its view.
//
// How a page element drives a holder: the factory makes it and calls
// setElementVO(); the element calls setResolutionInfo() and
// setValidationParameters(page print width, page print height, page display
// width) when the holder is an IValidateResolutionHolder, and setPageData()
// when it is an IFullPageHolder; it listens on eventDispatcher() for
// "draw_complete", "error", "holderChange" and "holderPositionChange" and
// calls draw(); unloading calls cleanUp(). A holder may be drawn again after
// cleanUp(). Each draw ends in exactly one "draw_complete" or one "error".
class IBaseHolder {
public:
    virtual ~IBaseHolder() = default;

    // Where the holder's events are dispatched.
    virtual platform::EventDispatcher& eventDispatcher() = 0;
    virtual model::IElementVOPtr vo() const = 0;
    virtual std::shared_ptr<platform::Sprite> view() const = 0;
    // The element's type (an ElementType text).
    virtual std::string type() const = 0;
    // The holder's frame in page units.
    virtual double holderWidth() const = 0;
    virtual double holderHeight() const = 0;
    virtual double holderX() const = 0;
    virtual double holderY() const = 0;
    // Throws std::invalid_argument for an element of another kind.
    virtual void setElementVO(const model::IElementVOPtr& vo) = 0;
    virtual void draw() = 0;
    virtual void cleanUp() = 0;
};

using IBaseHolderPtr = std::shared_ptr<IBaseHolder>;

// A holder that needs the areas of the page it lies on.
class IFullPageHolder {
public:
    virtual ~IFullPageHolder() = default;
    virtual void setPageData(const PageVOPtr& page) = 0;
};

// A class of the filter family, as the holders' filter operations take it: a
// filter matches when it is of that class or derived from it.
struct FilterType {
    bool (*matches)(const filters::FilterVO&);

    template <class T>
    static FilterType of() {
        return {[](const filters::FilterVO& f) { return dynamic_cast<const T*>(&f) != nullptr; }};
    }
};

// An image frame: its geometry, the photo's place inside it and its filters.
class IBorderHolder : public virtual IBaseHolder {
public:
    virtual double holderRotation() const = 0;
    virtual double displayWidth() const = 0;
    virtual double displayHeight() const = 0;
    virtual double displayX() const = 0;
    virtual double displayY() const = 0;
    virtual GraphicVO getInternalGraphic() const = 0;
    virtual const filters::FilterList& filters() const = 0;
    virtual void applyFilter(const filters::FilterVOPtr& filter, bool autoRedraw = true) = 0;
    virtual filters::FilterVOPtr removeFilter(FilterType type, bool autoRedraw = true) = 0;
    virtual bool hasFilter(FilterType type) const = 0;
};

// A holder that page editing selects.
class ISelectableHolder : public virtual IBaseHolder {
public:
    virtual bool selected() const = 0;
    virtual void setSelected(bool value) = 0;
    virtual bool isSelectionDisabled() const = 0;
    virtual std::shared_ptr<platform::Shape> selectionGraphic() const = 0;
};

// A holder that follows the product's output resolution rule (none: no rule).
class IResolutionDependant {
public:
    virtual ~IResolutionDependant() = default;
    virtual void setResolutionInfo(const std::optional<ResolutionInfo>& info) = 0;
};

// A holder that marks photos of too low a resolution for the print.
class IValidateResolutionHolder : public IResolutionDependant {
public:
    virtual void setValidationParameters(double printWidth, double printHeight, double printDisplayWidth) = 0;
};

}  // namespace project_designer::views::containers::holders
