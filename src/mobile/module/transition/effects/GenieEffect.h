#pragma once

#include <memory>
#include <vector>

#include "mobile/module/transition/effects/BitmapEffect.h"
#include "platform/display/Shape.h"

namespace mobile::module::transition::effects {

// Sucks the outgoing picture into a point along a deforming mesh, over the
// incoming picture.
//
// The mesh is a grid of segments x segments vertices over the draw area, two
// triangles a cell, textured with the outgoing picture. Each vertex travels
// from its place to the focus (pointX, pointY as fractions of the size) for
// a share `lag` of the run, starting at (1 - lag) times its distance from
// the focus (normalised by the farthest corner of the segments-wide grid),
// so the vertices near the focus go first; its travel is eased by the
// effect's easing (looked up by progress in steps of 0.001 and kept for the
// effect's life). A reversed run plays backwards. With shading the mesh is
// whitened by shading * progress * 255. The stage quality is "low" while it
// runs. The mesh (texture coordinates and triangles) is built once per
// effect and kept between runs.
class GenieEffect : public BitmapEffect {
public:
    struct Settings {
        double pointX = 0;
        double pointY = 0;
        double lag = 0.5;
        int segments = 20;
        double shading = 0.5;
        bool transparent = false;
    };

    // How the photo-library service plays it on a captured screen: into the
    // bottom centre, lag 0.7, 9 segments, shading 0.2, opaque (with a delay
    // of 0.1 s, 1.1 s and a quadratic ease-in-out).
    static Settings capturedScreenSettings();

    GenieEffect(double delay, double duration, platform::Easing easing, Settings settings);
    ~GenieEffect() override;

    const Settings& settings() const { return settings_; }
    // The vertices' current positions, numbered i * segments + j (i along
    // the width); empty before the first run.
    std::vector<platform::Point> vertexPositions() const;
    // The triangles, three vertex numbers each; (segments - 1)^2 * 2 of them.
    const std::vector<int>& triangleIndices() const { return indices_; }
    const std::shared_ptr<platform::Shape>& meshShape() const { return shape_; }
    // How many eased values were computed (each progress step of 0.001 once).
    int easedValuesComputed() const { return easeComputations_; }

protected:
    void onStart() override;
    void interpolate(double progress, platform::BitmapData& drawArea, const platform::BitmapData* postSnapshot,
                     platform::DisplayObjectContainer& container) override;
    void onComplete() override;
    void onCancel() override;

private:
    void buildMesh();
    double eased(double t);
    void removeShape();

    Settings settings_;
    platform::Easing vertexEasing_;
    std::shared_ptr<platform::Shape> shape_;
    bool built_ = false;
    double normalisingDistance_ = 1;
    std::vector<platform::Point> starts_;
    std::vector<double> distances_;
    std::vector<double> uvs_;
    std::vector<int> indices_;
    std::vector<double> positions_;  // x, y per vertex
    platform::Point finish_;
    std::vector<double> easeCache_;  // by progress / 0.001; NaN: not computed
    int easeComputations_ = 0;
};

}  // namespace mobile::module::transition::effects
