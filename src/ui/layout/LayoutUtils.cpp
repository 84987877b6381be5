/*
 * Checks a layout in a fixed order: margins, dimensions, then the size limits of each axis against
 * its padding. The first broken rule throws, so later ones go unreported.
 */
#include "ui/layout/LayoutUtils.h"

#include <stdexcept>

namespace ui::layout {

namespace {

void validateMarginSide(int side) {
    if (side < 0 && side != Layout::MARGIN_AUTO && side != Layout::MARGIN_NONE)
        throw std::invalid_argument("Invalid margin");
}

// Zero is refused along with negative numbers other than the two size constants.
void validateDimension(int d) {
    if (!(d > 0 || d == Layout::FILL_AVAILABLE || d == Layout::WRAP_CONTENT))
        throw std::invalid_argument("Invalid layout dimension");
}

void validateRestrictions(int min, int max, int paddingSum) {
    // With both limits given, equal values pass and a minimum above the maximum throws.
    if (min >= 0 && max >= 0) {
        if (min > max)
            throw std::invalid_argument("Invalid restrictions, minimum value can't be greater than minimum value");
        // A maximum of 0 skips the padding check. Padding of 10 on both sides sums to 20, so a
        // maximum of 15 throws.
        if (max > 0 && max < paddingSum) throw std::invalid_argument("Padding exceeds maximum restriction");
        return;
    }
    if (min < 0 && min != Layout::NO_RESTRICTION) throw std::invalid_argument("Invalid minimum restriction");
    if (max < 0 && max != Layout::NO_RESTRICTION) throw std::invalid_argument("Invalid maximum restriction");
    if (max > 0 && max < paddingSum) throw std::invalid_argument("Padding exceeds maximum restriction");
}

}  // namespace

void LayoutUtils::validate(const Layout& layout) {
    if (layout.margin) {
        validateMarginSide(layout.margin->left);
        validateMarginSide(layout.margin->right);
        validateMarginSide(layout.margin->top);
        validateMarginSide(layout.margin->bottom);
    }
    validateDimension(layout.width);
    validateDimension(layout.height);
    // Missing padding counts as zero, while a missing margin skips its checks.
    const geom::Bounds& p = layout.padding ? *layout.padding : *Layout::NO_PADDING;
    validateRestrictions(layout.minWidth, layout.maxWidth, p.left + p.right);
    validateRestrictions(layout.minHeight, layout.maxHeight, p.top + p.bottom);
}

}  // namespace ui::layout
