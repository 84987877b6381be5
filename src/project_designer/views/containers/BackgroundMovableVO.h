#pragma once

#include "project_designer/utils/XMLNode.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/display/Geometry.h"
#include "project_designer/model/IElementVO.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"

namespace project_designer::views::containers {

class PageVO;
class BackgroundMovableVO;
using BackgroundMovableVOPtr = std::shared_ptr<BackgroundMovableVO>;

// A background with a frame that can be placed and a picture that can be
// shifted and scaled inside it. While it is not fitted to a page every size
// given to the frame also sizes the picture; fitting (or reading from XML)
// fixes the picture size, and from then on sizes change the frame only.
class BackgroundMovableVO final : public BackgroundHolderVO, public virtual model::IMovableElementVO {
public:
    explicit BackgroundMovableVO(const std::string& background = "", bool isSolidColor = false);

    int32_t id() const { return id_; }
    void setId(int32_t value) { id_ = value; }

    double x() const override { return x_; }
    void setX(double value) override { x_ = value; }
    double y() const override { return y_; }
    void setY(double value) override { y_ = value; }
    double width() const override { return width_; }
    void setWidth(double value) override;
    double height() const override { return height_; }
    void setHeight(double value) override;
    double rotation() const override { return rotation_; }
    void setRotation(double value) override { rotation_ = value; }

    // The picture's offset from the frame's corner (in the frame's unturned
    // axes) and its drawn size.
    double internalX() const { return internalX_; }
    double internalY() const { return internalY_; }
    double internalWidth() const { return internalWidth_; }
    double internalHeight() const { return internalHeight_; }
    // The frame size first given; written as the picture's own size.
    double firstWidth() const { return firstWidth_; }
    double firstHeight() const { return firstHeight_; }
    bool isFitted() const { return fitted_; }

    // Base fields, and from another movable background also its frame,
    // picture placement, first size and fitted flag.
    void copyFrom(const BackgroundHolderVO& bg) override;
    // Fits the frame to the page's background area; nothing when fitted.
    void fitPage(const PageVO& page);
    // The same for a given area.
    void fitArea(const platform::Rectangle& area);
    void resetFitting() { fitted_ = false; }
    void rescale(double scale) override;

    utils::XMLNode getDataXML(utils::XMLNode parent, double scale) const override;
    void restoreFromXML(const utils::XMLSource& xml) override;
    model::IElementVOPtr clone() const override;

private:
    int32_t id_ = 0;
    double x_ = NAN;
    double y_ = NAN;
    double width_ = NAN;
    double height_ = NAN;
    double rotation_ = 0;
    double internalX_ = 0;
    double internalY_ = 0;
    double internalWidth_ = 0;
    double internalHeight_ = 0;
    bool fitted_ = false;
    double firstWidth_ = NAN;
    double firstHeight_ = NAN;
};

}  // namespace project_designer::views::containers
