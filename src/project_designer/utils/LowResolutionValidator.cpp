/*
 * Grades how sharply a photo will print by comparing the dpi it reaches on paper with the two
 * limits of a ResolutionInfo. getResolutionLevel turns a drawn size on screen into output pixels
 * and hands it to isValid, which returns the level; isResolutionValid reduces that level to yes or
 * no. Nothing is kept between calls.
 */
#include "project_designer/utils/LowResolutionValidator.h"

#include "project_designer/utils/SizeCalculator.h"

namespace project_designer::utils {

int LowResolutionValidator::isValid(double sourceW, double sourceH, double outputW, double outputH,
                                    const views::containers::ResolutionInfo& info) {
    // A photo with enough pixels on both axes gets 0 whatever the limits are.
    if (!(sourceW < outputW || sourceH < outputH)) return 0;
    const double dpi = info.dpi();
    // The printed size is output / dpi inches, so the effective resolution is
    // dpi * source / output (computed directly to keep exact ties exact).
    const double dpiW = dpi * sourceW / outputW;
    const double dpiH = dpi * sourceH / outputH;
    // The level 2 limit is tested first, so a dpi below both limits gives 2 and not 1.
    if (dpiW < info.level2_dpi() || dpiH < info.level2_dpi()) return 2;
    if (dpiW < info.level1_dpi() || dpiH < info.level1_dpi()) return 1;
    return 0;
}

int LowResolutionValidator::getResolutionLevel(double orgGraphicWidth, double orgGraphicHeight,
                                               double internalWidth, double internalHeight,
                                               const views::containers::ResolutionInfo& info,
                                               double printWidth, double currentDisplayWidth) {
    // Output pixels per display unit, used for both axes: a page of 3000 print pixels shown 600
    // wide gives 5, so a photo drawn 200 wide covers 1000.
    const double factor = SizeCalculator::mmToPx(info.dpi(), printWidth) / currentDisplayWidth;
    return isValid(orgGraphicWidth, orgGraphicHeight, internalWidth * factor,
                   internalHeight * factor, info);
}

bool LowResolutionValidator::isResolutionValid(double orgGraphicWidth, double orgGraphicHeight,
                                               double internalWidth, double internalHeight,
                                               const views::containers::ResolutionInfo& info,
                                               double printWidth, double currentDisplayWidth) {
    const int level = getResolutionLevel(orgGraphicWidth, orgGraphicHeight, internalWidth,
                                         internalHeight, info, printWidth, currentDisplayWidth);
    return level != 1 && level != 2;
}

}  // namespace project_designer::utils
