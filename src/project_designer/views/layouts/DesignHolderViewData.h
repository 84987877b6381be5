#pragma once

#include <memory>

#include "project_designer/views/containers/GraphicFileVO.h"
#include "project_designer/views/containers/PageVO.h"

namespace project_designer::views::layouts {

class DesignHolderViewData;
using DesignHolderViewDataPtr = std::shared_ptr<DesignHolderViewData>;

// One design area of a view-based product (canvas, poster, gift): a design page
// of the area's print size, placed on the scene picture, whose own picture is
// the shape of the area.
class DesignHolderViewData : public containers::PageVO {
public:
    // Sets isPreviewed.
    DesignHolderViewData(double width, double height, containers::GraphicFileVOPtr graphicFile);

    // Position on the scene; not set until given.
    double x() const { return x_; }
    void setX(double value) { x_ = value; }
    double y() const { return y_; }
    void setY(double value) { y_ = value; }
    // Width of the band along each edge that wraps around a canvas frame; not
    // set (not-a-number) means no wrap.
    double wrapX() const { return wrapX_; }
    void setWrapX(double value) { wrapX_ = value; }
    double wrapY() const { return wrapY_; }
    void setWrapY(double value) { wrapY_ = value; }
    // Print size over scene size (the smaller of the two axes).
    double holderScale() const { return holderScale_; }
    void setHolderScale(double value) { holderScale_ = value; }
    const containers::GraphicFileVOPtr& graphicFile() const { return graphicFile_; }

    // The page without the wrap bands.
    platform::Rectangle viewableArea() const override;
    // The page's rescale, then x, y, wrapX and wrapY.
    void rescalePage(double scale) override;
    // Width and height above 0 and a valid picture reference.
    bool isViewValid() const;

protected:
    // A clone shares the picture reference and copies the placement fields.
    containers::PageVOPtr createInstance() const override;
    void copyData(containers::PageVO& clone, bool cloneHolders) const override;

private:
    double x_;
    double y_;
    double wrapX_;
    double wrapY_;
    double holderScale_ = 1;
    containers::GraphicFileVOPtr graphicFile_;
};

}  // namespace project_designer::views::layouts
