#pragma once

#include <array>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/PerspectiveQuad.h"

namespace platform {

class DisplayObject;

// Transform arithmetic of the display list (used by display objects, the
// renderer and the stage; not an interface for application code).
namespace displaymath {

// A 3-D affine transform acting on column vectors (row major).
struct Mat4 {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 fromMatrix(const Matrix& a);
    // first this, then `then`.
    Mat4 then(const Mat4& then) const;
};

// The object's local-to-parent transform in 3-D (scroll shift included).
Mat4 localToParent3D(const DisplayObject& o);
// Is any object from `from` up to (not including) `stop` turned in 3-D?
bool chainHas3D(const DisplayObject* from, const DisplayObject* stop);
// Local space of `o` to the space of its topmost ancestor (the stage when on
// the stage), projected where 3-D objects are on the way.
Homography toTop(const DisplayObject& o);
// Local space of `from` to the local space of `to` (null: the top space).
Homography relative(const DisplayObject& from, const DisplayObject* to);
// The bounding box of a rectangle under a homography.
Rectangle mapRect(const Homography& h, const Rectangle& r);
// The topmost ancestor of `o` (or `o`).
const DisplayObject* top(const DisplayObject& o);
// Content counts when it has a width or a height (a line without stroke has
// one of them 0).
bool hasExtent(const Rectangle& r);
// Grows `out` to hold `r` when `r` has an extent; `has` tells whether `out`
// holds anything yet (the first such `r` replaces it).
void accumulate(Rectangle& out, bool& has, const Rectangle& r);
// Appends `r` less `hole` to `out`, as up to four rectangles: the rows above
// and below the hole, then what lies beside it (`r` itself when they do not
// overlap).
void appendWithout(const Rectangle& r, const Rectangle& hole, std::vector<Rectangle>& out);

}  // namespace displaymath
}  // namespace platform
