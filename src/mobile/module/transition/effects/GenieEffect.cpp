/*
 * Animates a textured triangle mesh whose vertices move to one point at staggered times. onStart()
 * places the mesh above the draw area and works out where each vertex starts and how far it has to
 * go; interpolate() then moves the vertices and redraws the shape at each step. The grid's
 * topology comes from buildMesh() and is kept, while starts_ and distances_ are refilled for each
 * run because the draw area's size can change. Both endings clear the shape before BitmapEffect
 * disposes the snapshots.
 */
#include "mobile/module/transition/effects/GenieEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mobile::module::transition::effects {

namespace {
constexpr double EASE_STEP = 0.001;
// One slot for each step of 0.001 from 0 to 1, both ends included.
constexpr int EASE_STEPS = 1001;
}  // namespace

GenieEffect::Settings GenieEffect::capturedScreenSettings() {
    Settings s;
    s.pointX = 0.5;
    s.pointY = 1;
    s.lag = 0.7;
    s.segments = 9;
    s.shading = 0.2;
    s.transparent = false;
    return s;
}

// The base gets a linear easing because the easing given is applied to each vertex's own travel;
// easing the overall progress as well would apply it twice.
GenieEffect::GenieEffect(double delay, double duration, platform::Easing easing, Settings settings)
    : BitmapEffect(delay, duration, platform::Ease::linear, settings.transparent, platform::StageQuality::Low),
      settings_(settings),
      vertexEasing_(easing ? std::move(easing) : platform::Easing(platform::Ease::linear)),
      shape_(std::make_shared<platform::Shape>()),
      easeCache_(EASE_STEPS, std::numeric_limits<double>::quiet_NaN()) {
    // A grid needs two vertices a side, since the cell sizes and texture coordinates divide by
    // segments - 1.
    settings_.segments = std::max(2, settings_.segments);
    setKeepsPreSnapshot(true);
}

GenieEffect::~GenieEffect() { cancel(); }

void GenieEffect::buildMesh() {
    const int n = settings_.segments;
    const double px = (n - 1) * settings_.pointX, py = (n - 1) * settings_.pointY;
    // The farthest corner of a grid `segments` wide (not segments - 1).
    normalisingDistance_ = std::max({std::hypot(px, py), std::hypot(n - px, py), std::hypot(n - px, n - py),
                                     std::hypot(px, n - py)});
    if (normalisingDistance_ <= 0) normalisingDistance_ = 1;
    starts_.assign(static_cast<size_t>(n) * n, {});
    distances_.assign(static_cast<size_t>(n) * n, 0);
    positions_.assign(static_cast<size_t>(n) * n * 2, 0);
    uvs_.assign(static_cast<size_t>(n) * n * 2, 0);
    indices_.clear();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const int v = i * n + j;
            uvs_[2 * v] = static_cast<double>(i) / (n - 1);
            uvs_[2 * v + 1] = static_cast<double>(j) / (n - 1);
            if (i < n - 1 && j < n - 1) {
                const int right = (i + 1) * n + j;
                // With 9 segments the first cell gives the triangles 0, 1, 9 and 1, 10, 9, which
                // share the edge from 1 to 9.
                indices_.insert(indices_.end(), {v, v + 1, right, v + 1, right + 1, right});
            }
        }
    built_ = true;
}

void GenieEffect::onStart() {
    BitmapEffect::onStart();
    auto c = container();
    if (!c || !drawArea()) return;
    shape_->setMatrix(drawAreaDisplay()->matrix());
    c->addChild(shape_);
    if (!built_) buildMesh();
    const int n = settings_.segments;
    const double px = (n - 1) * settings_.pointX, py = (n - 1) * settings_.pointY;
    // A draw area 320 wide with 9 segments has cells of 40, so a focus at pointX 0.5 lies at 4 *
    // 40 = 160.
    const double cellWidth = static_cast<double>(drawArea()->width()) / (n - 1);
    const double cellHeight = static_cast<double>(drawArea()->height()) / (n - 1);
    finish_ = {px * cellWidth, py * cellHeight};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const int v = i * n + j;
            starts_[v] = {i * cellWidth, j * cellHeight};
            distances_[v] = std::hypot(i - px, j - py) / normalisingDistance_;
        }
    // The mesh takes the outgoing picture from the pre snapshot, so the draw area beneath it can
    // now receive the incoming one.
    if (postSnapshot()) drawArea()->draw(*postSnapshot());
}

double GenieEffect::eased(double t) {
    // Progress is cut down to its slot, and the first value computed there serves the whole slot:
    // after 0.2504, a lookup of 0.2509 also reads slot 250. The clamp keeps the index inside the
    // cache.
    const int key = std::clamp(static_cast<int>(t / EASE_STEP), 0, EASE_STEPS - 1);
    double& value = easeCache_[key];
    if (std::isnan(value)) {
        value = vertexEasing_(t);
        ++easeComputations_;
    }
    return value;
}

void GenieEffect::interpolate(double progress, platform::BitmapData&, const platform::BitmapData*,
                              platform::DisplayObjectContainer&) {
    if (!built_ || !preSnapshot()) return;
    const double p = direction() < 0 ? 1 - progress : progress;
    const double lag = settings_.lag;
    for (size_t v = 0; v < starts_.size(); ++v) {
        const double s = (1 - lag) * distances_[v];
        // With lag 0.7 and distance 0.5 a vertex waits until p = 0.15 and arrives at 0.85; at p =
        // 0.5 it is halfway, t = 0.35 / 0.7. With lag 0 the middle case cannot occur, so nothing
        // is divided by zero.
        const double t = p < s ? 0 : p < s + lag ? (p - s) / lag : 1;
        const double e = eased(t);
        positions_[2 * v] = starts_[v].x + (finish_.x - starts_[v].x) * e;
        positions_[2 * v + 1] = starts_[v].y + (finish_.y - starts_[v].y) * e;
    }
    auto& g = shape_->graphics();
    g.clear();
    g.beginBitmapFill(preSnapshot(), std::nullopt, false, false);
    g.drawTriangles(positions_, indices_, uvs_);
    g.endFill();
    if (settings_.shading != 0) {
        const double offset = settings_.shading * p * 255;
        shape_->setColorTransform(platform::ColorTransform(1, 1, 1, 1, offset, offset, offset, 0));
    }
}

std::vector<platform::Point> GenieEffect::vertexPositions() const {
    std::vector<platform::Point> points;
    for (size_t v = 0; v + 1 < positions_.size(); v += 2) points.emplace_back(positions_[v], positions_[v + 1]);
    return points;
}

void GenieEffect::removeShape() {
    // The graphics still use the pre snapshot as their fill, so they are cleared before the base
    // disposes it. The colour is reset so that the next run starts unshaded.
    shape_->graphics().clear();
    shape_->setColorTransform(platform::ColorTransform());
    if (auto* parent = shape_->parent()) parent->removeChild(shape_.get());
}

void GenieEffect::onComplete() {
    removeShape();
    BitmapEffect::onComplete();
}

void GenieEffect::onCancel() {
    removeShape();
    BitmapEffect::onCancel();
}

}  // namespace mobile::module::transition::effects
