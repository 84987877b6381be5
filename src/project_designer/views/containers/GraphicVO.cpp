/*
 * Formats a photo's geometry as one line for logs; numbers go through XMLUtil::formatNumber, and
 * rotation comes last although the struct declares it first.
 */
#include "project_designer/views/containers/GraphicVO.h"

#include "project_designer/utils/XMLUtil.h"

namespace project_designer::views::containers {

std::string GraphicVO::toString() const {
    using utils::XMLUtil;
    return "[GraphicVO x=" + XMLUtil::formatNumber(x) + " y=" + XMLUtil::formatNumber(y) +
           " width=" + XMLUtil::formatNumber(width) + " height=" + XMLUtil::formatNumber(height) +
           " rotation=" + XMLUtil::formatNumber(rotation) + "]";
}

}  // namespace project_designer::views::containers
