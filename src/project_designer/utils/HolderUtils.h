#pragma once

#include "project_designer/views/containers/HolderLayout.h"

namespace project_designer::views::containers {
class HolderVO;
}

namespace project_designer::utils {

// Placement of image holders and of the photo inside them.
struct HolderUtils {
    // Frame shapes whose aspects differ by less than this count as the same.
    static constexpr double ASPECT_TOLERANCE = 0.05;

    // Copies width, height, x, y and rotation of the layout into the holder.
    static void assignLayout(views::containers::HolderVO& holder, const views::containers::HolderLayout& layout);
    // Moves a holder that shows a photo to a new rectangle: a frame of nearly
    // the same shape keeps its crop (scaled, then made to cover the frame
    // again); any other frame lays the photo out afresh.
    static void updateLayout(views::containers::HolderVO& holder, const views::containers::HolderLayout& layout);
    // The initial placement of the holder's photo inside the holder, centred
    // on the frame (HolderVO::layoutInternalHolder).
    static views::containers::HolderLayout getInternalLayout(const views::containers::HolderVO& holder);

    static bool isAspectSame(const views::containers::HolderVO& holder,
                             const views::containers::HolderLayout& layout);
    // Makes the photo cover the frame again and keeps its corner from moving
    // inside the frame.
    static void validateInternalGraphic(views::containers::HolderVO& holder);
};

}  // namespace project_designer::utils
