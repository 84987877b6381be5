#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "layout/model/RectangleWithMatrix.h"
#include "layout/pageLayout/LayoutSlots.h"
#include "platform/display/Geometry.h"

namespace layout::pageLayout {

// An arrangement of photo slots on a page, as the backend delivers it: the
// layout's design size, its XML text with one element per slot, and the
// number of slots.
class IPageLayout {
public:
    virtual ~IPageLayout() = default;

    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual const std::string& pageLayout() const = 0;
    virtual int numHolders() const = 0;

    // The slots fitted into a page: the layout is scaled into the viewable
    // area (the trim area) without distortion and centred; the full-page
    // layout gives one slot over fullPageArea. Void slots are left out.
    // Throws std::runtime_error when the XML does not parse or a transform is
    // invalid.
    virtual std::vector<model::RectangleWithMatrix> getHolderPostions(
        const platform::Rectangle& viewableArea, const platform::Rectangle& fullPageArea) const = 0;

    // Width and height below 0 with one holder: one slot over the whole page.
    bool isFullPageLayout() const { return width() < 0 && height() < 0 && numHolders() == 1; }

    // The slots of pageLayout(), parsed at the first call and again only
    // after the text changed.
    const LayoutSlots& parsedSlots() const;

private:
    mutable std::optional<std::string> parsedText_;
    mutable LayoutSlots parsed_;
};

using IPageLayoutPtr = std::shared_ptr<IPageLayout>;

}  // namespace layout::pageLayout
