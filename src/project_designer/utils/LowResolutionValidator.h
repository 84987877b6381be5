#pragma once

#include "project_designer/views/containers/ResolutionInfo.h"

namespace project_designer::utils {

// The low-resolution rule: the effective resolution of a photo in print and
// its warning level (0 none, 1 warning, 2 severe).
class LowResolutionValidator {
public:
    static constexpr int DPI = 180;

    // Level of a photo of sourceW x sourceH pixels printed over outputW x
    // outputH output pixels.
    static int isValid(double sourceW, double sourceH, double outputW, double outputH,
                       const views::containers::ResolutionInfo& info);
    // Level of a photo in an image holder: its pixel size, its drawn size in
    // display units, the page's print width (mm) and display width.
    static int getResolutionLevel(double orgGraphicWidth, double orgGraphicHeight,
                                  double internalWidth, double internalHeight,
                                  const views::containers::ResolutionInfo& info, double printWidth,
                                  double currentDisplayWidth);
    // False when getResolutionLevel gives 1 or 2.
    static bool isResolutionValid(double orgGraphicWidth, double orgGraphicHeight,
                                  double internalWidth, double internalHeight,
                                  const views::containers::ResolutionInfo& info, double printWidth,
                                  double currentDisplayWidth);
};

}  // namespace project_designer::utils
