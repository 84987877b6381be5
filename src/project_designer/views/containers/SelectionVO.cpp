/*
 * Builds a selection and refuses one without a photo, since id(), the size getters and validate()
 * use imageFile_ unchecked; thumbFile may be null.
 */
#include "project_designer/views/containers/SelectionVO.h"

#include <stdexcept>

namespace project_designer::views::containers {

SelectionVO::SelectionVO(GraphicFileVOPtr imageFile, GraphicFileVOPtr thumbFile)
    : imageFile_(std::move(imageFile)), thumbFile_(std::move(thumbFile)) {
    // Tests the member, as the parameter has been moved from.
    if (!imageFile_) throw std::invalid_argument("Parameter imageFile cannot be null");
}

}  // namespace project_designer::views::containers
