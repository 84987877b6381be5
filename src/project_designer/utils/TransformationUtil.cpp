/*
 * Applies affine matrices to design elements and measures the page area they cover. Elements that
 * offer a matrix are handled through it, other movable ones through position, size and angle; the
 * matrix interface is tested first in both directions. Scale is read from a matrix as the length
 * of its axis vectors, and the angle through getMatrixRotation.
 */
#include "project_designer/utils/TransformationUtil.h"

#include <cmath>

#include "project_designer/model/ITransformElementVO.h"
#include "project_designer/utils/RotationUtil.h"
#include "project_designer/views/containers/SVGTextVO.h"

namespace project_designer::utils {

using platform::Matrix;

void TransformationUtil::transformElement(model::IElementVO& element, const std::optional<Matrix>& matrix) {
    if (!matrix) return;
    if (auto* transformable = dynamic_cast<model::ITransformElementVO*>(&element)) {
        Matrix own = transformable->matrix().value_or(Matrix());
        own.concat(*matrix);
        transformable->setMatrix(own);
        return;
    }
    if (auto* movable = dynamic_cast<model::IMovableElementVO*>(&element)) transformMovable(*movable, *matrix);
}

void TransformationUtil::transformMovable(model::IMovableElementVO& movable, const Matrix& matrix) {
    Matrix m;
    // Rotation comes before translation so that the box turns about its own corner rather than the
    // page origin; the given matrix then acts on the placed box.
    m.rotate(RotationUtil::convertDegreeToRadian(movable.rotation()));
    m.translate(movable.x(), movable.y());
    m.concat(matrix);
    movable.setX(m.tx);
    movable.setY(m.ty);
    // The box's own rotation adds a factor of 1, so only the stretch along each of its axes
    // counts. A box turned by 90 degrees under a matrix that doubles x keeps its width and doubles
    // its height.
    movable.setWidth(movable.width() * std::sqrt(m.a * m.a + m.b * m.b));
    movable.setHeight(movable.height() * std::sqrt(m.c * m.c + m.d * m.d));
    movable.setRotation(getMatrixRotation(m));
}

std::optional<platform::Rectangle> TransformationUtil::getTransformedBounds(const model::IElementVO& element) {
    platform::Rectangle rect;
    double rotation = 0;
    if (const auto* transformable = dynamic_cast<const model::ITransformElementVO*>(&element)) {
        const Matrix m = transformable->matrix().value_or(Matrix());
        double baseWidth = transformable->width();
        double baseHeight = transformable->height();
        // Text that is not editable is measured by font size in both directions, from its own
        // style or else from the first span that has one.
        if (const auto* text = dynamic_cast<const views::containers::SVGTextVO*>(&element);
            text && !text->isEditable()) {
            views::containers::SVGStylePtr style = text->style;
            if (!style) {
                for (const auto& span : text->tspans()) {
                    if (span && span->style) {
                        style = span->style;
                        break;
                    }
                }
            }
            baseWidth = baseHeight = style ? style->fontSize : NAN;
        }
        // An unknown base size counts as 1, which leaves the matrix scale alone as the size.
        if (std::isnan(baseWidth)) baseWidth = 1;
        if (std::isnan(baseHeight)) baseHeight = 1;
        const double sx = std::sqrt(m.a * m.a + m.b * m.b);
        const double sy = std::sqrt(m.c * m.c + m.d * m.d);
        rect = {m.tx, m.ty, sx * baseWidth, sy * baseHeight};
        rotation = getMatrixRotation(m);
    } else if (const auto* movable = dynamic_cast<const model::IMovableElementVO*>(&element)) {
        rect = {movable->x(), movable->y(), movable->width(), movable->height()};
        rotation = movable->rotation();
    } else {
        return std::nullopt;
    }
    if (rotation > 1 || rotation < -1) return RotationUtil::getBounds(rect, rotation);
    return rect;
}

double TransformationUtil::getMatrixRotation(const std::optional<Matrix>& matrix) {
    if (!matrix) return 0;
    // Measures where the matrix sends the y axis, which lies at 90 degrees without rotation, hence
    // the subtraction. For a turn of 170 degrees atan2 gives -100, the difference is -190, and
    // adding 360 brings back 170.
    double angle = std::atan2(matrix->d, matrix->c) * 180 / RotationUtil::PI - 90;
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    return angle;
}

}  // namespace project_designer::utils
