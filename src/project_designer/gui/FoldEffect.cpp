/*
 * Splits one shade strength between the two pages at a fold and paints each share as a page-sized
 * gradient, darkest at the fold and fading to transparent.
 */
#include "project_designer/gui/FoldEffect.h"

#include <cmath>

namespace project_designer::gui {

FoldEffect::FoldEffect(double pageWidth, double pageHeight, double rightOrBottomPageNumber, double totalPages,
                       double alpha, bool isVertical)
    : pageWidth_(pageWidth), pageHeight_(pageHeight), vertical_(isVertical) {
    // Page 5 of 20 at alpha 1: the left or top page gets 0.25, the other 0.75; totalPages must not
    // be 0.
    const double r = rightOrBottomPageNumber / totalPages;
    leftOrTopAlpha_ = alpha * r;
    rightOrBottomAlpha_ = alpha * (1 - r);
}

std::shared_ptr<platform::Shape> FoldEffect::shade(const std::array<uint32_t, 3>& colors,
                                                   const std::array<double, 3>& alphas,
                                                   const std::array<double, 3>& ratios) const {
    auto shape = std::make_shared<platform::Shape>();
    platform::Matrix box;
    // Angle 0 shades across a vertical fold; a quarter turn shades downwards.
    box.createGradientBox(pageWidth_, pageHeight_, vertical_ ? 0 : M_PI / 2, 0, 0);
    auto& g = shape->graphics();
    g.beginGradientFill(platform::GradientType::Linear, {colors.begin(), colors.end()}, {alphas.begin(), alphas.end()},
                        {ratios.begin(), ratios.end()}, box);
    g.drawRect(0, 0, pageWidth_, pageHeight_);
    g.endFill();
    return shape;
}

void FoldEffect::draw() {
    auto after = shade({0x595959, 0xE6E6E6, 0xFFFFFF}, {rightOrBottomAlpha_, rightOrBottomAlpha_ / 2, 0}, {0, 50, 150});
    // Mirrors the stops above (255 - 150 = 105, 255 - 50 = 205), so the dark end meets the fold.
    auto before = shade({0xFFFFFF, 0xE6E6E6, 0x595959}, {0, leftOrTopAlpha_ / 2, leftOrTopAlpha_}, {105, 205, 255});
    effects_ = std::array<std::shared_ptr<platform::Shape>, 2>{after, before};
}

}  // namespace project_designer::gui
