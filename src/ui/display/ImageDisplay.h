#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "ui/layout/Alignment.h"
#include "ui/display/CachedImage.h"
#include "ui/display/Container.h"
#include "ui/display/IDisplay.h"
#include "ui/geom/Bounds.h"
#include "ui/geom/Rect.h"
#include "ui/style/Style.h"

namespace ui::display {

// The display of an image view: places, scales and crops the picture inside
// the frame, padding and border (fill, aspect fit, aspect fill with a
// window), draws the style's background and border, recolours the picture
// and sets the opacity. A CachedImage is shown through its raster bitmap or
// the holder its cache() gives, and is never scaled again.
class ImageDisplay : public IDisplay {
public:
    // Padding and scale mode are fixed for the display's life.
    ImageDisplay(geom::BoundsPtr padding, int scaleMode);
    ~ImageDisplay() override;

    // The container when there is one, else the object shown.
    platform::DisplayObjectPtr renderedView() const override;
    void position(int x, int y) override;
    void dispose() override {}

    void update(const platform::DisplayObjectPtr& image, const geom::Rect& frame, bool frameSizeChanged,
                layout::ContentAlign contentAlign, const style::StylePtr& style, bool isErrorImage);

    bool hasCachedBitmap() const { return hasCachedBitmap_; }
    // The object shown (a picture, a raster bitmap, a holder), or none.
    const platform::DisplayObjectPtr& shown() const { return shown_; }
    const std::shared_ptr<Container>& container() const { return container_; }
    int scaleMode() const { return scaleMode_; }
    const geom::BoundsPtr& padding() const { return padding_; }

private:
    // Where the picture goes: the area inside padding and border, and how it
    // is scaled and aligned there.
    struct Placement {
        Placement(geom::BoundsPtr padding, const geom::Rect& frame, int mode, layout::ContentAlign align,
                  bool isErrorImage);
        geom::BoundsPtr padding;
        geom::Rect frame;
        int mode;
        layout::ContentAlign align;
        bool isErrorImage;
        double width = 1;
        double height = 1;
    };

    bool shownIsCached() const { return cachedImage_ && shownIsCached_; }
    // The steps of update(), in the order it takes them.
    bool replacePicture(const platform::DisplayObjectPtr& image);
    void applyStyle(const geom::Rect& frame, const style::StylePtr& style, bool pictureChanged);
    void coverFrame(const geom::Rect& frame, const style::StylePtr& style);
    void fitAndAlign(const Placement& placement);
    void scaleKeepingAspect(const Placement& placement);
    void placeInFrame(const Placement& placement, const style::StylePtr& style);
    bool handToCache(const Placement& placement);
    void smoothScaledBitmap();

    geom::BoundsPtr padding_;
    int scaleMode_;
    platform::DisplayObjectPtr shown_;
    CachedImagePtr cachedImage_;
    bool shownIsCached_ = false;
    bool hasCachedBitmap_ = false;
    std::shared_ptr<Container> container_;
    platform::Rectangle viewArea_;
    double offsetX_ = 0;
    double offsetY_ = 0;
    style::StylePtr style_;
    bool styleApplied_ = false;
};

using ImageDisplayPtr = std::shared_ptr<ImageDisplay>;

}  // namespace ui::display
