#pragma once

// What a Graphics holds, shared by its files (Graphics.cpp records the
// drawing commands, GraphicsBounds.cpp measures and hit-tests them,
// GraphicsPaths.cpp turns them into cairo paths, GraphicsPaint.cpp paints
// them).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <cairo.h>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayTypes.h"
#include "platform/display/Geometry.h"
#include "platform/display/Graphics.h"

namespace platform {

namespace graphicsdata {

enum class SegType { Move, Line, Quad, Cubic };

struct Seg {
    SegType type;
    Point p1, p2, p3;  // the end point is the last one used: Move/Line p1, Quad p2, Cubic p3
    Point end() const { return type == SegType::Quad ? p2 : type == SegType::Cubic ? p3 : p1; }
};

struct GradientData {
    GradientType type = GradientType::Linear;
    std::vector<uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;
    Matrix matrix;
    SpreadMethod spread = SpreadMethod::Pad;
    double focal = 0;
};

struct FillStyle {
    enum Kind { None, Solid, BitmapFill, Gradient } kind = None;
    uint32_t color = 0;
    double alpha = 1;
    std::shared_ptr<BitmapData> bitmap;
    Matrix matrix;
    bool repeat = true;
    bool smooth = false;
    GradientData gradient;
};

struct LineStyleData {
    bool active = false;
    double thickness = 0;
    uint32_t color = 0;
    double alpha = 1;
    LineScaleMode scaleMode = LineScaleMode::Normal;
    CapsStyle caps = CapsStyle::Round;
    JointStyle joints = JointStyle::Round;
    double miterLimit = 3;
    bool hasGradient = false;
    GradientData gradient;
};

struct StrokeRun {
    LineStyleData style;
    std::vector<Seg> segs;
};

// Triangles of drawTriangles: x, y per vertex, three vertex numbers per
// triangle, and u, v per vertex (or none).
struct Mesh {
    std::vector<double> vertices;
    std::vector<int> indices;
    std::vector<double> uvs;
    Point vertex(int i) const { return {vertices[2 * i], vertices[2 * i + 1]}; }
    size_t triangles() const { return indices.size() / 3; }
};

struct Group {
    FillStyle fill;
    std::vector<Seg> fillPath;  // starts with a Move; moves inside are drawn as lines
    std::vector<StrokeRun> strokes;
    std::shared_ptr<const Mesh> mesh;  // a group of drawTriangles: only the fill counts
};

// The path of segments as cairo's current path (see GraphicsPaths.cpp).
void addSeg(cairo_t* cr, const Point& pen, const Seg& s);
void buildFillPath(cairo_t* cr, const std::vector<Seg>& segs);
void buildStrokePath(cairo_t* cr, const std::vector<Seg>& segs);
void applyLineStyle(cairo_t* cr, const LineStyleData& ls);

inline bool strokeInDeviceUnits(const LineStyleData& ls) {
    return ls.thickness <= 0 || ls.scaleMode == LineScaleMode::None;
}

}  // namespace graphicsdata

struct Graphics::Impl {
    using Group = graphicsdata::Group;
    using LineStyleData = graphicsdata::LineStyleData;
    using StrokeRun = graphicsdata::StrokeRun;
    using Seg = graphicsdata::Seg;
    using SegType = graphicsdata::SegType;

    std::vector<Group> groups;
    int current = -1;  // the group new segments go to
    bool fillOpen = false;
    LineStyleData line;
    bool runOpen = false;
    Point pen;
    // bounds(false) and bounds(true), worked out at the first ask after a
    // change: the renderer asks for them several times a frame.
    std::optional<Rectangle> boundsCache[2];
    std::optional<Rectangle> hollowCache;

    Group& group() {
        if (current < 0) {
            groups.emplace_back();
            current = static_cast<int>(groups.size()) - 1;
        }
        return groups[current];
    }
    void newGroup() {
        groups.emplace_back();
        current = static_cast<int>(groups.size()) - 1;
        runOpen = false;
    }
    StrokeRun& run() {
        Group& g = group();
        if (!runOpen || g.strokes.empty()) {
            g.strokes.push_back({line, {}});
            g.strokes.back().segs.push_back({SegType::Move, pen, {}, {}});
            runOpen = true;
        }
        return g.strokes.back();
    }
    void add(const Seg& s) {
        if (fillOpen) group().fillPath.push_back(s);
        if (line.active) run().segs.push_back(s);
        pen = s.end();
    }
    void move(double x, double y) {
        Seg s{SegType::Move, {x, y}, {}, {}};
        if (fillOpen) {
            // A move before anything is drawn just moves the fill's start.
            auto& fp = group().fillPath;
            if (fp.size() == 1 && fp.front().type == SegType::Move)
                fp.front() = s;
            else
                fp.push_back(s);
        }
        if (line.active && runOpen && current >= 0 && !groups[current].strokes.empty())
            groups[current].strokes.back().segs.push_back(s);
        pen = {x, y};
    }
};

}  // namespace platform
