/*
 * Aligns laid-out lines and holds the shared default engine.
 */
#include "platform/text/TextLayout.h"

#include "platform/text/PangoTextEngine.h"

namespace platform {

double TextLayout::lineX(size_t i, double areaWidth) const {
    if (i >= lines_.size()) return 0;
    const auto& l = lines_[i];
    // With x 0, width 50 and area 96, Right gives 46 and Center 23; a line wider than the area
    // stays at l.x.
    double room = areaWidth - l.x - l.width;
    switch (l.align) {
        case TextAlign::Right: return l.x + std::max(0.0, room);
        case TextAlign::Center: return l.x + std::max(0.0, room / 2);
        default: return l.x;
    }
}

namespace {
std::shared_ptr<TextLayoutEngine>& engineSlot() {
    static std::shared_ptr<TextLayoutEngine> engine;
    return engine;
}
}  // namespace

std::shared_ptr<TextLayoutEngine> TextLayoutEngine::defaultEngine() {
    auto& e = engineSlot();
    // Created on first use, and again after a null default was set.
    if (!e) e = std::make_shared<PangoTextEngine>();
    return e;
}

void TextLayoutEngine::setDefaultEngine(std::shared_ptr<TextLayoutEngine> engine) { engineSlot() = std::move(engine); }

}  // namespace platform
