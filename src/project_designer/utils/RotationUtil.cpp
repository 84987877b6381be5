/*
 * Turns points and boxes with plain trigonometry, for elements stored by their top-left corner and
 * an angle. The recurring step is the half-size vector (w/2, h/2) turned by the angle: added to
 * the corner it gives the centre, subtracted from the centre it gives the corner. RotationUtil and
 * ItemRotation call each other for these two halves, so their signs must stay in step.
 */
#include "project_designer/utils/RotationUtil.h"

#include <algorithm>
#include <cmath>

#include "project_designer/utils/ItemRotation.h"

namespace project_designer::utils {

using platform::Point;
using platform::Rectangle;

// A 100 x 50 box at (0, 0) turned by 90 degrees has its centre at (-25, 50).
Point RotationUtil::getCenter(double x, double y, double w, double h, double rotation) {
    const double r = convertDegreeToRadian(rotation);
    const double hw = w / 2, hh = h / 2;
    return {x + hw * std::cos(r) - hh * std::sin(r), y + hw * std::sin(r) + hh * std::cos(r)};
}

Point RotationUtil::getNextPosition(const Rectangle& object, double rotationFrom, double rotationTo) {
    return ItemRotation::getPositionAfterRotation(object.x, object.y, object.width, object.height,
                                                  rotationFrom, rotationTo);
}

Rectangle RotationUtil::getBounds(const Rectangle& rect, double rotation, std::optional<Point> rotateAround) {
    if (rotation > -1 && rotation < 1) return rect;
    Point topLeft = rect.topLeft();
    const Point pivot = rotateAround ? *rotateAround : topLeft;
    // Without a given pivot the top-left corner is the pivot itself and does not move.
    if (rotateAround) topLeft = getRotatedPoint(topLeft, rotation, pivot);
    // The other corners are taken from rect, not from topLeft, which may be turned already. For a
    // 100 x 50 box at (10, 10) turned by 90 degrees about its corner they span x from -40 to 10
    // and y from 10 to 110.
    const Point corners[4] = {topLeft, getRotatedPoint({rect.right(), rect.y}, rotation, pivot),
                              getRotatedPoint({rect.right(), rect.bottom()}, rotation, pivot),
                              getRotatedPoint({rect.x, rect.bottom()}, rotation, pivot)};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Point RotationUtil::getRotatedPoint(const Point& point, double angle, std::optional<Point> around) {
    const Point pivot = around ? *around : Point(0, 0);
    const double r = convertDegreeToRadian(angle);
    const double dx = point.x - pivot.x, dy = point.y - pivot.y;
    return {dx * std::cos(r) - dy * std::sin(r) + pivot.x, dx * std::sin(r) + dy * std::cos(r) + pivot.y};
}

// --- ItemRotation --------------------------------------------------------------

Point ItemRotation::getCenter(double x, double y, double width, double height, double rotationFrom) {
    return RotationUtil::getCenter(x, y, width, height, rotationFrom);
}

// Inverse of getCenter for the same size and angle.
Point ItemRotation::getPositionByCenter(double centerX, double centerY, double width, double height,
                                        double rotationTo) {
    const double r = RotationUtil::convertDegreeToRadian(rotationTo);
    const double hw = width / 2, hh = height / 2;
    return {centerX - hw * std::cos(r) + hh * std::sin(r), centerY - hw * std::sin(r) - hh * std::cos(r)};
}

// The centre is the fixed point: a 100 x 50 box at (0, 0) has it at (50, 25), so going from 0 to
// 90 degrees puts the corner at (75, -25).
Point ItemRotation::getPositionAfterRotation(double x, double y, double width, double height,
                                             double rotationFrom, double rotationTo) {
    const Point c = getCenter(x, y, width, height, rotationFrom);
    return getPositionByCenter(c.x, c.y, width, height, rotationTo);
}

// Gives the corner that keeps the centre in place when the size grows by deltaX and deltaY. Half
// the growth is taken back along the element's own turned axes; unrotated, a growth of 20 and 10
// moves the corner by -10 and -5.
Point ItemRotation::calculatePosition(const views::containers::GraphicVO& graphic, double deltaX,
                                      double deltaY) {
    const double r = RotationUtil::convertDegreeToRadian(graphic.rotation);
    return {graphic.x - (deltaX / 2) * std::cos(r) + (deltaY / 2) * std::sin(r),
            graphic.y - (deltaX / 2) * std::sin(r) - (deltaY / 2) * std::cos(r)};
}

}  // namespace project_designer::utils
