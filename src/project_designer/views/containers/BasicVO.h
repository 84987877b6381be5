#pragma once

#include <cstdint>

#include "project_designer/model/IElementVO.h"
#include "project_designer/views/containers/SizeVO.h"

namespace project_designer::views::containers {

// The positioned box on which element values are built: id, depth, x, y,
// width, height and rotation (degrees, clockwise, about the top-left corner).
class BasicVO : public SizeVO, public virtual model::IBoxVO {
public:
    BasicVO() = default;
    BasicVO(double width, double height) : SizeVO(width, height) {}

    int32_t id() const { return id_; }
    void setId(int32_t value) { id_ = value; }
    int32_t depth() const { return depth_; }
    void setDepth(int32_t value) { depth_ = value; }

    double x() const override { return x_; }
    void setX(double value) override { x_ = value; }
    double y() const override { return y_; }
    void setY(double value) override { y_ = value; }
    double width() const override { return width_; }
    void setWidth(double value) override { width_ = value; }
    double height() const override { return height_; }
    void setHeight(double value) override { height_ = value; }
    double rotation() const override { return rotation_; }
    void setRotation(double value) override { rotation_ = value; }

    // Multiplies x, y, width and height; the rotation is unchanged.
    void rescale(double scale) override;

    // Copies id, depth, x, y, width, height and rotation onto target.
    void copyProperties(BasicVO& target) const;

protected:
    int32_t id_ = 0;
    int32_t depth_ = -1;
    double x_ = 0;
    double y_ = 0;
    double rotation_ = 0;
};

}  // namespace project_designer::views::containers
