/*
 * Converts blend modes and stage qualities to and from their names, falling back to normal and
 * high for input that matches nothing. Blend modes use one table for both directions, while
 * qualities are spelled out in each function.
 */
#include "platform/display/DisplayTypes.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {
struct ModeName {
    BlendMode mode;
    const char* name;
};
// A mode without a row here would be named "normal" and could not be read back, so a new BlendMode
// needs one.
constexpr ModeName kModes[] = {
    {BlendMode::Normal, "normal"},     {BlendMode::Layer, "layer"},   {BlendMode::Erase, "erase"},
    {BlendMode::Alpha, "alpha"},       {BlendMode::Multiply, "multiply"},
    {BlendMode::Screen, "screen"},     {BlendMode::Add, "add"},       {BlendMode::Darken, "darken"},
    {BlendMode::Lighten, "lighten"},   {BlendMode::Overlay, "overlay"},
};
}  // namespace

const char* blendModeName(BlendMode mode) {
    for (auto& m : kModes)
        if (m.mode == mode) return m.name;
    return "normal";
}

// Case counts here: "Add" gives Normal.
BlendMode blendModeFromName(const std::string& name) {
    for (auto& m : kModes)
        if (name == m.name) return m.mode;
    return BlendMode::Normal;
}

const char* stageQualityName(StageQuality q) {
    switch (q) {
        case StageQuality::Low: return "low";
        case StageQuality::Medium: return "medium";
        case StageQuality::High: return "high";
        case StageQuality::Best: return "best";
    }
    return "high";
}

StageQuality stageQualityFromName(const std::string& name) {
    std::string n = name;
    // The unsigned char matters because tolower() is undefined for most negative values.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    if (n == "low") return StageQuality::Low;
    if (n == "medium") return StageQuality::Medium;
    if (n == "best") return StageQuality::Best;
    return StageQuality::High;
}

}  // namespace platform
