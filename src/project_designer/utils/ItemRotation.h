#pragma once

#include "platform/display/Geometry.h"
#include "project_designer/views/containers/GraphicVO.h"

namespace project_designer::utils {

// Keeping a rectangle's centre while its rotation or size changes.
struct ItemRotation {
    // The centre of a rectangle turned by rotationFrom about its top-left corner.
    static platform::Point getCenter(double x, double y, double width, double height, double rotationFrom);
    // The top-left corner that puts the centre of a rectangle turned by
    // rotationTo at (centerX, centerY).
    static platform::Point getPositionByCenter(double centerX, double centerY, double width,
                                               double height, double rotationTo);
    // The corner that keeps the centre while the rotation changes.
    static platform::Point getPositionAfterRotation(double x, double y, double width, double height,
                                                    double rotationFrom, double rotationTo);
    // The new corner of a graphic whose size grows by deltaX and deltaY along
    // its own axes while its centre stays.
    static platform::Point calculatePosition(const views::containers::GraphicVO& graphic, double deltaX,
                                             double deltaY);
};

}  // namespace project_designer::utils
