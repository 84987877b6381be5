/*
 * Turns recorded segments into cairo's current path and sets the pen's caps and joints. Fill and
 * stroke paths treat the same segments differently: a fill is one closed outline, a stroke breaks
 * at moves. Both builders start a new path and track the pen themselves, because a quadratic curve
 * needs its start point.
 */
#include "platform/display/GraphicsState.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace graphicsdata {

void addSeg(cairo_t* cr, const Point& pen, const Seg& s) {
    switch (s.type) {
        case SegType::Move: cairo_move_to(cr, s.p1.x, s.p1.y); break;
        case SegType::Line: cairo_line_to(cr, s.p1.x, s.p1.y); break;
        case SegType::Quad: {
            // Cairo has only cubic curves, so each control point lies two thirds of the way from
            // an end to the quadratic's control. From (0,0) over (3,6) to (6,0) the controls are
            // (2,4) and (4,4).
            double c1x = pen.x + 2.0 / 3.0 * (s.p1.x - pen.x), c1y = pen.y + 2.0 / 3.0 * (s.p1.y - pen.y);
            double c2x = s.p2.x + 2.0 / 3.0 * (s.p1.x - s.p2.x), c2y = s.p2.y + 2.0 / 3.0 * (s.p1.y - s.p2.y);
            cairo_curve_to(cr, c1x, c1y, c2x, c2y, s.p2.x, s.p2.y);
            break;
        }
        case SegType::Cubic: cairo_curve_to(cr, s.p1.x, s.p1.y, s.p2.x, s.p2.y, s.p3.x, s.p3.y); break;
    }
}

// The fill path: one outline from the fill's start, moves drawn as lines
// (so a dashed edge does not break the fill), closed at the end.
void buildFillPath(cairo_t* cr, const std::vector<Seg>& segs) {
    cairo_new_path(cr);
    Point pen;
    bool first = true;
    for (auto& s : segs) {
        // The first segment gives only the starting point, whatever its type.
        if (first) {
            cairo_move_to(cr, s.p1.x, s.p1.y);
            pen = s.p1;
            first = false;
            continue;
        }
        if (s.type == SegType::Move)
            cairo_line_to(cr, s.p1.x, s.p1.y);
        else
            addSeg(cr, pen, s);
        pen = s.end();
    }
    cairo_close_path(cr);
}

// A stroke path: moves break it; a sub-path ending where it began is closed
// so its corner joins.
void buildStrokePath(cairo_t* cr, const std::vector<Seg>& segs) {
    cairo_new_path(cr);
    Point pen, start;
    bool open = false;
    int drawn = 0;
    auto finish = [&] {
        // A lone segment is never closed.
        if (open && drawn > 0 && std::abs(pen.x - start.x) < 1e-9 && std::abs(pen.y - start.y) < 1e-9 &&
            drawn > 1)
            cairo_close_path(cr);
    };
    for (auto& s : segs) {
        if (s.type == SegType::Move) {
            // Must come before the new move, since closing acts on cairo's current sub-path.
            finish();
            cairo_move_to(cr, s.p1.x, s.p1.y);
            pen = start = s.p1;
            open = true;
            drawn = 0;
            continue;
        }
        if (!open) {
            cairo_move_to(cr, pen.x, pen.y);
            start = pen;
            open = true;
        }
        addSeg(cr, pen, s);
        pen = s.end();
        ++drawn;
    }
    finish();
}

// Leaves the line width to the caller, who picks user or device units.
void applyLineStyle(cairo_t* cr, const LineStyleData& ls) {
    switch (ls.caps) {
        case CapsStyle::Round: cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); break;
        case CapsStyle::None: cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT); break;
        case CapsStyle::Square: cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE); break;
    }
    switch (ls.joints) {
        case JointStyle::Round: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
        case JointStyle::Miter: cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER); break;
        case JointStyle::Bevel: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
    }
    cairo_set_miter_limit(cr, std::max(1.0, ls.miterLimit));
}

}  // namespace graphicsdata

}  // namespace platform
