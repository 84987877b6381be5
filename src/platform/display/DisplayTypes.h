#pragma once

#include <string>

namespace platform {

// How a display object is composited onto what lies beneath it.
// Layer composites the object's subtree as one group first; Erase cuts its
// shape (by alpha) out of the group it is drawn into, so it is normally used on
// a child of a Layer container; Alpha applies its alpha to that group.
enum class BlendMode { Normal, Layer, Erase, Alpha, Multiply, Screen, Add, Darken, Lighten, Overlay };

// The runtime's names: "normal", "layer", "erase", "alpha", "multiply", ...
const char* blendModeName(BlendMode mode);
// Unknown names give Normal.
BlendMode blendModeFromName(const std::string& name);

// Rendering quality of the stage and of BitmapData::draw. Low draws without
// antialiasing and with nearest-pixel bitmaps; the others antialias.
enum class StageQuality { Low, Medium, High, Best };

// Whether two qualities draw the same pixels: every quality above Low draws
// alike (a renderer that tells them apart must change this too).
inline bool drawsAlike(StageQuality a, StageQuality b) {
    return (a == StageQuality::Low) == (b == StageQuality::Low);
}

// "low", "medium", "high", "best".
const char* stageQualityName(StageQuality q);
// Case-insensitive; unknown names give High.
StageQuality stageQualityFromName(const std::string& name);

// Gradient fills.
enum class GradientType { Linear, Radial };
enum class SpreadMethod { Pad, Reflect, Repeat };
enum class InterpolationMethod { RGB, LinearRGB };

// Line styles.
enum class LineScaleMode { Normal, None, Horizontal, Vertical };
enum class CapsStyle { Round, None, Square };
enum class JointStyle { Round, Miter, Bevel };

}  // namespace platform
