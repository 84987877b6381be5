/*
 * Scales a box and copies its fields directly, without calling the virtual setters, so a subclass
 * that overrides a setter will not see these changes.
 */
#include "project_designer/views/containers/BasicVO.h"

namespace project_designer::views::containers {

void BasicVO::rescale(double scale) {
    x_ *= scale;
    y_ *= scale;
    width_ *= scale;
    height_ *= scale;
}

void BasicVO::copyProperties(BasicVO& target) const {
    target.id_ = id_;
    target.depth_ = depth_;
    target.x_ = x_;
    target.y_ = y_;
    target.width_ = width_;
    target.height_ = height_;
    target.rotation_ = rotation_;
}

}  // namespace project_designer::views::containers
