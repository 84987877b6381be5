#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/display/Shape.h"

namespace project_designer::gui {

// The pair of shades that make two adjacent pages look folded along their
// common edge (book spreads, the calendar's stacked pages). The shade is split
// between the pages by rightOrBottomPageNumber / totalPages: with 0 the page
// right of (or below) the fold carries all of it, with the total the other.
class FoldEffect {
public:
    FoldEffect(double pageWidth, double pageHeight, double rightOrBottomPageNumber, double totalPages,
               double alpha = 1, bool isVertical = true);

    // Makes a new pair; shapes made before stay where their callers put them.
    void draw();
    // Element 0 belongs to the page right of or below the fold, element 1 to
    // the page left of or above it; none until draw().
    const std::optional<std::array<std::shared_ptr<platform::Shape>, 2>>& effects() const { return effects_; }

    double leftOrTopAlpha() const { return leftOrTopAlpha_; }
    double rightOrBottomAlpha() const { return rightOrBottomAlpha_; }

private:
    std::shared_ptr<platform::Shape> shade(const std::array<uint32_t, 3>& colors, const std::array<double, 3>& alphas,
                                           const std::array<double, 3>& ratios) const;

    double pageWidth_;
    double pageHeight_;
    double leftOrTopAlpha_;
    double rightOrBottomAlpha_;
    bool vertical_;
    std::optional<std::array<std::shared_ptr<platform::Shape>, 2>> effects_;
};

}  // namespace project_designer::gui
