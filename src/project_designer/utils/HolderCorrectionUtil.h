#pragma once

#include <cstdint>

#include "common/util/xml/PugiFwd.h"

namespace project_designer::utils {

// Rewrites a stored image holder so that its photo size, placement and crop
// describe the same visible result for the photo file actually sent with an
// order (a resized file, or one whose pixels are already turned).
class HolderCorrectionUtil {
public:
    // holderNode: a stored "holder" or "full_image" element, changed in place.
    // rotation: the turn (degrees) the sent file's pixels already carry; 0 for none.
    // transferWidth: pixel width of the sent file; 0 or less when unchanged.
    static void updateHolderXML(pugi::xml_node holderNode, int32_t rotation, double transferWidth);
};

}  // namespace project_designer::utils
