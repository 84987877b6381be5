#pragma once

#include <memory>
#include <string>

#include "platform/display/BitmapFilter.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "project_designer/gui/LineStyle.h"

namespace project_designer::gui {

// The designer's decoration: the graphics that are not part of the
// customer's design. The factory creates the library and publishes it as
// GraphicHelper::library(); designer classes call it there. Graphics it
// returns belong to the caller, except the low-resolution marks, which stay
// recorded from getLowResGraphic until cleanUpLowResGraphic.
class AssetsLibrary {
public:
    virtual ~AssetsLibrary() = default;

    // The busy indicator of a loading holder.
    virtual platform::DisplayObjectPtr getPreloader() = 0;
    // The placeholder of an empty image holder of width x height.
    virtual std::shared_ptr<platform::Sprite> getDragAndDropGraphic(double width, double height) = 0;
    // The broken-picture sign over width x height.
    virtual std::shared_ptr<platform::Sprite> getImageFailedToLoadGraphic(double width, double height) = 0;
    // A new edit button of a page at that position ("left" or "right").
    virtual platform::DisplayObjectPtr getEditPageButton(const std::string& position) = 0;
    // The depth shadow of raised elements.
    virtual platform::FilterList getHighlightFilters() = 0;
    // Fills (0, 0, width, height) of the container's drawing with the panel colour.
    virtual void drawAutoFitHolderBackground(platform::Sprite& container, double width, double height) = 0;
    // A new selection frame (an empty shape with the highlight filters).
    virtual std::shared_ptr<platform::Shape> getSelectionGraphic() = 0;
    // Redraws it around width x height with its border widths times scale.
    virtual void updateSelectionGraphic(platform::Shape& graphic, double width, double height, double scale) = 0;
    // A new blinking low-resolution warning, recorded until cleanUpLowResGraphic.
    virtual platform::DisplayObjectPtr getLowResGraphic() = 0;
    // Level 1 or 2 look for a recorded warning; others are ignored.
    virtual void updateLowResGraphic(int level, const platform::DisplayObjectPtr& graphic) = 0;
    // Stops and forgets a recorded warning; others are ignored.
    virtual void cleanUpLowResGraphic(const platform::DisplayObjectPtr& graphic) = 0;
    // A new line style on each call (callers change what they receive).
    virtual LineStyle getHighlightLineStyle() = 0;
    virtual LineStyle getStyleCardGuideLines() = 0;
};

using AssetsLibraryPtr = std::shared_ptr<AssetsLibrary>;

// The designer's one graphics library, set by the component factory's
// construction (the last value stored wins).
class GraphicHelper {
public:
    static const AssetsLibraryPtr& library() { return library_; }
    static void setLibrary(AssetsLibraryPtr value) { library_ = std::move(value); }

private:
    static inline AssetsLibraryPtr library_;
};

}  // namespace project_designer::gui
